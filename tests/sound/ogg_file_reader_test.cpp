/*
 * Tests COggFileReader on a generated stereo tone of two seconds: its format, reading, seeking,
 * sources it must refuse, and a stream that lies inside a larger file. The tone is encoded once
 * for the suite, and the tests open readers of their own on it. GetLength, Tell and Seek count
 * frames, while Read counts bytes, 4 to a frame here, so the tests multiply by 4 to compare them.
 */
#include "sound/ogg_file_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "sound_test_support.h"

namespace pelmora::testing {
namespace {

using sslib2::COggFileReader;

class OggFileReaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    const ToneSegment tone[] = {{2.0, 440}};
    WriteToneOgg(*folder_ / "tone.ogg", 44100, 2, tone);
  }
  static void TearDownTestSuite() { delete folder_; }

  static std::string TonePath() { return (*folder_ / "tone.ogg").string(); }

  // Reads the whole stream in pieces of `piece` bytes.
  static std::vector<uint8_t> ReadAll(COggFileReader& reader, uint32_t piece) {
    std::vector<uint8_t> all;
    std::vector<uint8_t> buffer(piece);
    // The loop ends by IsEndOfStream and not by a short read. A piece may come back shorter than
    // asked for, so only the first got bytes of the buffer are kept.
    while (!reader.IsEndOfStream()) {
      uint32_t got = 0;
      EXPECT_TRUE(reader.Read(buffer.data(), piece, &got));
      all.insert(all.end(), buffer.begin(), buffer.begin() + got);
    }
    return all;
  }

  static TempFolder* folder_;
};

TempFolder* OggFileReaderTest::folder_ = nullptr;

TEST_F(OggFileReaderTest, OpensAndDescribesTheStream) {
  COggFileReader reader;
  ASSERT_TRUE(reader.Open(TonePath()));
  EXPECT_TRUE(reader.IsOpen());
  const auto format = reader.GetFormat();
  EXPECT_EQ(format.wFormatTag, 1);
  EXPECT_EQ(format.nChannels, 2);
  EXPECT_EQ(format.nSamplesPerSec, 44100u);
  EXPECT_EQ(format.wBitsPerSample, 16);
  EXPECT_EQ(format.nBlockAlign, 4);
  EXPECT_EQ(format.nAvgBytesPerSec, 44100u * 4);
  EXPECT_EQ(reader.GetLength(), 88200u);
  EXPECT_EQ(reader.GetLoopStart(), 0u);
  // For this file the loop range spans the whole stream, with a loop count of 0.
  EXPECT_EQ(reader.GetLoopEnd(), 88200u);
  EXPECT_EQ(reader.GetLoopCount(), 0);
  EXPECT_FALSE(reader.IsLong()) << "two seconds are not long";
  EXPECT_FALSE(reader.IsEndOfStream());
}

TEST_F(OggFileReaderTest, ReadsToTheEndAndSeeksBackToAnyFrame) {
  COggFileReader reader;
  ASSERT_TRUE(reader.Open(TonePath()));
  // 33076 does not divide the 352800 bytes of the stream, so at least one piece comes back short.
  const std::vector<uint8_t> all = ReadAll(reader, 33076);
  EXPECT_EQ(all.size(), 88200u * 4);
  EXPECT_EQ(reader.Tell(), 88200);

  // The reader stands at the end of the stream here, so the seek goes backwards and has to bring
  // it out of that state.
  ASSERT_TRUE(reader.Seek(30000));
  EXPECT_FALSE(reader.IsEndOfStream()) << "seeking clears the end of stream";
  EXPECT_EQ(reader.Tell(), 30000);
  std::vector<uint8_t> piece(4000);
  uint32_t got = 0;
  ASSERT_TRUE(reader.Read(piece.data(), 4000, &got));
  ASSERT_EQ(got, 4000u);
  // The 1000 frames read must equal those from byte 120000 on in the first pass, so a seek that
  // landed even slightly beside frame 30000 would show.
  EXPECT_TRUE(std::equal(piece.begin(), piece.end(), all.begin() + 30000 * 4));
}

