/*
 * Checks how a stream buffer cuts, refills, loops and ends its data. A reader supplies samples,
 * the stream passes them in chunks to a buffer on the device, and the mixer collects the output
 * that the assertions measure. Time in these tests is the amount of output mixed, not the clock,
 * so a test moves forward only by mixing. The last test uses a software mixer and serves the
 * refills from its own loop.
 */
#include "sound/stream_sound_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "core/event_worker.h"
#include "platform/audio/memory_audio_mixer.h"
#include "sound/ogg_file_reader.h"
#include "sound_test_support.h"

namespace pelmora::testing {
namespace {

using platform::MemoryAudioMixer;
using sslib2::CStreamSoundBuffer;

constexpr double kRate = platform::kMixingRate;

// The chunk is 3/16 of the byte rate, rounded down to a byte and then up to a whole frame; the
// buffer is 16 chunks. For stereo at 44100 Hz, 176400 * 3 / 16 is 33075, which becomes 33076, and
// 16 of those are 529216.
TEST(StreamGeometry, ChunksAreAboutThreeSixteenthsOfASecondInWholeFrames) {
  struct Case {
    uint16_t channels;
    uint32_t rate;
    uint32_t chunk, buffer;
  };
  for (const Case c : {Case{2, 44100, 33076, 529216}, Case{1, 22050, 8268, 132288},
                       Case{1, 44100, 16538, 264608}, Case{2, 22050, 16540, 264640}}) {
    const auto align = static_cast<uint16_t>(2 * c.channels);
    const sslib2::PCMWAVEFORMAT format{1, c.channels, c.rate, c.rate * align, align, 16};
    const sslib2::StreamGeometry geometry = sslib2::StreamGeometryFor(format);
    EXPECT_EQ(geometry.chunkSize, c.chunk) << c.channels << " ch " << c.rate;
    EXPECT_EQ(geometry.bufferSize, c.buffer) << c.channels << " ch " << c.rate;
  }
}

// A mono 44100 Hz sine of a given length that can claim another length and loop.
class SineReader final : public sslib2::CWaveReader {
 public:
  // `frames` is the data really delivered, while `announced` is the length and loop end the reader
  // reports; tests make them differ to imitate a file that ends early.
  SineReader(uint32_t frames, uint32_t announced, int32_t loopCount, uint32_t loopStart = 0)
      : frames_(frames), announced_(announced), loopCount_(loopCount), loopStart_(loopStart) {}

  void Close() override {}
  bool IsOpen() const override { return true; }
  bool Read(void* buffer, uint32_t bytes, uint32_t* bytesRead) override {
    auto* out = static_cast<int16_t*>(buffer);
    uint32_t done = 0;
    while (done + 2 <= bytes && position_ < frames_) {
      out[done / 2] =
          static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * 441 * position_ / kRate));
      ++position_;
      done += 2;
    }
    // The end shows only once a read falls short. A read that takes exactly the last frames leaves
    // the flag clear until the next one.
    if (done < bytes) endOfStream_ = true;
    if (bytesRead != nullptr) *bytesRead = done;
    return true;
  }
  bool Seek(uint32_t frame) override {
    // Clearing the flag lets a loop read on after the end was reached. A seek to `frames_` or
    // beyond is accepted, but the next read delivers nothing.
    position_ = frame;
    endOfStream_ = false;
    return true;
  }
  int32_t Tell() override { return static_cast<int32_t>(position_); }
  bool IsEndOfStream() const override { return endOfStream_; }
  sslib2::PCMWAVEFORMAT GetFormat() const override { return {1, 1, 44100, 88200, 2, 16}; }
  uint32_t GetLength() const override { return announced_; }
  uint32_t GetLoopStart() const override { return loopStart_; }
  uint32_t GetLoopEnd() const override { return announced_; }
  int32_t GetLoopCount() const override { return loopCount_; }
  // 132300 frames are three seconds at this reader's 44100 Hz.
  bool IsLong() const override { return announced_ > 132300; }

