#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

namespace pelmora {

// The game writes some file names with backslashes; they name the same files
// with forward slashes.
inline std::string NativePath(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

// The folder the game's files (VAZ.dat, CG/, Sound/) are named relative to. The
// game session sets it; the working directory is never changed for it.
void SetDataFolder(std::filesystem::path folder);
// "." until a session names another.
const std::filesystem::path& DataFolder();
// A name the game uses (either slash) as a path under the data folder; an
// absolute name stays as it is.
std::string DataFilePath(std::string_view name);

}  // namespace pelmora
