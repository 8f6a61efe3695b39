#include "fishing/catch_text.h"

#include <cstdio>
#include <cstring>

namespace pelmora {

namespace {

// Shift-JIS full-width forms of the characters a decimal number holds.
constexpr char kFullWidthDigitLead = '\x82';
constexpr char kFullWidthZeroTrail = '\x4F';    // ０
constexpr char kFullWidthMinus[] = "\x81\x7C";  // －

// How many leading bytes of `name` fit in `limit` without splitting a two-byte character.
size_t WholeCharacterPrefix(const char* name, size_t limit) {
  size_t length = 0;
  while (name[length] != '\0') {
    const bool doubleByte =
        (static_cast<unsigned char>(name[length]) >= 0x80) && name[length + 1] != '\0';
    const size_t next = length + (doubleByte ? 2 : 1);
    if (next > limit) break;
    length = next;
  }
  return length;
}

}  // namespace

void FullWidthNumber(int value, char (&out)[kFullWidthNumberBytes]) {
  char narrow[16];
  std::snprintf(narrow, sizeof narrow, "%d", value);
  size_t w = 0;
  for (const char* c = narrow; *c != '\0' && w + 2 < sizeof out; ++c) {
    if (*c == '-') {
      out[w++] = kFullWidthMinus[0];
      out[w++] = kFullWidthMinus[1];
    } else {
      out[w++] = kFullWidthDigitLead;
      out[w++] = static_cast<char>(kFullWidthZeroTrail + (*c - '0'));
    }
  }
  out[w] = '\0';
}

void FormatCatchText(const char* name, int weight, char (&text)[kCatchTextBytes]) {
  if (name == nullptr) name = "";
  char fullWidthWeight[kFullWidthNumberBytes];
  FullWidthNumber(weight, fullWidthWeight);
  const int nameBytes = static_cast<int>(WholeCharacterPrefix(name, kCatchNameBytes));
  // [image 2 layer=0 pos=center top=200]\　NAME（WEIGHTｇ）が釣れた。 [playse 7][l][exit]
  // The backslash drops itself and the full-width space after it from the page.
  std::snprintf(text, sizeof text,
                "[image 2 layer=0 pos=center top=200]\\\x81\x40%.*s\x81\x69%s\x82\x87\x81\x6A%s"
                "[playse 7][l][exit] \n",
                nameBytes, name, fullWidthWeight, "\x82\xAA\x92\xDE\x82\xEA\x82\xBD\x81\x42 ");
}

}  // namespace pelmora
