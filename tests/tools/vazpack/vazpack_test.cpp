/*
 * Packs, lists, verifies, unpacks and compacts archives with the vazpack functions, and reads the
 * results back through the game's own archive loader to show that both agree on the format.
 * ArchiveFixture supplies the scratch folder, and its WriteArchive builds a VAZ.dat from given
 * entry names, including names that a packed folder could not produce. The loader works on the
 * shared g_combinedFile, so OpenCombinedFile has to succeed before sizes or contents are asked
 * for. The refusal tests check the message and also that existing files are left as they were.
 */
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "archive_packer.h"
#include "data/archive.h"
#include "entry_names.h"
#include "support/archive_fixture.h"
#include "vazpack_commands.h"

namespace pelmora::testing {
namespace {

namespace fs = std::filesystem;

// Stream-buffer iterators copy the bytes raw, without skipping white space. A file that cannot be
// opened gives an empty vector, just as an empty file does.
std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates missing parent folders and replaces an existing file, which lets the tests below reuse
// one path for several cases.
void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

using VazpackTest = ArchiveFixture;

TEST_F(VazpackTest, PackThenUnpackGivesIdenticalFilesTheGameCanRead) {
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<uint8_t> noise(10000);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  // The set covers an empty file, a long run of one value, random bytes, and a name with the byte
  // 0x83, which is not valid UTF-8 and has to come through unchanged.
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
      {"Data/fish.dat", Bytes("fish\r\n10 a 100\r\n0\r\n")},
      {"X/model.bin", noise},
      {"X/empty", {}},
      {"CG/zeros.bmp", std::vector<uint8_t>(3000, 0)},
      {"Scenario/deep/er/\x83\x41.txt", {0xFF, 0x00, 0x80, 0x7F}},
  };
  for (const auto& [name, bytes] : files) WriteFile(Folder() / "in" / name, bytes);

  std::ostringstream err, out;
  ASSERT_TRUE(vazpack::PackFolder(Folder() / "in", Folder() / "VAZ.dat", DefaultArchiveKey(), err))
      << err.str();
  ASSERT_TRUE(vazpack::VerifyArchive(Folder() / "VAZ.dat", DefaultArchiveKey(), out, err))
      << err.str();
  ASSERT_TRUE(
      vazpack::UnpackArchive(Folder() / "VAZ.dat", Folder() / "out", DefaultArchiveKey(), err))
      << err.str();
  for (const auto& [name, bytes] : files) {
    EXPECT_EQ(ReadFile(Folder() / "out" / name), bytes) << name;
  }

