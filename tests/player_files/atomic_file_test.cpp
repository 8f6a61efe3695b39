/*
 * Checks that replacing a player's file leaves either the whole old file or the whole new one,
 * whichever step of the write fails. WriteFileAtomically, ReplaceKeepingBackup and MoveAside work
 * on real files in a scratch folder through the PlayerFileIo interface. FailingIo stands between
 * them and SystemFileIo, numbers the calls it counts and makes a chosen one fail. One run without
 * a failure gives the number of steps, and the main test then repeats the write once for each of
 * them.
 */
#include "player_files/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "player_files/save_file.h"

namespace pelmora::testing {
namespace {

// The real file system, except that one step of the write sequence fails: the
// way a crash or a power loss at that moment leaves the folder. A failing
// write puts half of its bytes down first, as a full disk does.
class FailingIo final : public PlayerFileIo {
 public:
  // Steps count from 0. With -1 no step ever matches, so nothing fails and the object only counts.
  explicit FailingIo(int failAt) : failAt_(failAt) {}
  int Steps() const { return steps_; }

  std::optional<std::string> Read(const std::filesystem::path& path, std::string& error) override {
    if (Fails(error)) return std::nullopt;
    return SystemFileIo().Read(path, error);
  }
  // Exists, Remove, Lock and Unlock are passed on without being counted. Counting one of them
  // would shift the step numbers, such as the 4 used for the rename below.
  bool Exists(const std::filesystem::path& path) override { return SystemFileIo().Exists(path); }
  bool MakeFolders(const std::filesystem::path& folder, std::string& error) override {
    // A simulated failure skips the real call, so the disk stays as it was before this step. The
    // steps below that join the two with && work the same way.
    return !Fails(error) && SystemFileIo().MakeFolders(folder, error);
  }
  int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& name,
                      std::string& error) override {
    return Fails(error) ? -1 : SystemFileIo().CreateTemporary(path, name, error);
  }
  bool Remove(const std::filesystem::path& path) override { return SystemFileIo().Remove(path); }
  // For "third\n", 6 bytes, a failing write leaves "thi" in the file. The result of the half write
  // is ignored, and its error goes to a separate string so that the simulated one is kept.
  bool Write(int file, std::string_view bytes, std::string& error) override {
    if (!Fails(error)) return SystemFileIo().Write(file, bytes, error);
    std::string ignored;
    SystemFileIo().Write(file, bytes.substr(0, bytes.size() / 2), ignored);
    return false;
  }
  bool Flush(int file, std::string& error) override {
    return !Fails(error) && SystemFileIo().Flush(file, error);
  }
  bool Close(int file, std::string& error) override {
    // The step is counted first, but the real close follows in both cases. Otherwise each
    // simulated failure would leak a descriptor.
    const bool failed = Fails(error);
    std::string ignored;
    SystemFileIo().Close(file, ignored);  // the descriptor goes either way
    return !failed;
  }
  bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) override {
    return !Fails(error) && SystemFileIo().Rename(from, to, error);
  }
  bool FlushFolder(const std::filesystem::path& folder, std::string& error) override {
    return !Fails(error) && SystemFileIo().FlushFolder(folder, error);
  }
  int Lock(const std::filesystem::path& path, bool& inUse, std::string& error) override {
    return SystemFileIo().Lock(path, inUse, error);
  }
  void Unlock(int lock) override { SystemFileIo().Unlock(lock); }

 private:
  // The counter also moves on after the failure, so exactly one step fails and any clean-up that
  // follows runs for real. With failAt 4 the first four calls pass, the fifth fails and the sixth
  // passes again.
  bool Fails(std::string& error) {
    if (steps_++ != failAt_) return false;
    error = "simulated failure";
    return true;
  }
  int failAt_;
  int steps_ = 0;
};

// Every test gets a new folder under /tmp, removed with all its contents afterwards.
class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/pelmora-atomic-XXXXXX";
    folder_ = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Contents(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder_;
};

// Handed to ReplaceKeepingBackup as its test for a usable save: true only if ParseSave yields a
// record.
bool IsSave(std::string_view text) { return ParseSave(text).record.has_value(); }

// The records differ only in the day, so the day read back tells which save is on disk.
SaveRecord RecordOfDay(int day) {
  SaveRecord record;
  record.sVars[kSysVarDay] = day;
  return record;
}

