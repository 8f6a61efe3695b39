/*
 * Holds one data folder for the whole program and joins file names to it; until one is set, or
 * when an empty one is given, it is the current directory.
 */
#include "core/data_folder.h"

#include <utility>

namespace pelmora {

namespace {

std::filesystem::path g_dataFolder = ".";

}  // namespace

void SetDataFolder(std::filesystem::path folder) {
  g_dataFolder = folder.empty() ? std::filesystem::path(".") : std::move(folder);
}

const std::filesystem::path& DataFolder() { return g_dataFolder; }

std::string DataFilePath(std::string_view name) {
  return (g_dataFolder / NativePath(name)).string();
}

}  // namespace pelmora
