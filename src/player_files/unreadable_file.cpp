/*
 * Moves a file the game could not read out of the way and tells the player in one message.
 */
#include "player_files/unreadable_file.h"

#include "core/messages.h"
#include "core/player_file_io.h"
#include "player_files/atomic_file.h"

namespace pelmora {

bool PutAsideUnreadable(const std::filesystem::path& path, std::string_view name,
                        const std::string& why, std::string_view instead) {
  std::string error;
  // The move comes before the message, because the text names either the file's new place or the
  // reason the move failed.
  const auto aside = MoveAside(SystemFileIo(), path, error);
  const std::string then(instead);
  ShowMessage("Pelmora", "The " + std::string(name) + " " + path.string() + " cannot be read (" +
                             why + ").\n" +
                             (aside ? "It was kept as " + aside->string() + "; " + then + "."
                                    : "It could not be moved aside (" + error + "); " + then +
                                          " and not kept this time."));
  return aside.has_value();
}

}  // namespace pelmora
