#pragma once

#include "app/settings_file.h"
#include "core/system.h"

namespace pelmora {

// The settings of this run, kept in g_playerFolders.settings as settings.ini.
extern Settings g_settings;

// At start-up, once the window and the sound exist: reads settings.ini (a
// malformed one is reported once and defaults are used), gives the window its
// kept placement and the mixer its volumes.
void LoadPlayerSettings();
// -/+ change the music, [/] the effects, M mutes all; each shows its new level
// for a moment and is kept at once. True when the key was one of them.
bool HandleVolumeKey(platform::Key key);
// A volume `by` percent up or down, within 0-100; a change of volume ends the mute.
void StepVolume(int& volume, int by);
// After the settings screen changed g_settings: the mixer, the pause when away
// and the window take them at once, and settings.ini keeps them.
void KeepChangedSettings();
// At shut-down, while the window is still there: keeps its size and full screen.
void KeepWindowPlacement();
void ResetPlayerSettings();

}  // namespace pelmora
