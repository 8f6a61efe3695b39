#include "player_files/atomic_file.h"

namespace pelmora {

namespace {

constexpr int kMostBadCopies = 1000;

}  // namespace

bool ReplaceKeepingBackup(PlayerFileIo& io, const std::filesystem::path& path,
                          const std::filesystem::path& backup, std::string_view bytes,
                          const std::function<bool(std::string_view)>& isGood, std::string& error) {
  // What a file holds when it is a good one; one that is not good is moved aside
  // (false when that fails), and one that cannot be read stops the write: neither
  // is ever written over.
  const auto keepIfGood = [&](const std::filesystem::path& file, std::optional<std::string>& good) {
    good = io.Read(file, error);
    if (!good) return error.empty();
    if (isGood(*good)) return true;
    good.reset();
    return MoveAside(io, file, error).has_value();
  };
  std::optional<std::string> current;
  std::optional<std::string> oldBackup;
  if (!keepIfGood(path, current)) return false;
  if (current) {
    if (!keepIfGood(backup, oldBackup) || !WriteFileAtomically(io, backup, *current, error)) {
      return false;
    }
  }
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
  error = path.string() + ": every name from .bad to .bad-" + std::to_string(kMostBadCopies) +
          " beside it is taken";
  return std::nullopt;
}

}  // namespace pelmora
