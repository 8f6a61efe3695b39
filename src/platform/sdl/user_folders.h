#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace pelmora::platform {

// Reads one environment variable; nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const char* name)>;
// The process's own environment.
std::optional<std::string> ProcessEnvironment(const char* name);

// Where the game keeps the player's save: $XDG_DATA_HOME/pelmora, else
// ~/.local/share/pelmora. Empty when neither can be known (no HOME); a relative
// XDG folder is not used, as the XDG rules say.
std::filesystem::path UserDataFolder(const Environment& environment);
// Where settings.ini lives: $XDG_CONFIG_HOME/pelmora, else ~/.config/pelmora.
std::filesystem::path UserConfigFolder(const Environment& environment);

}  // namespace pelmora::platform
