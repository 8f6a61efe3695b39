/*
 * Checks how a game is saved, resumed and protected from bad files across several runs played out
 * in one process. ResetGame ends one run, and ResumeSavedGame or AwaitTitleChoice begins the next;
 * in between, AutosaveGame and EndSession write the save. The runs share the game's global
 * variables, g_playerFolders and the files in a scratch folder, so a test sets the globals, lets a
 * run end and looks at the files, the messages and CurrentAutosaveStatus. No save is written
 * before ResumeSavedGame or AwaitTitleChoice has been called.
 */
#include "player_files/autosave.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/app_reset.h"
#include "core/game_clock.h"
#include "core/game_random.h"
#include "core/player_file_io.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "field/day_clock.h"
#include "player_files/key_value_text.h"
#include "player_files/player_folders.h"
#include "player_files/player_settings.h"
#include "player_files/save_file.h"
#include "player_files/save_snapshot.h"
#include "render/light_transition.h"
#include "render/render_context.h"
#include "scenario/script_state.h"
#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

// The checksum covers the whole body with its last newline, and its own line comes after it. A
// body altered by hand then passes the checksum and is refused by a later check.
std::string WithChecksum(const std::string& body) {
  return body + "checksum=" + TextChecksum(body) + "\n";
}

// Adds a save folder of its own to GameFixture. The folders are globals that outlive a test, so
// TearDown clears them before the base class cleans up.
class AutosaveTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    char pattern[] = "/tmp/pelmora-autosave-XXXXXX";
    folder_ = mkdtemp(pattern);
    // The save goes into the scratch folder, no settings folder is given and no new game is asked
    // for.
    g_playerFolders = {folder_, {}, false};
    TakeGameClock();
  }
  void TearDown() override {
    g_playerFolders = {};
    g_playerStorageRefused.clear();
    std::filesystem::remove_all(folder_);
    GameFixture::TearDown();
  }

  std::filesystem::path Save() const { return folder_ / "autosave.sav"; }
  std::string Read(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A game some way into day 3, as the field would hold it.
  void PlayIntoDayThree() {
    // The values differ from those of a new game, whose day is 0, so a resumed game can be told
    // from a fresh one. The phase began 45000 ms before the current tick, and the scene is the
    // field, where EndSession saves.
    g_sVars[kSysVarDay] = 3;
    g_sVars[kSysVarCaughtWeight] = 4200;
    g_sVars[kSysVarCastsLeft] = 7;
    g_eVars[12] = 5;
    g_dayPhase = kPhaseEvening;
    g_phaseStep = 2;
    g_lastPhaseChange = g_gameClock.tickMs - 45000;
    g_gameRandomState = 987654321u;
    g_lightPreset = kPhaseEvening;
    g_frameNo = kSceneField;
  }

  std::filesystem::path folder_;
};

// The clock is moved on by 5000 ms between the runs, so a restored raw tick would no longer fit.
// What must survive is the distance: g_lastPhaseChange has to lie 45000 ms before the new tick.
TEST_F(AutosaveTest, AQuitInTheFieldSavesAndTheNextRunGoesOnFromThere) {
  ResumeSavedGame();
  PlayIntoDayThree();
  EndSession();
  // Taken before ResetGame wipes the globals. Comparing whole records at the end also covers
  // fields that the single checks do not name.
  const SaveRecord saved = CaptureSave();

  // The next run: a new game set up by the loading scene, then the save.
  ResetGame();
  System().AdvanceClocks(5000);
  TakeGameClock();
  ResumeSavedGame();
  EXPECT_EQ(g_sVars[kSysVarDay], 3);
  EXPECT_EQ(g_sVars[kSysVarCaughtWeight], 4200);
  EXPECT_EQ(g_sVars[kSysVarCastsLeft], 7);
  EXPECT_EQ(g_eVars[12], 5);
  EXPECT_EQ(g_dayPhase, kPhaseEvening);
  EXPECT_EQ(g_gameClock.tickMs - g_lastPhaseChange, 45000u) << "the phase keeps its time left";
  EXPECT_EQ(g_gameRandomState, 987654321u);
  EXPECT_EQ(g_lightPreset, kPhaseEvening);
  EXPECT_EQ(CaptureSave(), saved);
  EXPECT_EQ(CurrentAutosaveStatus().resumedDay, 3);
  EXPECT_TRUE(System().Messages().empty());
}

