#include "scenario/tag_tokenizer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace pelmora {

TagTokenizer::TagTokenizer(std::string_view text) {
  size_ = static_cast<int>(std::min<size_t>(text.size(), kTagTextBytes));
  std::memcpy(text_, text.data(), static_cast<size_t>(size_));
}

std::string_view TagTokenizer::Next(std::string_view delimiters) {
  auto isDelimiter = [&](int i) { return delimiters.find(text_[i]) != std::string_view::npos; };
  while (pos_ < size_ && isDelimiter(pos_)) ++pos_;
  const int start = pos_;
  while (pos_ < size_ && !isDelimiter(pos_)) ++pos_;
  const std::string_view token(text_ + start, static_cast<size_t>(pos_ - start));
  // The delimiter that ended the token is used up with it.
  if (pos_ < size_) ++pos_;
  return token;
}

std::string_view TagTokenizer::Rest() const {
  return std::string_view(text_ + pos_, static_cast<size_t>(size_ - pos_));
}

int ReadInt(std::string_view token) {
  size_t i = 0;
  while (i < token.size() && (token[i] == ' ' || (token[i] >= '\t' && token[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  int64_t value = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    value = std::min(value * 10 + (token[i] - '0'), kLimit);
  }
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

}  // namespace pelmora
