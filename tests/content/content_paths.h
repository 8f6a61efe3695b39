#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/data_folder.h"

namespace pelmora::testing {

// Where the build puts the game (VAZ.dat, CG/NowLoading.bmp, Sound/) and the
// plain archive entries before packing.
inline const std::string kGameDir = PELMORA_GAME_DIR;
inline const std::string kStagingDir = PELMORA_STAGING_DIR;

// A file the game names relative to its data folder (".\\Sound\\x.ogg"), in the built game.
inline std::string GameFile(const char* gamePath) { return kGameDir + "/" + NativePath(gamePath); }
// The file's name without folder and extension ("x"), to name a test case after it.
inline std::string FileStem(const char* gamePath) {
  return std::filesystem::path(NativePath(gamePath)).stem().string();
}

// The bytes of a file; empty when it is missing.
inline std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>());
}

}  // namespace pelmora::testing
