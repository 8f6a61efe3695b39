#pragma once

#include "core/system.h"

namespace pelmora {

// Reads the player's settings and puts them to work: the window, the volumes,
// pause-when-away.
void LoadPlayerSettings();
// -/+ change the music, [/] the effects, M mutes all; each shows its new level
// for a moment and is kept at once. True when the key was one of them.
bool HandleVolumeKey(platform::Key key);
// A volume `by` percent up or down, within 0-100; a change of volume ends the mute.
void StepVolume(int& volume, int by);
// After the settings screen changed g_settings: the mixer and the pause when
// away take them at once, and settings.ini keeps them.
void KeepChangedSettings();

}  // namespace pelmora