TEST_F(AutosaveTest, EveryBadSaveIsReportedMovedAsideAndANewGameStarts) {
  // A usable day 6 save to be damaged. Any part of it that got through would show, since a new
  // game is on day 0.
  const std::string good = [] {
    SaveRecord record;
    record.sVars[kSysVarDay] = 6;
    return FormatSave(record);
  }();
  // Each case should fail for its own reason. The version and range cases therefore get a fitting
  // checksum, while the corrupted one keeps the old checksum over a changed byte. The range case
  // cuts the good text before "water_step=" and ends it with -2.
  const struct {
    const char* name;
    std::string bytes;
    bool folder;  // the save's name is taken by a folder: it cannot be read
    const char* reason;
  } cases[] = {
      {"empty", "", false, "empty"},
      {"truncated", good.substr(0, good.size() / 3), false, "ends early"},
      {"corrupted", std::string(good).replace(20, 1, "9"), false, "checksum"},
      {"newer version", WithChecksum("pelmora-save 3\nday_phase=1\n"), false, "save version 3"},
      {"unreadable", "", true, "cannot be read"},
      {"value out of range",
       WithChecksum(good.substr(0, good.find("water_step=")) + "water_step=-2\n"), false,
       "water_step"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGame();
    // A ".bad" file left by the case before would push this one to ".bad-2", and the checks below
    // look for the plain name.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    if (c.folder) {
      std::filesystem::create_directory(Save());
    } else {
      std::ofstream(Save(), std::ios::binary) << c.bytes;
    }
    // Messages pile up over the cases, so each one is measured against the count before it.
    const size_t before = System().Messages().size();
    ResumeSavedGame();
    ASSERT_EQ(System().Messages().size(), before + 1);
    const std::string text = System().Messages().back().second;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_NE(text.find("autosave.sav.bad"), std::string::npos) << text;
    EXPECT_NE(text.find("new game"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(Save()));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "autosave.sav.bad")) << "kept, never deleted";
    // A folder has no bytes to compare; that it exists under the new name is enough.
    if (!c.folder) {
      EXPECT_EQ(Read(folder_ / "autosave.sav.bad"), c.bytes);
    }
    EXPECT_EQ(g_sVars[kSysVarDay], 0) << "a new game";
    EXPECT_EQ(CurrentAutosaveStatus().resumedDay, -1);
    // And play goes on saving.
    PlayIntoDayThree();
    AutosaveGame();
    // The count is 1 in every case, so it belongs to the current run and does not add up over the
    // loop.
    EXPECT_EQ(CurrentAutosaveStatus().writes, 1);
  }
}

TEST_F(AutosaveTest, NoSaveIsANewGameWithoutAMessageAndNewGameLeavesTheSaveAsTheBackup) {
  ResumeSavedGame();
  EXPECT_TRUE(System().Messages().empty());
  EXPECT_EQ(CurrentAutosaveStatus().resumedDay, -1);
  PlayIntoDayThree();
  AutosaveGame();
  const std::string dayThree = Read(Save());

  ResetGame();
  // Set after the reset and before the resume, which then leaves the existing save unread.
  g_playerFolders.newGame = true;
  ResumeSavedGame();
  EXPECT_EQ(g_sVars[kSysVarDay], 0);
  EXPECT_EQ(Read(Save()), dayThree) << "kept until the first new save";
  g_frameNo = kSceneField;
  g_sVars[kSysVarDay] = 1;
  // Only this write moves day 3 into the backup, because until then the new game has nothing of
  // its own to keep.
  AutosaveGame();
  EXPECT_EQ(Read(folder_ / "autosave.sav.bak"), dayThree);
}

// A regular file stands where a parent folder is needed, so creating the folder fails whatever
// rights the user has. Two saves and the end of the session then add no second message.
TEST_F(AutosaveTest, AnUnwritableFolderIsReportedOnceAndPlayGoesOnWithoutSaving) {
  std::ofstream(folder_ / "file") << "in the way";
  g_playerFolders.save = folder_ / "file" / "pelmora";
  ResumeSavedGame();
  PlayIntoDayThree();
  AutosaveGame();
  AutosaveGame();
  EndSession();
  ASSERT_EQ(System().Messages().size(), 1u);
  EXPECT_NE(System().Messages()[0].second.find("without saving"), std::string::npos);
  EXPECT_FALSE(CurrentAutosaveStatus().enabled);
  EXPECT_EQ(CurrentAutosaveStatus().writes, 0);
}

