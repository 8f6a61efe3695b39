#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// The few file operations the player's own files (the save, the settings) are
// made of. Every write goes through them one step at a time, so that a test can
// make any single step fail and see what a crash there would leave behind.
// Each returns false (or nothing) with the reason in `error`.
class PlayerFileIo {
 public:
  virtual ~PlayerFileIo() = default;

  // The whole file; nothing when it is missing, its folder too (error empty),
  // or when it cannot be read.
  virtual std::optional<std::string> Read(const std::filesystem::path& path,
                                          std::string& error) = 0;
  virtual bool Exists(const std::filesystem::path& path) = 0;
  virtual bool MakeFolders(const std::filesystem::path& folder, std::string& error) = 0;
  // A new or emptied file open for writing; -1 on failure.
  virtual int Create(const std::filesystem::path& path, std::string& error) = 0;
  virtual bool Write(int file, std::string_view bytes, std::string& error) = 0;
  // Waits until the file's bytes are on the disk.
  virtual bool Flush(int file, std::string& error) = 0;
  virtual bool Close(int file, std::string& error) = 0;
  // Replaces `to` in one step.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string& error) = 0;
  // Makes the folder's list of names (a rename) durable.
  virtual bool FlushFolder(const std::filesystem::path& folder, std::string& error) = 0;
};

// The real file system.
PlayerFileIo& SystemFileIo();

}  // namespace pelmora
