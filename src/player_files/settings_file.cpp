/*
 * Reads settings.ini into Settings and writes it back without losing what else the player has in
 * it. Both directions split the text with Lines and look each key up in the one table from Keys(),
 * whose entries do the range checks and the conversion to and from a number. A bad line costs only
 * itself: it is reported and reading goes on.
 */
#include "player_files/settings_file.h"

#include <algorithm>
#include <functional>

#include "player_files/key_value_text.h"

namespace pelmora {

namespace {

// One entry per key: how it is read (false for a value it cannot take) and written.
struct SettingKey {
  const char* key;
  // Has to leave the settings alone when it returns false, because ParseSettings carries on with
  // the same object.
  std::function<bool(Settings&, int32_t)> read;
  std::function<int32_t(const Settings&)> write;
};

// The target is written only once the value has passed, so a refused line leaves the default, or
// the value of an earlier good line, in place.
bool Percent(int& target, int32_t value) {
  if (value < 0 || value > 100) return false;
  target = value;
  return true;
}

// Only 0 and 1 are taken; a 2 is refused, not read as true.
bool Flag(bool& target, int32_t value) {
  if (value != 0 && value != 1) return false;
  target = value == 1;
  return true;
}

// steps is a count, so the highest value taken is steps - 1.
bool Step(int& target, int32_t value, int steps) {
  if (value < 0 || value >= steps) return false;
  target = value;
  return true;
}

// 0 has to pass, since a width of 0 stands for the game's own choice; the upper bound of 100000 is
// itself allowed.
bool Size(int& target, int32_t value) {
  if (value < 0 || value > 100000) return false;
  target = value;
  return true;
}

// Built once and not changed afterwards, so pointers to its entries stay good and can be compared
// to tell keys apart, as FormatSettings does. Its order is the order in which keys new to a file
// are appended.
const std::vector<SettingKey>& Keys() {
  static const std::vector<SettingKey> keys = {
      {"music_volume", [](Settings& s, int32_t v) { return Percent(s.musicVolume, v); },
       [](const Settings& s) { return s.musicVolume; }},
      {"effect_volume", [](Settings& s, int32_t v) { return Percent(s.effectVolume, v); },
       [](const Settings& s) { return s.effectVolume; }},
      {"muted", [](Settings& s, int32_t v) { return Flag(s.muted, v); },
       [](const Settings& s) { return s.muted ? 1 : 0; }},
      {"pause_when_away", [](Settings& s, int32_t v) { return Flag(s.pauseWhenAway, v); },
       [](const Settings& s) { return s.pauseWhenAway ? 1 : 0; }},
      {"window_width", [](Settings& s, int32_t v) { return Size(s.window.width, v); },
       [](const Settings& s) { return s.window.width; }},
      {"window_height", [](Settings& s, int32_t v) { return Size(s.window.height, v); },
       [](const Settings& s) { return s.window.height; }},
      {"fullscreen", [](Settings& s, int32_t v) { return Flag(s.window.fullscreen, v); },
       [](const Settings& s) { return s.window.fullscreen ? 1 : 0; }},
      {"text_speed",
       [](Settings& s, int32_t v) { return Step(s.reader.textSpeed, v, kTextSpeedCount); },
       [](const Settings& s) { return s.reader.textSpeed; }},
      {"auto_speed",
       [](Settings& s, int32_t v) { return Step(s.reader.autoSpeed, v, kAutoSpeedCount); },
       [](const Settings& s) { return s.reader.autoSpeed; }},
      {"skip_unread", [](Settings& s, int32_t v) { return Flag(s.reader.skipUnread, v); },
       [](const Settings& s) { return s.reader.skipUnread ? 1 : 0; }},
  };
  return keys;
}

const SettingKey* Find(std::string_view key) {
  const auto& keys = Keys();
  const auto it =
      std::find_if(keys.begin(), keys.end(), [&](const SettingKey& k) { return key == k.key; });
  return it == keys.end() ? nullptr : &*it;
}

// Blank lines count as comments too, even one holding just the '\r' of a Windows line ending, so
// they are neither reported nor dropped.
bool IsComment(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  return first == std::string_view::npos || line[first] == '#' || line[first] == ';';
}

// A UTF-8 byte-order mark at the start is not part of the first line.
std::vector<std::string_view> Lines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // A newline at the very end adds no empty line: "a\nb\n" gives two lines, and so does "a\nb".
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

}  // namespace

ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  int number = 0;
  for (const std::string_view line : Lines(text)) {
    // Comments and blank lines are counted as well, so the number reported is the line's place in
    // the file, from 1.
    ++number;
    if (IsComment(line)) continue;
    const auto pair = SplitKeyValue(line);
    const SettingKey* key = pair ? Find(pair->first) : nullptr;
    if (pair && key == nullptr) continue;  // someone else's key: kept, not ours to judge
    const auto value = pair ? ParseInt32(pair->second) : std::nullopt;
    // A line that is no pair has neither value nor key; testing the value first keeps the null key
    // from being used.
    if (!value || !key->read(parsed.settings, *value)) {
      parsed.problems.push_back("line " + std::to_string(number) + ": " + std::string(line));
    }
  }
  return parsed;
}

std::string FormatSettings(const Settings& settings, std::string_view previous) {
  std::string text;
  std::vector<const SettingKey*> written;
  for (const std::string_view line : Lines(previous)) {
    const auto pair = IsComment(line) ? std::nullopt : SplitKeyValue(line);
    const SettingKey* key = pair ? Find(pair->first) : nullptr;
    // Lines that are not key=value are carried over here along with comments and unknown keys, so
    // a typing mistake stays for the player to correct.
    if (key == nullptr) {
      text += std::string(line) + "\n";
    } else if (std::find(written.begin(), written.end(), key) == written.end()) {
      text += std::string(key->key) + "=" + std::to_string(key->write(settings)) + "\n";
      written.push_back(key);
    }
  }
  // With an empty previous text nothing has been written yet, and this loop alone produces the
  // whole file.
  for (const SettingKey& key : Keys()) {
    if (std::find(written.begin(), written.end(), &key) != written.end()) continue;
    text += std::string(key.key) + "=" + std::to_string(key.write(settings)) + "\n";
  }
  return text;
}

}  // namespace pelmora