// A failed step may cost the new save but never the old one. The save must parse after every
// failure, and a backup, if there is one, must be the complete day 2 file.
TEST_F(AtomicFileTest, AFailureAtAnyStepLeavesAWholeSaveAndTheRightBackup) {
  const auto save = folder_ / "autosave.sav";
  const auto backup = folder_ / "autosave.sav.bak";
  const std::string day2 = FormatSave(RecordOfDay(2)), day3 = FormatSave(RecordOfDay(3));
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(SystemFileIo(), save, day2, error));
  FailingIo counter(-1);
  ASSERT_TRUE(ReplaceKeepingBackup(counter, save, backup, day3, IsSave, error));
  const int steps = counter.Steps();
  EXPECT_GE(steps, 13) << "two reads, then two writes of create, write, flush, close, rename, "
                          "folder";

  // Each pass starts like the counting run, with a day 2 save and no backup. Files left from the
  // pass before could change the sequence, and failAt would then hit another step.
  for (int failAt = 0; failAt < steps; ++failAt) {
    SCOPED_TRACE("failing step " + std::to_string(failAt));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ASSERT_TRUE(WriteFileAtomically(SystemFileIo(), save, day2, error));
    FailingIo io(failAt);
    const bool written = ReplaceKeepingBackup(io, save, backup, day3, IsSave, error);
    const ParsedSave parsed = ParseSave(Contents(save));
    ASSERT_TRUE(parsed.record) << parsed.problem;
    // A false result does not always mean the old save. When the last step fails, written is false
    // but the rename is already done, so day 3 is expected.
    const int day = parsed.record->sVars[kSysVarDay];
    // Only the flush of the folder comes after the new save is in place.
    EXPECT_EQ(day, written || failAt == steps - 1 ? 3 : 2);
    // A failure before the backup is in place leaves none, which is allowed. A partial one is not.
    if (std::filesystem::exists(backup)) {
      EXPECT_EQ(Contents(backup), day2);
    }
  }
}

TEST_F(AtomicFileTest, TheFirstWriteHasNoBackupAndAnUnreadableOldFileStopsTheWrite) {
  const auto save = folder_ / "autosave.sav";
  const auto backup = folder_ / "autosave.sav.bak";
  std::string error;
  ASSERT_TRUE(ReplaceKeepingBackup(SystemFileIo(), save, backup, "new\n", IsSave, error)) << error;
  EXPECT_EQ(Contents(save), "new\n");
  EXPECT_FALSE(std::filesystem::exists(backup));

  std::filesystem::remove(save);
  // The name exists but cannot be read as a file. That differs from a missing save, which the
  // first half of the test accepts.
  std::filesystem::create_directory(save);  // something there that is not a file
  EXPECT_FALSE(ReplaceKeepingBackup(SystemFileIo(), save, backup, "new\n", IsSave, error));
  EXPECT_NE(error.find("autosave.sav"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(save)) << "nothing the player had is replaced";
}

// Links where the temporary names were, and names another game's write holds:
// the write goes into a file of its own and through no link.
TEST_F(AtomicFileTest, AWriteNeverGoesThroughALinkAndLeavesNoTemporaryFile) {
  const auto outside = folder_ / "outside";
  std::filesystem::create_directory(outside);
  std::ofstream(outside / "target") << "not the game's";
  const auto save = folder_ / "saves" / "autosave.sav";
  std::filesystem::create_directory(save.parent_path());
  for (const char* name : {"autosave.sav.tmp", "settings.ini.tmp"}) {
    std::filesystem::create_symlink(outside / "target", save.parent_path() / name);
  }
  std::string error;
  // Two rounds, so that the second one replaces files that already exist.
  for (const char* bytes : {"first\n", "second\n"}) {
    ASSERT_TRUE(WriteFileAtomically(SystemFileIo(), save, bytes, error)) << error;
    ASSERT_TRUE(
        WriteFileAtomically(SystemFileIo(), save.parent_path() / "settings.ini", bytes, error));
  }
  EXPECT_EQ(Contents(outside / "target"), "not the game's");
  // symlink_status does not follow links, so a save that had itself become a link would fail here.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(save)));
  EXPECT_EQ(Contents(save), "second\n");
  size_t names = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(save.parent_path())) {
    ++names;
  }
  EXPECT_EQ(names, 4u) << "the two links and the two files, no temporary left";

  // The numbering starts at 0, so step 4 is the fifth counted call. It stays the rename only while
  // WriteFileAtomically makes no other counted call, such as MakeFolders, before it.
  FailingIo failsToRename(4);  // create, write, flush, close, then the rename
  EXPECT_FALSE(WriteFileAtomically(failsToRename, save, "third\n", error));
  EXPECT_EQ(Contents(save), "second\n");
  names = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(save.parent_path())) {
    ++names;
  }
  EXPECT_EQ(names, 4u) << "a failed write removes its temporary file";
}

// The first copy gets plain ".bad", and numbers start at 2 for the next ones. The file is written
// anew in each pass because MoveAside has taken it away.
TEST_F(AtomicFileTest, MoveAsideKeepsEveryBadCopyUnderAFreeName) {
  const auto save = folder_ / "autosave.sav";
  std::string error;
  for (const char* bytes : {"first", "second", "third"}) {
    std::ofstream(save) << bytes;
    ASSERT_TRUE(MoveAside(SystemFileIo(), save, error)) << error;
  }
  EXPECT_FALSE(std::filesystem::exists(save));
  EXPECT_EQ(Contents(folder_ / "autosave.sav.bad"), "first");
  EXPECT_EQ(Contents(folder_ / "autosave.sav.bad-2"), "second");
  EXPECT_EQ(Contents(folder_ / "autosave.sav.bad-3"), "third");
  // A missing file is a failure with a message, not a silent success.
  EXPECT_FALSE(MoveAside(SystemFileIo(), folder_ / "missing", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pelmora::testing
