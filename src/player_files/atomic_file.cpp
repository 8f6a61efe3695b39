#include "player_files/atomic_file.h"

namespace pelmora {

namespace {

constexpr int kMostBadCopies = 1000;

}  // namespace

bool WriteFileAtomically(PlayerFileIo& io, const std::filesystem::path& path,
                         std::string_view bytes, std::string& error) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  const int file = io.Create(temporary, error);
  if (file < 0) return false;
  bool written = io.Write(file, bytes, error) && io.Flush(file, error);
  std::string closeError;
  if (!io.Close(file, closeError) && written) {
    error = closeError;
    written = false;
  }
  // A temporary file left by a failure is harmless: the next write empties it.
  return written && io.Rename(temporary, path, error) && io.FlushFolder(path.parent_path(), error);
}

bool ReplaceKeepingBackup(PlayerFileIo& io, const std::filesystem::path& path,
                          const std::filesystem::path& backup, std::string_view bytes,
                          std::string& error) {
  const std::optional<std::string> current = io.Read(path, error);
  if (!current && !error.empty()) return false;
  if (current && !WriteFileAtomically(io, backup, *current, error)) return false;
  return WriteFileAtomically(io, path, bytes, error);
}

std::optional<std::filesystem::path> MoveAside(PlayerFileIo& io, const std::filesystem::path& path,
                                               std::string& error) {
  for (int n = 1; n <= kMostBadCopies; ++n) {
    std::filesystem::path aside = path;
    aside += n == 1 ? std::string(".bad") : ".bad-" + std::to_string(n);
    if (io.Exists(aside)) continue;
    if (!io.Rename(path, aside, error)) return std::nullopt;
    return aside;
  }
  error = path.string() + ": too many bad copies beside it";
  return std::nullopt;
}

}  // namespace pelmora
