/*
 * Implements PlayerFileIo on POSIX calls, turning errno into messages for the caller.
 * WriteFileAtomically uses it in a fixed order: create a temporary file, write, flush, close,
 * rename, then flush the folder. Files and locks are handed out as plain descriptors, which the
 * caller gives back through Close or Unlock.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

#include "core/player_file_io.h"
#include "core/regular_file.h"

namespace pelmora {

namespace {

std::string Reason(const std::filesystem::path& path, int problem) {
  return path.string() + ": " + std::strerror(problem);
}

class SystemIo final : public PlayerFileIo {
 public:
  // An empty result has two meanings, told apart by `error`: left empty, there is no such file;
  // filled, the file is there but could not be read, for instance because it is larger than
  // kLargestPlayerFile.
  std::optional<std::string> Read(const std::filesystem::path& path, std::string& error) override {
    error.clear();
    const auto bytes = ReadRegularFile(path.c_str(), kLargestPlayerFile);
    if (bytes) return std::string(bytes->begin(), bytes->end());
    // A folder that is not there (or not a folder) holds no file either.
    if (errno != ENOENT && errno != ENOTDIR) error = Reason(path, errno);
    return std::nullopt;
  }

  bool Exists(const std::filesystem::path& path) override {
    std::error_code ignored;
    // Looks at the link itself, so a link whose target is gone still counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
  }

  bool MakeFolders(const std::filesystem::path& folder, std::string& error) override {
    std::error_code problem;
    std::filesystem::create_directories(folder, problem);
    // Checked as well because the path may already be taken by something other than a folder;
    // `problem` can then be empty, hence the fixed text below.
    if (!problem && std::filesystem::is_directory(folder, problem)) return true;
    error = folder.string() + ": " + (problem ? problem.message() : "not a folder");
    return false;
  }

  int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& name,
                      std::string& error) override {
    // O_EXCL: a name that exists, a link among them, is never opened, and two
    // writers on one folder never share a temporary file.
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
      // The suffix is added to the full target path, so the temporary file lies in the same folder
      // and the rename never crosses file systems. For "a.sav" and process 412 the name could be
      // "a.sav.tmp-412-73051".
      name = path.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
             std::to_string(random() % 1000000);
      const int file =
          ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (file >= 0) return file;
      // Only a taken name is worth another try; a missing folder or a refused permission would
      // fail the same way each time.
      if (errno != EEXIST) break;
    }
    error = Reason(name, errno);
    return -1;
  }

  bool Remove(const std::filesystem::path& path) override { return ::unlink(path.c_str()) == 0; }

  bool Write(int file, std::string_view bytes, std::string& error) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(file, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      // A write that returns 0 sets no errno, so it is reported as a full disk instead of looping
      // for ever.
      if (written <= 0) {
        error = std::string("write: ") + std::strerror(written < 0 ? errno : ENOSPC);
        return false;
      }
      // A write may take only part of the bytes: if 4 of 10 are written, the next round starts at
      // the fifth.
      bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
  }

  bool Flush(int file, std::string& error) override {
    // Has to come before the rename, or a power cut could leave the final name on a file whose
    // contents never reached the disk.
    if (::fsync(file) == 0) return true;
    error = std::string("fsync: ") + std::strerror(errno);
    return false;
  }

  bool Close(int file, std::string& error) override {
    if (::close(file) == 0) return true;
    error = std::string("close: ") + std::strerror(errno);
    return false;
  }

  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override {
    // Replaces an existing target in one step, so a reader finds either the old file or the new
    // one.
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = Reason(from, errno) + " (renaming to " + to.filename().string() + ")";
    return false;
  }

  bool FlushFolder(const std::filesystem::path& folder, std::string& error) override {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int file = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
      error = Reason(folder, errno);
      return false;
    }
    // Some file systems cannot flush a folder; the rename has happened all the same.
    const bool flushed = ::fsync(file) == 0 || errno == EINVAL || errno == EROFS;
    if (!flushed) error = Reason(folder, errno);
    ::close(file);
    return flushed;
  }

  int Lock(const std::filesystem::path& path, bool& inUse, std::string& error) override {
    inUse = false;
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) {
      error = Reason(path, errno);
      return -1;
    }
    // The lock goes with the process: a game that crashes leaves no stale lock behind.
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) return file;
    // Tells a lock held elsewhere from a real failure; `error` is filled in both cases.
    inUse = errno == EWOULDBLOCK;
    error = Reason(path, errno);
    ::close(file);
    return -1;
  }

  // Closing the descriptor releases the lock; the lock file itself stays on disk.
  void Unlock(int lock) override { ::close(lock); }
};

}  // namespace

PlayerFileIo& SystemFileIo() {
  static SystemIo io;
  return io;
}

}  // namespace pelmora
