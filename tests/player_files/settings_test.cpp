#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/app_reset.h"
#include "app/away_pause.h"
#include "app/frame_loop.h"
#include "app/notice_line.h"
#include "app/settings_keys.h"
#include "core/game_clock.h"
#include "core/services.h"
#include "platform/audio/memory_audio_mixer.h"
#include "platform/audio/peak_limiter.h"
#include "player_files/player_folders.h"
#include "player_files/player_settings.h"
#include "player_files/settings_file.h"
#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

TEST(SettingsFile, RoundTripsAndKeepsEveryLineItDoesNotOwn) {
  Settings settings;
  settings.musicVolume = 30;
  settings.effectVolume = 0;
  settings.muted = true;
  settings.pauseWhenAway = false;
  settings.window = {1280, 960, true};
  const std::string previous =
      "# my settings\nmusic_volume=90\nlanguage=fr\n\nnot a setting line\n";
  const std::string text = FormatSettings(settings, previous);
  EXPECT_EQ(text.find("# my settings\nmusic_volume=30\nlanguage=fr\n\nnot a setting line\n"), 0u)
      << text;
  const ParsedSettings parsed = ParseSettings(text);
  EXPECT_EQ(parsed.settings, settings);
  ASSERT_EQ(parsed.problems.size(), 1u) << "the line without = is reported, and kept";
  EXPECT_NE(parsed.problems[0].find("line 5"), std::string::npos);
  EXPECT_EQ(ParseSettings(FormatSettings(Settings{}, "")).settings, Settings{});
}

TEST(SettingsFile, UnusableValuesAreReportedAndGiveTheDefaults) {
  const ParsedSettings parsed = ParseSettings(
      "music_volume=loud\neffect_volume=150\nmuted=2\nwindow_width=-5\npause_when_away=0\n");
  EXPECT_EQ(parsed.problems.size(), 4u);
  Settings expected;
  expected.pauseWhenAway = false;
  EXPECT_EQ(parsed.settings, expected);
}

TEST(SettingsFile, AByteOrderMarkAtTheStartIsSkipped) {
  const ParsedSettings parsed = ParseSettings("\xEF\xBB\xBFmusic_volume=40\nmuted=1\n");
  EXPECT_TRUE(parsed.problems.empty());
  EXPECT_EQ(parsed.settings.musicVolume, 40);
  EXPECT_TRUE(parsed.settings.muted);
  EXPECT_EQ(FormatSettings(parsed.settings, "\xEF\xBB\xBFmusic_volume=40\n").find("music_volume"),
            0u);
}

