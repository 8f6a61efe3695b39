#pragma once

#include <cstdint>

namespace pelmora::platform {

// Turns one Shift-JIS (CP932) character into its Unicode code point.
class Cp932Decoder {
 public:
  Cp932Decoder();
  ~Cp932Decoder();
  Cp932Decoder(const Cp932Decoder&) = delete;
  Cp932Decoder& operator=(const Cp932Decoder&) = delete;

  // False when the system has no CP932 converter.
  bool Usable() const;
  // `code` is a single byte, or lead << 8 | trail. 0 for bytes that name no character.
  char32_t Decode(uint16_t code);

 private:
  void* converter_;  // iconv_t, kept out of the header
};

}  // namespace pelmora::platform
