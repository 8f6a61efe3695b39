#pragma once

#include <string_view>

namespace pelmora {

// The delimiters every data text and tag attribute list is split at.
inline constexpr std::string_view kDataDelimiters{" =|],\n", 6};

// The token convention of every text data file. Tokens are maximal runs of
// bytes other than space, '=', '|', ']', ',' and line feed; runs of delimiters
// are skipped. The byte that ends a token is overwritten with a zero, so tokens
// stay usable as strings for as long as the text lives. Bytes are tested one by
// one (a Shift-JIS second byte can end a token) and a carriage return is an
// ordinary byte, carried by the last token of a CR LF line.
class DataTokenizer {
 public:
  // Starts on a zero-terminated text (modified in place); returns its first
  // token, or null when it has none.
  char* Start(char* text);
  // The token after the previous one, or null after the end of the text.
  char* Next();
  // The next token as a name; "" after the end of the text.
  const char* NextName();
  // The next token as an integer or a real; 0 after the end of the text.
  int NextInt();
  float NextReal();

  // The C atoi rules (leading white space, sign, digits up to the first other
  // byte, 0 without digits); values beyond int are clamped.
  static int ToInt(const char* token);
  // The C atof rules; values beyond float become infinities.
  static float ToReal(const char* token);

 private:
  char* position_ = nullptr;
};

// The one position every loader tokenizes with; no two loaders interleave.
extern DataTokenizer g_dataTokenizer;

}  // namespace pelmora
