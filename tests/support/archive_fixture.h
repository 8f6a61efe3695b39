#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "archive_packer.h"
#include "support/game_fixture.h"

namespace pelmora::testing {

// A game fixture whose tests write the archive the game then opens as "VAZ.dat"
// in its data folder.
class ArchiveFixture : public GameFixture {
 protected:
  // Packs the entries in the given order with the game's key.
  void WriteArchive(const std::vector<vazpack::PackEntry>& entries);
  // Scrambles a hand-made plain stream, for archives a packer would never write.
  void WritePlainStream(const std::vector<uint8_t>& plain);
  // Packs and opens; fails the test when the archive does not open.
  void OpenArchiveOf(const std::vector<vazpack::PackEntry>& entries);
};

std::vector<uint8_t> Bytes(const std::string& text);
// Appends a little-endian 32-bit value to a plain stream.
void AppendNumber(std::vector<uint8_t>& plain, uint32_t value);
// Appends one directory record with a full 128-byte name field.
void AppendRecord(std::vector<uint8_t>& plain, const std::vector<uint8_t>& nameField,
                  uint32_t length, uint32_t offset);
// A 2 x 2 24-bit BMP picture.
std::vector<uint8_t> TinyBmp();

}  // namespace pelmora::testing
