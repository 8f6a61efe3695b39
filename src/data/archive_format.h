#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace pelmora {

// Every plain byte of the archive is stored as one little-endian 32-bit word.
static_assert(std::endian::native == std::endian::little,
              "stored words are read straight into host integers");

inline constexpr size_t kStoredWordBytes = 4;
inline constexpr size_t kArchiveCountBytes = 4;
inline constexpr size_t kArchiveNameBytes = 128;
inline constexpr size_t kArchiveEntryBytes = kArchiveNameBytes + 4 + 4;  // name, length, offset

// The pair of numbers a stored word is raised to and reduced by.
struct ArchiveKey {
  uint32_t exponent = 0;
  uint32_t modulus = 0;
};

// The key the game is built with; the packing tool uses it unless told otherwise.
ArchiveKey DefaultArchiveKey();
// Exponent 2..255 and modulus 256..65535, so the product of two residues fits in 32 bits.
bool IsUsableArchiveKey(const ArchiveKey& key);

// The defining rule: square-and-multiply from the lowest exponent bit in wrapping
// 32-bit arithmetic, the plain byte being the low 8 bits of the result.
uint8_t UnscrambleWordSlow(uint32_t word, const ArchiveKey& key);

// Unscrambles with a table of every 16-bit word (all words below the modulus),
// built once per key from the defining rule; larger words still take the rule.
class WordUnscrambler {
 public:
  explicit WordUnscrambler(const ArchiveKey& key);
  void Unscramble(const uint32_t* words, uint8_t* plain, size_t count) const;

 private:
  static constexpr uint32_t kTableWords = 1u << 16;

  uint8_t UnscrambleOne(uint32_t word) const {
    return word < kTableWords ? table_[word] : UnscrambleWordSlow(word, key_);
  }

  ArchiveKey key_;
  std::unique_ptr<uint8_t[]> table_;
};

// The unscrambler of the game's own key.
const WordUnscrambler& DefaultUnscrambler();

// One directory record as stored, in file order.
struct ArchiveDirectoryRecord {
  std::string name;
  uint32_t length = 0;  // plain bytes
  uint32_t offset = 0;  // plain offset of the data
};

// Whether an entry's data lies wholly inside a file of fileBytes bytes and its
// stored size can be reported as a signed 32-bit value.
bool EntryInsideFile(const ArchiveDirectoryRecord& record, uint64_t fileBytes);

enum class DirectoryStatus {
  kOk,
  kCannotOpen,   // missing or unreadable file
  kTooShort,     // the file ends inside the directory
  kAbsurdCount,  // more entries than the file could hold
};

// Parses the directory from the stored bytes at the start of an archive of
// fileBytes bytes (stored may hold fewer bytes than the whole file).
DirectoryStatus ParseArchiveDirectory(const uint8_t* stored, size_t storedBytes, uint64_t fileBytes,
                                      const WordUnscrambler& unscrambler,
                                      std::vector<ArchiveDirectoryRecord>& records);

// Reads and parses the directory of an open archive; fileBytes receives its size.
DirectoryStatus ReadArchiveDirectory(std::FILE* file, const WordUnscrambler& unscrambler,
                                     std::vector<ArchiveDirectoryRecord>& records,
                                     uint64_t& fileBytes);
// Opens path, reads and parses its directory; fileBytes receives the file size.
DirectoryStatus ReadArchiveDirectory(const char* path, const WordUnscrambler& unscrambler,
                                     std::vector<ArchiveDirectoryRecord>& records,
                                     uint64_t& fileBytes);

// Reads the plain bytes of one entry, already checked with EntryInsideFile, from
// an open archive into plain (length bytes). False, with plain untouched, when the
// file no longer holds them all.
bool ReadArchiveEntryData(std::FILE* file, const ArchiveDirectoryRecord& record,
                          const WordUnscrambler& unscrambler, uint8_t* plain);

// Size of an open file in bytes, or -1.
int64_t FileSize(std::FILE* file);

}  // namespace pelmora
