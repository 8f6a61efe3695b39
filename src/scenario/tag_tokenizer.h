#pragma once

#include <string_view>

#include "data/data_tokenizer.h"

namespace pelmora {

// The delimiters of a quoted attribute value.
inline constexpr std::string_view kQuoteDelimiters = " \"";
inline constexpr int kTagTextBytes = 255;

// Splits one tag's text into tokens the way the data tables are split: runs of
// delimiters are skipped and each call may name its own delimiters. The text is
// copied and cut at kTagTextBytes, so tokens stay valid while the tokenizer lives.
class TagTokenizer {
 public:
  explicit TagTokenizer(std::string_view text);

  // The next token; empty once the text is used up.
  std::string_view Next(std::string_view delimiters = kDataDelimiters);
  // Everything after the last token taken.
  std::string_view Rest() const;

 private:
  char text_[kTagTextBytes];
  int size_ = 0;
  int pos_ = 0;
};

// A decimal integer from the token's leading digits, as atoi reads it (optional
// white space and sign; no digits gives 0). Values beyond 32 bits saturate.
int ReadInt(std::string_view token);

}  // namespace pelmora
