#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora::headless {

// A small streaming JSON writer: the caller opens and closes objects and
// arrays in order; commas are placed for it.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  JsonWriter& Int(int64_t value);
  JsonWriter& Number(double value);
  JsonWriter& Bool(bool value);
  JsonWriter& String(std::string_view utf8);
  JsonWriter& Null();
  // [left, top, right, bottom]
  JsonWriter& Rect(float left, float top, float right, float bottom);

  const std::string& Text() const { return text_; }

 private:
  void BeforeValue();

  std::string text_;
  bool needComma_ = false;
};

}  // namespace pelmora::headless
