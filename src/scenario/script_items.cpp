/*
 * Tells what stands at a position of a filled page and how many window bytes it takes, changing
 * neither the window nor any other state. The first byte decides the kind; tags and lines are then
 * measured by a search for their closing byte that stops at `end`. Names are views into the
 * window, so they hold only until its bytes change.
 */
#include "scenario/script_items.h"

namespace pelmora {

namespace {

int FindByte(const uint8_t* window, int from, int end, uint8_t wanted) {
  for (int k = from; k < end; ++k) {
    if (window[k] == wanted) return k;
  }
  return -1;
}

std::string_view TagName(const uint8_t* window, int open, int close) {
  int k = open + 1;
  while (k < close && window[k] != ' ') ++k;
  // For "[image 3]" this gives "image", for "[ct]" it gives "ct".
  return WindowText(window, open + 1, k - open - 1);
}

}  // namespace

std::string_view WindowText(const uint8_t* window, int pos, int length) {
  return std::string_view(reinterpret_cast<const char*>(window) + pos, static_cast<size_t>(length));
}

ScriptItem ReadScriptItem(const uint8_t* window, int pos, int end) {
  if (pos >= end) return {ItemKind::kPageEnd, 0, {}};
  const uint8_t b = window[pos];
  if (b >= 0x80) return {ItemKind::kCharacter, 2, {}};
  if (b == '\n') return {ItemKind::kLineFeed, 1, {}};
  if (b == ';' || b == '*') {
    const int lineFeed = FindByte(window, pos, end, '\n');
    if (lineFeed < 0) return {ItemKind::kUnendedLine, end - pos, {}};
    return {ItemKind::kLine, lineFeed - pos + 1, {}};
  }
  if (b == '[') {
    const int close = FindByte(window, pos + 1, end, ']');
    if (close < 0) return {ItemKind::kUnclosedTag, end - pos, {}};
    return {ItemKind::kTag, close - pos + 1, TagName(window, pos, close)};
  }
  return {ItemKind::kSingle, 1, {}};
}

int FindEndifClose(const uint8_t* window, int from, int end) {
  for (int k = from; k < end; ++k) {
    if (window[k] != '[') continue;
    const int close = FindByte(window, k + 1, end, ']');
    // With no `]` after this `[`, a later tag cannot be closed either.
    if (close < 0) return -1;
    if (TagName(window, k, close) == "endif") return close;
  }
  return -1;
}

}  // namespace pelmora
