/*
 * Feeds the WAVE parser byte vectors and checks the format and samples it returns, or that it
 * returns nothing. Each test starts from a valid generated file with a 44-byte header, then
 * inserts, cuts or overwrites bytes at known offsets.
 */
#include "sound/wave_file.h"

#include <gtest/gtest.h>

#include "sound_test_support.h"

namespace pelmora::testing {
namespace {

// Replaces `count` bytes at `at` with a little-endian value.
void Poke(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int count) {
  // The caller keeps `at` + `count` within the vector, which does not grow.
  for (int i = 0; i < count; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(ParseWaveFile, ReadsFormatAndSamples) {
  const std::vector<uint8_t> bytes = MakeToneWave(22050, 2, 0.1, 440);
  const auto wave = ParseWaveFile(bytes);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->format.nChannels, 2);
  EXPECT_EQ(wave->format.nSamplesPerSec, 22050u);
  EXPECT_EQ(wave->format.nBlockAlign, 4);
  // 0.1 s at 22050 Hz is 2205 frames of 4 bytes.
  EXPECT_EQ(wave->pcm.size(), 2205u * 4);
}

TEST(ParseWaveFile, SkipsOtherChunksWithTheirPadding) {
  std::vector<uint8_t> bytes = MakeToneWave(8000, 1, 0.01, 440);
  // An odd-sized "LIST" chunk (3 bytes + 1 pad) before "fmt ".
  const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 12 is just after "WAVE", where the first chunk begins. Skipping 3 bytes without the pad
  // would put the parser one byte before "fmt ".
  bytes.insert(bytes.begin() + 12, list.begin(), list.end());
  const auto wave = ParseWaveFile(bytes);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->pcm.size(), 160u);
}

TEST(ParseWaveFile, CutsADataChunkLongerThanTheFileToWholeFrames) {
  std::vector<uint8_t> bytes = MakeToneWave(8000, 2, 0.01, 440);
  bytes.resize(bytes.size() - 3);  // the last frame is cut short
  const auto wave = ParseWaveFile(bytes);
  ASSERT_TRUE(wave);
  // The header still claims 320 bytes but 317 are left, which hold 79 whole frames.
  EXPECT_EQ(wave->pcm.size(), 79u * 4);
}

TEST(ParseWaveFile, RejectsWhatIsNotAPcmWaveFile) {
  const std::vector<uint8_t> good = MakeToneWave(8000, 1, 0.01, 440);
  struct Case {
    const char* name;
    size_t at;
    uint32_t value;
    int count;
  };
  // In the generated header the format tag is at 20 and the block size at 32. Renaming "fmt " at
  // 12 leaves a well-formed unknown chunk, so "data" comes with no format known.
  const Case cases[] = {
      {"not RIFF", 0, 0x58464952u /* "RIFX" */, 4},
      {"not WAVE", 8, 0x45564157u + 1, 4},
      {"compressed", 20, 2, 2},
      {"no block size", 32, 0, 2},
      {"no fmt before data", 12, 0x20746D67u /* "gmt " */, 4},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so exactly one field is wrong.
    std::vector<uint8_t> bytes = good;
    Poke(bytes, c.at, c.value, c.count);
    EXPECT_FALSE(ParseWaveFile(bytes)) << c.name;
  }
  EXPECT_FALSE(ParseWaveFile(std::span(good).first(30))) << "ends inside the fmt chunk";
  EXPECT_FALSE(ParseWaveFile({})) << "empty";
}

}  // namespace
}  // namespace pelmora::testing