TEST_F(OggFileReaderTest, OpeningAnOpenReaderFailsAndLeavesItAsItWas) {
  COggFileReader reader;
  ASSERT_TRUE(reader.Open(TonePath()));
  // A position other than 0, so that a second Open which rewound the stream would be noticed.
  ASSERT_TRUE(reader.Seek(1234));
  EXPECT_FALSE(reader.Open(TonePath()));
  EXPECT_TRUE(reader.IsOpen());
  EXPECT_EQ(reader.Tell(), 1234);
}

TEST_F(OggFileReaderTest, FilesThatCannotBeDecodedFailCleanly) {
  std::ofstream(*folder_ / "text.ogg") << "this is not an Ogg Vorbis stream at all";
  // The temporary creates the file and closes it at once with nothing in it.
  std::ofstream(*folder_ / "empty.ogg");
  // Neither may block the open or be read.
  ASSERT_EQ(mkfifo((*folder_ / "fifo.ogg").c_str(), 0600), 0);
  std::filesystem::create_directory(*folder_ / "folder.ogg");
  for (const char* name : {"text.ogg", "empty.ogg", "missing.ogg", "fifo.ogg", "folder.ogg"}) {
    COggFileReader reader;
    EXPECT_FALSE(reader.Open((*folder_ / name).string())) << name;
    EXPECT_FALSE(reader.IsOpen()) << name;
    // A reader whose open failed must refuse to read and report position 0.
    uint32_t got = 7;
    char byte;
    EXPECT_FALSE(reader.Read(&byte, 1, &got)) << name;
    EXPECT_EQ(reader.Tell(), 0) << name;
  }
}

TEST_F(OggFileReaderTest, AStreamThatCannotSeekIsRefused) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  std::ifstream in(TonePath(), std::ios::binary);
  std::vector<char> bytes(8192);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // 8192 bytes fit into a pipe's default buffer on Linux, so the write returns although nobody has
  // read yet. Closing the write end afterwards lets a reader meet the end of the data instead of
  // waiting for more.
  ASSERT_EQ(::write(pipeEnds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(pipeEnds[1]);
  COggFileReader reader;
  EXPECT_FALSE(reader.OpenFromHandle({pipeEnds[0], 0, 8192}));
  EXPECT_FALSE(reader.IsOpen());
}

TEST_F(OggFileReaderTest, TheCallbacksWorkInsideAnEmbeddedRange) {
  // The Ogg data sits after a 100-byte prefix in a bigger file.
  std::ifstream in(TonePath(), std::ios::binary);
  const std::vector<char> ogg((std::istreambuf_iterator<char>(in)), {});
  {
    std::ofstream out(*folder_ / "embedded.bin", std::ios::binary);
    out << std::string(100, 'x');
    out.write(ogg.data(), static_cast<std::streamsize>(ogg.size()));
    out << std::string(50, 'y');
  }
  const int file = ::open((*folder_ / "embedded.bin").c_str(), O_RDONLY);
  // Descriptor, start and length of the range. The callbacks count from the start of the range, so
  // position 10 stands for byte 110 of the file, and SEEK_END means the end of the Ogg data, not
  // of the 50 bytes behind it.
  sslib2::StreamSource source{file, 100, static_cast<int64_t>(ogg.size())};

  EXPECT_EQ(COggFileReader::SeekCallback(&source, 10, SEEK_SET), 0);
  EXPECT_EQ(COggFileReader::TellCallback(&source), 10);
  EXPECT_EQ(COggFileReader::SeekCallback(&source, 5, SEEK_CUR), 0);
  EXPECT_EQ(COggFileReader::TellCallback(&source), 15);
  EXPECT_EQ(COggFileReader::SeekCallback(&source, -4, SEEK_END), 0);
  EXPECT_EQ(COggFileReader::TellCallback(&source), static_cast<long>(ogg.size()) - 4);
  EXPECT_EQ(COggFileReader::SeekCallback(&source, 0, 7), -1) << "unknown origin";
  char four[4];
  // After the seek to -4 from the end, four bytes are left in the range.
  EXPECT_EQ(COggFileReader::ReadCallback(four, 1, 4, &source), 4u);

  COggFileReader reader;
  // The calls above have moved the position away from the start; the open has to succeed all the
  // same.
  ASSERT_TRUE(reader.OpenFromHandle(source));
  EXPECT_EQ(reader.GetLength(), 88200u);
  reader.Close();
  EXPECT_FALSE(reader.IsOpen());
}

}  // namespace
}  // namespace pelmora::testing
