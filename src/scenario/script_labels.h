#pragma once

#include <string_view>

namespace pelmora {

// A label line `*NAME` ended by its line feed (whose CR is not part of the name)
// or by `|`. `pageStart` is the offset right after that end.
struct LabelLine {
  int marker = 0;  // offset of the `*`
  std::string_view name;
  int pageStart = 0;
};

// Finds the next label at or after `from` in `text`; a `*` right after `=` is a
// tag's `target=*NAME` value, not a label. Returns false when none is left.
bool NextLabel(std::string_view text, int from, LabelLine& label);

// The page start of the first label named exactly `name`, or -1.
int FindLabelPageStart(std::string_view text, std::string_view name);

}  // namespace pelmora
