#pragma once

#include <algorithm>
#include <string>

namespace pelmora {

// The game writes its sound file names with backslashes; they name the same
// files with forward slashes.
inline std::string NativePath(const char* path) {
  std::string native = path;
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

}  // namespace pelmora
