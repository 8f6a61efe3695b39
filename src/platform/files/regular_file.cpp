/*
 * Opens and reads files only if they are regular ones, reporting failures through errno. The
 * stream and whole-file readers both go through OpenRegularFile, so its checks cover them too.
 */
#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pelmora {

int OpenRegularFile(const char* path) {
  // Without O_NONBLOCK, opening a pipe that has no writer would hang before fstat could reject it.
  // The flag is cleared again once the file proves regular.
  const int file = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return -1;
  struct stat info {};
  int problem = 0;
  if (::fstat(file, &info) != 0) {
    problem = errno;
  } else if (!S_ISREG(info.st_mode)) {
    problem = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  } else if (const int flags = ::fcntl(file, F_GETFL);
             flags < 0 || ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    problem = errno;
  }
  if (problem == 0) return file;
  ::close(file);
  // Set after the close, which may itself change errno.
  errno = problem;
  return -1;
}

std::FILE* OpenRegularFileStream(const char* path) {
  const int file = OpenRegularFile(path);
  if (file < 0) return nullptr;
  // On success the stream owns the descriptor, and fclose closes both.
  std::FILE* stream = ::fdopen(file, "rb");
  if (stream == nullptr) {
    const int problem = errno;
    ::close(file);
    errno = problem;
  }
  return stream;
}

std::optional<std::vector<uint8_t>> ReadRegularFile(const char* path, uint64_t maxBytes) {
  const int file = OpenRegularFile(path);
  if (file < 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  struct stat info {};
  int problem = ::fstat(file, &info) == 0 ? 0 : errno;
  if (problem == 0 && static_cast<uint64_t>(info.st_size) > maxBytes) problem = EFBIG;
  if (problem == 0) bytes.reserve(static_cast<size_t>(info.st_size));
  // The size is only a hint: the file may grow or shrink while it is read.
  uint8_t chunk[1 << 16];
  while (problem == 0) {
    const ssize_t got = ::read(file, chunk, sizeof chunk);
    if (got < 0) {
      if (errno != EINTR) problem = errno;
      // Goes back to the loop condition: an interrupted read is tried again, any other error ends
      // the loop.
      continue;
    }
    if (got == 0) break;
    // Checked before the insert, so a file that grows while being read still cannot exceed the
    // limit.
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
      problem = EFBIG;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ::close(file);
  if (problem == 0) return bytes;
  errno = problem;
  return std::nullopt;
}

}  // namespace pelmora
