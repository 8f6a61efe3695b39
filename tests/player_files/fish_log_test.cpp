// The fish log: what a catch adds, what a better catch raises, what survives a
// new game, and what happens to a file the game cannot read.
#include "player_files/fish_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/variables.h"
#include "player_files/player_folders.h"
#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

TEST(FishLogText, RoundTripsAndRefusesWhatItDoesNotWrite) {
  const FishLog log = {{"\x83\x84\x83\x7D\x83\x81", 412, 3}, {"X", 8, 1}};
  const std::string text = FormatFishLog(log);
  EXPECT_EQ(text, "PELMORA FISHLOG 1\n412 3 \x83\x84\x83\x7D\x83\x81\n8 1 X\n");
  EXPECT_EQ(ParseFishLog(text), log);
  EXPECT_EQ(ParseFishLog("PELMORA FISHLOG 1\n"), FishLog{});
  const char* damaged[] = {
      "",                                   // empty
      "PELMORA FISHLOG 2\n8 1 X\n",         // another version
      "PELMORA FISHLOG 1\n8 1 X",           // cut short
      "PELMORA FISHLOG 1\neight 1 X\n",     // not a number
      "PELMORA FISHLOG 1\n8 -1 X\n",        // a day below zero
      "PELMORA FISHLOG 1\n8 1\n",           // no name
      "PELMORA FISHLOG 1\n8 1 X\n9 2 X\n",  // a fish twice
      "PELMORA FISHLOG 1\r\n8 1 X\r\n",     // line ends the game never writes
  };
  for (const char* bad : damaged) EXPECT_FALSE(ParseFishLog(bad)) << bad;
}

TEST(FishLogText, ACatchAddsItsFishAndABetterOneRaisesTheBest) {
  FishLog log;
  EXPECT_TRUE(RecordCatch(log, "A", 100, 2));
  EXPECT_TRUE(RecordCatch(log, "B", 50, 2));
  EXPECT_FALSE(RecordCatch(log, "A", 90, 3)) << "a lighter one changes nothing";
  EXPECT_FALSE(RecordCatch(log, "A", 100, 3)) << "nor an equal one";
  EXPECT_TRUE(RecordCatch(log, "A", 130, 5));
  EXPECT_EQ(log, (FishLog{{"A", 130, 2}, {"B", 50, 2}})) << "the first day stays";
}

class FishLogFileTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    char pattern[] = "/tmp/pelmora-fishlog-XXXXXX";
    folder_ = mkdtemp(pattern);
    g_playerFolders = {folder_, {}, false};
  }
  void TearDown() override {
    GameFixture::TearDown();
    g_playerFolders = {};
    std::filesystem::remove_all(folder_);
  }
  std::string File(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void Write(const std::string& text) const {
    std::ofstream(folder_ / "fishlog.txt", std::ios::binary) << text;
  }
  std::filesystem::path folder_;
};

TEST_F(FishLogFileTest, CatchesAreKeptAtOnceAndSurviveANewGame) {
  LoadFishLog();
  EXPECT_EQ(g_sVars[kSysVarFishLogSpecies], 0);
  NoteCatchInFishLog("A", 100, 1);
  NoteCatchInFishLog("B", 40, 2);
  NoteCatchInFishLog("A", 250, 4);
  EXPECT_EQ(File("fishlog.txt"), "PELMORA FISHLOG 1\n250 1 A\n40 2 B\n");
  EXPECT_EQ(g_sVars[kSysVarFishLogSpecies], 2);
  // A new game: every variable and the log in memory start over, the file stays.
  ResetFishLog();
  ResetVariables();
  LoadFishLog();
  EXPECT_EQ(g_fishLog, (FishLog{{"A", 250, 1}, {"B", 40, 2}}));
  EXPECT_EQ(g_sVars[kSysVarFishLogSpecies], 2);
  EXPECT_TRUE(System().Messages().empty());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "fishlog.txt.bad"));
}

TEST_F(FishLogFileTest, ADamagedLogIsMovedAsideWithAMessageAndANewOneStarted) {
  Write("PELMORA FISHLOG 1\n12 x A\n");
  LoadFishLog();
  EXPECT_TRUE(g_fishLog.empty());
  ASSERT_EQ(System().Messages().size(), 1u);
  EXPECT_NE(System().Messages()[0].second.find("fishlog.txt.bad"), std::string::npos)
      << System().Messages()[0].second;
  EXPECT_EQ(File("fishlog.txt.bad"), "PELMORA FISHLOG 1\n12 x A\n") << "kept as it was";
  NoteCatchInFishLog("C", 7, 3);
  EXPECT_EQ(File("fishlog.txt"), "PELMORA FISHLOG 1\n7 3 C\n");
  EXPECT_EQ(System().Messages().size(), 1u);
}

}  // namespace
}  // namespace pelmora::testing