  ASSERT_TRUE(vazpack::ListArchive(Folder() / "VAZ.dat", DefaultArchiveKey(), out, err));
  ASSERT_EQ(OpenCombinedFile(), 0);
  std::vector<std::string> names;
  for (const auto& [name, entry] : g_combinedFile.directory) names.push_back(name);
  // The packer puts "./" before each path relative to the folder, so Data/fish.dat is looked up as
  // "./Data/fish.dat".
  EXPECT_EQ(names, (std::vector<std::string>{"./CG/zeros.bmp", "./Data/fish.dat",
                                             "./Scenario/deep/er/\x83\x41.txt", "./X/empty",
                                             "./X/model.bin"}));
  // The size given is the stored one: every plain byte takes a four-byte word, so 10000 bytes of
  // noise count as 40000.
  EXPECT_EQ(GetArchiveFileSize("./X/model.bin"), 40000);
}

// The web page ships the archive compact and rebuilds it by storing each plain
// byte as its value's word: the game must read the rebuilt archive as the packed one.
TEST_F(VazpackTest, ACompactArchiveRebuildsIntoOneTheGameReadsAlike) {
  // One file holding all 256 values makes the rebuild below use every word of the table, so one
  // wrong word would spoil the comparison.
  std::vector<uint8_t> everyByte(256);
  for (size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = static_cast<uint8_t>(i);
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
      {"CG/every.bmp", everyByte}, {"Data/fish.dat", Bytes("fish\r\n")}, {"X/empty", {}}};
  for (const auto& [name, bytes] : files) WriteFile(Folder() / "in" / name, bytes);
  std::ostringstream err;
  ASSERT_TRUE(vazpack::PackFolder(Folder() / "in", Folder() / "VAZ.dat", DefaultArchiveKey(), err))
      << err.str();
  ASSERT_TRUE(vazpack::CompactArchive(Folder() / "VAZ.dat", Folder() / "VAZ.compact",
                                      DefaultArchiveKey(), err))
      << err.str();

  const std::vector<uint8_t> compact = ReadFile(Folder() / "VAZ.compact");
  // The compact form is a table of 256 four-byte words, 1024 bytes, followed by one plain byte for
  // each four-byte word of the archive.
  ASSERT_EQ(compact.size(), 1024 + fs::file_size(Folder() / "VAZ.dat") / 4);
  std::vector<uint8_t> rebuilt;
  for (size_t k = 1024; k < compact.size(); ++k) {
    // A plain byte selects its word in the table: the value 10 takes the bytes at 40 to 43. The
    // rebuilt file need not equal the packed one byte for byte, since several words can stand for
    // one value, so the check goes through the game's loader.
    const uint8_t* word = &compact[compact[k] * 4u];
    rebuilt.insert(rebuilt.end(), word, word + 4);
  }
  WriteFile(Folder() / "VAZ.dat", rebuilt);
  ASSERT_EQ(OpenCombinedFile(), 0);
  for (const auto& [name, bytes] : files) {
    const std::string entry = "./" + name;
    // The stored size is four times the plain size and so leaves ample room: 1024 bytes for the
    // 256 of every.bmp. The extra byte gives the empty entry a buffer that is not null.
    std::vector<uint8_t> buffer(static_cast<size_t>(GetArchiveFileSize(entry.c_str())) + 1);
    ASSERT_EQ(LoadArchiveFile(entry.c_str(), buffer.data()), 0) << name;
    // Only the first bytes.size() bytes are compared, because the buffer is larger than the plain
    // contents.
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + bytes.size()), bytes) << name;
  }
  // A plain text file is not an archive, and compacting it has to fail.
  EXPECT_FALSE(vazpack::CompactArchive(Folder() / "in" / "Data" / "fish.dat",
                                       Folder() / "bad.compact", DefaultArchiveKey(), err));
}

std::string ReadText(const fs::path& path) {
  const std::vector<uint8_t> bytes = ReadFile(path);
  return {bytes.begin(), bytes.end()};
}

// Every file under a folder with its contents, links shown by their targets.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    // Links are tested first because is_regular_file follows them and would record the target's
    // contents instead. FIFOs match neither branch, so they are never opened, which could block;
    // folders leave no entry either.
    if (entry.is_symlink()) {
      files[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      files[name] = ReadText(entry.path());
    }
  }
  return files;
}

