#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pelmora::vazpack {

// The folder an archive is unpacked into. Files are created relative to it one
// component at a time, and no symbolic link below it is ever followed, so
// nothing already in the folder can send a write outside it.
class TargetFolder {
 public:
  // Creates the folder when missing; IsOpen() tells whether it can be used.
  explicit TargetFolder(const std::filesystem::path& folder);
  ~TargetFolder();
  TargetFolder(const TargetFolder&) = delete;
  TargetFolder& operator=(const TargetFolder&) = delete;

  bool IsOpen() const { return root_ >= 0; }

  // Writes bytes to the file at the components (folders first, then the file
  // name), creating folders on the way; false with the reason otherwise. A
  // component that is a symbolic link, a file that is not regular or one with
  // other hard links is refused rather than written through.
  bool Write(const std::vector<std::string>& components, const std::vector<uint8_t>& bytes,
             std::string& reason) const;

 private:
  int root_ = -1;
};

// Writes every byte to fd, going on after short writes; false with errno set.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes);

}  // namespace pelmora::vazpack
