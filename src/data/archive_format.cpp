/*
 * Decodes an archive in which each plain byte is stored as one scrambled 32-bit word. The path
 * form of ReadArchiveDirectory opens the file and passes it to the stream form, which measures it,
 * reads the count and then the rest of the directory, and leaves the records to
 * ParseArchiveDirectory. Lengths and offsets in a record count plain bytes, so they are multiplied
 * by four to reach stored positions. ReadArchiveEntryData seeks for itself, so it does not depend
 * on where an earlier read left the stream.
 */
#include "data/archive_format.h"

#include <sys/types.h>

#include <cstring>
#include <limits>

#include "core/regular_file.h"

#if !defined(PELMORA_ARCHIVE_KEY_EXPONENT) || !defined(PELMORA_ARCHIVE_KEY_MODULUS)
#error "the archive key comes from the build settings"
#endif

namespace pelmora {

namespace {

uint32_t ReadLittleEndian32(const uint8_t* bytes) {
  // Each byte is widened before its shift, since a promoted signed int could not hold a top byte
  // of 0x80 or more shifted by 24.
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Unscrambles count words found at stored (bytes in file order) into plain.
void UnscrambleStored(const uint8_t* stored, size_t count, const WordUnscrambler& unscrambler,
                      uint8_t* plain) {
  // Copying gives the words proper alignment, which stored, a byte pointer, does not promise.
  std::vector<uint32_t> words(count);
  std::memcpy(words.data(), stored, count * kStoredWordBytes);
  unscrambler.Unscramble(words.data(), plain, count);
}

uint32_t UnscrambleNumber(const uint8_t* stored, const WordUnscrambler& unscrambler) {
  uint8_t plain[4];
  UnscrambleStored(stored, 4, unscrambler, plain);
  return ReadLittleEndian32(plain);
}

// A count of 2 gives (4 + 136 * 2) * 4 = 1104 bytes; in 64 bits no 32-bit count can overflow this.
uint64_t DirectoryStoredBytes(uint32_t count) {
  return (kArchiveCountBytes + kArchiveEntryBytes * uint64_t{count}) * kStoredWordBytes;
}

DirectoryStatus CheckCount(uint32_t count, uint64_t fileBytes) {
  return DirectoryStoredBytes(count) > fileBytes ? DirectoryStatus::kAbsurdCount
                                                 : DirectoryStatus::kOk;
}

}  // namespace

ArchiveKey DefaultArchiveKey() {
  return {PELMORA_ARCHIVE_KEY_EXPONENT, PELMORA_ARCHIVE_KEY_MODULUS};
}

bool IsUsableArchiveKey(const ArchiveKey& key) {
  return key.exponent >= 2 && key.exponent <= 255 && key.modulus >= 256 && key.modulus <= 65535;
}

uint8_t UnscrambleWordSlow(uint32_t word, const ArchiveKey& key) {
  // Each pass uses up one exponent bit and the top bit is left to the last multiplication: word 3,
  // exponent 5, modulus 1000 gives b = 3, then a = 81, then 3 * 81 = 243. The body runs before its
  // test, so an exponent below 2 would give a wrong power, and a zero modulus would divide by
  // zero.
  uint32_t a = word;
  uint32_t b = 1;
  uint32_t e = key.exponent;
  do {
    if (e & 1) b *= a;
    a *= a;
    e >>= 1;
    a %= key.modulus;
    b %= key.modulus;
  } while (e > 1);
  b *= a;
  b %= key.modulus;
  return static_cast<uint8_t>(b);
}

// The table covers every 16-bit word, those at or above the modulus included, so
// one comparison decides between a lookup and the defining rule.
WordUnscrambler::WordUnscrambler(const ArchiveKey& key)
    : key_(key), table_(std::make_unique<uint8_t[]>(kTableWords)) {
  for (uint32_t word = 0; word < kTableWords; ++word) table_[word] = UnscrambleWordSlow(word, key);
}

void WordUnscrambler::Unscramble(const uint32_t* words, uint8_t* plain, size_t count) const {
  for (size_t i = 0; i < count; ++i) plain[i] = UnscrambleOne(words[i]);
}

const WordUnscrambler& DefaultUnscrambler() {
  // Built on the first call and shared from then on, so the 65536 table entries are computed once.
  static const WordUnscrambler unscrambler(DefaultArchiveKey());
  return unscrambler;
}

bool EntryInsideFile(const ArchiveDirectoryRecord& record, uint64_t fileBytes) {
  // Summed in 64 bits so that a huge offset cannot wrap round to a small end. A 4000-byte file
  // holds 1000 words: offset 990 with length 10 passes, with length 11 it fails.
  const uint64_t endWord = uint64_t{record.offset} + record.length;
  const uint64_t storedLength = uint64_t{record.length} * kStoredWordBytes;
  return endWord <= fileBytes / kStoredWordBytes &&
         storedLength <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
}

DirectoryStatus ParseArchiveDirectory(const uint8_t* stored, size_t storedBytes, uint64_t fileBytes,
                                      const WordUnscrambler& unscrambler,
                                      std::vector<ArchiveDirectoryRecord>& records) {
  records.clear();
  if (storedBytes < kArchiveCountBytes * kStoredWordBytes) return DirectoryStatus::kTooShort;
  const uint32_t count = UnscrambleNumber(stored, unscrambler);
  if (const DirectoryStatus status = CheckCount(count, fileBytes); status != DirectoryStatus::kOk) {
    return status;
  }
  // The count may suit the file and still exceed the bytes handed in, as stored can be just a part
  // of it.
  if (DirectoryStoredBytes(count) > storedBytes) return DirectoryStatus::kTooShort;

  records.reserve(count);
  uint8_t plain[kArchiveEntryBytes];
  const uint8_t* at = stored + kArchiveCountBytes * kStoredWordBytes;
  for (uint32_t j = 0; j < count; ++j, at += kArchiveEntryBytes * kStoredWordBytes) {
    UnscrambleStored(at, kArchiveEntryBytes, unscrambler, plain);
    const char* name = reinterpret_cast<const char*>(plain);
    ArchiveDirectoryRecord record;
    // The bound lets a name fill all 128 bytes without a closing zero and not run on into the
    // length.
    record.name.assign(name, strnlen(name, kArchiveNameBytes));
    record.length = ReadLittleEndian32(plain + kArchiveNameBytes);
    record.offset = ReadLittleEndian32(plain + kArchiveNameBytes + 4);
    records.push_back(std::move(record));
  }
  return DirectoryStatus::kOk;
}

int64_t FileSize(std::FILE* file) {
  if (fseeko(file, 0, SEEK_END) != 0) return -1;
  const off_t size = ftello(file);
  // The directory reader goes on from the start of the file, so the position is put back.
  if (fseeko(file, 0, SEEK_SET) != 0) return -1;
  return size;
}

DirectoryStatus ReadArchiveDirectory(std::FILE* file, const WordUnscrambler& unscrambler,
                                     std::vector<ArchiveDirectoryRecord>& records,
                                     uint64_t& fileBytes) {
  records.clear();
  fileBytes = 0;
  const int64_t size = FileSize(file);
  if (size < 0) return DirectoryStatus::kCannotOpen;
  fileBytes = static_cast<uint64_t>(size);

  std::vector<uint8_t> stored(kArchiveCountBytes * kStoredWordBytes);
  if (std::fread(stored.data(), 1, stored.size(), file) != stored.size()) {
    return DirectoryStatus::kTooShort;
  }
  const uint32_t count = UnscrambleNumber(stored.data(), unscrambler);
  // Checked against the file size before the directory buffer is allocated.
  if (const DirectoryStatus status = CheckCount(count, fileBytes); status != DirectoryStatus::kOk) {
    return status;
  }
  const size_t countBytes = stored.size();
  // Resizing keeps the 16 count bytes in front, so only the rest is read and the parser gets the
  // directory from its first byte.
  stored.resize(static_cast<size_t>(DirectoryStoredBytes(count)));
  const size_t rest = stored.size() - countBytes;
  if (std::fread(stored.data() + countBytes, 1, rest, file) != rest) {
    return DirectoryStatus::kTooShort;
  }
  return ParseArchiveDirectory(stored.data(), stored.size(), fileBytes, unscrambler, records);
}

DirectoryStatus ReadArchiveDirectory(const char* path, const WordUnscrambler& unscrambler,
                                     std::vector<ArchiveDirectoryRecord>& records,
                                     uint64_t& fileBytes) {
  records.clear();
  fileBytes = 0;
  std::FILE* file = OpenRegularFileStream(path);
  if (file == nullptr) return DirectoryStatus::kCannotOpen;
  const DirectoryStatus status = ReadArchiveDirectory(file, unscrambler, records, fileBytes);
  std::fclose(file);
  return status;
}

bool ReadArchiveEntryData(std::FILE* file, const ArchiveDirectoryRecord& record,
                          const WordUnscrambler& unscrambler, uint8_t* plain) {
  if (record.length == 0) return true;
  const uint64_t position = uint64_t{record.offset} * kStoredWordBytes;
  if (position > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
  if (fseeko(file, static_cast<off_t>(position), SEEK_SET) != 0) return false;
  // Read in full before anything is decoded, so a short read leaves plain as it was.
  std::vector<uint32_t> words(record.length);
  if (std::fread(words.data(), kStoredWordBytes, words.size(), file) != words.size()) return false;
  unscrambler.Unscramble(words.data(), plain, words.size());
  return true;
}

}  // namespace pelmora
