#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {

inline constexpr int32_t kArchiveFail = -1;
inline constexpr const char* kArchiveFileName = "VAZ.dat";

// Where an entry's data lies in the archive file, in stored bytes.
struct ArchiveEntry {
  uint32_t storedBytes = 0;
  uint32_t filePosition = 0;
};

// The open archive: its file name, the entry count as read and the directory.
// Names compare exactly, byte by byte; the first entry with a name wins.
struct CombinedFile {
  std::string fileName;
  uint32_t entryCount = 0;
  uint64_t fileBytes = 0;
  std::map<std::string, ArchiveEntry> directory;
  // False after a failed open: every lookup then fails, and only the first
  // one tells the player, since one message says all there is to say.
  bool usable = false;
};

extern CombinedFile g_combinedFile;

// Opens "VAZ.dat" and reads its directory; kArchiveFail when the file cannot be read
// or its directory does not fit in it (the directory then stays empty).
int32_t OpenCombinedFile();
// False when the archive could not be opened; loaders then add no message of
// their own to the archive's one.
bool CombinedFileUsable();
// Bytes a caller must allocate for LoadArchiveFile (four times the plain length),
// or kArchiveFail for a name that is not in the archive.
int32_t GetArchiveFileSize(const char* name);
// Fills buffer with the plain bytes of the entry followed by a zero byte.
int32_t LoadArchiveFile(const char* name, uint8_t* buffer);
// Turns count stored words into as many plain bytes with the game's key.
void UnscrambleWords(const uint32_t* words, uint8_t* plain, size_t count);

// Size, allocate and load in one step. The buffer holds the entry's stored size
// plus one zero byte, so even an empty entry reads as a zero-terminated text;
// the entry's own bytes are the first PlainBytes(), which picture decoders take
// so that a cut picture is not mistaken for one padded with zeros. Empty after
// the archive's message.
struct ArchiveBuffer {
  std::vector<char> bytes;
  char* Text() { return bytes.data(); }
  const uint8_t* Data() const { return reinterpret_cast<const uint8_t*>(bytes.data()); }
  size_t StoredBytes() const { return bytes.size() - 1; }
  size_t PlainBytes() const { return StoredBytes() / 4; }
};
std::optional<ArchiveBuffer> ReadArchiveEntry(const char* name);

}  // namespace pelmora
