/*
 * Keeps the list of files still being fetched and loads each sound when its file settles. Names
 * are brought to one spelling on entry and on lookup, so either slash matches. Until
 * MarkSoundsRegistered is called, settling only removes the name.
 */
#include "app/late_files.h"

#include <algorithm>
#include <iterator>

#include "core/data_folder.h"
#include "sound/sound_files.h"
#include "sound/sound_front_end.h"

namespace pelmora {

namespace {

std::vector<std::string> g_late;
bool g_soundsRegistered = false;

// ".\\Sound\\rain.ogg" and "Sound/rain.ogg" alike as "Sound/rain.ogg".
std::string Plain(std::string_view name) {
  std::string plain = NativePath(name);
  while (plain.rfind("./", 0) == 0) plain.erase(0, 2);
  return plain;
}

}  // namespace

void ExpectLateFiles(std::vector<std::string> names) {
  // A new list replaces the old one.
  g_late.clear();
  for (const std::string& name : names) g_late.push_back(Plain(name));
}

bool IsFileLate(std::string_view gameName) {
  return std::find(g_late.begin(), g_late.end(), Plain(gameName)) != g_late.end();
}

void LateFileSettled(std::string_view name) {
  const std::string plain = Plain(name);
  const auto late = std::find(g_late.begin(), g_late.end(), plain);
  // A name that was not expected, or has already settled, loads nothing.
  if (late == g_late.end()) return;
  g_late.erase(late);
  // Before the loading scene, that scene loads it with the rest.
  if (!g_soundsRegistered) return;
  // The search runs on after a match, so a file listed for several channels is loaded into each.
  for (int channel = 0; channel < static_cast<int>(std::size(kMusicFiles)); ++channel) {
    if (Plain(kMusicFiles[channel]) == plain) LoadMusic(channel, kMusicFiles[channel]);
  }
  for (int slot = 0; slot < static_cast<int>(std::size(kSoundEffectFiles)); ++slot) {
    if (Plain(kSoundEffectFiles[slot]) == plain) LoadSoundEffect(slot, kSoundEffectFiles[slot]);
  }
}

void MarkSoundsRegistered() { g_soundsRegistered = true; }

void ResetLateFiles() {
  g_late.clear();
  g_soundsRegistered = false;
}

}  // namespace pelmora