TEST_F(AutosaveTest, StorageRefusedIsReportedOnceAtTheFirstLoadingAndNothingIsWritten) {
  // The settings point to the same folder, so the emptiness check at the end covers
  // StorePlayerSettings as well as the saves.
  g_playerFolders.settings = folder_;
  g_playerStorageRefused = "the browser keeps no files for this page";
  ResumeSavedGame();
  ASSERT_EQ(System().Messages().size(), 1u);
  const std::string& text = System().Messages()[0].second;
  EXPECT_NE(text.find("the browser keeps no files for this page"), std::string::npos) << text;
  EXPECT_NE(text.find("without saving"), std::string::npos) << text;
  PlayIntoDayThree();
  AutosaveGame();
  ReadPlayerSettings();
  StorePlayerSettings();
  EndSession();
  EXPECT_EQ(System().Messages().size(), 1u);
  EXPECT_FALSE(CurrentAutosaveStatus().enabled);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(AutosaveTest, TheEndingPutsTheSaveAwaySoTheNextStartIsANewGame) {
  ResumeSavedGame();
  PlayIntoDayThree();
  AutosaveGame();
  const std::string last = Read(Save());
  g_frameNo = kSceneScenario;
  g_storyEnded = true;
  EndSession();
  EXPECT_FALSE(std::filesystem::exists(Save()));
  EXPECT_EQ(Read(folder_ / "autosave.sav.bak"), last);

  ResetGame();
  // The backup holds a good day 3 save, yet the game starts on day 0 without a message. A missing
  // save means a new game; the backup is used only when a save is there but unusable.
  ResumeSavedGame();
  EXPECT_EQ(g_sVars[kSysVarDay], 0);
  EXPECT_TRUE(System().Messages().empty());
}

TEST_F(AutosaveTest, AnUnusableSaveGoesOnFromAGoodBackupThatNoSaveWritesOver) {
  ResumeSavedGame();
  PlayIntoDayThree();
  AutosaveGame();
  // Moves the good save into the backup's place, which leaves the name free for the broken one.
  std::filesystem::rename(Save(), folder_ / "autosave.sav.bak");
  const std::string backup = Read(folder_ / "autosave.sav.bak");
  std::ofstream(Save(), std::ios::binary) << "pelmora-save 1\ncut short";

  ResetGame();
  TakeGameClock();
  ResumeSavedGame();
  EXPECT_EQ(g_sVars[kSysVarDay], 3);
  EXPECT_EQ(CurrentAutosaveStatus().resumedDay, 3);
  ASSERT_EQ(System().Messages().size(), 1u);
  const std::string text = System().Messages()[0].second;
  EXPECT_NE(text.find("goes on from the backup"), std::string::npos) << text;
  EXPECT_NE(text.find("day 3"), std::string::npos) << text;
  EXPECT_EQ(Read(folder_ / "autosave.sav.bad"), "pelmora-save 1\ncut short");

  // The first save leaves the backup alone; only a good save ever replaces it.
  g_sVars[kSysVarDay] = 4;
  AutosaveGame();
  EXPECT_EQ(Read(folder_ / "autosave.sav.bak"), backup);
  g_sVars[kSysVarDay] = 5;
  AutosaveGame();
  // The backup is one save behind: when day 5 is written, the day 4 save takes its place.
  const ParsedSave kept = ParseSave(Read(folder_ / "autosave.sav.bak"));
  ASSERT_TRUE(kept.record);
  EXPECT_EQ(kept.record->sVars[kSysVarDay], 4);
}

// Two saves are needed. The first has no earlier save to back up, and the second needs the
// backup's name for the first.
TEST_F(AutosaveTest, ABadBackupIsMovedAsideInsteadOfWrittenOver) {
  std::ofstream(folder_ / "autosave.sav.bak", std::ios::binary) << "damaged";
  ResumeSavedGame();
  PlayIntoDayThree();
  AutosaveGame();
  AutosaveGame();
  EXPECT_EQ(Read(folder_ / "autosave.sav.bak.bad"), "damaged");
  EXPECT_TRUE(ParseSave(Read(folder_ / "autosave.sav.bak")).record);
}

TEST_F(AutosaveTest, WhenNoBadNameIsFreeTheRunPlaysWithoutSaving) {
  std::ofstream(Save() += ".bad") << "old";
  // With ".bad" and the numbers 2 to 1000, all 1000 names are taken. Save() returns a new path
  // each time, so += adds the ending to that copy, without a separator.
  for (int n = 2; n <= 1000; ++n) std::ofstream(Save() += ".bad-" + std::to_string(n)) << "old";
  std::ofstream(Save(), std::ios::binary) << "unusable";
  ResumeSavedGame();
  ASSERT_EQ(System().Messages().size(), 1u);
  const std::string text = System().Messages()[0].second;
  EXPECT_NE(text.find("could not be moved aside"), std::string::npos) << text;
  EXPECT_NE(text.find("without saving"), std::string::npos) << text;
  EXPECT_FALSE(CurrentAutosaveStatus().enabled);
  PlayIntoDayThree();
  AutosaveGame();
  EndSession();
  // Since the bad file could not be moved, it has to stay untouched under its own name. That is
  // why saving is switched off for the whole run.
  EXPECT_EQ(Read(Save()), "unusable");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "autosave.sav.bak"));
  EXPECT_EQ(System().Messages().size(), 1u);
}