 private:
  uint32_t frames_, announced_;
  int32_t loopCount_;
  uint32_t loopStart_;
  uint32_t position_ = 0;
  bool endOfStream_ = false;
};

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Initialize(&mixer_)); }

  // Mixes up to `seconds` from the start of the output.
  void MixUntil(double seconds) {
    // The target counts from the start of the output, so frames already mixed are taken off. The
    // subtraction is unsigned: successive calls in one test must not go back in time.
    const auto target = static_cast<uint64_t>(seconds * kRate);
    mixer_.MixFrames(target - mixer_.Samples().size() / 2);
  }
  MixedSound Sound() const { return {mixer_.Samples(), platform::kMixingRate}; }

  // Members are destroyed in reverse order, so the stream goes before its device and the device
  // before the mixer.
  MemoryAudioMixer mixer_;
  sslib2::CDirectSound device_;
  CStreamSoundBuffer stream_;
};

TEST_F(StreamTest, AShortStreamPlaysItsDataThenSilenceThenStopsByItself) {
  TempFolder folder;
  const ToneSegment tone[] = {{1.0, 441}};
  WriteToneOgg(folder / "short.ogg", 44100, 2, tone);
  auto reader = std::make_shared<sslib2::COggFileReader>();
  ASSERT_TRUE(reader->Open((folder / "short.ogg").string()));
  ASSERT_TRUE(stream_.Create(device_, reader));
  EXPECT_EQ(reader.use_count(), 2) << "the stream shares the reader";

  ASSERT_TRUE(stream_.Play());
  MixUntil(0.5);
  EXPECT_TRUE(stream_.IsPlaying());
  // One second of data is six chunks: the buffer stops once they have been heard.
  MixUntil(1.10);
  // Six chunks of 33076 bytes last 198456 / 176400 = 1.125 s, so the buffer still runs at 1.10 s
  // and has stopped by 1.15 s.
  EXPECT_TRUE(stream_.IsPlaying());
  MixUntil(1.15);
  EXPECT_FALSE(stream_.IsPlaying());
  MixUntil(2.0);
  EXPECT_GT(Sound().ToneShare(0.1, 0.9, 441), 0.9);
  // The limit of 1e-4 is about three steps of a 16-bit sample, low enough to count as silence.
  EXPECT_LT(Sound().Rms(1.01, 2.0), 1e-4);
}

TEST_F(StreamTest, ALoopingReaderIsPlayedItsLoopCountOfTimesMore) {
  ASSERT_TRUE(stream_.Create(device_, std::make_shared<SineReader>(13230, 13230, 1)));
  ASSERT_TRUE(stream_.Play());
  MixUntil(1.5);
  EXPECT_FALSE(stream_.IsPlaying());
  // The reader's peak of 16000 is 0.488 of full scale, an RMS of about 0.345 before the mix level,
  // so 0.3 leaves some room.
  EXPECT_GT(Sound().Rms(0.02, 0.58), kMixLevel * 0.3) << "0.3 s of data, played twice";
  EXPECT_LT(Sound().Rms(0.61, 1.5), 1e-4);
}

TEST_F(StreamTest, AnEndlessLoopWithoutALoopRangeStopsFillingInsteadOfSpinning) {
  // The loop starts at frame 4410, which is also its end, so every seek back yields no data while
  // the count of -1 never runs out. The fill has to give up by itself after the 0.1 s of sine.
  ASSERT_TRUE(stream_.Create(device_, std::make_shared<SineReader>(4410, 4410, -1, 4410)));
  ASSERT_TRUE(stream_.Play());
  MixUntil(0.5);
  EXPECT_GT(Sound().Rms(0.01, 0.09), kMixLevel * 0.3);
  EXPECT_LT(Sound().Rms(0.11, 0.5), 1e-4);
}

TEST_F(StreamTest, AReaderThatEndsBeforeItsLengthKeepsPlayingSilence) {
  ASSERT_TRUE(stream_.Create(device_, std::make_shared<SineReader>(4410, 44100, 0)));
  ASSERT_TRUE(stream_.Play());
  // Four seconds is more than one lap of the 3 s buffer, so sine left over from the first lap
  // would be heard again if it were not overwritten.
  MixUntil(4.0);
  EXPECT_TRUE(stream_.IsPlaying());
  EXPECT_LT(Sound().Rms(0.11, 4.0), 1e-4);
}

