#pragma once

#include "player_files/settings_file.h"

namespace pelmora {

// The settings of this run, kept in g_playerFolders.settings as settings.ini.
extern Settings g_settings;

// At start-up, once the window and the sound exist: reads settings.ini (a
// malformed one is reported once and defaults are used), gives the window its
// kept placement and the mixer its volumes.
void ReadPlayerSettings();
// Gives the mixer the volumes of g_settings.
void ApplySettingsVolumes();
// Keeps g_settings in settings.ini at once (a failure is reported once).
void StorePlayerSettings();
// At shut-down, while the window is still there: keeps its size and full screen.
void KeepWindowPlacement();
void ResetPlayerSettings();

}  // namespace pelmora
