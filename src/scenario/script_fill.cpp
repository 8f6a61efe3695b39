#include "scenario/script_fill.h"

#include <cstring>

namespace pelmora {

namespace {

class SourceReader {
 public:
  SourceReader(const char* source, const char* end) : source_(source), end_(end) {}
  // The byte at offset i, or 0 at and beyond the text's end.
  uint8_t At(int i) const { return source_ + i < end_ ? static_cast<uint8_t>(source_[i]) : 0; }

 private:
  const char* source_;
  const char* end_;
};

// The byte that decides whether a full line needs a line feed: the one after the
// character, or past a tag there, the one two places after its `]` (the line
// feed of a CR LF line end).
uint8_t ByteDecidingWrap(const SourceReader& in, int i) {
  if (in.At(i) != '[') return in.At(i);
  int k = i + 1;
  while (in.At(k) != ']' && in.At(k) != 0) ++k;
  if (in.At(k) != ']' || in.At(k + 1) == 0) return 0;
  return in.At(k + 2);
}

}  // namespace

const char* SkipToPageStart(const char* source, const char* sourceEnd) {
  while (source < sourceEnd && *source != 0 && *source != '[' &&
         static_cast<uint8_t>(*source) < 0x80) {
    ++source;
  }
  return source;
}

PageFill FillPage(const char* source, const char* sourceEnd, uint8_t* window, int charsPerLine,
                  int32_t* sourceIndex) {
  const SourceReader in(source, sourceEnd);
  PageFill fill;
  int i = 0;
  int w = 0;
  int column = 0;
  auto put = [&](uint8_t b, int from) {
    if (sourceIndex != nullptr) sourceIndex[w] = from;
    window[w++] = b;
  };
  // Copies through `stop` (included or not) or the text's end, never past the window.
  auto copyRun = [&](uint8_t stop, bool includeStop) {
    while (w < kScriptWindowBytes && in.At(i) != 0) {
      const uint8_t b = in.At(i);
      if (b == stop && !includeStop) return;
      put(b, i++);
      if (b == stop) return;
    }
  };
  while (w < kScriptWindowBytes) {
    const uint8_t b = in.At(i);
    if (b == 0) {
      fill.sourceEnded = true;
      break;
    }
    if (b >= 0x80) {
      if (w + 2 > kScriptWindowBytes) break;
      put(b, i);
      put(in.At(i + 1), i + 1);
      i += 2;
      if (++column == charsPerLine && ByteDecidingWrap(in, i) != '\n') {
        if (w == kScriptWindowBytes) break;
        put('\n', i);
        column = 0;
      }
    } else if (b == '\n') {
      put(b, i++);
      column = 0;
    } else if (b == '[') {
      copyRun(']', true);
    } else if (b == ';' || b == '*') {
      copyRun('\n', false);
    } else if (b == '\\') {
      i += in.At(i + 1) == 0 ? 1 : (in.At(i + 2) == 0 ? 2 : 3);
      ++fill.backslashes;
    } else {
      put(0, i++);
    }
  }
  fill.end = w;
  std::memset(window + w, 0, static_cast<size_t>(kScriptWindowBytes - w));
  return fill;
}

}  // namespace pelmora
