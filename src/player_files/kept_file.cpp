/*
 * Writes one player file and, on failure, hands the error to the shared report.
 */
#include "player_files/kept_file.h"

#include "core/messages.h"
#include "core/player_file_io.h"
#include "core/services.h"
#include "core/system.h"

namespace pelmora {

bool KeepPlayerFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                    std::string_view text, const NotKeptWords& words) {
  std::string error;
  PlayerFileIo& io = SystemFileIo();
  // The folder must exist before the file can be written; `error` comes from whichever step
  // failed.
  if (io.MakeFolders(folder, error) && WriteFileAtomically(io, file, text, error)) return true;
  ReportNotKept(folder, error, words);
  return false;
}

void ReportNotKept(const std::filesystem::path& folder, const std::string& error,
                   const NotKeptWords& words) {
  platform::Sys().Log(std::string(words.logName) + " not kept: " + error);
  // The key is built from logName, so each kind of file has its own one-time message.
  ShowMessageOnce(std::string(words.logName) + " not kept", "Pelmora",
                  std::string(words.what) + " cannot be kept in " + folder.string() + " (" + error +
                      ").\n" + std::string(words.goesOn));
}

}  // namespace pelmora
