#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "reader/read_state.h"

namespace pelmora {

// read.dat beside the autosave: the click waits read in every run so far, which
// a new game keeps. A version line, one `file=offset,offset,...` line per
// scenario file, and a checksum line.
std::string FormatReadWaits(const ReadWaits& waits);
struct ParsedReadWaits {
  std::optional<ReadWaits> waits;
  std::string problem;  // why there are none, for the player
};
ParsedReadWaits ParseReadWaits(std::string_view text);

// At start-up: what earlier runs read. A file the game cannot use is reported,
// moved aside, and reading starts afresh.
void LoadReadWaits();
// Writes read.dat when something new was read: with each autosave and at the end.
void KeepReadWaits();

}  // namespace pelmora
