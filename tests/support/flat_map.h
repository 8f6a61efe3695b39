#pragma once

#include <string>

namespace pelmora::testing {

// A flat 16 x 16 map of cell size 4, seen from the south and above
// (Data/map1base.dat), and its tiles (Data/map1baseUV.dat).
std::string FlatMapBase();
std::string FlatMapTiles();

}  // namespace pelmora::testing
