#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/player_file_io.h"

namespace pelmora {

// WriteFileAtomically (core/player_file_io.h), after keeping what `path` holds now as `backup`
// (written the same way), so that `path` itself is never missing while it is replaced. Only a file
// `isGood` accepts becomes the backup or is written over: anything else there, in `path` or in
// `backup`, is moved aside first.
bool ReplaceKeepingBackup(PlayerFileIo& io, const std::filesystem::path& path,
                          const std::filesystem::path& backup, std::string_view bytes,
                          const std::function<bool(std::string_view)>& isGood, std::string& error);

// Renames a file the game cannot use to the first free name of `path.bad`,
// `path.bad-2`, ...: it is kept for the player, never deleted. The new name, or
// nothing with the reason.
std::optional<std::filesystem::path> MoveAside(PlayerFileIo& io, const std::filesystem::path& path,
                                               std::string& error);

}  // namespace pelmora
