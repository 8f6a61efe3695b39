#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/event.h"
#include "platform/audio/software_mixer.h"
#include "sound/ogg_file_reader.h"
#include "sound/stream_sound_buffer.h"
#include "sound_test_support.h"

namespace {

using namespace pelmora;

constexpr int kEffects = 8;
constexpr size_t kCallbackFrames = 1024;  // what an SDL callback asks for at a time

platform::PcmFormat Format(uint16_t channels, uint32_t rate) {
  const auto align = static_cast<uint16_t>(2 * channels);
  return {platform::kFormatPcm, channels, rate, rate * align, align, 16};
}

// One second of a 22050 Hz mono effect, as the game's .wav files are stored.
std::shared_ptr<const platform::EffectSound> MakeEffect(platform::AudioMixer& mixer) {
  std::vector<uint8_t> pcm(22050 * 2);
  for (size_t i = 0; i < 22050; ++i) {
    const auto v = static_cast<int16_t>(
        8000 * std::sin(2 * std::numbers::pi * 700 * static_cast<double>(i) / 22050.0));
    pcm[2 * i] = static_cast<uint8_t>(v & 0xFF);
    pcm[2 * i + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  }
  return mixer.CreateEffectSound(Format(1, 22050), std::move(pcm));
}

// Mixes one second in callback-sized pieces; true when a notification was signalled.
void MixOneSecond(platform::SoftwareMixer& mixer, std::vector<int16_t>& out, bool settle) {
  for (size_t done = 0; done < platform::kMixingRate; done += kCallbackFrames) {
    const size_t frames = std::min(kCallbackFrames, platform::kMixingRate - done);
    if (mixer.Mix(std::span(out).first(2 * frames)) && settle) platform::WaitUntilEventsSettle();
    benchmark::DoNotOptimize(out.data());
  }
}

// The mixing alone: a looping stereo music buffer full of PCM and eight voices.
void BM_MixMusicAndEightEffects(benchmark::State& state) {
  platform::SoftwareMixer mixer(platform::kMixingRate);
  const uint32_t bytes = 529216;
  auto music = mixer.CreateSoundBuffer(Format(2, 44100), bytes);
  platform::LockedRegion region;
  music->Lock(0, bytes, region);
  for (size_t i = 0; i < region.first.size(); ++i) region.first[i] = static_cast<uint8_t>(i * 7);
  music->Unlock(region);
  music->Play(true);
  const auto effect = MakeEffect(mixer);
  std::vector<int16_t> out(2 * kCallbackFrames);
  for (auto _ : state) {
    for (int i = 0; i < kEffects; ++i) mixer.PlayEffect(effect);
    MixOneSecond(mixer, out, false);
  }
  // Seconds of CPU per second of sound: the share of one core.
  state.counters["core_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixMusicAndEightEffects)->Unit(benchmark::kMillisecond);

// The same with a real Ogg stream, its worker decoding each chunk as the
// cursor passes (waited for, so the decoding counts in the time).
void BM_StreamOggAndEightEffects(benchmark::State& state) {
  testing::TempFolder folder;
  const testing::ToneSegment tone[] = {{10.0, 440}};
  testing::WriteToneOgg(folder / "music.ogg", 44100, 2, tone);
  platform::SoftwareMixer mixer(platform::kMixingRate);
  sslib2::CDirectSound device;
  device.Initialize(&mixer);
  auto reader = std::make_shared<sslib2::COggFileReader>();
  reader->Open((folder / "music.ogg").string());
  sslib2::CStreamSoundBuffer stream;
  stream.Create(device, reader);
  stream.Play();
  const auto effect = MakeEffect(mixer);
  std::vector<int16_t> out(2 * kCallbackFrames);
  for (auto _ : state) {
    if (!stream.IsPlaying()) stream.Play();
    for (int i = 0; i < kEffects; ++i) mixer.PlayEffect(effect);
    MixOneSecond(mixer, out, true);
  }
  state.counters["core_share"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StreamOggAndEightEffects)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
