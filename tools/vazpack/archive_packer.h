#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/archive_format.h"

namespace pelmora::vazpack {

// One file going into an archive.
struct PackEntry {
  std::string name;
  std::vector<uint8_t> data;
};

// The plain stream: the count, the directory in the given order, then the data
// of every entry one after another.
std::vector<uint8_t> BuildPlainStream(const std::vector<PackEntry>& entries);

// Turns plain bytes into stored words below the modulus. Each byte value has
// many preimages; which one a byte gets depends on its position, so runs of
// equal bytes do not show a repeating word pattern.
class WordScrambler {
 public:
  explicit WordScrambler(const ArchiveKey& key);
  // False when some byte value has no word below the modulus that yields it.
  bool CoversEveryByte() const;
  // Appends the little-endian stored words of plain to stored.
  void Scramble(const std::vector<uint8_t>& plain, std::vector<uint8_t>& stored) const;
  // The smallest stored word of each byte value (call CoversEveryByte first).
  std::array<uint32_t, 256> OneWordPerByte() const;

 private:
  std::vector<uint16_t> preimages_[256];
};

// Checks the entries (names 1..127 bytes without zero bytes, sizes the format can
// address) and builds the stored file; false with a reason otherwise.
bool PackArchive(const std::vector<PackEntry>& entries, const ArchiveKey& key,
                 std::vector<uint8_t>& stored, std::string& error);

}  // namespace pelmora::vazpack
