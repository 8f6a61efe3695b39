/*
 * Links the player's settings to the volume keys, the settings screen and start-up. Each path
 * changes or reads g_settings first and then hands the values on, so g_settings is the one source
 * for the mixer, the pause when away and the stored file.
 */
#include "app/settings_keys.h"

#include <algorithm>
#include <string>

#include "app/away_pause.h"
#include "app/notice_line.h"
#include "player_files/player_settings.h"

namespace pelmora {

namespace {

constexpr int kVolumeStep = 10;
// "音楽", "効果音", "消音": music, effects, muted.
constexpr const char* kMusicLabel = "\x89\xB9\x8A\x79";
constexpr const char* kEffectsLabel = "\x8C\xF8\x89\xCA\x89\xB9";
constexpr const char* kMutedLabel = "\x8F\xC1\x89\xB9";

void ShowLevels() {
  if (g_settings.muted) {
    ShowNotice(kMutedLabel);
    return;
  }
  ShowNotice(std::string(kMusicLabel) + " " + std::to_string(g_settings.musicVolume) + "%  " +
             kEffectsLabel + " " + std::to_string(g_settings.effectVolume) + "%");
}

}  // namespace

void StepVolume(int& volume, int by) {
  // Stops at the ends of the range: 95 up by 10 gives 100, not 105.
  volume = std::clamp(volume + by, 0, 100);
  g_settings.muted = false;
}

void KeepChangedSettings() {
  ApplySettingsVolumes();
  SetPauseWhenAway(g_settings.pauseWhenAway);
  StorePlayerSettings();
}

void LoadPlayerSettings() {
  ReadPlayerSettings();
  SetPauseWhenAway(g_settings.pauseWhenAway);
  // Copied after ReadPlayerSettings, so that the reader starts with the choices just read.
  g_readerChoices = g_settings.reader;
}

bool HandleVolumeKey(platform::Key key) {
  using platform::Key;
  switch (key) {
    case Key::kMinus:
      StepVolume(g_settings.musicVolume, -kVolumeStep);
      break;
    case Key::kPlus:
      StepVolume(g_settings.musicVolume, kVolumeStep);
      break;
    case Key::kLeftBracket:
      StepVolume(g_settings.effectVolume, -kVolumeStep);
      break;
    case Key::kRightBracket:
      StepVolume(g_settings.effectVolume, kVolumeStep);
      break;
    case Key::kM:
      // Only the flag flips; both volumes stay stored, ready for when the mute ends.
      g_settings.muted = !g_settings.muted;
      break;
    default:
      // An unrelated key returns before anything is applied, shown or stored.
      return false;
  }
  ApplySettingsVolumes();
  ShowLevels();
  StorePlayerSettings();
  return true;
}

}  // namespace pelmora