TEST_F(StreamTest, VolumeAndStopReachTheBuffer) {
  ASSERT_TRUE(stream_.Create(device_, std::make_shared<SineReader>(441000, 441000, 0)));
  EXPECT_TRUE(stream_.SetVolume(-10000));
  int32_t volume = 0;
  EXPECT_TRUE(stream_.GetVolume(volume));
  EXPECT_EQ(volume, -10000);
  ASSERT_TRUE(stream_.Play());
  MixUntil(0.2);
  EXPECT_TRUE(stream_.Stop());
  EXPECT_FALSE(stream_.IsPlaying());
  // Compared with exactly 0, so a single non-zero sample on the left channel fails the test.
  EXPECT_EQ(Sound().Rms(0, 0.2), 0.0);
}

TEST_F(StreamTest, WithoutAStreamEveryOperationFails) {
  // This device is never initialised, which makes Create fail and leaves the stream empty for the
  // calls below.
  sslib2::CDirectSound noDevice;
  EXPECT_FALSE(stream_.Create(noDevice, std::make_shared<SineReader>(100, 100, 0)));
  int32_t volume = 0;
  EXPECT_FALSE(stream_.Play());
  EXPECT_FALSE(stream_.Stop());
  EXPECT_FALSE(stream_.IsPlaying());
  EXPECT_FALSE(stream_.SetVolume(0));
  EXPECT_FALSE(stream_.GetVolume(volume));
  EXPECT_FALSE(stream_.IsCreated());
}

TEST_F(StreamTest, CreatingAgainReplacesTheStream) {
  auto first = std::make_shared<SineReader>(44100, 44100, 0);
  ASSERT_TRUE(stream_.Create(device_, first));
  ASSERT_TRUE(stream_.Play());
  ASSERT_TRUE(stream_.Create(device_, std::make_shared<SineReader>(44100, 44100, 0)));
  // Only the test's own pointer is left. The new stream does not start by itself, even though the
  // old one was playing.
  EXPECT_EQ(first.use_count(), 1) << "the old stream let its reader go";
  EXPECT_FALSE(stream_.IsPlaying());
}

// A page has no threads: its frame loop serves the stream's worker between
// mixes. Five seconds of sine need refills beyond the fifteen chunks (2.8 s)
// that Play decodes, and they arrive as on a thread.
TEST(StreamFromFrameLoop, RefillsBetweenFramesPlayTheWholeStreamThenStop) {
  // A guard object, so that serving is switched off again even when an ASSERT returns early. Being
  // declared first, it is destroyed after the stream and the device.
  struct Served {
    Served() { platform::ServeEventWorkersFromFrameLoop(true); }
    ~Served() { platform::ServeEventWorkersFromFrameLoop(false); }
  } served;
  platform::SoftwareMixer mixer(platform::kMixingRate);
  sslib2::CDirectSound device;
  ASSERT_TRUE(device.Initialize(&mixer));
  CStreamSoundBuffer stream;
  ASSERT_TRUE(stream.Create(device, std::make_shared<SineReader>(220500, 220500, 0)));
  ASSERT_TRUE(stream.Play());
  std::vector<int16_t> samples;
  const size_t frameSamples = platform::kMixingRate / 60 * 2;
  // 360 steps of a sixtieth of a second make 6 s, one more than the sine lasts.
  for (int frame = 0; frame < 6 * 60; ++frame) {
    samples.resize(samples.size() + frameSamples);
    mixer.Mix(std::span(samples).last(frameSamples));
    platform::ServeEventWorkers();
  }
  const MixedSound sound{samples, platform::kMixingRate};
  EXPECT_GT(sound.Rms(0.1, 4.9), kMixLevel * 0.3);
  EXPECT_LT(sound.Rms(5.1, 6.0), 1e-4);
  // 441000 bytes fill 27 chunks of 16538, about 5.06 s, so the stream has ended well before the
  // last frame.
  EXPECT_FALSE(stream.IsPlaying());
}

}  // namespace
}  // namespace pelmora::testing