// Each case plants something in the target folder that would carry a write elsewhere or block it,
// then unpacks one entry aimed at it. Unpacking has to fail, name the obstacle and change nothing.
TEST_F(VazpackTest, UnpackNeverWritesThroughWhatTheTargetAlreadyHolds) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& target, const fs::path& outside)> prepare;
    const char* entry;
    const char* reported;
  };
  const std::vector<Case> cases = {
      {"a link to a folder outside",
       [](const fs::path& target, const fs::path&) {
         // A relative link is resolved from the folder that holds it, so "../outside" in target
         // leads to root/outside. The link placed in target/a further down needs "../../outside"
         // for the same reason.
         fs::create_directory_symlink("../outside", target / "sub");
       },
       "./sub/pwn.txt", "symbolic link sub"},
      {"a link to a file outside",
       [](const fs::path& target, const fs::path&) {
         fs::create_symlink("../outside/victim.txt", target / "link.txt");
       },
       "./link.txt", "symbolic link link.txt"},
      {"a dangling link that would create a file outside",
       [](const fs::path& target, const fs::path&) {
         fs::create_symlink("../outside/new.txt", target / "new.txt");
       },
       "new.txt", "symbolic link new.txt"},
      {"a link deeper down",
       [](const fs::path& target, const fs::path&) {
         fs::create_directories(target / "a");
         fs::create_directory_symlink("../../outside", target / "a" / "b");
       },
       ".//a/b/c/pwn.txt", "symbolic link a/b"},
      {"a hard link to a file outside",
       [](const fs::path& target, const fs::path& outside) {
         // A hard link is the same file under a second name and looks like any regular file.
         // Writing into it in place would change victim.txt, and only its link count gives it
         // away.
         fs::create_hard_link(outside / "victim.txt", target / "hard.txt");
       },
       "./hard.txt", "other hard links"},
      {"a FIFO, which must not hang the unpack",
       [](const fs::path& target, const fs::path&) {
         // Opening a FIFO for writing normally waits for a reader, and there is none here.
         ASSERT_EQ(mkfifo((target / "fifo.txt").c_str(), 0600), 0);
       },
       "./fifo.txt", "fifo.txt: not a regular file"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // A numbered folder for each case keeps the obstacles of one case out of the next.
    const fs::path root = Folder() / std::to_string(i);
    const fs::path target = root / "target";
    const fs::path outside = root / "outside";
    fs::create_directories(target);
    fs::create_directories(outside);
    std::ofstream(outside / "victim.txt") << "victim";
    c.prepare(target, outside);
    // The snapshot covers target and outside together, so it catches a write that escapes as well
    // as one that stays. VAZ.dat lies above root and is not part of it.
    const auto before = Snapshot(root);
    WriteArchive({{c.entry, Bytes("pwn")}});

    std::ostringstream err;
    EXPECT_FALSE(vazpack::UnpackArchive(Folder() / "VAZ.dat", target, DefaultArchiveKey(), err));
    EXPECT_NE(err.str().find(c.reported), std::string::npos) << err.str();
    EXPECT_EQ(Snapshot(root), before);
  }
}

TEST_F(VazpackTest, NamesOfOneFileAreRefusedByUnpackAndReportedByVerify) {
  // The names in a pair differ as bytes but lead to one path once "." parts and doubled slashes
  // are dropped: "a/./b" and "./a//b" are both a/b.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"./x.txt", "x.txt"},
      {"./x.txt", ".//x.txt"},
      {"a/./b", "./a//b"},
  };
  for (const auto& [first, second] : cases) {
    SCOPED_TRACE(first + " and " + second);
    // The harmless "./other" stands between the two names, so it would already be on disk if names
    // were checked only as each entry was written.
    WriteArchive({{first, Bytes("first")}, {"./other", Bytes("o")}, {second, Bytes("second")}});
    // The message gives both names as the archive spells them, the later entry first.
    const std::string reported = second + ": names the same file as " + first;

    std::ostringstream out, verifyErr, unpackErr;
    EXPECT_FALSE(vazpack::VerifyArchive(Folder() / "VAZ.dat", DefaultArchiveKey(), out, verifyErr));
    EXPECT_NE(verifyErr.str().find(reported), std::string::npos) << verifyErr.str();
    EXPECT_FALSE(vazpack::UnpackArchive(Folder() / "VAZ.dat", Folder() / "out", DefaultArchiveKey(),
                                        unpackErr));
    EXPECT_NE(unpackErr.str().find(reported), std::string::npos) << unpackErr.str();
    EXPECT_FALSE(fs::exists(Folder() / "out/other"));  // refused before anything is written
  }

  // The same bytes twice are one name: the game reads the first, and so does unpack.
  WriteArchive({{"./x.txt", Bytes("first")}, {"./x.txt", Bytes("second")}});
  std::ostringstream err;
  EXPECT_TRUE(
      vazpack::UnpackArchive(Folder() / "VAZ.dat", Folder() / "same", DefaultArchiveKey(), err))
      << err.str();
  // Byte-identical names are no obstacle to unpacking, although VerifyArchive reports them as
  // duplicates in the test further down.
  EXPECT_EQ(ReadText(Folder() / "same/x.txt"), "first");
}

TEST_F(VazpackTest, PackFollowsLinksInsideItsFolder) {
  WriteFile(Folder() / "in" / "real" / "x", Bytes("x"));
  fs::create_directory_symlink("real", Folder() / "in" / "linkdir");
  fs::create_symlink("real/x", Folder() / "in" / "linkfile");
  std::ostringstream out, err;
  ASSERT_TRUE(vazpack::PackFolder(Folder() / "in", Folder() / "VAZ.dat", DefaultArchiveKey(), err))
      << err.str();
  ASSERT_TRUE(vazpack::ListArchive(Folder() / "VAZ.dat", DefaultArchiveKey(), out, err));
  // Each line holds name, size and position. What a link leads to is packed as a separate entry
  // under the link's own path, so x appears three times. Positions count plain bytes, not stored
  // ones: one-byte entries follow each other at 412, 413 and 414.
  EXPECT_EQ(out.str(), "./linkdir/x\t1\t412\n./linkfile\t1\t413\n./real/x\t1\t414\n");
}

