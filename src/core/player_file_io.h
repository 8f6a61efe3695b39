#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pelmora {

// A player's file is small; anything larger is not one of ours.
inline constexpr uint64_t kLargestPlayerFile = 1 << 20;

// The few file operations the player's own files (the save, the settings) are
// made of. Every write goes through them one step at a time, so that a test can
// make any single step fail and see what a crash there would leave behind.
// Each returns false (or nothing) with the reason in `error`.
class PlayerFileIo {
 public:
  virtual ~PlayerFileIo() = default;

  // The whole file; nothing when it is missing, its folder too (error empty),
  // or when it cannot be read (among them a file over kLargestPlayerFile).
  virtual std::optional<std::string> Read(const std::filesystem::path& path,
                                          std::string& error) = 0;
  virtual bool Exists(const std::filesystem::path& path) = 0;
  virtual bool MakeFolders(const std::filesystem::path& folder, std::string& error) = 0;
  // A new file beside `path`, open for writing, under a name nothing else has
  // (`path` with a unique ending), never opened through a link; -1 on failure.
  virtual int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& name,
                              std::string& error) = 0;
  // Removes a file (a temporary one a failure left); false when it could not.
  virtual bool Remove(const std::filesystem::path& path) = 0;
  virtual bool Write(int file, std::string_view bytes, std::string& error) = 0;
  // Waits until the file's bytes are on the disk.
  virtual bool Flush(int file, std::string& error) = 0;
  virtual bool Close(int file, std::string& error) = 0;
  // Replaces `to` in one step.
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                      std::string& error) = 0;
  // Makes the folder's list of names (a rename) durable.
  virtual bool FlushFolder(const std::filesystem::path& folder, std::string& error) = 0;
  // Takes the lock file `path` (created when missing) for this run until Unlock:
  // its handle, or -1 with `inUse` set when another holder has it.
  virtual int Lock(const std::filesystem::path& path, bool& inUse, std::string& error) = 0;
  virtual void Unlock(int lock) = 0;
};

// The real file system.
PlayerFileIo& SystemFileIo();

// Writes `bytes` as `path` so that a crash at any moment leaves either the old
// file or the new one whole: a temporary file of its own beside it, written,
// flushed and closed, then renamed over the old one. Everything that must never
// be half-written goes through it: the save, the settings, the archive tools' outputs.
bool WriteFileAtomically(PlayerFileIo& io, const std::filesystem::path& path,
                         std::string_view bytes, std::string& error);

}  // namespace pelmora
