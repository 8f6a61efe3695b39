/*
 * Splits a text in place with a single cursor, position_, that Start sets and each Next moves past
 * one token. The typed readers take their token from Next, so the calls must follow the order of
 * the fields in the text.
 */
#include "data/data_tokenizer.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace pelmora {

DataTokenizer g_dataTokenizer;

namespace {

bool IsDelimiter(char c) { return kDataDelimiters.find(c) != std::string_view::npos; }

}  // namespace

char* DataTokenizer::Start(char* text) {
  position_ = text;
  return Next();
}

char* DataTokenizer::Next() {
  if (position_ == nullptr) return nullptr;
  char* at = position_;
  while (*at != 0 && IsDelimiter(*at)) ++at;
  if (*at == 0) {
    // A null cursor keeps later calls returning null until Start.
    position_ = nullptr;
    return nullptr;
  }
  char* token = at;
  while (*at != 0 && !IsDelimiter(*at)) ++at;
  if (*at == 0) {
    position_ = nullptr;
  } else {
    *at = 0;
    // For "a, b" the comma becomes the zero and the space is skipped by the next call.
    position_ = at + 1;
  }
  return token;
}

const char* DataTokenizer::NextName() {
  const char* token = Next();
  return token == nullptr ? "" : token;
}

int DataTokenizer::NextInt() {
  const char* token = Next();
  return token == nullptr ? 0 : ToInt(token);
}

float DataTokenizer::NextReal() {
  const char* token = Next();
  return token == nullptr ? 0.0f : ToReal(token);
}

int DataTokenizer::ToInt(const char* token) {
  const long long value = std::strtoll(token, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

float DataTokenizer::ToReal(const char* token) {
  const double value = std::strtod(token, nullptr);
  if (std::isnan(value)) return static_cast<float>(value);
  // Converting a double outside float's range is undefined, so 1e39 is caught before the cast.
  if (value > FLT_MAX) return INFINITY;
  if (value < -FLT_MAX) return -INFINITY;
  return static_cast<float>(value);
}

}  // namespace pelmora
