/*
 * Holds the run's settings in g_settings and carries them between settings.ini, the audio mixer,
 * the window and the pause when away. Loading parses the file and then puts the values to work. A
 * volume key changes g_settings first, then the mixer, the notice and the file, in that order. The
 * text last read or written is kept beside the parsed values, because FormatSettings needs it to
 * build the next version of the file.
 */
#include "app/player_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/atomic_file.h"
#include "app/away_pause.h"
#include "app/notice_line.h"
#include "app/player_file_io.h"
#include "app/player_folders.h"
#include "core/audio_mixer.h"
#include "core/services.h"

namespace pelmora {

Settings g_settings;

namespace {

constexpr const char* kSettingsName = "settings.ini";
constexpr int kVolumeStep = 10;
// "音楽", "効果音", "消音": music, effects, muted.
constexpr const char* kMusicLabel = "\x89\xB9\x8A\x79";
constexpr const char* kEffectsLabel = "\x8C\xF8\x89\xCA\x89\xB9";
constexpr const char* kMutedLabel = "\x8F\xC1\x89\xB9";

std::string g_fileText;  // settings.ini as last read or written, for its other lines
bool g_writeFailureShown = false;

std::filesystem::path SettingsPath() { return g_playerFolders.settings / kSettingsName; }

// Percent of full level to the mixer's hundredths of a decibel.
int32_t ToHundredthsDb(int percent) {
  // Zero is handled apart because its logarithm has no finite value. Otherwise 100 gives 0, 50
  // gives 2000 * log10(0.5), rounded to -602, and 10 gives -2000.
  if (percent <= 0) return platform::kVolumeMin;
  const double db = 2000.0 * std::log10(percent / 100.0);
  return std::clamp(static_cast<int32_t>(std::lround(db)), platform::kVolumeMin,
                    platform::kVolumeMax);
}

void ApplyVolumes() {
  platform::AudioMixer* mixer = platform::g_services.audio;
  if (mixer == nullptr) return;
  // Muting sends 0 percent to the mixer but leaves the stored volumes alone, so ending the mute
  // brings the old levels back.
  mixer->SetMusicVolume(ToHundredthsDb(g_settings.muted ? 0 : g_settings.musicVolume));
  mixer->SetEffectVolume(ToHundredthsDb(g_settings.muted ? 0 : g_settings.effectVolume));
}

void StoreSettings() {
  // Where nothing can be kept, the save's message has said so already.
  if (g_playerFolders.settings.empty() || !g_playerStorageRefused.empty()) return;
  const std::string text = FormatSettings(g_settings, g_fileText);
  std::string error;
  PlayerFileIo& io = SystemFileIo();
  // The folder is made first, and a failure there skips the write; either step leaves its reason
  // in error for the log and the message.
  if (io.MakeFolders(g_playerFolders.settings, error) &&
      WriteFileAtomically(io, SettingsPath(), text, error)) {
    // Updated only after a successful write, so that a failed one leaves the earlier text as the
    // base for the next attempt.
    g_fileText = text;
    return;
  }
  platform::Sys().Log("settings not kept: " + error);
  // Each failure is logged, but the message box appears once until ResetPlayerSettings; otherwise
  // every volume key press would bring it up again.
  if (g_writeFailureShown) return;
  g_writeFailureShown = true;
  platform::Sys().ShowMessageBox("Pelmora", "The settings cannot be kept in " +
                                                g_playerFolders.settings.string() + " (" + error +
                                                ").\nThe game goes on with them as they are.");
}

void ShowLevels() {
  if (g_settings.muted) {
    ShowNotice(kMutedLabel);
    return;
  }
  ShowNotice(std::string(kMusicLabel) + " " + std::to_string(g_settings.musicVolume) + "%  " +
             kEffectsLabel + " " + std::to_string(g_settings.effectVolume) + "%");
}

void Step(int& volume, int by) {
  // A step past either end stops there: 95 up by 10 gives 100, and 5 down by 10 gives 0.
  volume = std::clamp(volume + by, 0, 100);
  g_settings.muted = false;
}

}  // namespace

void LoadPlayerSettings() {
  if (!g_playerFolders.settings.empty()) {
    std::string error;
    const auto text = SystemFileIo().Read(SettingsPath(), error);
    g_fileText = text.value_or("");
    const ParsedSettings parsed = ParseSettings(g_fileText);
    g_settings = parsed.settings;
    std::string report;
    if (!error.empty()) report = "It cannot be read: " + error + "\n";
    for (const std::string& problem : parsed.problems) report += problem + "\n";
    if (!report.empty()) {
      platform::Sys().ShowMessageBox("Pelmora", "The settings file " + SettingsPath().string() +
                                                    " has lines the game cannot use; defaults "
                                                    "are used for them.\n" +
                                                    report);
    }
  }
  // A width of 0 without full screen counts as no kept placement, and the window stays as it is.
  if (g_settings.window.width > 0 || g_settings.window.fullscreen) {
    platform::Sys().RestorePlacement(g_settings.window);
  }
  ApplyVolumes();
  SetPauseWhenAway(g_settings.pauseWhenAway);
}

bool HandleVolumeKey(platform::Key key) {
  using platform::Key;
  switch (key) {
    case Key::kMinus:
      Step(g_settings.musicVolume, -kVolumeStep);
      break;
    case Key::kPlus:
      Step(g_settings.musicVolume, kVolumeStep);
      break;
    case Key::kLeftBracket:
      Step(g_settings.effectVolume, -kVolumeStep);
      break;
    case Key::kRightBracket:
      Step(g_settings.effectVolume, kVolumeStep);
      break;
    case Key::kM:
      g_settings.muted = !g_settings.muted;
      break;
    default:
      // Other keys leave before the shared steps below, so they neither show a notice nor write
      // the file.
      return false;
  }
  ApplyVolumes();
  ShowLevels();
  StoreSettings();
  return true;
}

void KeepWindowPlacement() {
  const auto placement = platform::Sys().CurrentPlacement();
  // Without a placement, or with one equal to the kept one, the file is not written again.
  if (!placement || *placement == g_settings.window) return;
  g_settings.window = *placement;
  StoreSettings();
}

void ResetPlayerSettings() {
  // Only the records in memory go back to their defaults; the mixer, the window and settings.ini
  // are not touched.
  g_settings = {};
  g_fileText.clear();
  g_writeFailureShown = false;
}

}  // namespace pelmora
