#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pelmora {

// How a player's file the game cannot write is told: the log's name for it,
// and for the player "WHAT cannot be kept in FOLDER (WHY).\nGOES_ON".
struct NotKeptWords {
  std::string_view logName;
  std::string_view what;
  std::string_view goesOn;
};

// Writes `text` as `file` in `folder` (made when missing) with the atomic
// writer. When it cannot, the log says why every time and the player is told
// once a game (ReportNotKept); false then.
bool KeepPlayerFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                    std::string_view text, const NotKeptWords& words);

// The report alone, for a file that is not written because of `error`.
void ReportNotKept(const std::filesystem::path& folder, const std::string& error,
                   const NotKeptWords& words);

}  // namespace pelmora
