#pragma once

#include <string>
#include <string_view>

namespace pelmora {

// A short line in the page's own lettering over the play scenes for a few
// seconds of game time: the day a resumed game goes on from, a volume just changed.
void ShowNotice(std::string_view sjisText);
// Draws the line while it lasts; nothing otherwise.
void DrawNotice();
// The line on screen now, empty when none (for the state dump).
std::string_view CurrentNotice();
void ResetNotice();

}  // namespace pelmora
