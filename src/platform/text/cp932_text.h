#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::platform {

// The one converter between the game's Shift-JIS text (code page 932) and
// Unicode: the font decodes its characters with it, the tools show stored text
// with it and the tests write stored text with it.

struct TextConversion {
  std::string text;
  // Offsets of the input bytes that start no character the conversion knows.
  std::vector<size_t> invalidOffsets;
};

// Stored text to UTF-8; a byte that starts no CP932 character shows as '?'.
// Without a CP932 converter on the system the bytes come back unchanged.
TextConversion Cp932ToUtf8(std::string_view cp932);
// UTF-8 to stored text. A byte that starts no character CP932 has is kept as
// it is, so tests can also store the bytes the game has to refuse.
TextConversion Utf8ToCp932(std::string_view utf8);

// Turns one Shift-JIS character into its Unicode code point.
class Cp932Decoder {
 public:
  Cp932Decoder();

  // False when the system has no CP932 converter.
  bool Usable() const { return usable_; }
  // `code` is a single byte, or lead << 8 | trail. 0 for bytes that name no character.
  char32_t Decode(uint16_t code) const;

 private:
  bool usable_;
};

}  // namespace pelmora::platform
