/*
 * Checks the music and effect functions by listening to what they mix: they play into a
 * MemoryAudioMixer, and the tests measure tones and loudness in its recorded samples. The tone
 * files are written once for the suite, while the mixer is new for each test. RunFrames moves time
 * on, Now marks a moment and Sound gives the mix so far, so a test acts, runs frames and measures
 * a window counted from the marked time. Failing loads and start-ups are checked through the
 * messages they report.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>

#include "core/services.h"
#include "core/variables.h"
#include "platform/audio/memory_audio_mixer.h"
#include "sound/sound_front_end.h"
#include "sound_test_support.h"
#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

using platform::MemoryAudioMixer;

// Length of one simulated frame; RunFrames(50), for example, mixes 0.8 s.
constexpr uint32_t kFrameMs = 16;

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  // The temporary stream is flushed and closed at the end of the statement, so the file is
  // complete when this returns.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The tracks of the tests: channel 1 changes pitch half-way, so a restart
// from the beginning can be heard.
class SoundFrontEndTest : public GameFixture {
 protected:
  // Each tone has a frequency of its own, which lets ToneShare tell what is sounding. Tests that
  // add files to this shared folder need names not used here.
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    const ToneSegment one[] = {{0.6, 440}, {0.6, 880}};
    const ToneSegment two[] = {{1.0, 660}};
    const ToneSegment five[] = {{2.0, 550}};
    WriteToneOgg(*folder_ / "one.ogg", 44100, 2, one);
    WriteToneOgg(*folder_ / "two.ogg", 22050, 1, two);
    WriteToneOgg(*folder_ / "five.ogg", 44100, 2, five);
    WriteBytes(*folder_ / "click.wav", MakeToneWave(22050, 1, 0.3, 500));
    WriteBytes(*folder_ / "talk.wav", MakeToneWave(44100, 2, 0.3, 1200));
  }
  static void TearDownTestSuite() { delete folder_; }

  void SetUp() override {
    GameFixture::SetUp();
    StartSound();
  }
  platform::AudioMixer* Audio() override { return &mixer_; }

  // Callers pass c_str() of the returned temporary, which lives only until the end of their
  // statement.
  static std::string File(const char* name) { return (*folder_ / name).string(); }

  // What a field or scenario frame does for the music.
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
      // The keep-alive runs before the mixer moves on, so a restarted track can be heard within
      // the same frame. Once a script has stopped the music, the flag skips this call and nothing
      // brings the track back.
      if (!g_musicStoppedByScript) KeepMusicPlaying();
      mixer_.AdvanceMilliseconds(kFrameMs);
    }
  }
  // The mix holds two values a frame, so half its size is the number of frames: 88200 values at
  // 44100 Hz are 1 s.
  double Now() const { return static_cast<double>(mixer_.Samples().size() / 2) / kRate; }
  MixedSound Sound() const { return {mixer_.Samples(), platform::kMixingRate}; }

  static constexpr double kRate = platform::kMixingRate;
  static TempFolder* folder_;
  MemoryAudioMixer mixer_;
};

TempFolder* SoundFrontEndTest::folder_ = nullptr;

// The 120 frames are 1.92 s. With a restart shortly after 1.31 s, the window from 1.45 to 1.75 s
// falls in the first 0.6 s of the second pass and must be 440 Hz.
TEST_F(SoundFrontEndTest, TheKeepAliveRepeatsATrackThatHasPlayedOut) {
  ASSERT_TRUE(LoadMusic(1, File("one.ogg").c_str()));
  PlayBgm(1);
  EXPECT_EQ(g_requestedMusic, 1);
  EXPECT_EQ(g_currentMusic, 1);
  // 1.2 s of data is seven chunks (1.31 s); the next frame restarts it.
  RunFrames(120);
  const MixedSound sound = Sound();
  EXPECT_GT(sound.ToneShare(0.1, 0.5, 440), 0.9);
  EXPECT_GT(sound.ToneShare(0.7, 1.1, 880), 0.9);
  EXPECT_LT(sound.Rms(1.21, 1.30), 1e-4) << "silence after the data";
  EXPECT_GT(sound.ToneShare(1.45, 1.75, 440), 0.9) << "started again from its beginning";
  EXPECT_TRUE(g_musicChannels[1].IsPlaying());
}

TEST_F(SoundFrontEndTest, AfterStopBgmNothingIsRestarted) {
  ASSERT_TRUE(LoadMusic(1, File("one.ogg").c_str()));
  ASSERT_TRUE(LoadMusic(2, File("two.ogg").c_str()));
  PlayBgm(1);
  RunFrames(10);
  StopBgm();
  EXPECT_EQ(g_musicStoppedByScript, 1);
  // Stopping keeps the channel number; the flag and the silent channel are what tell that the
  // music was stopped.
  EXPECT_EQ(g_currentMusic, 1);
  EXPECT_FALSE(g_musicChannels[1].IsPlaying());
  const double stopped = Now();
  RunFrames(10);
  EXPECT_LT(Sound().Rms(stopped, Now()), 1e-4);

  // A later track plays once to its end and stays silent.
  PlayBgm(2);
  const double started = Now();
  // 2.4 s for a track of 1.0 s, long enough for a restart to be heard. The stop flag outlasts
  // PlayBgm, so the keep-alive stays off.
  RunFrames(150);
  EXPECT_GT(Sound().ToneShare(started + 0.1, started + 0.9, 660), 0.9);
  EXPECT_LT(Sound().Rms(started + 1.01, Now()), 1e-4);
  EXPECT_FALSE(g_musicChannels[2].IsPlaying());
}

TEST_F(SoundFrontEndTest, PlayBgmOfThePlayingChannelRestartsIt) {
  ASSERT_TRUE(LoadMusic(1, File("one.ogg").c_str()));
  PlayBgm(1);
  RunFrames(50);  // 0.8 s: in the 880 Hz half
  const double restarted = Now();
  PlayBgm(1);
  // 0.32 s covers the measured window and stays inside the 0.6 s of 440 Hz that open the track.
  RunFrames(20);
  EXPECT_GT(Sound().ToneShare(restarted + 0.05, restarted + 0.3, 440), 0.9);
}

TEST_F(SoundFrontEndTest, SwitchingStopsTheOldChannelAndPublishesTheNewOne) {
  ASSERT_TRUE(LoadMusic(1, File("one.ogg").c_str()));
  ASSERT_TRUE(LoadMusic(5, File("five.ogg").c_str()));
  PlayBgm(1);
  RunFrames(10);
  PlayBgm(5);
  EXPECT_FALSE(g_musicChannels[1].IsPlaying());
  EXPECT_TRUE(g_musicChannels[5].IsPlaying());
  // PlayBgm refreshes the variable by itself; no frame has run since the switch.
  EXPECT_EQ(g_sVars[kSysVarCurrentMusic], 5);
  const double switched = Now();
  RunFrames(20);
  EXPECT_GT(Sound().ToneShare(switched + 0.05, switched + 0.3, 550), 0.9);

  // A script's write lasts until the next refresh.
  g_sVars[kSysVarCurrentMusic] = 9;
  PublishMusicState();
  EXPECT_EQ(g_sVars[kSysVarCurrentMusic], 5);
}

TEST_F(SoundFrontEndTest, AMissingTrackIsReportedOnceAndItsChannelStaysSilent) {
  ASSERT_TRUE(LoadMusic(0, File("one.ogg").c_str()));
  EXPECT_FALSE(LoadMusic(4, File("rain.ogg").c_str()));
  ASSERT_EQ(System().Messages().size(), 1u);
  EXPECT_EQ(System().Messages()[0],
            (std::pair<std::string, std::string>{"", "OGGファイルの参照に失敗"}));

  // The day clock turns to rain, and later a script asks for it.
  for (const auto turnToRain : {+[] {
                                  // The + turns each captureless lambda into a plain function
                                  // pointer, which gives both list elements the same type.
                                  g_requestedMusic = 4;
                                  SwitchMusic(4);
                                },
                                +[] { PlayBgm(4); }}) {
    PlayBgm(0);
    RunFrames(5);
    turnToRain();
    // The switch is carried out although channel 4 holds no track: it becomes the current channel
    // and channel 0 falls silent. Neither way of switching adds a message, as the count after the
    // loop shows.
    EXPECT_EQ(g_currentMusic, 4);
    EXPECT_EQ(g_requestedMusic, 4);
    const double switched = Now();
    RunFrames(40);
    EXPECT_LT(Sound().Rms(switched + 0.02, Now()), 1e-4);
  }
  EXPECT_EQ(System().Messages().size(), 1u);
}

TEST_F(SoundFrontEndTest, PlayBgmOutsideTheChannelTableChangesNothing) {
  ASSERT_TRUE(LoadMusic(1, File("one.ogg").c_str()));
  PlayBgm(1);
  // The nearest indexes outside the table, one on each side.
  for (const int channel : {-1, kMusicChannelCount}) {
    PlayBgm(channel);
    EXPECT_EQ(g_requestedMusic, 1) << channel;
    EXPECT_EQ(g_currentMusic, 1) << channel;
    EXPECT_TRUE(g_musicChannels[1].IsPlaying()) << channel;
  }
  EXPECT_TRUE(IsMusicLoaded(1));
  for (const int channel : {7, -1, kMusicChannelCount}) EXPECT_FALSE(IsMusicLoaded(channel));
}

TEST_F(SoundFrontEndTest, OverlappingEffectsBothSound) {
  ASSERT_TRUE(LoadSoundEffect(0, File("click.wav").c_str()));
  ASSERT_TRUE(LoadSoundEffect(1, File("talk.wav").c_str()));
  PlaySoundEffect(0);
  PlaySoundEffect(1);
  RunFrames(30);
  const MixedSound sound = Sound();
  // Two tones of equal loudness hold about half of the energy each, hence 0.4 here where a lone
  // tone is checked against 0.9.
  EXPECT_GT(sound.ToneShare(0.02, 0.28, 500), 0.4);
  EXPECT_GT(sound.ToneShare(0.02, 0.28, 1200), 0.4);
  EXPECT_LT(sound.Rms(0.31, 0.45), 1e-4);

  // The same effect twice at once: twice as loud.
  const double start = Now();
  // Both voices start at the same moment, so their waves add in step: two peaks of 0.5 make 1.0,
  // and dividing by the root of 2 turns that peak into the RMS of a sine.
  PlaySoundEffect(0);
  PlaySoundEffect(0);
  RunFrames(10);
  EXPECT_NEAR(Sound().Rms(start + 0.02, start + 0.12), kMixLevel * 2 * 0.5 / std::sqrt(2.0), 0.02);
}

TEST_F(SoundFrontEndTest, EffectLoadFailuresShowTheirMessages) {
  std::vector<uint8_t> wide = MakeToneWave(8000, 1, 0.1, 440);
  wide[34] = 24;  // 24-bit samples, which the mixer does not take
  // Keeps the header consistent: one channel of 24 bits takes 3 bytes a frame.
  wide[32] = 3;
  WriteBytes(*folder_ / "wide.wav", wide);
  std::ofstream(*folder_ / "text.wav") << "not a wave file";
  // Nobody writes to this fifo, so a plain blocking open for reading would hang the test; the
  // loader has to refuse it.
  ASSERT_EQ(mkfifo((*folder_ / "fifo.wav").c_str(), 0600), 0);

  struct Case {
    const char* file;
    const char* message;
  };
  for (const Case c : {Case{"missing.wav", "MIDIファイルのロードに失敗"},
                       Case{"text.wav", "MIDIファイルのロードに失敗"},
                       Case{"fifo.wav", "MIDIファイルのロードに失敗"},
                       Case{"wide.wav", "セグメントのバンドダウンロードに失敗"}}) {
    EXPECT_FALSE(LoadSoundEffect(3, File(c.file).c_str())) << c.file;
    ASSERT_FALSE(System().Messages().empty());
    // Messages pile up over the loop, so the last one belongs to the current case.
    EXPECT_EQ(System().Messages().back(),
              (std::pair<std::string, std::string>{"ERROR", c.message}));
  }
  // Nothing loaded: playing does nothing, as does a slot outside the table.
  for (const int slot : {3, -1, kSoundEffectSlotCount}) PlaySoundEffect(slot);
  RunFrames(5);
  // Exactly 0 and not merely quiet, because no voice has been started.
  EXPECT_EQ(Sound().Rms(0, Now()), 0.0);
}

TEST_F(SoundFrontEndTest, BackslashNamesOpenRelativeToTheDataFolder) {
  // Folder() is the data folder of this one test, apart from the suite's folder_, so the files are
  // copied over before they are opened by relative names.
  std::filesystem::create_directories(Folder() / "Sound");
  std::filesystem::copy_file(*folder_ / "one.ogg", Folder() / "Sound" / "morning.ogg");
  std::filesystem::copy_file(*folder_ / "click.wav", Folder() / "Sound" / "click.wav");
  EXPECT_TRUE(LoadMusic(0, ".\\Sound\\morning.ogg"));
  EXPECT_TRUE(LoadSoundEffect(0, ".\\Sound\\click.wav"));
  EXPECT_TRUE(System().Messages().empty());
}

TEST_F(SoundFrontEndTest, WithoutAMixerBothStartUpsReportAndEffectsStayQuiet) {
  // SetUp has already started the sound with a mixer, so that is taken down first and both
  // start-ups then run without one.
  StopAllSoundEffects();
  ReleaseMusicSystem();
  platform::g_services.audio = nullptr;
  InitMusicSystem();
  InitSoundSystem();
  EXPECT_FALSE(LoadSoundEffect(0, File("click.wav").c_str()));
  PlaySoundEffect(0);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"ERROR", "DirectMusicPerformance8オブジェクトの作成に失敗"},
      {"", "DirectSoundの初期化に失敗"},
  };
  // Comparing the whole list also shows that the failed load and the play added no message of
  // their own.
  EXPECT_EQ(System().Messages(), expected);
}

TEST_F(SoundFrontEndTest, AChannelThatCannotBeCreatedIsReported) {
  sslib2::CDirectSound noDevice;
  EXPECT_FALSE(noDevice.Initialize(nullptr));
  // A device that failed to initialize takes the place of the real one, so the load fails at
  // creating the channel although the file is good. The check in between is an EXPECT, which does
  // not leave the test, so the real device is put back in any case.
  const sslib2::CDirectSound kept = g_directSound;
  g_directSound = noDevice;
  EXPECT_FALSE(LoadMusic(1, File("one.ogg").c_str()));
  g_directSound = kept;
  EXPECT_EQ(System().Messages(),
            (std::vector<std::pair<std::string, std::string>>{{"", "SoundBufferの生成に失敗"}}));
  PlayBgm(1);
  KeepMusicPlaying();
  EXPECT_FALSE(g_musicChannels[1].IsPlaying());
}

}  // namespace
}  // namespace pelmora::testing