class PlayerSettingsTest : public GameFixture {
 protected:
  platform::AudioMixer* Audio() override { return &mixer_; }
  void SetUp() override {
    GameFixture::SetUp();
    char pattern[] = "/tmp/pelmora-settings-XXXXXX";
    folder_ = mkdtemp(pattern);
    g_playerFolders = {{}, folder_, false};
    g_secondsTimer.Init();
    TakeGameClock();
  }
  void TearDown() override {
    GameFixture::TearDown();
    g_playerFolders = {};
    std::filesystem::remove_all(folder_);
  }
  std::string File() const {
    std::ifstream in(folder_ / "settings.ini", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The mixer's output level for a full-scale effect, 0 to 1, as a share of
  // the level the mix leaves every sound at.
  double EffectLevel() {
    const std::vector<uint8_t> pcm(2 * 4410, 0x40);  // a constant 0x4040
    const platform::PcmFormat format{platform::kFormatPcm, 1, 44100, 88200, 2, 16};
    mixer_.StopAllEffects();
    const size_t start = mixer_.Samples().size();
    mixer_.PlayEffect(mixer_.CreateEffectSound(format, pcm));
    mixer_.MixFrames(100);
    return mixer_.Samples()[start] / (0x4040 * double{platform::PeakLimiter::kMixHeadroom});
  }

  platform::MemoryAudioMixer mixer_;
  std::filesystem::path folder_;
};

TEST_F(PlayerSettingsTest, VolumeKeysReachTheMixerShowTheLevelAndAreKept) {
  LoadPlayerSettings();
  EXPECT_NEAR(EffectLevel(), 1.0, 0.001);
  for (int i = 0; i < 5; ++i)
    WindowProc({platform::WindowEventKind::kKeyDown, platform::Key::kLeftBracket});
  TakeGameClock();
  EXPECT_EQ(g_settings.effectVolume, 50);
  EXPECT_NEAR(EffectLevel(), 0.5, 0.01);
  EXPECT_NE(CurrentNotice().find(" 50%"), std::string_view::npos);
  EXPECT_NE(File().find("effect_volume=50\n"), std::string::npos) << File();

  WindowProc({platform::WindowEventKind::kKeyDown, platform::Key::kM});
  EXPECT_EQ(EffectLevel(), 0.0);
  EXPECT_NE(File().find("muted=1\n"), std::string::npos);
  WindowProc({platform::WindowEventKind::kKeyDown, platform::Key::kPlus});
  EXPECT_FALSE(g_settings.muted) << "a volume key unmutes";
  EXPECT_EQ(g_settings.musicVolume, 100) << "never above full";

  // The next run reads what this one kept.
  const Settings kept = g_settings;
  ResetPlayerSettings();
  LoadPlayerSettings();
  EXPECT_EQ(g_settings, kept);
  EXPECT_NEAR(EffectLevel(), 0.5, 0.01);
  EXPECT_TRUE(System().Messages().empty());
}

TEST_F(PlayerSettingsTest, AMalformedFileIsReportedOnceAndItsOtherLinesSurviveAWrite) {
  std::ofstream(folder_ / "settings.ini") << "music_volume=eleven\nfavourite_fish=trout\n";
  LoadPlayerSettings();
  ASSERT_EQ(System().Messages().size(), 1u);
  EXPECT_NE(System().Messages()[0].second.find("music_volume=eleven"), std::string::npos);
  EXPECT_EQ(g_settings.musicVolume, 100);
  WindowProc({platform::WindowEventKind::kKeyDown, platform::Key::kMinus});
  EXPECT_EQ(File(),
            "music_volume=90\nfavourite_fish=trout\neffect_volume=100\nmuted=0\n"
            "pause_when_away=1\nwindow_width=0\nwindow_height=0\nfullscreen=0\n");
  EXPECT_EQ(System().Messages().size(), 1u);
}

// A file the game cannot read (here over the read limit, or a folder by its
// name) is the player's all the same: moved aside, never written over.
TEST_F(PlayerSettingsTest, AnUnreadableFileIsMovedAsideAndNeverWrittenOver) {
  const std::string huge = "# " + std::string(1 << 20, 'x') + "\nmusic_volume=20\n";
  std::ofstream(folder_ / "settings.ini", std::ios::binary) << huge;
  LoadPlayerSettings();
  ASSERT_EQ(System().Messages().size(), 1u);
  const std::string text = System().Messages()[0].second;
  EXPECT_NE(text.find("cannot be read"), std::string::npos) << text;
  EXPECT_NE(text.find("settings.ini.bad"), std::string::npos) << text;
  EXPECT_EQ(g_settings, Settings{});
  WindowProc({platform::WindowEventKind::kKeyDown, platform::Key::kMinus});
  KeepWindowPlacement();
  std::ifstream in(folder_ / "settings.ini.bad", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            huge);
  EXPECT_NE(File().find("music_volume=90\n"), std::string::npos);

  // Nowhere to move it: the run keeps its settings to itself.
  ResetGame();
  g_playerFolders = {{}, folder_, false};
  std::filesystem::remove(folder_ / "settings.ini");
  std::filesystem::create_directory(folder_ / "settings.ini");
  std::ofstream(folder_ / "settings.ini.bad") << "taken";
  for (int n = 2; n <= 1000; ++n)
    std::ofstream(folder_ / ("settings.ini.bad-" + std::to_string(n)));
  LoadPlayerSettings();
  ASSERT_EQ(System().Messages().size(), 2u);
  EXPECT_NE(System().Messages()[1].second.find("not kept"), std::string::npos);
  WindowProc({platform::WindowEventKind::kKeyDown, platform::Key::kMinus});
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "settings.ini"));
  EXPECT_EQ(System().Messages().size(), 2u);
}

// The game's own lines could take a file just under the reader's limit over it.
TEST_F(PlayerSettingsTest, TheWriterNeverWritesAFileTheReaderWouldRefuse) {
  const std::string nearlyFull = "# " + std::string((1 << 20) - 10, 'x') + "\n";
  std::ofstream(folder_ / "settings.ini", std::ios::binary) << nearlyFull;
  LoadPlayerSettings();
  EXPECT_TRUE(System().Messages().empty());
  WindowProc({platform::WindowEventKind::kKeyDown, platform::Key::kMinus});
  EXPECT_EQ(File(), nearlyFull);
  ASSERT_EQ(System().Messages().size(), 1u);
  EXPECT_NE(System().Messages()[0].second.find("larger than"), std::string::npos);
}

TEST_F(PlayerSettingsTest, FocusLostHoldsTheClockAndTheSoundUntilThePlayerIsBack) {
  LoadPlayerSettings();
  TakeGameClock();
  const GameClock before = g_gameClock;
  WindowProc({platform::WindowEventKind::kFocusLost});
  EXPECT_TRUE(GamePausedAway());
  EXPECT_EQ(RunLoopPass(), LoopPass::kInactive) << "no frame while away";
  System().AdvanceClocks(600000);
  TakeGameClock();
  EXPECT_EQ(g_gameClock.tickMs, before.tickMs);
  EXPECT_EQ(g_gameClock.seconds, before.seconds);
  EXPECT_EQ(EffectLevel(), 0.0) << "the mixer is paused";

  WindowProc({platform::WindowEventKind::kFocusGained});
  EXPECT_FALSE(GamePausedAway());
  System().AdvanceClocks(16);
  TakeGameClock();
  EXPECT_EQ(g_gameClock.tickMs, before.tickMs + 16);
  EXPECT_NEAR(g_gameClock.seconds, before.seconds + 0.016f, 1e-4);
  EXPECT_NEAR(EffectLevel(), 1.0, 0.001);

  // Minimised counts as away too; with the setting off nothing is held.
  WindowProc({platform::WindowEventKind::kMinimized});
  EXPECT_TRUE(GamePausedAway());
  SetPauseWhenAway(false);
  EXPECT_FALSE(GamePausedAway());
  WindowProc({platform::WindowEventKind::kFocusLost});
  EXPECT_FALSE(GamePausedAway());
}

}  // namespace
}  // namespace pelmora::testing
