// Every sound effect is a PCM WAV file that a plain RIFF reader can play: the
// chunks line up, the samples are 16-bit and the sound is short, audible, as loud as
// the other effects and over when the sound is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "content_paths.h"
#include "sound/sound_files.h"

namespace pelmora::testing {
namespace {

uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

struct Wave {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

// Walks the RIFF chunks; false when they do not fit the file.
bool ParseWave(const std::vector<uint8_t>& bytes, Wave& wave) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) ||
      std::memcmp(bytes.data() + 8, "WAVE", 4))
    return false;
  if (Read32(bytes.data() + 4) != bytes.size() - 8) return false;
  bool haveFormat = false;
  for (size_t pos = 12; pos + 8 <= bytes.size();) {
    const uint8_t* chunk = bytes.data() + pos;
    const uint32_t length = Read32(chunk + 4);
    if (length > bytes.size() - pos - 8) return false;
    if (!std::memcmp(chunk, "fmt ", 4) && length >= 16) {
      wave.format = Read16(chunk + 8);
      wave.channels = Read16(chunk + 10);
      wave.rate = Read32(chunk + 12);
      wave.bits = Read16(chunk + 22);
      haveFormat = true;
    } else if (!std::memcmp(chunk, "data", 4) && haveFormat) {
      for (uint32_t i = 0; i + 1 < length; i += 2)
        wave.samples.push_back(static_cast<int16_t>(Read16(chunk + 8 + i)));
      return true;
    }
    pos += 8 + length + (length & 1);
  }
  return false;
}

// RMS in dBFS of the loudest 50 ms: how loud a short sound strikes the ear.
double LoudestMomentDb(const std::vector<int16_t>& samples) {
  const size_t window = std::min(samples.size(), size_t{2 * 2205});
  double sum = 0, loudest = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    sum += double(samples[i]) * samples[i];
    if (i >= window) sum -= double(samples[i - window]) * samples[i - window];
    loudest = std::max(loudest, sum);
  }
  return 10 * std::log10(loudest / double(window) / (32768.0 * 32768.0) + 1e-20);
}

class SoundEffectTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SoundEffectTest, IsAShortAudible16BitPcmWave) {
  Wave wave;
  ASSERT_TRUE(ParseWave(ReadWholeFile(GameFile(GetParam())), wave));
  EXPECT_EQ(wave.format, 1);
  EXPECT_EQ(wave.bits, 16);
  EXPECT_EQ(wave.channels, 2);
  EXPECT_EQ(wave.rate, 44100u);
  const double seconds = double(wave.samples.size()) / wave.channels / wave.rate;
  EXPECT_GT(seconds, 0.1);
  EXPECT_LT(seconds, 6);
  int peak = 0;
  for (int16_t sample : wave.samples) peak = std::max(peak, std::abs(int(sample)));
  EXPECT_LT(peak, 32000) << "clips";
  EXPECT_GT(peak, 8000) << "barely audible";
  EXPECT_LT(std::abs(int(wave.samples.back())), 64) << "ends with a click";
  // A tail of silence would only delay whatever the game plays after it.
  size_t silentFrames = 0;
  while (silentFrames * 2 < wave.samples.size() &&
         std::abs(int(wave.samples[wave.samples.size() - 1 - 2 * silentFrames])) < 33 &&
         std::abs(int(wave.samples[wave.samples.size() - 2 - 2 * silentFrames])) < 33)
    ++silentFrames;
  EXPECT_LT(double(silentFrames) / wave.rate, 0.05) << "ends in silence";
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundEffectTest, ::testing::ValuesIn(kSoundEffectFiles),
                         [](const ::testing::TestParamInfo<const char*>& effect) {
                           return FileStem(effect.param);
                         });

TEST(SoundEffectLevels, EveryEffectIsWithinOneDecibelOfTheOthers) {
  std::map<std::string, double> loudness;
  for (const char* file : kSoundEffectFiles) {
    const std::string name = FileStem(file);
    Wave wave;
    ASSERT_TRUE(ParseWave(ReadWholeFile(GameFile(file)), wave)) << name;
    loudness[name] = LoudestMomentDb(wave.samples);
  }
  const auto [quietest, loudest] =
      std::minmax_element(loudness.begin(), loudness.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_LE(loudest->second - quietest->second, 1.0)
      << loudest->first << " at " << loudest->second << " dB, " << quietest->first << " at "
      << quietest->second << " dB";
}

}  // namespace
}  // namespace pelmora::testing
