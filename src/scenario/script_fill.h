#pragma once

#include <cstdint>

#include "scenario/script_state.h"

namespace pelmora {

// What filling one page produced.
struct PageFill {
  int end = 0;               // window bytes filled; every byte from here on is 0
  bool sourceEnded = false;  // the text ended before the window was full
  int backslashes = 0;       // escapes dropped, three source bytes each
};

// Moves a page start that is a single byte on to the next tag or two-byte
// character (or the text's end): the line end after [ct] or a label goes, and so
// do the leading single bytes of a comment line that begins a page.
const char* SkipToPageStart(const char* source, const char* sourceEnd);

// Fills `window` from `source`, which ends at `sourceEnd` or at its first 0 byte.
// Two-byte characters, line feeds, tags, comment and label lines are copied;
// a backslash drops itself and the two bytes after it; any other single byte is
// stored as 0. A line reaching `charsPerLine` characters gets a line feed unless
// one follows (past a tag that ends the line). When `sourceIndex` is given it
// receives, for every filled window byte, the offset in `source` it came from.
PageFill FillPage(const char* source, const char* sourceEnd, uint8_t* window, int charsPerLine,
                  int32_t* sourceIndex);

}  // namespace pelmora
