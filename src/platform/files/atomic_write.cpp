#include "core/player_file_io.h"

namespace pelmora {

bool WriteFileAtomically(PlayerFileIo& io, const std::filesystem::path& path,
                         std::string_view bytes, std::string& error) {
  std::filesystem::path temporary;
  const int file = io.CreateTemporary(path, temporary, error);
  if (file < 0) return false;
  bool written = io.Write(file, bytes, error) && io.Flush(file, error);
  std::string closeError;
  if (!io.Close(file, closeError) && written) {
    error = closeError;
    written = false;
  }
  if (written && io.Rename(temporary, path, error))
    return io.FlushFolder(path.parent_path(), error);
  // Each write has a temporary name of its own: one a failure leaves would stay for ever.
  io.Remove(temporary);
  return false;
}

}  // namespace pelmora
