/*
 * Checks the archive reader from the key arithmetic up to whole files. The key tests compare the
 * one-word rule with plain modular powers, then the bulk conversion with the one-word rule. The
 * archive tests write a small file, open it into the shared g_combinedFile, and query it by size,
 * by a load into the caller's buffer, or by reading an entry. Opening has to come before the
 * queries, and a second open replaces the directory. Message boxes pile up over a test, so
 * expectations cover the whole log or the part after a noted position.
 */
#include "data/archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/archive_format.h"
#include "support/archive_fixture.h"

namespace pelmora::testing {
namespace {

using Messages = std::vector<platform::HeadlessSystem::Message>;
const Messages kSizeNotFound = {{"Error", "結合ファイルNot Found"}};
// A failed load shows two boxes in this order, where a failed size lookup shows one.
const Messages kLoadNotFound = {{"Error", "分割ファイルNot Found"},
                                {"Error", "結合ファイルデータNot Found"}};

uint32_t PowerMod(uint32_t base, uint32_t exponent, uint32_t modulus) {
  uint64_t result = 1;
  // Reducing after every step keeps the result below the modulus, so the 64-bit product of two
  // 32-bit values cannot overflow. With base 97, exponent 2 and modulus 256 it goes 1, 97, then
  // 9409 % 256 = 193.
  for (uint32_t i = 0; i < exponent; ++i) result = result * base % modulus;
  return static_cast<uint32_t>(result);
}

TEST(ArchiveKeyTest, DefaultKeyGivesEveryByteAPreimageBelowTheModulus) {
  const ArchiveKey key = DefaultArchiveKey();
  ASSERT_TRUE(IsUsableArchiveKey(key));
  bool seen[256] = {};
  // The byte result indexes the 256 flags directly; a flag left false is a plain byte that no word
  // below the modulus can encode.
  for (uint32_t word = 0; word < key.modulus; ++word) seen[UnscrambleWordSlow(word, key)] = true;
  for (int value = 0; value < 256; ++value) EXPECT_TRUE(seen[value]) << value;
}

TEST(ArchiveKeyTest, WordsBelowTheModulusGiveThePowerModuloTheModulus) {
  for (const ArchiveKey key :
       {DefaultArchiveKey(), ArchiveKey{2, 256}, ArchiveKey{255, 65535}, ArchiveKey{3, 257}}) {
    // The step of 97 samples large moduli cheaply; for modulus 256 it tries 0, 97 and 194.
    for (uint32_t word = 0; word < key.modulus; word += 97) {
      EXPECT_EQ(UnscrambleWordSlow(word, key),
                static_cast<uint8_t>(PowerMod(word, key.exponent, key.modulus)))
          << word << " with " << key.exponent << "," << key.modulus;
    }
  }
}

TEST(ArchiveKeyTest, TableAgreesWithTheDefiningRuleForEveryWord) {
  const ArchiveKey key = DefaultArchiveKey();
  std::vector<uint32_t> words;
  // Runs 300 words past the modulus so that both sides of that edge are compared.
  for (uint32_t word = 0; word < key.modulus + 300; ++word) words.push_back(word);
  // Words at or above the modulus wrap in 32 bits before the first reduction.
  for (const uint32_t word : {0x10000u, 0x12345678u, 0x7FFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
    words.push_back(word);
  }
  std::vector<uint8_t> plain(words.size());
  UnscrambleWords(words.data(), plain.data(), words.size());
  for (size_t i = 0; i < words.size(); ++i) {
    ASSERT_EQ(plain[i], UnscrambleWordSlow(words[i], key)) << words[i];
  }
}

using ArchiveTest = ArchiveFixture;

TEST_F(ArchiveTest, LoadsEntriesWithTheirSizesAndATerminatingZero) {
  OpenArchiveOf({{"./Data/a.txt", Bytes("alpha")}, {"./X/b.bin", {0, 1, 255, 0}}});
  EXPECT_EQ(g_combinedFile.entryCount, 2u);

  // Each plain byte is stored as one 32-bit word and the size counts stored bytes, so 5 letters
  // give 20. The load writes 5 bytes and a zero, which fits a buffer of that size for an entry of
  // one byte or more.
  ASSERT_EQ(GetArchiveFileSize("./Data/a.txt"), 20);
  std::vector<uint8_t> buffer(20, 0xAA);
  ASSERT_EQ(LoadArchiveFile("./Data/a.txt", buffer.data()), 0);
  std::vector<uint8_t> expected = Bytes("alpha");
  expected.push_back(0);
  expected.resize(20, 0xAA);  // the rest of the buffer is left as it was
  EXPECT_EQ(buffer, expected);

  ASSERT_EQ(GetArchiveFileSize("./X/b.bin"), 16);
  buffer.assign(16, 0xAA);
  ASSERT_EQ(LoadArchiveFile("./X/b.bin", buffer.data()), 0);
  // Zeros inside the data do not end it: the four bytes come through and the fifth is the added
  // terminator.
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 5),
            (std::vector<uint8_t>{0, 1, 255, 0, 0}));
  EXPECT_TRUE(System().Messages().empty());
}

TEST_F(ArchiveTest, ZeroLengthEntryHasSizeZeroAndLoadWritesNothing) {
  OpenArchiveOf({{"./empty", {}}, {"./next", Bytes("x")}});
  EXPECT_EQ(GetArchiveFileSize("./empty"), 0);
  uint8_t untouched = 0xAA;
  // With size 0 the caller's buffer may have no room, so not even the terminating zero is written.
  EXPECT_EQ(LoadArchiveFile("./empty", &untouched), 0);
  EXPECT_EQ(untouched, 0xAA);
  const std::optional<ArchiveBuffer> entry = ReadArchiveEntry("./empty");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->StoredBytes(), 0u);
  EXPECT_STREQ(entry->bytes.data(), "");
}

