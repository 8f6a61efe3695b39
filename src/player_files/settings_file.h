#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/system.h"
#include "reader/reader_settings.h"

namespace pelmora {

// What the player chose, kept between runs in settings.ini.
struct Settings {
  int musicVolume = 100;  // percent
  int effectVolume = 100;
  bool muted = false;
  bool pauseWhenAway = true;
  platform::WindowPlacement window;  // a width of 0: the game's own choice
  ReaderChoices reader;              // text speed, auto speed, skip unread

  bool operator==(const Settings&) const = default;
};

struct ParsedSettings {
  Settings settings;                  // defaults wherever the file says nothing usable
  std::vector<std::string> problems;  // one line per unusable line, for the player
};

// Lines of key=value; '#' and ';' start comments. Unknown keys are not problems.
ParsedSettings ParseSettings(std::string_view text);

// `previous` (the file as it was) with the known keys set to `settings`: every
// other line, comments and unknown keys included, stays as it was.
std::string FormatSettings(const Settings& settings, std::string_view previous);

}  // namespace pelmora
