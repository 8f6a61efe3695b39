#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// One page the reader has seen: its text as it was shown (Shift-JIS, without
// the 0 bytes that draw nothing) and the day and phase it was read in.
struct BacklogPage {
  int day = 0;
  int phase = 0;
  std::string text;
  bool operator==(const BacklogPage&) const = default;
};
using Backlog = std::deque<BacklogPage>;
inline constexpr size_t kBacklogPageLimit = 200;

// The pages read so far, oldest first, at most kBacklogPageLimit.
const Backlog& BacklogPages();
// Called every scenario frame after stepping: the page on screen becomes the
// newest page of the history once it shows anything, and grows with it.
void KeepShownPage(int day, int phase);
// Puts back the history of a saved game.
void RestoreBacklog(Backlog pages);

// The history as one line of text for the save: pages joined by ';', each
// "day,phase,hex bytes". Nothing with a reason for text that is not one.
std::string FormatBacklog(const Backlog& pages);
std::optional<Backlog> ParseBacklog(std::string_view text);

void ResetBacklog();

}  // namespace pelmora
