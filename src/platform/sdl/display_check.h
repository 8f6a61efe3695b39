#pragma once

namespace pelmora::platform {

// True when the video driver SDL uses (or, before its video has started, the
// one SDL_VIDEODRIVER names) shows nothing: a message box there would wait
// for a click nobody can give, so messages only go to stderr.
bool DriverShowsNothing();

// After SDL's video has started: true when SDL found no display and fell back
// to a driver that shows nothing (offscreen, dummy), which happens only when no
// X or Wayland display can be reached. A driver named in SDL_VIDEODRIVER is
// taken as meant.
bool VideoShowsNothing();

// What to tell whoever started the game in that case.
inline constexpr const char* kNoDisplayText =
    "no display: neither an X nor a Wayland display can be reached (DISPLAY, WAYLAND_DISPLAY); "
    "set SDL_VIDEODRIVER to choose a video driver";

}  // namespace pelmora::platform
