#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace pelmora::headless {

// The replay's bytes from a file descriptor (a file, a FIFO, standard input).
// A read waiting on a pipe gives up as soon as a stop signal has come, so a
// driver fed line by line ends as promptly as a busy one.
class ReplaySource final : public std::streambuf {
 public:
  // Standard input for "-", else the file; Usable() tells whether it opened.
  explicit ReplaySource(const std::string& path);
  ~ReplaySource() override;
  ReplaySource(const ReplaySource&) = delete;
  ReplaySource& operator=(const ReplaySource&) = delete;

  bool Usable() const { return fd_ >= 0; }
  // True when reading stopped on an error rather than at the end.
  bool ReadFailed() const { return readFailed_; }

 protected:
  int_type underflow() override;

 private:
  int fd_ = -1;
  bool ownsFd_ = false;
  bool readFailed_ = false;
  std::array<char, 4096> buffer_{};
};

}  // namespace pelmora::headless
