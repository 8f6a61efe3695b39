#include "player_files/player_settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio_mixer.h"
#include "core/messages.h"
#include "core/player_file_io.h"
#include "core/services.h"
#include "player_files/kept_file.h"
#include "player_files/player_folders.h"
#include "player_files/unreadable_file.h"

namespace pelmora {

Settings g_settings;

namespace {

constexpr const char* kSettingsName = "settings.ini";

std::string g_fileText;  // settings.ini as last read or written, for its other lines
bool g_mayWrite = true;  // false while settings.ini holds a file the game could not read

std::filesystem::path SettingsPath() { return g_playerFolders.settings / kSettingsName; }

// Percent of full level to the mixer's hundredths of a decibel.
int32_t ToHundredthsDb(int percent) {
  if (percent <= 0) return platform::kVolumeMin;
  const double db = 2000.0 * std::log10(percent / 100.0);
  return std::clamp(static_cast<int32_t>(std::lround(db)), platform::kVolumeMin,
                    platform::kVolumeMax);
}

}  // namespace

void StorePlayerSettings() {
  // Where nothing can be kept, the save's message has said so already.
  if (g_playerFolders.settings.empty() || !g_mayWrite || !g_playerStorageRefused.empty()) return;
  const std::string text = FormatSettings(g_settings, g_fileText);
  const NotKeptWords words{"settings", "The settings", "The game goes on with them as they are."};
  // The reader refuses a file over its limit: the game never writes one.
  if (text.size() > kLargestPlayerFile) {
    ReportNotKept(g_playerFolders.settings,
                  "it would be larger than " + std::to_string(kLargestPlayerFile) + " bytes",
                  words);
  } else if (KeepPlayerFile(g_playerFolders.settings, SettingsPath(), text, words)) {
    g_fileText = text;
  }
}

void ReadPlayerSettings() {
  if (!g_playerFolders.settings.empty()) {
    std::string error;
    const auto text = SystemFileIo().Read(SettingsPath(), error);
    g_fileText = text.value_or("");
    const ParsedSettings parsed = ParseSettings(g_fileText);
    g_settings = parsed.settings;
    // Never written over: not at all this run when it cannot be moved aside.
    if (!error.empty()) {
      g_mayWrite = PutAsideUnreadable(SettingsPath(), "settings file", error,
                                      "the default settings are used");
    }
    std::string report;
    for (const std::string& problem : parsed.problems) report += problem + "\n";
    if (!report.empty()) {
      ShowMessage("Pelmora", "The settings file " + SettingsPath().string() +
                                 " has lines the game cannot use; defaults "
                                 "are used for them.\n" +
                                 report);
    }
  }
  if (g_settings.window.width > 0 || g_settings.window.fullscreen) {
    platform::Sys().RestorePlacement(g_settings.window);
  }
  ApplySettingsVolumes();
}

void ApplySettingsVolumes() {
  platform::AudioMixer* mixer = platform::g_services.audio;
  if (mixer == nullptr) return;
  mixer->SetMusicVolume(ToHundredthsDb(g_settings.muted ? 0 : g_settings.musicVolume));
  mixer->SetEffectVolume(ToHundredthsDb(g_settings.muted ? 0 : g_settings.effectVolume));
}

void KeepWindowPlacement() {
  const auto placement = platform::Sys().CurrentPlacement();
  if (!placement || *placement == g_settings.window) return;
  g_settings.window = *placement;
  StorePlayerSettings();
}

void ResetPlayerSettings() {
  g_settings = {};
  g_fileText.clear();
  g_mayWrite = true;
}

}  // namespace pelmora
