// Every music track opens and decodes with vorbisfile, as the streaming sound
// library reads it, loops without a jump at its seam, and plays as loud as the
// others, so that a change of day phase does not jump in level.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "content_paths.h"
#include "sound/sound_files.h"

namespace pelmora::testing {
namespace {

struct DecodedTrack {
  int channels = 0;
  long rate = 0;
  ogg_int64_t declaredFrames = 0;
  std::vector<int16_t> samples;  // interleaved
  int error = 0;                 // first negative result of ov_read
};

bool DecodeTrack(const std::string& path, DecodedTrack& track) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return false;
  if (!ov_seekable(&file)) {
    ov_clear(&file);
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  track.channels = info->channels;
  track.rate = info->rate;
  track.declaredFrames = ov_pcm_total(&file, -1);
  char buffer[8192];
  int section = 0;
  for (;;) {
    const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      track.error = static_cast<int>(got);
      break;
    }
    const int16_t* pcm = reinterpret_cast<const int16_t*>(buffer);
    track.samples.insert(track.samples.end(), pcm, pcm + got / 2);
  }
  ov_clear(&file);
  return true;
}

double RmsDb(const std::vector<double>& samples) {
  double sum = 0;
  for (double sample : samples) sum += sample * sample;
  return 10 * std::log10(sum / double(samples.size()) + 1e-20);
}

std::vector<double> Normalised(const std::vector<int16_t>& samples) {
  std::vector<double> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) out[i] = samples[i] / 32768.0;
  return out;
}

// Four poles of high-pass at 4 kHz on each channel: what is left is the hiss of rain,
// cymbals and the bright edge of a few instruments.
std::vector<double> HighPassed(std::vector<double> samples) {
  const double omega = 2 * 3.141592653589793 * 4000 / 44100;
  const double alpha = std::sin(omega) / (2 * 0.7071);
  const double a0 = 1 + alpha;
  const double b0 = (1 + std::cos(omega)) / 2 / a0, b1 = -(1 + std::cos(omega)) / a0, b2 = b0;
  const double a1 = -2 * std::cos(omega) / a0, a2 = (1 - alpha) / a0;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t channel = 0; channel < 2; ++channel) {
      double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
      for (size_t i = channel; i < samples.size(); i += 2) {
        const double x = samples[i];
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        samples[i] = y;
      }
    }
  }
  return samples;
}

class MusicTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicTest, DecodesAsAStereoLoopWithoutClipping) {
  DecodedTrack track;
  ASSERT_TRUE(DecodeTrack(GameFile(GetParam()), track)) << "does not open";
  EXPECT_EQ(track.error, 0);
  EXPECT_EQ(track.channels, 2);
  EXPECT_EQ(track.rate, 44100);
  ASSERT_EQ(static_cast<ogg_int64_t>(track.samples.size() / 2), track.declaredFrames);
  const double seconds = double(track.declaredFrames) / 44100;
  // A phase lasts two minutes: its track runs longer, so it does not repeat
  // within one. The fight and the ending are shorter scenes.
  const std::string name = FileStem(GetParam());
  const bool phaseTrack = name != "fight" && name != "ending";
  EXPECT_GE(seconds, phaseTrack ? 125 : 30);
  EXPECT_LE(seconds, phaseTrack ? 240 : 90);

  int peak = 0;
  int largestStep = 0;
  for (size_t i = 0; i < track.samples.size(); ++i) {
    peak = std::max(peak, std::abs(int(track.samples[i])));
    if (i >= 2)
      largestStep = std::max(largestStep, std::abs(track.samples[i] - track.samples[i - 2]));
  }
  EXPECT_LT(peak, 32000) << "clips";
  // The end runs into the beginning when the track repeats: that step should be
  // no larger than the steps inside the music.
  const size_t n = track.samples.size();
  for (size_t channel = 0; channel < 2; ++channel)
    EXPECT_LE(std::abs(track.samples[channel] - track.samples[n - 2 + channel]), largestStep);
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicTest, ::testing::ValuesIn(kMusicFiles),
                         [](const ::testing::TestParamInfo<const char*>& track) {
                           return FileStem(track.param);
                         });

TEST(MusicLevels, EveryTrackIsWithinOneDecibelOfTheOthersAndTheRainIsHeard) {
  std::map<std::string, double> rmsDb;
  std::map<std::string, double> hissShareDb;  // level above 4 kHz against the whole
  for (const char* file : kMusicFiles) {
    const std::string name = FileStem(file);
    DecodedTrack track;
    ASSERT_TRUE(DecodeTrack(GameFile(file), track)) << name;
    const std::vector<double> samples = Normalised(track.samples);
    rmsDb[name] = RmsDb(samples);
    hissShareDb[name] = RmsDb(HighPassed(samples)) - rmsDb[name];
  }
  const auto [quietest, loudest] = std::minmax_element(
      rmsDb.begin(), rmsDb.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_LE(loudest->second - quietest->second, 1.0)
      << loudest->first << " at " << loudest->second << " dB RMS, " << quietest->first << " at "
      << quietest->second << " dB RMS";
  EXPECT_GT(rmsDb["night"], -24) << "too quiet to hear over the field";
  // The rain track carries its shower: a steady hiss well above what the others have.
  for (const auto& [name, share] : hissShareDb) {
    if (name == "rain") continue;
    EXPECT_GT(hissShareDb["rain"], share + 2) << "the rain is no brighter than " << name;
  }
  EXPECT_GT(hissShareDb["rain"], -17) << "the rain layer is too faint";
}

}  // namespace
}  // namespace pelmora::testing
