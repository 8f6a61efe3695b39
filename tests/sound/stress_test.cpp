/*
 * Runs the music and effect calls against a mixer that another thread drives without pause. The
 * fixture writes the sound files, starts the sound front end and only then the device thread; the
 * test makes a random series of calls from the main thread. Teardown resets the sound first, then
 * ends the thread, then closes the session.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>
#include <thread>

#include "core/services.h"
#include "platform/audio/software_mixer.h"
#include "sound/sound_front_end.h"
#include "sound/sound_reset.h"
#include "sound_test_support.h"
#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

// A device thread mixes as fast as it can, so the workers refill all the time
// while the main thread plays, stops, switches and reloads. Run under
// ThreadSanitizer by scripts/tsan.sh.
class SoundStressTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartSound();
    const ToneSegment stereo[] = {{0.5, 440}};
    const ToneSegment mono[] = {{0.3, 660}};
    WriteToneOgg(folder_ / "a.ogg", 44100, 2, stereo);
    WriteToneOgg(folder_ / "b.ogg", 22050, 1, mono);
    const std::vector<uint8_t> wave = MakeToneWave(22050, 1, 0.05, 800);
    std::ofstream(folder_ / "e.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()),
               static_cast<std::streamsize>(wave.size()));
    device_ = std::thread([this] {
      std::vector<int16_t> out(2 * 256);
      while (!stopDevice_) mixer_.Mix(out);
    });
  }

  // The base SetUp calls this while building the session, so the mixer is a member that exists
  // before SetUp runs.
  platform::AudioMixer* Audio() override { return &mixer_; }

  void TearDown() override {
    // The streams go while the device still mixes them.
    ResetSound();
    // The flag comes before the join, which would otherwise wait for ever. The thread must be
    // joined here, because destroying a joinable std::thread ends the program.
    stopDevice_ = true;
    device_.join();
    GameFixture::TearDown();
  }

  // Even channels get the stereo file and odd ones the mono file, so a reload gives a channel the
  // same file again.
  std::string File(int channel) const {
    return (folder_ / (channel % 2 == 0 ? "a.ogg" : "b.ogg")).string();
  }

  TempFolder folder_;
  platform::SoftwareMixer mixer_{platform::kMixingRate};
  std::atomic<bool> stopDevice_{false};
  std::thread device_;
};

TEST_F(SoundStressTest, ManyCallsWhileWorkersRefill) {
  constexpr int kChannels = 6;
  for (int channel = 0; channel < kChannels; ++channel) {
    ASSERT_TRUE(LoadMusic(channel, File(channel).c_str()));
  }
  ASSERT_TRUE(LoadSoundEffect(0, (folder_ / "e.wav").c_str()));
  // The fixed seed repeats the same series of calls in every run; only the timing between the
  // threads varies.
  std::mt19937 random(12345);
  for (int i = 0; i < 1500; ++i) {
    const int channel = static_cast<int>(random() % kChannels);
    switch (random() % 8) {
      case 0:
        PlayBgm(channel);
        break;
      case 1:
        g_requestedMusic = channel;
        SwitchMusic(channel);
        break;
      case 2:
        StopBgm();
        g_musicStoppedByScript = 0;
        break;
      case 3:
        g_musicChannels[channel].SetVolume(-static_cast<int32_t>(random() % 3000));
        break;
      case 4:
        PlaySoundEffect(0);
        break;
      case 5:
        // Reloads are kept rare: only 30 of the 1500 steps qualify, and of those about one in
        // eight draws this case.
        if (i % 50 == 0) LoadMusic(channel, File(channel).c_str());  // as a reload does
        break;
      // Takes the draws 6 and 7, a quarter of all steps on average.
      default:
        KeepMusicPlaying();
        break;
    }
  }
  EXPECT_TRUE(System().Messages().empty());
  // Every channel must still be playable after the whole series.
  for (int channel = 0; channel < kChannels; ++channel) {
    EXPECT_TRUE(g_musicChannels[channel].Play()) << channel;
  }
}

}  // namespace
}  // namespace pelmora::testing
