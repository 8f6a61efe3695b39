/*
 * Writes files below one root folder by stepping down through open descriptors instead of
 * resolving whole paths. Write opens each folder relative to the one before, checks the file it
 * finds or creates at the end, and only then empties and fills it. The constructor opens the root
 * descriptor, which all calls of Write share. It stays -1 on failure, so IsOpen must be asked
 * first.
 */
#include "target_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pelmora::vazpack {

namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Hands the descriptor to the caller, so the destructor will not close it a second time.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

std::string Joined(const std::vector<std::string>& components, size_t count) {
  std::string path;
  for (size_t i = 0; i < count; ++i) path += (i == 0 ? "" : "/") + components[i];
  return path;
}

// Why `name` in `folder` could not be opened: links and special files are named as such.
std::string Refusal(int folder, const std::string& name, const std::string& path, int error) {
  // Looks at the link itself, not its target. The call may change errno, which is why the first
  // failure comes in as a parameter.
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(info.st_mode)) return "refusing to write through the symbolic link " + path;
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
      return path + ": not a regular file or folder";
    }
  }
  return path + ": " + std::strerror(error);
}

}  // namespace

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return false;
    // Retrying after zero bytes could loop forever. Such a write sets no errno, so one is supplied
    // for the caller's message.
    if (wrote == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}

TargetFolder::TargetFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The root itself may be a symbolic link, as O_NOFOLLOW is used only for the components below
  // it.
  if (!error) root_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

TargetFolder::~TargetFolder() {
  if (root_ >= 0) ::close(root_);
}

bool TargetFolder::Write(const std::vector<std::string>& components,
                         const std::vector<uint8_t>& bytes, std::string& reason) const {
  if (components.empty()) {
    reason = "no file name";
    return false;
  }
  // The loop closes each folder once the next is open. Working on a duplicate keeps root_ open for
  // later calls.
  Descriptor folder(::dup(root_));
  for (size_t i = 0; i + 1 < components.size(); ++i) {
    const std::string& name = components[i];
    // An existing name is no failure here; the openat that follows decides whether it is a real
    // folder.
    if (::mkdirat(folder.get(), name.c_str(), 0777) != 0 && errno != EEXIST) {
      reason = Joined(components, i + 1) + ": " + std::strerror(errno);
      return false;
    }
    const int next =
        ::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      reason = Refusal(folder.get(), name, Joined(components, i + 1), errno);
      return false;
    }
    folder.reset(next);
  }
  const std::string& name = components.back();
  // Not blocking: an existing FIFO of that name must not hang the unpack.
  Descriptor file(::openat(folder.get(), name.c_str(),
                           O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  const std::string path = Joined(components, components.size());
  if (file.get() < 0) {
    reason = Refusal(folder.get(), name, path, errno);
    return false;
  }
  // The checks look at the opened file rather than its path, so they hold for the very file that
  // is written.
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = path + ": not a regular file or folder";
    return false;
  }
  // Another name of the same file may lie outside the folder.
  if (info.st_nlink > 1) {
    reason = "refusing to write to " + path + ", which has other hard links";
    return false;
  }
  // Emptying the file only now, not with O_TRUNC at opening, leaves a refused file's content
  // intact. The explicit close lets a write error reported that late still count.
  if (::ftruncate(file.get(), 0) != 0 || !WriteAll(file.get(), bytes) ||
      ::close(file.release()) != 0) {
    reason = path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace pelmora::vazpack
