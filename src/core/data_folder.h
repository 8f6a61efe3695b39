#pragma once

#include <algorithm>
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

}  // namespace pelmora
