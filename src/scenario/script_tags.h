#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// What happens to a tag's bytes after its handler ran.
enum class TagBytes {
  kRemoved,    // removed from the page and counted
  kKept,       // left in the window
  kByHandler,  // the handler removes what it must itself
};

struct TagHandler {
  std::string_view name;
  void (*run)(std::string_view text);  // the tag's bytes from `[` through `]`
  TagBytes bytes;
};

// The handler of a tag named exactly `name`, or null for a tag that is only text.
const TagHandler* FindTagHandler(std::string_view name);

// [image P layer=L left=X top=Y pos=center]; later attributes win.
struct ImageAttributes {
  int picture = 0;
  int layer = 0;
  int left = 0;
  int top = 0;
  bool centered = false;
  bool onBase = false;  // layer=base: the tag changes nothing
};
ImageAttributes ReadImageAttributes(std::string_view text);

// The number of [playse N] and [playbgm N].
int ReadSoundNumber(std::string_view text);

// The label of [link target=*NAME], or nothing when the attribute is not `target`.
std::optional<std::string_view> ReadLinkTarget(std::string_view text);

// The attributes of [jump F target="*NAME"] in the order written: a file number
// changes the current file, the first target continues at its label.
struct JumpStep {
  bool isTarget = false;
  int file = 0;
  std::string label;
};
std::vector<JumpStep> ReadJumpSteps(std::string_view text);

}  // namespace pelmora
