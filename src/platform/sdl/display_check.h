#pragma once

namespace pelmora::platform {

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