TEST_F(VazpackTest, PackReportsWhatItCannotTakeAndLeavesTheOldArchiveAlone) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& in)> prepare;
    const char* reported;
  };
  const std::vector<Case> cases = {
      {"a link loop",
       [](const fs::path& in) {
         // l1 points to l2 and l2 back to l1, so following either never reaches a file.
         fs::create_symlink("l2", in / "l1");
         fs::create_symlink("l1", in / "l2");
       },
       "l1: symbolic link loop"},
      {"a link to a folder holding it",
       [](const fs::path& in) { fs::create_directory_symlink("..", in / "sub" / "up"); },
       "up: symbolic link loop"},
      {"a broken link", [](const fs::path& in) { fs::create_symlink("nowhere", in / "broken"); },
       "broken: broken symbolic link"},
      {"a link leading outside",
       [](const fs::path& in) { fs::create_directory_symlink("..", in / "parent"); },
       "parent: symbolic link leads outside the folder"},
      {"a FIFO", [](const fs::path& in) { ASSERT_EQ(mkfifo((in / "fifo").c_str(), 0600), 0); },
       "fifo: neither a file nor a folder"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const fs::path in = Folder() / std::to_string(i);
    WriteFile(in / "sub" / "a.txt", Bytes("a"));
    c.prepare(in);
    // The old archive is written anew for each case and lies outside `in`, so it is not among the
    // files to pack.
    WriteFile(Folder() / "old.dat", Bytes("old"));

    std::ostringstream err;
    EXPECT_FALSE(vazpack::PackFolder(in, Folder() / "old.dat", DefaultArchiveKey(), err));
    EXPECT_NE(err.str().find(c.reported), std::string::npos) << err.str();
    EXPECT_EQ(ReadText(Folder() / "old.dat"), "old");
  }
  // A failed pack may not leave a file with ".tmp-" in its name beside the archive either; one
  // pass after all the cases covers every one of them.
  for (const auto& entry : fs::directory_iterator(Folder())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

// Root reads every file whatever its permissions; without its capabilities the
// process meets file permissions as any other account does.
void DropCapabilities() {
  // A pid of 0 in the header means the calling thread.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  // Version 3 splits the 64-bit capability sets over two structures, so both are passed. Left at
  // zero, they clear the effective, permitted and inheritable sets.
  __user_cap_data_struct data[2]{};
  ASSERT_EQ(syscall(SYS_capset, &header, data), 0) << std::strerror(errno);
}

// The child exits with 0 only if packing failed and left no VAZ.dat behind. It copies its messages
// to stderr, where EXPECT_EXIT looks for the name of the file.
TEST_F(VazpackTest, PackNamesAFileItCannotRead) {
  WriteFile(Folder() / "in" / "secret", Bytes("s"));
  fs::permissions(Folder() / "in" / "secret", fs::perms::none);
  // The pack runs in a child process, which may give up root's capabilities.
  EXPECT_EXIT(
      {
        DropCapabilities();
        std::ostringstream err;
        const bool packed =
            vazpack::PackFolder(Folder() / "in", Folder() / "VAZ.dat", DefaultArchiveKey(), err);
        std::cerr << err.str();
        std::_Exit(packed || fs::exists(Folder() / "VAZ.dat") ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "secret: cannot read");
}

TEST(WordScramblerTest, RunsOfEqualBytesDoNotRepeatAWordPattern) {
  const vazpack::WordScrambler scrambler(DefaultArchiveKey());
  const std::vector<uint8_t> plain(4096, 0x20);
  std::vector<uint8_t> stored;
  scrambler.Scramble(plain, stored);
  // There is one word for each plain byte, so the 4096 bytes become 16384 stored ones. memcpy
  // moves them into real uint32_t storage, free of alignment trouble.
  std::vector<uint32_t> words(plain.size());
  std::memcpy(words.data(), stored.data(), stored.size());
  // A word at or above the modulus is one that VerifyArchive reports as an error, so the scrambler
  // may not produce it.
  for (const uint32_t word : words) ASSERT_LT(word, DefaultArchiveKey().modulus);
  std::vector<uint8_t> back(plain.size());
  DefaultUnscrambler().Unscramble(words.data(), back.data(), words.size());
  EXPECT_EQ(back, plain);
  // No period up to 64 words: a shifted copy of the run never matches itself.
  for (size_t period = 1; period <= 64; ++period) {
    // Compares the words with themselves moved by `period`. For a period of 1 they would match
    // only if all were equal, and for 4 only if each word came back four places later.
    EXPECT_FALSE(std::equal(words.begin() + period, words.end(), words.begin())) << period;
  }
  // All 4096 words stand for the single value 0x20, so more than 100 different ones show that the
  // choice of word really varies.
  EXPECT_GT(std::set<uint32_t>(words.begin(), words.end()).size(), 100u);
}

TEST(VazpackNamesTest, RefusesNamesThatCouldLeaveTheFolder) {
  // ".." is refused as a whole path part, while "a..b" is an ordinary name. A backslash counts as
  // a separator too, and names such as "./" that leave no file name are refused.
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
  WriteArchive({{"./fine", Bytes("a")}, {"./../escape", Bytes("b")}});
  std::ostringstream err;
  EXPECT_FALSE(
      vazpack::UnpackArchive(Folder() / "VAZ.dat", Folder() / "out", DefaultArchiveKey(), err));
  EXPECT_NE(err.str().find("./../escape"), std::string::npos);
  // From the folder "out", the name "../escape" would land here, one level up.
  EXPECT_FALSE(fs::exists(Folder() / "escape"));
}

TEST_F(VazpackTest, VerifyFindsWhatTheGameWouldStumbleOver) {
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* reported;
  };
  // Builds the archive in memory from entries, which allows the repeated name that the first case
  // needs.
  auto stored = [](const std::vector<vazpack::PackEntry>& entries) {
    std::vector<uint8_t> bytes;
    std::string error;
    vazpack::PackArchive(entries, DefaultArchiveKey(), bytes, error);
    return bytes;
  };
  // The plain bytes announce one entry with the numbers 5 and 1000 and end right after its record,
  // so the contents it claims are not there. They are scrambled by hand because PackArchive works
  // out sizes and positions itself.
  std::vector<uint8_t> beyond;
  AppendNumber(beyond, 1);
  AppendRecord(beyond, Bytes("./far"), 5, 1000);
  std::vector<uint8_t> beyondStored;
  vazpack::WordScrambler(DefaultArchiveKey()).Scramble(beyond, beyondStored);
  std::vector<uint8_t> highWord = stored({{"./a", Bytes("xy")}});
  // Words are stored lowest byte first, so the final byte of the file is the top byte of the last
  // word, which becomes at least 0xFF000000.
  highWord[highWord.size() - 1] = 0xFF;  // the last word becomes far above the modulus
  std::vector<uint8_t> truncated = stored({{"./a", Bytes("xy")}});
  // 100 bytes hold 25 words, enough for the entry count but not for the whole record that it
  // announces.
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
    WriteFile(Folder() / "bad.dat", c.file);
    std::ostringstream out, err;
    EXPECT_FALSE(vazpack::VerifyArchive(Folder() / "bad.dat", DefaultArchiveKey(), out, err));
    EXPECT_NE(err.str().find(c.reported), std::string::npos) << err.str();
  }
}

TEST(VazpackPackTest, RejectsNamesAndKeysTheFormatCannotHold) {
  struct Case {
    const char* what;
    std::vector<vazpack::PackEntry> entries;
    ArchiveKey key;
  };
  // A name of 128 bytes is already one too long. The key cases have no entries, so only the key
  // can cause the refusal. With exponent 2 and modulus 256, a square is 0 or 1 modulo 4, so no
  // word could stand for the byte 2.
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
    // A refusal has to come with a reason, not just the false result.
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace pelmora::testing
