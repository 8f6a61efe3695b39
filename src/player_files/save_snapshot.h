#pragma once

#include "player_files/save_file.h"

namespace pelmora {

// The game as it stands at a field frame.
SaveRecord CaptureSave();
// Puts the game where the save left off, over a new game the loading scene has
// just set up; the phase goes on with the time it had left.
void ApplySave(const SaveRecord& record);

}  // namespace pelmora
