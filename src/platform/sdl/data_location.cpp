/*
 * Lists the candidate folders in order and asks the caller's check about each until one passes.
 * The folders asked about are recorded on the way, and the message for missing data is built from
 * that record.
 */
#include "platform/sdl/data_location.h"

#include <algorithm>
#include <system_error>

namespace pelmora::platform {

DataChoice ChooseDataFolder(const DataPlaces& places, const HoldsGameData& holdsData) {
  std::vector<std::filesystem::path> candidates;
  // A folder named by the user shuts out the others, so a mistyped one is reported instead of
  // being replaced silently.
  if (places.given) {
    candidates.push_back(*places.given);
  } else {
    candidates.push_back(places.workingDirectory);
    candidates.insert(candidates.end(), places.installed.begin(), places.installed.end());
    candidates.push_back(places.buildTree);
  }
  DataChoice choice;
  for (const auto& candidate : candidates) {
    if (candidate.empty()) continue;
    const auto normal = candidate.lexically_normal();
    // Comparing normalised paths makes "./game" and "game" one place; links are not resolved.
    if (std::find(choice.tried.begin(), choice.tried.end(), normal) != choice.tried.end()) continue;
    choice.tried.push_back(normal);
    if (holdsData(normal)) {
      choice.folder = normal;
      break;
    }
  }
  return choice;
}

bool FolderHoldsArchive(const std::filesystem::path& folder) {
  std::error_code error;
  // With the error_code, a missing or unreadable folder gives false instead of an exception.
  return std::filesystem::is_regular_file(folder / "VAZ.dat", error);
}

std::string MissingDataMessage(const DataChoice& choice) {
  std::string text = "The game data (VAZ.dat with CG/ and Sound/) was not found. Places tried:\n";
  for (const auto& place : choice.tried) text += "  " + place.string() + "\n";
  text += "Start the game with --data DIR to name the folder that holds it.";
  return text;
}

}  // namespace pelmora::platform
