#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelmora::platform {

// The places the game may find its data in, in the order they are tried.
struct DataPlaces {
  std::optional<std::filesystem::path> given;  // --data: the only place tried
  std::filesystem::path workingDirectory;
  std::vector<std::filesystem::path> installed;  // where an install puts the data
  std::filesystem::path buildTree;               // the game/ folder of the build
};

struct DataChoice {
  std::optional<std::filesystem::path> folder;  // empty when no place holds the data
  std::vector<std::filesystem::path> tried;     // every place looked at, in order
};

using HoldsGameData = std::function<bool(const std::filesystem::path&)>;

// The first place that holds the game data; places named twice are looked at once.
DataChoice ChooseDataFolder(const DataPlaces& places, const HoldsGameData& holdsData);

// True when the folder holds the archive the game cannot start without.
bool FolderHoldsArchive(const std::filesystem::path& folder);

// The one message for a game that found no data, naming every place tried.
std::string MissingDataMessage(const DataChoice& choice);

}  // namespace pelmora::platform
