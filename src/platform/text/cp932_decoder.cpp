/*
 * Converts single CP932 characters through one iconv descriptor, opened in the constructor, reused
 * by each Decode call and closed in the destructor.
 */
#include "platform/text/cp932_decoder.h"

#include <iconv.h>

namespace pelmora::platform {

namespace {

const auto kNoConverter = reinterpret_cast<iconv_t>(-1);

}  // namespace

Cp932Decoder::Cp932Decoder() : converter_(iconv_open("UTF-32LE", "CP932")) {}

Cp932Decoder::~Cp932Decoder() {
  if (Usable()) iconv_close(static_cast<iconv_t>(converter_));
}

bool Cp932Decoder::Usable() const { return static_cast<iconv_t>(converter_) != kNoConverter; }

char32_t Cp932Decoder::Decode(uint16_t code) {
  if (!Usable()) return 0;
  char in[2];
  size_t inLeft = 0;
  if (code > 0xFF) {
    in[0] = static_cast<char>(code >> 8);
    in[1] = static_cast<char>(code & 0xFF);
    inLeft = 2;
  } else {
    in[0] = static_cast<char>(code);
    inLeft = 1;
  }
  unsigned char out[8] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof out;
  auto converter = static_cast<iconv_t>(converter_);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);  // no state carried between characters
  // The buffer has room for two UTF-32 units, so exactly one code point leaves 4 of its 8 bytes
  // free; more or fewer is refused. Code 0x82A0 goes in as 82 A0 and comes out as 42 30 00 00,
  // which is U+3042.
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
      inLeft != 0 || outLeft != 4) {
    return 0;
  }
  return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

}  // namespace pelmora::platform
