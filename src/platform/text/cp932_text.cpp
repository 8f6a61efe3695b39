#include "platform/text/cp932_text.h"

#include <iconv.h>

#include <cerrno>

namespace pelmora::platform {

namespace {

#ifdef __EMSCRIPTEN__
// The browser's C library knows Shift_JIS but not Microsoft's code page by
// name; its Shift_JIS core holds every character of the game's text.
constexpr const char* kStored = "SHIFT_JIS";
#else
constexpr const char* kStored = "CP932";
#endif
constexpr const char* kCodePoints = "UTF-32LE";

// An iconv descriptor that closes itself.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (Usable()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Usable() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return handle_; }

 private:
  iconv_t handle_;
};

// What stands in the output for a byte that starts no character.
enum class Unconvertible { kQuestionMark, kKept };

// Converts `in` from `from` to `to`. A byte that starts no character (or a
// character cut off by the end) is recorded and stands in the output as
// `unconvertible` says; the conversion goes on after it. Without a converter
// the bytes come back unchanged.
TextConversion Convert(const char* to, const char* from, std::string_view in,
                       Unconvertible unconvertible) {
  TextConversion result;
  const Converter converter(to, from);
  if (!converter.Usable()) {
    result.text.assign(in);
    return result;
  }
  char* at = const_cast<char*>(in.data());
  size_t left = in.size();
  char buffer[1024];
  while (left > 0) {
    char* out = buffer;
    size_t room = sizeof buffer;
    const size_t converted = iconv(converter.Handle(), &at, &left, &out, &room);
    result.text.append(buffer, static_cast<size_t>(out - buffer));
    if (converted == static_cast<size_t>(-1) && errno != E2BIG) {
      result.invalidOffsets.push_back(static_cast<size_t>(at - in.data()));
      result.text += unconvertible == Unconvertible::kQuestionMark ? '?' : *at;
      ++at;
      --left;
      iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
    }
  }
  return result;
}

}  // namespace

TextConversion Cp932ToUtf8(std::string_view cp932) {
  return Convert("UTF-8", kStored, cp932, Unconvertible::kQuestionMark);
}

TextConversion Utf8ToCp932(std::string_view utf8) {
  return Convert(kStored, "UTF-8", utf8, Unconvertible::kKept);
}

Cp932Decoder::Cp932Decoder() : usable_(Converter(kCodePoints, kStored).Usable()) {}

char32_t Cp932Decoder::Decode(uint16_t code) const {
  if (!usable_) return 0;
  char bytes[2];
  size_t size = 0;
  if (code > 0xFF) bytes[size++] = static_cast<char>(code >> 8);
  bytes[size++] = static_cast<char>(code & 0xFF);
  const TextConversion utf32 =
      Convert(kCodePoints, kStored, std::string_view(bytes, size), Unconvertible::kKept);
  if (!utf32.invalidOffsets.empty() || utf32.text.size() != 4) return 0;
  const auto* out = reinterpret_cast<const unsigned char*>(utf32.text.data());
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

}  // namespace pelmora::platform