TEST_F(ArchiveTest, NamesCompareExactlyAndTheFirstOfADuplicateWins) {
  OpenArchiveOf({{"./CG/a.bmp", Bytes("first")},
                 {"./CG/A.bmp", Bytes("upper")},
                 {".\\CG\\a.bmp", Bytes("backslash")},
                 {"./CG/a.bmp", Bytes("second!")}});
  // The count covers all four records, while the directory keeps one item per distinct name, so
  // the second ./CG/a.bmp adds nothing.
  EXPECT_EQ(g_combinedFile.entryCount, 4u);
  EXPECT_EQ(g_combinedFile.directory.size(), 3u);
  for (const auto& [name, text] : std::vector<std::pair<const char*, std::string>>{
           {"./CG/a.bmp", "first"}, {"./CG/A.bmp", "upper"}, {".\\CG\\a.bmp", "backslash"}}) {
    const std::optional<ArchiveBuffer> entry = ReadArchiveEntry(name);
    ASSERT_TRUE(entry) << name;
    EXPECT_STREQ(entry->bytes.data(), text.c_str());
  }
}

TEST_F(ArchiveTest, MissingNamesShowTheArchiveMessages) {
  OpenArchiveOf({{"./Data/a.txt", Bytes("a")}});
  EXPECT_EQ(GetArchiveFileSize("./data/a.txt"), kArchiveFail);
  EXPECT_EQ(System().Messages(), kSizeNotFound);

  uint8_t buffer[8] = {};
  EXPECT_EQ(LoadArchiveFile("./Data/b.txt", buffer), kArchiveFail);
  Messages expected = kSizeNotFound;
  expected.insert(expected.end(), kLoadNotFound.begin(), kLoadNotFound.end());
  EXPECT_EQ(System().Messages(), expected);
}

TEST_F(ArchiveTest, AMissingOrSpecialFileOpensNothingSilently) {
  // A FIFO must not block the open; a folder is not read as an empty file.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"missing", [] {}},
      {"FIFO", [] { ASSERT_EQ(mkfifo(kArchiveFileName, 0600), 0); }},
      {"folder", [] { std::filesystem::create_directory(kArchiveFileName); }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    // Clears what the previous case made, since mkfifo fails on an existing path.
    std::filesystem::remove(kArchiveFileName);
    make();
    const size_t before = System().Messages().size();
    EXPECT_EQ(OpenCombinedFile(), kArchiveFail);
    EXPECT_EQ(System().Messages().size(), before);
    // The first lookup after the failed open shows the one box expected below; each new open lets
    // it show again.
    EXPECT_EQ(GetArchiveFileSize("./Data/fish.dat"), kArchiveFail);
    // Every later lookup fails without a word: the loaders ask dozens of times.
    uint8_t buffer[8] = {};
    EXPECT_EQ(GetArchiveFileSize("./CG/hera.bmp"), kArchiveFail);
    EXPECT_EQ(LoadArchiveFile("./CG/hera.bmp", buffer), kArchiveFail);
    EXPECT_FALSE(ReadArchiveEntry("./Scenario/fileNameList.txt"));
    EXPECT_EQ(Messages(System().Messages().begin() + static_cast<ptrdiff_t>(before),
                       System().Messages().end()),
              kSizeNotFound);
  }
}

TEST_F(ArchiveTest, NameFieldWithoutZeroByteIsAll128Bytes) {
  std::vector<uint8_t> plain;
  AppendNumber(plain, 2);
  const std::vector<uint8_t> longName(128, 'n');
  std::vector<uint8_t> junkAfterZero = Bytes("./short");
  junkAfterZero.push_back(0);
  junkAfterZero.resize(128, 'j');
  // Data starts after the 4-byte count and two records of 136 bytes (128 for the name, 4 each for
  // length and offset), at 276. The L sits there and the S at 277.
  AppendRecord(plain, longName, 1, 4 + 2 * 136);
  AppendRecord(plain, junkAfterZero, 1, 4 + 2 * 136 + 1);
  plain.push_back('L');
  plain.push_back('S');
  WritePlainStream(plain);
  ASSERT_EQ(OpenCombinedFile(), 0);

  const std::string name128(128, 'n');
  EXPECT_EQ(GetArchiveFileSize(name128.c_str()), 4);
  EXPECT_EQ(GetArchiveFileSize(name128.substr(0, 127).c_str()), kArchiveFail);
  const std::optional<ArchiveBuffer> shortEntry = ReadArchiveEntry("./short");
  ASSERT_TRUE(shortEntry);
  EXPECT_STREQ(shortEntry->bytes.data(), "S");
}

