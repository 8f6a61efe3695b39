#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/app_reset.h"
#include "app/away_pause.h"
#include "app/frame_loop.h"
#include "app/game_menus.h"
#include "app/notice_line.h"
#include "app/settings_keys.h"
#include "core/game_clock.h"
#include "core/scene_numbers.h"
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
  settings.reader = {3, 0, true};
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
      "music_volume=loud\neffect_volume=150\nmuted=2\nwindow_width=-5\npause_when_away=0\n"
      "text_speed=4\nauto_speed=-1\nskip_unread=yes\ntext_speed=0\n");
  EXPECT_EQ(parsed.problems.size(), 7u);
  Settings expected;
  expected.pauseWhenAway = false;
  expected.reader.textSpeed = 0;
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

// The memory mixer, remembering the music level it was last given.
class RecordingMixer final : public platform::AudioMixer {
 public:
  explicit RecordingMixer(platform::AudioMixer& inner) : inner_(inner) {}
  std::unique_ptr<platform::SoundBuffer> CreateSoundBuffer(const platform::PcmFormat& format,
                                                           uint32_t bytes) override {
    return inner_.CreateSoundBuffer(format, bytes);
  }
  std::shared_ptr<const platform::EffectSound> CreateEffectSound(
      const platform::PcmFormat& format, std::vector<uint8_t> pcm) override {
    return inner_.CreateEffectSound(format, std::move(pcm));
  }
  void PlayEffect(const std::shared_ptr<const platform::EffectSound>& sound) override {
    inner_.PlayEffect(sound);
  }
  void StopAllEffects() override { inner_.StopAllEffects(); }
  bool SetEffectVolume(int32_t hundredthsDb) override {
    return inner_.SetEffectVolume(hundredthsDb);
  }
  bool SetMusicVolume(int32_t hundredthsDb) override {
    musicVolume = hundredthsDb;
    return inner_.SetMusicVolume(hundredthsDb);
  }
  void SetPaused(bool paused) override { inner_.SetPaused(paused); }

  int32_t musicVolume = 0;

 private:
  platform::AudioMixer& inner_;
};

class PlayerSettingsTest : public GameFixture {
 public:  // the cases of a table reach the mixer through the fixture
  platform::AudioMixer* Audio() override { return &recording_; }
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

  int32_t MusicVolume() const { return recording_.musicVolume; }

  platform::MemoryAudioMixer mixer_;
  RecordingMixer recording_{mixer_};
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
            "pause_when_away=1\nwindow_width=0\nwindow_height=0\nfullscreen=0\n"
            "text_speed=1\nauto_speed=2\nskip_unread=0\n");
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

TEST_F(PlayerSettingsTest, EachLineOfTheSettingsScreenAppliesAtOnceAndIsKept) {
  using platform::Key;
  struct Case {
    const char* name;
    std::vector<Key> keys;  // on the settings screen, its first line highlighted
    const char* fileLine;
    void (*expect)(const Settings&, PlayerSettingsTest&);
  };
  const Case cases[] = {
      {"music down",
       {Key::kLeft},
       "music_volume=90\n",
       [](const Settings& s, PlayerSettingsTest& t) {
         EXPECT_EQ(s.musicVolume, 90);
         EXPECT_EQ(t.MusicVolume(), -92) << "90 percent in hundredths of a decibel";
       }},
      {"effects down twice",
       {Key::kDown, Key::kLeft, Key::kLeft},
       "effect_volume=80\n",
       [](const Settings& s, PlayerSettingsTest& t) {
         EXPECT_EQ(s.effectVolume, 80);
         EXPECT_NEAR(t.EffectLevel(), 0.8, 0.01);
       }},
      {"mute",
       {Key::kDown, Key::kDown, Key::kEnter},
       "muted=1\n",
       [](const Settings& s, PlayerSettingsTest& t) {
         EXPECT_TRUE(s.muted);
         EXPECT_EQ(t.EffectLevel(), 0.0);
       }},
      {"pause when away",
       {Key::kDown, Key::kDown, Key::kDown, Key::kSpace},
       "pause_when_away=0\n",
       [](const Settings& s, PlayerSettingsTest&) {
         EXPECT_FALSE(s.pauseWhenAway);
         NoteWindowFocus(false);
         EXPECT_FALSE(GamePausedAway()) << "the lake runs on in the background";
         NoteWindowFocus(true);
       }},
      {"full screen",
       {Key::kDown, Key::kDown, Key::kDown, Key::kDown, Key::kEnter},
       "fullscreen=1\n",
       [](const Settings& s, PlayerSettingsTest&) { EXPECT_TRUE(s.window.fullscreen); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(folder_ / "settings.ini");
    ResetPlayerSettings();
    LoadPlayerSettings();
    g_frameNo = kSceneField;
    const auto press = [](Key key) { WindowProc({platform::WindowEventKind::kKeyDown, key}); };
    press(Key::kEscape);
    press(Key::kDown);  // 設定
    press(Key::kEnter);
    ASSERT_NE(GameMenus().Top(), nullptr);
    ASSERT_EQ(GameMenus().Top()->kind, ScreenKind::kSettings);
    for (const Key key : c.keys) press(key);
    c.expect(g_settings, *this);
    EXPECT_NE(File().find(c.fileLine), std::string::npos) << File();
    press(Key::kEscape);
    press(Key::kEscape);
    EXPECT_FALSE(GameMenus().IsOpen());
    // The next run reads what this one kept.
    const Settings kept = g_settings;
    ResetPlayerSettings();
    LoadPlayerSettings();
    EXPECT_EQ(g_settings, kept);
    c.expect(g_settings, *this);
  }
  EXPECT_TRUE(System().Messages().empty());
}

}  // namespace
}  // namespace pelmora::testing
