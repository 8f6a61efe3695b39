#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pelmora::testing {

// Where the build puts the game (VAZ.dat, CG/NowLoading.bmp, Sound/) and the
// plain archive entries before packing.
inline const std::string kGameDir = PELMORA_GAME_DIR;
inline const std::string kStagingDir = PELMORA_STAGING_DIR;

// The bytes of a file; empty when it is missing.
inline std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>());
}

}  // namespace pelmora::testing
