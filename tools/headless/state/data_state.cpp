#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "data/fish_table.h"
#include "state/state_dump.h"

namespace pelmora::headless {

namespace {

// Shift-JIS bytes as UTF-8; a byte sequence that does not convert becomes '?'.
std::string Cp932ToUtf8(std::string_view sjis) {
  iconv_t converter = iconv_open("UTF-8", "CP932");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(sjis);
  std::string utf8;
  char* in = const_cast<char*>(sjis.data());
  size_t inLeft = sjis.size();
  char out[256];
  while (inLeft > 0) {
    char* outAt = out;
    size_t outLeft = sizeof out;
    const size_t result = iconv(converter, &in, &inLeft, &outAt, &outLeft);
    utf8.append(out, static_cast<size_t>(outAt - out));
    if (result == static_cast<size_t>(-1) && errno != E2BIG) {
      utf8 += '?';
      ++in;
      --inLeft;
    }
  }
  iconv_close(converter);
  return utf8;
}

}  // namespace

void WriteDataState(JsonWriter& json) {
  json.Key("fishTable").BeginArray();
  for (const FishRecord& record : g_fishTable) {
    if (record.name == nullptr) continue;  // not filled by the fish file
    json.BeginArray()
        .Int(record.threshold)
        .String(Cp932ToUtf8(record.name))
        .Int(record.baseWeight)
        .EndArray();
  }
  json.EndArray();
}

}  // namespace pelmora::headless