// Another game holds the folder (its lock is taken here, as that game's process would).
TEST_F(AutosaveTest, ASecondGameOnTheFolderSaysItIsInUseAndWritesNothing) {
  ResumeSavedGame();
  PlayIntoDayThree();
  AutosaveGame();
  const std::string first = Read(Save());
  ResetGame();  // the first game ends and lets the folder go

  bool inUse = false;
  std::string error;
  const int otherGame = SystemFileIo().Lock(folder_ / "autosave.lock", inUse, error);
  // A lock number of 0 or more means the lock is held; it is needed again for Unlock.
  ASSERT_GE(otherGame, 0) << error;
  ResumeSavedGame();
  ASSERT_EQ(System().Messages().size(), 1u);
  EXPECT_NE(System().Messages()[0].second.find("is in use by another Pelmora"), std::string::npos);
  EXPECT_EQ(CurrentAutosaveStatus().resumedDay, -1);
  EXPECT_FALSE(CurrentAutosaveStatus().enabled);
  PlayIntoDayThree();
  // Day 9 would show up in the file if the save were written, and an ended story would put the
  // save away. Neither may happen while the other game holds the lock.
  g_sVars[kSysVarDay] = 9;
  AutosaveGame();
  g_storyEnded = true;
  EndSession();
  EXPECT_EQ(Read(Save()), first);
  SystemFileIo().Unlock(otherGame);

  // The refusal lasts only for that run: after the unlock, a reset and a new resume find day 3
  // again.
  ResetGame();
  ResumeSavedGame();
  EXPECT_EQ(CurrentAutosaveStatus().resumedDay, 3) << "the folder is free again";
}

// The same steps in the field would write a save, so the scene number alone makes the difference.
TEST_F(AutosaveTest, QuittingOutsideTheFieldDoesNotSave) {
  ResumeSavedGame();
  PlayIntoDayThree();
  g_frameNo = kSceneScenario;
  EndSession();
  EXPECT_FALSE(std::filesystem::exists(Save()));
}

TEST_F(AutosaveTest, TheTitleOffersTheSaveAndSavesNothingWhileItWaits) {
  ResumeSavedGame();
  PlayIntoDayThree();
  EndSession();
  const std::string day3 = Read(Save());
  ResetGame();
  g_playerFolders = {folder_, {}, false};
  TakeGameClock();
  // Takes the place of ResumeSavedGame: the save is read and offered through SaveOnOffer, but play
  // does not go on from it yet.
  AwaitTitleChoice();
  ASSERT_TRUE(SaveOnOffer().has_value());
  EXPECT_EQ(SaveOnOffer()->sVars[kSysVarDay], 3);
  EXPECT_EQ(SaveOnOffer()->dayPhase, kPhaseEvening);
  // A day-1 field stands behind the title: closing the game there keeps day 3.
  g_frameNo = kSceneField;
  EndSession();
  EXPECT_EQ(Read(Save()), day3);

  // はじめから twice on the same day: each old save keeps a file of its own.
  std::vector<std::string> kept;
  // PutSaveAsideForNewGame returns the file name it chose, relative to the save folder.
  for (int i = 0; i < 2; ++i) {
    kept.push_back(PutSaveAsideForNewGame());
    EXPECT_FALSE(std::filesystem::exists(Save()));
    EXPECT_EQ(Read(folder_ / kept.back()), day3);
    AutosaveGame();  // the new game's first save does not touch the kept one
    EXPECT_EQ(Read(folder_ / kept.back()), day3);
    // Puts the day 3 save back over the new game's and offers it again, so the second pass starts
    // from the same state and meets the name already used.
    std::filesystem::copy_file(folder_ / kept.back(), Save(),
                               std::filesystem::copy_options::overwrite_existing);
    OfferSaveAgain();
  }
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].rfind("autosave-day3-", 0), 0u) << kept[0];
  // The last four characters, ".sav", are cut off and "-2.sav" is added, so the number stands
  // before the ending.
  EXPECT_EQ(kept[1], kept[0].substr(0, kept[0].size() - 4) + "-2.sav");
  EXPECT_TRUE(System().Messages().empty());
}

}  // namespace
}  // namespace pelmora::testing
