// Every music track opens and decodes with vorbisfile, as the streaming sound
// library reads it, and loops without a jump at its seam.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content_paths.h"

namespace pelmora::testing {
namespace {

const char* const kTracks[] = {"morning", "daytime", "evening", "night", "rain", "fight", "ending"};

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

class MusicTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicTest, DecodesAsALoudEnoughStereoLoopWithoutClipping) {
  DecodedTrack track;
  ASSERT_TRUE(DecodeTrack(kGameDir + "/Sound/" + GetParam() + ".ogg", track)) << "does not open";
  EXPECT_EQ(track.error, 0);
  EXPECT_EQ(track.channels, 2);
  EXPECT_EQ(track.rate, 44100);
  ASSERT_EQ(static_cast<ogg_int64_t>(track.samples.size() / 2), track.declaredFrames);
  const double seconds = double(track.declaredFrames) / 44100;
  EXPECT_GE(seconds, 30);
  EXPECT_LE(seconds, 90);

  int peak = 0;
  int largestStep = 0;
  for (size_t i = 0; i < track.samples.size(); ++i) {
    peak = std::max(peak, std::abs(int(track.samples[i])));
    if (i >= 2)
      largestStep = std::max(largestStep, std::abs(track.samples[i] - track.samples[i - 2]));
  }
  EXPECT_LT(peak, 32000) << "clips";
  EXPECT_GT(peak, 16000) << "much quieter than the other tracks";
  // The end runs into the beginning when the track repeats: that step should be
  // no larger than the steps inside the music.
  const size_t n = track.samples.size();
  for (size_t channel = 0; channel < 2; ++channel)
    EXPECT_LE(std::abs(track.samples[channel] - track.samples[n - 2 + channel]), largestStep);
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicTest, ::testing::ValuesIn(kTracks),
                         [](const ::testing::TestParamInfo<const char*>& track) {
                           return std::string(track.param);
                         });

}  // namespace
}  // namespace pelmora::testing
