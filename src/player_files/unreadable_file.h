#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pelmora {

// A player's file the game cannot read may still be the player's: it is moved
// aside (see MoveAside) and the player is told, in the words "The NAME PATH
// cannot be read (WHY)." and what the game does instead (`instead`, e.g. "a
// new log is started"), which is not kept this run when the file could not be
// moved. True when it was moved, so the game may write a new one over its place.
bool PutAsideUnreadable(const std::filesystem::path& path, std::string_view name,
                        const std::string& why, std::string_view instead);

}  // namespace pelmora
