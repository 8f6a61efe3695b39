/*
 * Builds JSON text by appending to one string, with a single flag that says whether the next value
 * needs a comma before it. Values and opening brackets set or clear that flag through BeforeValue;
 * nesting is not checked, so the caller must pair its calls.
 */
#include "json_writer.h"

#include <cmath>
#include <cstdio>

namespace pelmora::headless {

void JsonWriter::BeforeValue() {
  if (needComma_) text_ += ',';
  needComma_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  text_ += '{';
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  text_ += '}';
  // The closed object is itself a value, so whatever follows it in the parent needs a comma.
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  text_ += '[';
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  text_ += ']';
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  // A key takes the comma of its pair and then clears the flag: Key("a").Int(1).Key("b") gives
  // "a":1,"b": with no comma after a colon.
  String(key);
  text_ += ':';
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
  BeforeValue();
  text_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Number(double value) {
  BeforeValue();
  // JSON has no form for infinity or NaN.
  if (!std::isfinite(value)) {
    text_ += "null";
    return *this;
  }
  char buffer[32];
  // Nine significant digits are enough to restore any float exactly, though not every double.
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  text_ += buffer;
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  text_ += '"';
  for (const char c : utf8) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and be taken for control
    // characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      text_ += escape;
    } else {
      text_ += c;
    }
  }
  text_ += '"';
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
  return *this;
}

JsonWriter& JsonWriter::Rect(float left, float top, float right, float bottom) {
  BeginArray();
  Number(left).Number(top).Number(right).Number(bottom);
  return EndArray();
}

}  // namespace pelmora::headless
