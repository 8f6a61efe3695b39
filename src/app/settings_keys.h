#pragma once

#include "core/system.h"

namespace pelmora {

// Reads the player's settings and puts them to work: the window, the volumes,
// pause-when-away.
void LoadPlayerSettings();
// -/+ change the music, [/] the effects, M mutes all; each shows its new level
// for a moment and is kept at once. True when the key was one of them.
bool HandleVolumeKey(platform::Key key);

}  // namespace pelmora
