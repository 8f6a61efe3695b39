#pragma once

#include <string>

#include "support/game_folder.h"

namespace pelmora::testing {

// A flat 16 x 16 map of cell size 4, seen from the south and above, with these
// objects (the text of Data/map1event.dat), written into the game folder.
void WriteFlatMap(const GameFolder& folder, const std::string& objects);

}  // namespace pelmora::testing
