/*
 * Writes archives for tests to open and builds small byte contents for them. Entries go through
 * the packer, or a hand-made plain stream is only scrambled, and both end up as the same file in
 * the fixture's folder. The free functions append the numbers and directory records such a plain
 * stream is made of.
 */
#include "support/archive_fixture.h"

#include <fstream>

#include "data/archive.h"

namespace pelmora::testing {

namespace {

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // Truncating lets a test write the archive again without old bytes left at the end.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void ArchiveFixture::WriteArchive(const std::vector<vazpack::PackEntry>& entries) {
  std::vector<uint8_t> stored;
  std::string error;
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_TRUE(vazpack::PackArchive(entries, DefaultArchiveKey(), stored, error)) << error;
  WriteFile(Folder() / "VAZ.dat", stored);
}

void ArchiveFixture::WritePlainStream(const std::vector<uint8_t>& plain) {
  std::vector<uint8_t> stored;
  // The stream is not checked here, so wrong lengths and offsets reach the game as given.
  vazpack::WordScrambler(DefaultArchiveKey()).Scramble(plain, stored);
  WriteFile(Folder() / "VAZ.dat", stored);
}

void ArchiveFixture::OpenArchiveOf(const std::vector<vazpack::PackEntry>& entries) {
  WriteArchive(entries);
  ASSERT_EQ(OpenCombinedFile(), 0);
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

void AppendNumber(std::vector<uint8_t>& plain, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) plain.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendRecord(std::vector<uint8_t>& plain, const std::vector<uint8_t>& nameField,
                  uint32_t length, uint32_t offset) {
  std::vector<uint8_t> field = nameField;
  // Pads a short name with zeros and cuts a long one, so each record is 128 + 4 + 4 = 136 bytes.
  field.resize(kArchiveNameBytes, 0);
  plain.insert(plain.end(), field.begin(), field.end());
  AppendNumber(plain, length);
  AppendNumber(plain, offset);
}

std::vector<uint8_t> TinyBmp() {
  std::vector<uint8_t> bmp = Bytes("BM");
  const uint32_t rowBytes = 8;  // 2 pixels of 3 bytes, padded to 4
  // 14 bytes of file header and 40 of picture header precede the pixels: 54 + 2 * 8 = 70 bytes in
  // all.
  AppendNumber(bmp, 54 + 2 * rowBytes);
  AppendNumber(bmp, 0);
  AppendNumber(bmp, 54);
  AppendNumber(bmp, 40);
  AppendNumber(bmp, 2);
  // A positive height means the rows are stored from the bottom up.
  AppendNumber(bmp, 2);
  bmp.push_back(1);
  bmp.push_back(0);
  bmp.push_back(24);
  bmp.push_back(0);
  // Zeros for the compression, image size, two resolutions and two colour counts; a compression of
  // 0 means plain pixels.
  for (int i = 0; i < 6; ++i) AppendNumber(bmp, 0);
  // Bottom row: magenta (the colour key) and white; top row: red and blue.
  const uint8_t pixels[] = {255, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, 0};
  // Each pixel is blue, green, red, and two zero bytes pad each row to 8.
  bmp.insert(bmp.end(), pixels, pixels + sizeof pixels);
  return bmp;
}

}  // namespace pelmora::testing
