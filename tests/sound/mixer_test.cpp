/*
 * Drives the software mixer, its peak limiter and the event type directly, with generated tones
 * and exact frame counts. The level tests let a MemoryAudioMixer mix a number of frames and
 * measure its samples; the notification and pause tests use a bare SoftwareMixer and look at what
 * Mix returns. Expected levels are kMixLevel times the wave's peak and volume, divided by the root
 * of 2, as the RMS of a sine is its peak over that root. A mixed frame is two 16-bit samples, at
 * 44100 frames a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "core/event.h"
#include "platform/audio/memory_audio_mixer.h"
#include "platform/audio/peak_limiter.h"
#include "sound_test_support.h"

namespace pelmora::testing {
namespace {

using platform::LockedRegion;
using platform::MemoryAudioMixer;
using platform::PcmFormat;

// Derives the fields that must agree with each other: two channels of 16 bits give an alignment of
// 4 and, at 44100 Hz, 176400 bytes a second.
PcmFormat Format(uint16_t channels, uint32_t rate, uint16_t bits = 16) {
  const auto align = static_cast<uint16_t>(channels * bits / 8);
  return {platform::kFormatPcm, channels, rate, rate * align, align, bits};
}

// Writes a 16-bit mono sine into the whole buffer.
void FillSine(platform::SoundBuffer& buffer, uint32_t bytes, uint32_t rate, double frequency) {
  LockedRegion region;
  // A lock from offset 0 over the full size does not wrap, so the first region covers the whole
  // buffer and the second can be ignored.
  ASSERT_TRUE(buffer.Lock(0, bytes, region));
  auto* samples = reinterpret_cast<int16_t*>(region.first.data());
  for (uint32_t i = 0; i < bytes / 2; ++i) {
    samples[i] =
        static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * frequency * i / rate));
  }
  ASSERT_TRUE(buffer.Unlock(region));
}

TEST(SoftwareMixer, ResamplesABufferToTheDeviceRateKeepingItsPitch) {
  MemoryAudioMixer mixer;
  const uint32_t bytes = 22050 * 2;  // one second, mono
  auto buffer = mixer.CreateSoundBuffer(Format(1, 22050), bytes);
  ASSERT_NE(buffer, nullptr);
  FillSine(*buffer, bytes, 22050, 1000);
  buffer->Play(true);
  // Half a second of output. Played without resampling, the 22050 Hz data would run twice as fast
  // and sound at 2000 Hz.
  mixer.MixFrames(platform::kMixingRate / 2);
  const MixedSound sound{mixer.Samples(), platform::kMixingRate};
  EXPECT_GT(sound.ToneShare(0.1, 0.4, 1000), 0.95);
  EXPECT_NEAR(sound.Rms(0.1, 0.4), kMixLevel * 16000 / 32768.0 / std::sqrt(2.0), 0.01);
}

TEST(SoftwareMixer, VolumeAttenuatesInHundredthsOfADecibel) {
  MemoryAudioMixer mixer;
  const uint32_t bytes = 44100 * 2;
  auto buffer = mixer.CreateSoundBuffer(Format(1, 44100), bytes);
  FillSine(*buffer, bytes, 44100, 500);
  EXPECT_TRUE(buffer->SetVolume(-600));  // -6 dB: about half
  // A volume above 0 is refused, and the refused call leaves -600 in place.
  EXPECT_FALSE(buffer->SetVolume(1));
  int32_t volume = 0;
  EXPECT_TRUE(buffer->GetVolume(volume));
  EXPECT_EQ(volume, -600);
  buffer->Play(true);
  mixer.MixFrames(22050);
  const MixedSound sound{mixer.Samples(), platform::kMixingRate};
  // -600 hundredths are -6 dB, a factor of 10^(-6/20) = 0.5012.
  EXPECT_NEAR(sound.Rms(0.1, 0.4), kMixLevel * 0.5012 * 16000 / 32768.0 / std::sqrt(2.0), 0.01);
}

TEST(SoftwareMixer, LockWrapsAroundTheEndOfTheBuffer) {
  MemoryAudioMixer mixer;
  auto buffer = mixer.CreateSoundBuffer(Format(1, 8000), 100);
  LockedRegion region;
  // From offset 90 only 10 bytes are left up to the end at 100; the other 20 of the 30 start again
  // at offset 0.
  ASSERT_TRUE(buffer->Lock(90, 30, region));
  EXPECT_EQ(region.first.size(), 10u);
  EXPECT_EQ(region.second.size(), 20u);
  LockedRegion again;
  EXPECT_FALSE(buffer->Lock(0, 10, again)) << "one lock at a time";
  EXPECT_TRUE(buffer->Unlock(region));

  struct Case {
    uint32_t offset, bytes;
  };
  // These come after the unlock, so only the ranges can cause the refusal: an offset at the very
  // end, no bytes at all, and one byte more than the buffer has.
  for (const Case c : {Case{100, 1}, Case{0, 0}, Case{0, 101}}) {
    EXPECT_FALSE(buffer->Lock(c.offset, c.bytes, region)) << c.offset << " " << c.bytes;
  }
}

TEST(SoftwareMixer, RejectsFormatsItCannotMix) {
  MemoryAudioMixer mixer;
  const PcmFormat good = Format(2, 44100);
  // Each copy differs from the good format in one field, so each refusal has a single cause. The
  // alignment of 3, for example, contradicts two channels of 16 bits, which need 4.
  PcmFormat wrongTag = good, sixChannels = good, badAlign = good, zeroRate = good;
  wrongTag.wFormatTag = 3;
  sixChannels.nChannels = 6;
  badAlign.nBlockAlign = 3;
  zeroRate.nSamplesPerSec = 0;
  for (const PcmFormat& format : {wrongTag, sixChannels, badAlign, zeroRate}) {
    EXPECT_EQ(mixer.CreateSoundBuffer(format, 400), nullptr);
    EXPECT_EQ(mixer.CreateEffectSound(format, std::vector<uint8_t>(400)), nullptr);
  }
  // 402 bytes at 4 bytes a frame would be 100.5 frames.
  EXPECT_EQ(mixer.CreateSoundBuffer(good, 402), nullptr) << "not whole frames";
  EXPECT_NE(mixer.CreateSoundBuffer(good, 400), nullptr);
}

TEST(SoftwareMixer, NotifiesEachPositionThePlayCursorPassesAndWraps) {
  // A bare mixer: nobody takes these signals but the test.
  platform::SoftwareMixer mixer(platform::kMixingRate);
  const uint32_t bytes = 4410 * 2;  // 0.1 s of device-rate mono: two bytes a frame
  auto buffer = mixer.CreateSoundBuffer(Format(1, 44100), bytes);
  platform::Event middle, last, never;
  // The buffer has 4410 frames or 8820 bytes, so the positions are byte 4410 and byte 8819.
  const platform::PositionNotify positions[] = {{bytes / 2, &middle}, {bytes - 1, &last}};
  ASSERT_TRUE(buffer->SetNotificationPositions(positions));
  buffer->Play(true);
  std::vector<int16_t> out(2 * 3000);

  // 3000 frames bring the cursor to byte 6000: past the middle, short of the end.
  EXPECT_TRUE(mixer.Mix(out)) << "past the middle";
  // A fallback that is already signaled, so a wait for an event that was not set returns 1 instead
  // of blocking. The first wait takes middle and leaves this one set for the second.
  never.Set();
  EXPECT_EQ(platform::WaitForEither(middle, never), 0);
  EXPECT_EQ(platform::WaitForEither(last, never), 1) << "the end was not passed yet";

  // Frame 6000 wraps around to frame 1590, byte 3180: the last byte is passed, the middle not a
  // second time.
  EXPECT_TRUE(mixer.Mix(out)) << "wraps past the last byte";
  EXPECT_EQ(platform::WaitForEither(last, middle), 0);
  // 500 more frames reach byte 4180, still short of 4410.
  EXPECT_FALSE(mixer.Mix(std::span(out).first(2 * 500))) << "nothing passed";
}

TEST(SoftwareMixer, StopKeepsTheCursorAndStatusFollowsPlay) {
  MemoryAudioMixer mixer;
  auto buffer = mixer.CreateSoundBuffer(Format(1, 44100), 44100 * 2);
  FillSine(*buffer, 44100 * 2, 44100, 440);
  // Starts at a value other than 0, so the 0 checked below must come from GetStatus.
  uint32_t status = 1;
  EXPECT_TRUE(buffer->GetStatus(status));
  EXPECT_EQ(status, 0u);
  buffer->Play(true);
  buffer->GetStatus(status);
  EXPECT_EQ(status, platform::kBufferStatusPlaying);
  mixer.MixFrames(4410);
  buffer->Stop();
  // Frames 4410 to 8819 are mixed while the buffer is stopped.
  mixer.MixFrames(4410);
  buffer->Play(true);
  mixer.MixFrames(4410);
  // The stopped tenth is silent and the sine goes on where it stopped.
  const MixedSound sound{mixer.Samples(), platform::kMixingRate};
  EXPECT_EQ(sound.Rms(0.1, 0.2), 0.0);
  const auto& s = mixer.Samples();
  // With two samples a frame, index 2 * 8820 is the start of frame 8820, the first one after the
  // silence.
  EXPECT_NEAR(s[2 * 8820],
              kMixLevel * 16000 * std::sin(2 * std::numbers::pi * 440 * 4410 / 44100.0), 2);
}

TEST(SoftwareMixer, OverlappingEffectVoicesAddUp) {
  MemoryAudioMixer mixer;
  const std::vector<uint8_t> wave = MakeToneWave(22050, 1, 0.5, 700, 0.25);
  // The PCM starts after the 44-byte header.
  auto sound = mixer.CreateEffectSound(Format(1, 22050),
                                       std::vector<uint8_t>(wave.begin() + 44, wave.end()));
  ASSERT_NE(sound, nullptr);
  // Each PlayEffect starts a voice of its own on the shared sound. The first lasts from 0 to 0.5
  // s; the two started at 0.1 s end together at 0.6 s.
  mixer.PlayEffect(sound);
  mixer.MixFrames(4410);
  mixer.PlayEffect(sound);
  mixer.PlayEffect(sound);
  mixer.MixFrames(44100);
  const MixedSound out{mixer.Samples(), platform::kMixingRate};
  const double one = out.Rms(0.02, 0.1);
  EXPECT_NEAR(one, kMixLevel * 0.25 / std::sqrt(2.0), 0.01);
  // From 0.5 s only the later two, in step with each other, are left.
  EXPECT_NEAR(out.Rms(0.52, 0.58), 2 * one, 0.01);
  EXPECT_EQ(out.Rms(0.65, 1.0), 0.0) << "one-shot voices end";
}

TEST(PeakLimiter, LoudBlocksNeverPassTheCeilingAndTheGainComesBackAfterThem) {
  using platform::PeakLimiter;
  PeakLimiter limiter(1000);
  const auto block = [](float level) { return std::vector<float>(2 * 100, level); };
  struct Step {
    const char* what;
    float in;
    float out;  // the block's last sample
  };
  // 1000 frames a second: the gain comes back by 0.1 in each block of 100 frames.
  const float h = PeakLimiter::kMixHeadroom;
  const float c = PeakLimiter::kPeakCeiling;
  const float held = c / (3 * h);  // the gain that brings the loudest block to the ceiling
  // The limiter keeps its gain between blocks, so the steps build on each other and their order
  // matters. The gain falls at once but rises gradually: the third block ends at held + 0.1, the
  // fourth at held + 0.2.
  const Step steps[] = {
      {"quiet passes at the headroom", 0.5f, 0.5f * h},
      {"a music peak and three effects, turned down at once", -3.0f, -c},
      {"still loud: the gain rises by its ramp, under the ceiling", 2.0f, 2 * h * (held + 0.1f)},
      {"quieter: the ramp goes on", 0.5f, 0.5f * h * (held + 0.2f)},
  };
  for (const Step& step : steps) {
    std::vector<float> samples = block(step.in);
    limiter.Process(samples);
    for (const float s : samples) ASSERT_LE(std::fabs(s), c + 1e-6f) << step.what;
    EXPECT_NEAR(samples.back(), step.out, 1e-5) << step.what;
  }
  // Ten blocks could add 1.0 to the gain, more than is missing, so it has to stop at exactly 1.
  for (int i = 0; i < 10; ++i) {
    std::vector<float> samples = block(0.5f);
    limiter.Process(samples);
  }
  EXPECT_FLOAT_EQ(limiter.Gain(), 1.0f) << "back to full within a second";
}

TEST(SoftwareMixer, MusicVolumeScalesEveryBufferButNotTheEffects) {
  MemoryAudioMixer mixer;
  const uint32_t bytes = 44100 * 2;
  auto buffer = mixer.CreateSoundBuffer(Format(1, 44100), bytes);
  FillSine(*buffer, bytes, 44100, 500);
  buffer->SetVolume(-600);
  const std::vector<uint8_t> wave = MakeToneWave(44100, 1, 1.0, 700, 0.25);
  auto effect = mixer.CreateEffectSound(Format(1, 44100),
                                        std::vector<uint8_t>(wave.begin() + 44, wave.end()));
  // One value above 0 and one below kVolumeMin, both outside the accepted range.
  EXPECT_FALSE(mixer.SetMusicVolume(1));
  EXPECT_FALSE(mixer.SetMusicVolume(platform::kVolumeMin - 1));
  ASSERT_TRUE(mixer.SetMusicVolume(-600));
  // In the first half second the music sounds alone at 0.5012 * 0.5012, about 0.25 of its level.
  // In the second half it is turned down fully and the effect sounds with its own peak of 0.25.
  buffer->Play(true);
  mixer.MixFrames(22050);
  ASSERT_TRUE(mixer.SetMusicVolume(platform::kVolumeMin));
  mixer.PlayEffect(effect);
  mixer.MixFrames(22050);
  const MixedSound sound{mixer.Samples(), platform::kMixingRate};
  // The buffer's own -6 dB and the music's -6 dB multiply.
  EXPECT_NEAR(sound.Rms(0.1, 0.4), kMixLevel * 0.5012 * 0.5012 * 16000 / 32768.0 / std::sqrt(2.0),
              0.01);
  EXPECT_NEAR(sound.Rms(0.6, 0.9), kMixLevel * 0.25 / std::sqrt(2.0), 0.01)
      << "music silent, effect whole";
}

TEST(SoftwareMixer, PauseSilencesTheMixAndEverythingGoesOnWhereItWas) {
  platform::SoftwareMixer mixer(platform::kMixingRate);
  const uint32_t bytes = 44100 * 2;  // one second of a tone, played once
  auto buffer = mixer.CreateSoundBuffer(Format(1, 44100), bytes);
  FillSine(*buffer, bytes, 44100, 500);
  platform::Event halfway;
  const platform::PositionNotify notify{bytes / 2, &halfway};
  ASSERT_TRUE(buffer->SetNotificationPositions({&notify, 1}));
  // Not looped, so that the end of the tone can be checked as well.
  buffer->Play(false);
  const auto loudest = [](const std::vector<int16_t>& out) {
    int peak = 0;
    for (const int16_t sample : out) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
  };
  std::vector<int16_t> quarter(2 * 11025);
  // 11025 frames are only half the way to the notification at frame 22050.
  EXPECT_FALSE(mixer.Mix(quarter));
  EXPECT_GT(loudest(quarter), kMixLevel * 10000);

  mixer.SetPaused(true);
  for (int i = 0; i < 40; ++i) {  // ten seconds away
    EXPECT_FALSE(mixer.Mix(quarter)) << "no notification while paused";
    EXPECT_EQ(loudest(quarter), 0);
  }
  uint32_t status = 0;
  // Pausing the mixer does not stop its buffers, so the buffer still reports that it is playing.
  buffer->GetStatus(status);
  EXPECT_EQ(status & platform::kBufferStatusPlaying, platform::kBufferStatusPlaying);

  mixer.SetPaused(false);
  // 11025 + 33000 = 44025 frames, past the middle at 22050 and 75 short of the end at 44100.
  std::vector<int16_t> rest(2 * 33000);  // just short of the tone's last three quarters
  EXPECT_TRUE(mixer.Mix(rest)) << "passes the middle it had not reached";
  // The last 200 values are 100 frames, more than one period of 500 Hz (88.2 frames), so a peak of
  // the wave is among them.
  EXPECT_GT(loudest(std::vector<int16_t>(rest.end() - 200, rest.end())), kMixLevel * 1000);
  EXPECT_FALSE(mixer.Mix(quarter));
  // The 75 frames still to come are 150 values; leaving out the first 400 keeps only what follows
  // the end of the tone.
  EXPECT_EQ(loudest(std::vector<int16_t>(quarter.begin() + 400, quarter.end())), 0)
      << "the tone ended where it would have without the pause";
}

TEST(Event, WaitForEitherTakesOneSignalAndPrefersTheFirst) {
  platform::Event a, b;
  a.Set();
  a.Set();  // auto-reset: two Sets are one signal
  b.Set();
  EXPECT_EQ(platform::WaitForEither(a, b), 0);
  // The first wait used up the one signal of a, so b is taken now and both events are clear
  // afterwards.
  EXPECT_EQ(platform::WaitForEither(a, b), 1);

  int woken = -1;
  std::thread waiter([&] { woken = platform::WaitForEither(a, b); });
  // This may happen before or after the thread begins to wait. The event keeps its signal until a
  // wait takes it, so the thread wakes either way, and the join makes woken readable here.
  b.Set();
  waiter.join();
  EXPECT_EQ(woken, 1);
}

}  // namespace
}  // namespace pelmora::testing
