/*
 * Works out the player's data and config folders from environment variables. Both public functions
 * go through FolderOf, which builds the path from the lookup it is handed and neither creates the
 * folder nor checks it on disk.
 */
#include "platform/sdl/user_folders.h"

#include <cstdlib>

namespace pelmora::platform {

namespace {

std::filesystem::path FolderOf(const Environment& environment, const char* variable,
                               const char* underHome) {
  // An empty value makes a path that is not absolute, so it falls back to HOME just as an unset
  // one does.
  if (const auto base = environment(variable); base && std::filesystem::path(*base).is_absolute()) {
    return std::filesystem::path(*base) / "pelmora";
  }
  const auto home = environment("HOME");
  if (!home || home->empty()) return {};
  return std::filesystem::path(*home) / underHome / "pelmora";
}

}  // namespace

std::optional<std::string> ProcessEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::filesystem::path UserDataFolder(const Environment& environment) {
  return FolderOf(environment, "XDG_DATA_HOME", ".local/share");
}

std::filesystem::path UserConfigFolder(const Environment& environment) {
  return FolderOf(environment, "XDG_CONFIG_HOME", ".config");
}

}  // namespace pelmora::platform
