#pragma once

#include <cstdint>
#include <string_view>

namespace pelmora {

// What the step position meets in a filled page.
enum class ItemKind {
  kCharacter,  // a two-byte character
  kLineFeed,
  kLine,         // a comment or label line through its line feed
  kTag,          // `[` through `]`
  kSingle,       // a single byte the fill stored as 0
  kUnclosedTag,  // a `[` whose `]` is not on the page
  kUnendedLine,  // a comment or label line whose line feed is not on the page
  kPageEnd,      // nothing more was filled
};

struct ScriptItem {
  ItemKind kind = ItemKind::kPageEnd;
  int length = 0;
  std::string_view name;  // a tag's name: after `[` up to the first space or `]`
};

// Reads the item at `pos` of a page whose filled bytes end at `end`.
ScriptItem ReadScriptItem(const uint8_t* window, int pos, int end);

// The index of the `]` of the first tag named exactly "endif" at or after `from`,
// or -1. Every byte is examined and [if] tags do not nest.
int FindEndifClose(const uint8_t* window, int from, int end);

// The window bytes from `pos` to `pos + length` as text.
std::string_view WindowText(const uint8_t* window, int pos, int length);

}  // namespace pelmora