TEST_F(ArchiveTest, EmptyArchiveOpensWithNoEntries) {
  std::vector<uint8_t> plain;
  AppendNumber(plain, 0);
  WritePlainStream(plain);
  EXPECT_EQ(OpenCombinedFile(), 0);
  EXPECT_EQ(g_combinedFile.entryCount, 0u);
  EXPECT_TRUE(g_combinedFile.directory.empty());
}

// Directories that do not fit the file leave the archive unopened, with an
// empty directory, so every lookup fails with the archive's message.
TEST_F(ArchiveTest, DirectoryThatDoesNotFitTheFileIsRejected) {
  struct Case {
    const char* what;
    std::vector<uint8_t> plain;
  };
  std::vector<uint8_t> countOnly;
  AppendNumber(countOnly, 1);
  std::vector<uint8_t> absurd;
  AppendNumber(absurd, 0xFFFFFFFF);
  AppendRecord(absurd, Bytes("./a"), 0, 0);
  std::vector<uint8_t> cutInsideRecord;
  AppendNumber(cutInsideRecord, 2);
  AppendRecord(cutInsideRecord, Bytes("./a"), 0, 0);
  // One whole record and 100 bytes of the next make 4 + 136 + 100 = 240 bytes, where two records
  // need 276. The readable first record is not kept either.
  cutInsideRecord.resize(cutInsideRecord.size() + 100);
  const std::vector<Case> cases = {
      {"shorter than the count", {1, 0}},
      {"count without records", countOnly},
      {"absurd count", absurd},
      {"file ends inside the second record", cutInsideRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WritePlainStream(c.plain);
    EXPECT_EQ(OpenCombinedFile(), kArchiveFail);
    EXPECT_TRUE(g_combinedFile.directory.empty());
  }
  EXPECT_TRUE(System().Messages().empty());
}

TEST_F(ArchiveTest, EntryWhoseDataLiesBeyondTheFileIsNotFound) {
  std::vector<uint8_t> plain;
  AppendNumber(plain, 4);
  // The data area starts at 548 and holds two bytes, so the file ends at 550 in plain positions.
  // ./good ends exactly there, ./length-beyond would end at 551, and ./offset-beyond starts at
  // 648. Such records fail only on lookup; the open succeeds.
  const uint32_t data = 4 + 4 * 136;
  AppendRecord(plain, Bytes("./good"), 2, data);
  AppendRecord(plain, Bytes("./offset-beyond"), 1, data + 100);
  AppendRecord(plain, Bytes("./length-beyond"), 3, data);
  AppendRecord(plain, Bytes("./huge"), 0xFFFFFFFF, 0xFFFFFFFF);
  plain.push_back('o');
  plain.push_back('k');
  WritePlainStream(plain);
  ASSERT_EQ(OpenCombinedFile(), 0);
  EXPECT_EQ(GetArchiveFileSize("./good"), 8);
  for (const char* name : {"./offset-beyond", "./length-beyond", "./huge"}) {
    EXPECT_EQ(GetArchiveFileSize(name), kArchiveFail) << name;
  }
  EXPECT_EQ(System().Messages().size(), 3u);
}

TEST_F(ArchiveTest, FileTruncatedAfterOpeningFailsTheLoadAndLeavesTheBufferAlone) {
  OpenArchiveOf({{"./a", Bytes("abc")}, {"./b", Bytes("defgh")}});
  // Four bytes are one stored word, here the last letter of ./b. The directory was read at opening
  // and still lists the entry, so the failure comes from reading the data, and no partial text
  // reaches the buffer.
  std::filesystem::resize_file(Folder() / "VAZ.dat",
                               std::filesystem::file_size(Folder() / "VAZ.dat") - 4);
  std::vector<uint8_t> buffer(20, 0xAA);
  EXPECT_EQ(LoadArchiveFile("./b", buffer.data()), kArchiveFail);
  EXPECT_EQ(buffer, std::vector<uint8_t>(20, 0xAA));
  EXPECT_EQ(System().Messages(), kLoadNotFound);
  EXPECT_TRUE(ReadArchiveEntry("./a"));
}

TEST_F(ArchiveTest, ReopeningReplacesTheDirectory) {
  OpenArchiveOf({{"./old", Bytes("o")}});
  OpenArchiveOf({{"./new", Bytes("n")}});
  EXPECT_EQ(g_combinedFile.directory.count("./old"), 0u);
  EXPECT_EQ(g_combinedFile.directory.count("./new"), 1u);
}

}  // namespace
}  // namespace pelmora::testing
