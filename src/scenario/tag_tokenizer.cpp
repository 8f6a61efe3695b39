#include "scenario/tag_tokenizer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "data/data_tokenizer.h"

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
  // Tag numbers follow the same conversion as every other number in the game's data.
  return DataTokenizer::ToInt(std::string(token).c_str());
}

}  // namespace pelmora
