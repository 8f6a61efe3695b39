#pragma once

#include <cstdint>

namespace pelmora {

inline constexpr int32_t kMapLoaded = 1;
inline constexpr int32_t kMapLoadFail = -1;

struct MapFileNames {
  const char* base;
  const char* tiles;
  const char* objects;
};

// The archive entries of each map; slot 0 holds no map.
inline constexpr MapFileNames kMapFiles[] = {
    {"", "", ""},
    {"./Data/map1base.dat", "./Data/map1baseUV.dat", "./Data/map1event.dat"},
};

// Reads the base, tile and object files of map `mapNumber` through the archive:
// the camera's eye and look-at, the terrain with its mesh, and the placed
// objects whose flag variable is set. A file beyond the map limits or ending
// early is reported by name and its bad part is left out. kMapLoadFail when the
// terrain cannot be built; the objects are then read only if the mesh was not
// the problem.
int32_t LoadMap(int mapNumber);

}  // namespace pelmora
