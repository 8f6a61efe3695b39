/*
 * Builds a scrambled archive in memory. The entries are first laid out as one plain stream of
 * count, directory and data, and each byte of that stream is then replaced by a 32-bit word that
 * unscrambles to it. PackArchive drives this: it checks the key, builds the preimage table, checks
 * names and sizes, and only then fills its output. BuildPlainStream and Scramble make no such
 * checks themselves.
 */
#include "archive_packer.h"

#include <cstring>
#include <limits>

namespace pelmora::vazpack {

namespace {

void AppendLittleEndian32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A well-mixed number for each position (the splitmix64 finaliser).
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

std::vector<uint8_t> BuildPlainStream(const std::vector<PackEntry>& entries) {
  std::vector<uint8_t> plain;
  AppendLittleEndian32(plain, static_cast<uint32_t>(entries.size()));
  // Offsets count plain bytes from the start of the stream. If the directory ends at D, entries of
  // 10 and 5 bytes get the offsets D and D + 10.
  uint64_t offset = kArchiveCountBytes + kArchiveEntryBytes * entries.size();
  for (const PackEntry& entry : entries) {
    uint8_t name[kArchiveNameBytes] = {};
    // The rest of the field stays zero. PackArchive admits only names shorter than the field, so
    // at least one zero byte follows the name.
    std::memcpy(name, entry.name.data(), std::min(entry.name.size(), kArchiveNameBytes));
    plain.insert(plain.end(), name, name + kArchiveNameBytes);
    AppendLittleEndian32(plain, static_cast<uint32_t>(entry.data.size()));
    AppendLittleEndian32(plain, static_cast<uint32_t>(offset));
    offset += entry.data.size();
  }
  for (const PackEntry& entry : entries) {
    plain.insert(plain.end(), entry.data.begin(), entry.data.end());
  }
  return plain;
}

WordScrambler::WordScrambler(const ArchiveKey& key) {
  // Words are tried in ascending order, which makes the front of each list its smallest word. A
  // usable modulus is at most 65535, so each word fits in 16 bits.
  for (uint32_t word = 0; word < key.modulus; ++word) {
    preimages_[UnscrambleWordSlow(word, key)].push_back(static_cast<uint16_t>(word));
  }
}

bool WordScrambler::CoversEveryByte() const {
  for (const auto& words : preimages_) {
    if (words.empty()) return false;
  }
  return true;
}

void WordScrambler::Scramble(const std::vector<uint8_t>& plain,
                             std::vector<uint8_t>& stored) const {
  stored.reserve(stored.size() + plain.size() * kStoredWordBytes);
  for (size_t position = 0; position < plain.size(); ++position) {
    const std::vector<uint16_t>& words = preimages_[plain[position]];
    // An empty list would divide by zero, so CoversEveryByte must have returned true before. The
    // choice depends on nothing but the position, so equal input gives equal output.
    AppendLittleEndian32(stored, words[Mix(position) % words.size()]);
  }
}

std::array<uint32_t, 256> WordScrambler::OneWordPerByte() const {
  std::array<uint32_t, 256> words{};
  for (size_t value = 0; value < words.size(); ++value) words[value] = preimages_[value].front();
  return words;
}

bool PackArchive(const std::vector<PackEntry>& entries, const ArchiveKey& key,
                 std::vector<uint8_t>& stored, std::string& error) {
  if (!IsUsableArchiveKey(key)) {
    error = "the key needs an exponent of 2..255 and a modulus of 256..65535";
    return false;
  }
  const WordScrambler scrambler(key);
  if (!scrambler.CoversEveryByte()) {
    error = "with this key some byte values have no stored word";
    return false;
  }
  uint64_t plainBytes = kArchiveCountBytes + kArchiveEntryBytes * uint64_t{entries.size()};
  for (const PackEntry& entry : entries) {
    if (entry.name.empty() || entry.name.size() >= kArchiveNameBytes ||
        entry.name.find('\0') != std::string::npos) {
      error = "entry name must be 1 to 127 bytes without zero bytes: " + entry.name;
      return false;
    }
    if (entry.data.size() * kStoredWordBytes >
        static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      error = "entry too large for the archive format: " + entry.name;
      return false;
    }
    plainBytes += entry.data.size();
  }
  // Keeps the 32-bit casts of sizes and offsets in BuildPlainStream lossless.
  if (plainBytes > std::numeric_limits<uint32_t>::max()) {
    error = "archive too large: offsets must fit in 32 bits";
    return false;
  }
  stored.clear();
  scrambler.Scramble(BuildPlainStream(entries), stored);
  return true;
}

}  // namespace pelmora::vazpack
