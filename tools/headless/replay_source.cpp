#include "replay_source.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "stop_signals.h"

namespace pelmora::headless {

namespace {

// How often a read waiting for input looks for a stop signal that came just
// before it began to wait.
constexpr int kPollMs = 200;

}  // namespace

ReplaySource::ReplaySource(const std::string& path) {
  if (path == "-") {
    fd_ = STDIN_FILENO;
    return;
  }
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ownsFd_ = fd_ >= 0;
}

ReplaySource::~ReplaySource() {
  if (ownsFd_) close(fd_);
}

ReplaySource::int_type ReplaySource::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (StopSignal() == 0) {
    pollfd waiting{fd_, POLLIN, 0};
    const int ready = poll(&waiting, 1, kPollMs);
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    const ssize_t count = read(fd_, buffer_.data(), buffer_.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      readFailed_ = count < 0;
      return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
    return traits_type::to_int_type(*gptr());
  }
  return traits_type::eof();
}

}  // namespace pelmora::headless
