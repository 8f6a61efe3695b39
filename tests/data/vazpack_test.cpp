/*
 * Checks the archive tool against the game's reader: what PackFolder stores must verify, unpack to
 * the same bytes and open through OpenCombinedFile. Further tests look at the scrambled words
 * themselves, at entry names that lead out of the target folder, and at damaged or unpackable
 * input. In the stored form one plain byte takes one 32-bit word below the key's modulus, and
 * several expected sizes and errors follow from that. Failures come back as false, with a text in
 * the error stream or string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "archive_packer.h"
#include "data/archive.h"
#include "support/archive_fixture.h"
#include "vazpack_commands.h"

namespace pelmora::testing {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parent folders are made first because ofstream does not create them. An existing file is
// replaced, which lets a loop write the same name again.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

using VazpackTest = ArchiveFixture;

TEST_F(VazpackTest, PackThenUnpackGivesIdenticalFilesTheGameCanRead) {
  std::mt19937 random(7);
  std::vector<uint8_t> noise(10000);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
      {"Data/fish.dat", Bytes("fish\r\n10 a 100\r\n0\r\n")},
      {"X/model.bin", noise},
      {"X/empty", {}},
      {"CG/zeros.bmp", std::vector<uint8_t>(3000, 0)},
      {"Scenario/deep/er/\x83\x41.txt", {0xFF, 0x00, 0x80, 0x7F}},
  };
  for (const auto& [name, bytes] : files) WriteFile(Folder() / "in" / name, bytes);

  std::ostringstream err, out;
  ASSERT_TRUE(vazpack::PackFolder(Folder() / "in", "VAZ.dat", DefaultArchiveKey(), err))
      << err.str();
  ASSERT_TRUE(vazpack::VerifyArchive("VAZ.dat", DefaultArchiveKey(), out, err)) << err.str();
  ASSERT_TRUE(vazpack::UnpackArchive("VAZ.dat", Folder() / "out", DefaultArchiveKey(), err))
      << err.str();
  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(ReadFile(Folder() / "out" / name), bytes) << name;
  }

  ASSERT_TRUE(vazpack::ListArchive("VAZ.dat", DefaultArchiveKey(), out, err));
  ASSERT_EQ(OpenCombinedFile(), 0);
  std::vector<std::string> names;
  for (const auto& [name, entry] : g_combinedFile.directory) names.push_back(name);
  // The files were written without the leading ./ and in another order: packing adds the prefix,
  // and the directory gives the names sorted.
  EXPECT_EQ(names, (std::vector<std::string>{"./CG/zeros.bmp", "./Data/fish.dat",
                                             "./Scenario/deep/er/\x83\x41.txt", "./X/empty",
                                             "./X/model.bin"}));
  // The size counts stored bytes: 10000 plain bytes at 4 bytes a word make 40000.
  EXPECT_EQ(GetArchiveFileSize("./X/model.bin"), 40000);
}

TEST(WordScramblerTest, RunsOfEqualBytesDoNotRepeatAWordPattern) {
  const vazpack::WordScrambler scrambler(DefaultArchiveKey());
  const std::vector<uint8_t> plain(4096, 0x20);
  std::vector<uint8_t> stored;
  scrambler.Scramble(plain, stored);
  std::vector<uint32_t> words(plain.size());
  std::memcpy(words.data(), stored.data(), stored.size());
  for (const uint32_t word : words) ASSERT_LT(word, DefaultArchiveKey().modulus);
  std::vector<uint8_t> back(plain.size());
  DefaultUnscrambler().Unscramble(words.data(), back.data(), words.size());
  EXPECT_EQ(back, plain);
  // No period up to 64 words: a shifted copy of the run never matches itself.
  for (size_t period = 1; period <= 64; ++period) {
    // Word i + period is compared with word i over the whole run; full equality would mean that
    // the words repeat with that period.
    EXPECT_FALSE(std::equal(words.begin() + period, words.end(), words.begin())) << period;
  }
  EXPECT_GT(std::set<uint32_t>(words.begin(), words.end()).size(), 100u);
}

TEST(VazpackNamesTest, RefusesNamesThatCouldLeaveTheFolder) {
  // Two dots are refused as a whole path part but not inside one, so a..b passes, and a backslash
  // separates parts just like a slash. Names such as "./" and "." are refused because they name no
  // file.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"./Data/fish.dat", true},
      {"plain.txt", true},
      {"./a..b/c", true},
      {"/etc/passwd", false},
      {"\\abs", false},
      {"../up", false},
      {"./X/../../up", false},
      {"./X/..\\..\\up", false},
      {"..", false},
      {"", false},
      {"./", false},
      {".", false},
  };
  for (const auto& [name, safe] : cases) EXPECT_EQ(vazpack::IsSafeEntryName(name), safe) << name;
}

TEST_F(VazpackTest, UnpackRefusesAnUnsafeName) {
  // Seen from out, the second name resolves to escape directly in Folder(), which is why the test
  // looks there.
  WriteArchive({{"./fine", Bytes("a")}, {"./../escape", Bytes("b")}});
  std::ostringstream err;
  EXPECT_FALSE(vazpack::UnpackArchive("VAZ.dat", Folder() / "out", DefaultArchiveKey(), err));
  EXPECT_NE(err.str().find("./../escape"), std::string::npos);
  EXPECT_FALSE(fs::exists(Folder() / "escape"));
}

TEST_F(VazpackTest, VerifyFindsWhatTheGameWouldStumbleOver) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* reported;
  };
  auto stored = [](const std::vector<vazpack::PackEntry>& entries) {
    std::vector<uint8_t> bytes;
    std::string error;
    vazpack::PackArchive(entries, DefaultArchiveKey(), bytes, error);
    return bytes;
  };
  // This directory is built by hand, since PackArchive writes its own records: one record whose
  // numbers 5 and 1000 point past the few bytes there are.
  std::vector<uint8_t> beyond;
  AppendNumber(beyond, 1);
  AppendRecord(beyond, Bytes("./far"), 5, 1000);
  std::vector<uint8_t> beyondStored;
  vazpack::WordScrambler(DefaultArchiveKey()).Scramble(beyond, beyondStored);
  std::vector<uint8_t> highWord = stored({{"./a", Bytes("xy")}});
  highWord[highWord.size() - 1] = 0xFF;  // the last word becomes far above the modulus
  std::vector<uint8_t> truncated = stored({{"./a", Bytes("xy")}});
  // 100 bytes hold 25 words and so 25 plain bytes, fewer than the directory needs.
  truncated.resize(100);

  const std::vector<Case> cases = {
      {"duplicate", stored({{"./a", Bytes("1")}, {"./a", Bytes("2")}}), "duplicate"},
      {"beyond the end", beyondStored, "beyond"},
      {"word above the modulus", highWord, "not below the modulus"},
      {"truncated directory", truncated, "larger than the archive can hold"},
      {"absurd count", std::vector<uint8_t>(16, 0xFF), "larger than the archive can hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file goes below Folder() but is verified by its bare name, so Folder() must be the
    // current directory.
    WriteFile(Folder() / "bad.dat", c.file);
    std::ostringstream out, err;
    EXPECT_FALSE(vazpack::VerifyArchive("bad.dat", DefaultArchiveKey(), out, err));
    EXPECT_NE(err.str().find(c.reported), std::string::npos) << err.str();
  }
}

TEST(VazpackPackTest, RejectsNamesAndKeysTheFormatCannotHold) {
  struct Case {
    const char* what;
    std::vector<vazpack::PackEntry> entries;
    ArchiveKey key;
  };
  // A modulus of 255 has just the residues 0 to 254, too few for 256 byte values. Squares modulo
  // 256 leave out values such as 2, so exponent 2 with that modulus cannot cover the bytes either.
  const std::vector<Case> cases = {
      {"128-byte name", {{std::string(128, 'n'), {}}}, DefaultArchiveKey()},
      {"empty name", {{"", {}}}, DefaultArchiveKey()},
      {"exponent 1", {}, {1, 65521}},
      {"modulus below 256", {}, {3, 255}},
      {"key that misses byte values", {}, {2, 256}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> stored;
    std::string error;
    EXPECT_FALSE(vazpack::PackArchive(c.entries, c.key, stored, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace pelmora::testing
