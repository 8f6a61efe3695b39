/*
 * Decodes an Ogg Vorbis stream to 16-bit PCM through vorbisfile, which reaches the file by way of
 * the four callbacks at the end. Open finds the file's size and passes the descriptor to
 * OpenFromHandle, which opens the stream and fills in format and length for the reads and seeks
 * that follow. From then on vorbisfile owns the descriptor: ov_clear closes it through
 * CloseCallback, which also resets source_.
 */
#include "sound/ogg_file_reader.h"

#include <sys/stat.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cerrno>
#include <cstdio>
#include <type_traits>

#include "core/regular_file.h"

namespace pelmora::sslib2 {

namespace {

// The limit counts frames, not time: at 22050 Hz it is six seconds.
constexpr uint32_t kLongFrames = 132300;  // three seconds at 44100 Hz

void ResetSource(StreamSource& source) { source = StreamSource{}; }

// The seek callback is declared with int64_t so that the header needs no Ogg types.
static_assert(std::is_same_v<ogg_int64_t, int64_t>);

}  // namespace

COggFileReader::COggFileReader() : vorbis_(std::make_unique<OggVorbis_File>()) {}

COggFileReader::~COggFileReader() { Close(); }

bool COggFileReader::Open(const std::string& fileName) {
  if (IsOpen()) return false;
  const int file = OpenRegularFile(fileName.c_str());
  if (file < 0) return false;
  struct stat info {};
  if (::fstat(file, &info) != 0) {
    ::close(file);
    return false;
  }
  return OpenFromHandle({file, 0, static_cast<int64_t>(info.st_size)});
}

bool COggFileReader::OpenFromHandle(const StreamSource& source) {
  // The callbacks are given the address of this member, so it has to stay in place while the
  // stream is open.
  source_ = source;
  // Decoding starts at the Ogg data, wherever the descriptor was left.
  ::lseek(source_.file, static_cast<off_t>(source_.baseOffset), SEEK_SET);
  const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
  if (ov_open_callbacks(&source_, vorbis_.get(), nullptr, 0, callbacks) != 0) {
    // vorbisfile leaves the source open when it cannot open the stream.
    if (source_.file != kNoFile) ::close(source_.file);
    ResetSource(source_);
    return false;
  }
  // The length and Seek need a seekable stream. ov_clear also closes the descriptor here.
  if (!ov_seekable(vorbis_.get())) {
    ov_clear(vorbis_.get());
    return false;
  }
  const vorbis_info* info = ov_info(vorbis_.get(), -1);
  const auto channels = static_cast<uint16_t>(info->channels);
  const auto rate = static_cast<uint32_t>(info->rate);
  format_.wFormatTag = platform::kFormatPcm;
  format_.nChannels = channels;
  format_.nSamplesPerSec = rate;
  format_.wBitsPerSample = 16;
  // Two bytes per sample: stereo has blocks of 4 bytes, which at 44100 Hz makes 176400 bytes a
  // second.
  format_.nBlockAlign = static_cast<uint16_t>(2 * channels);
  format_.nAvgBytesPerSec = rate * 2 * channels;
  length_ = static_cast<uint32_t>(ov_pcm_total(vorbis_.get(), -1));
  endOfStream_ = false;
  return true;
}

void COggFileReader::Close() {
  if (IsOpen()) ov_clear(vorbis_.get());
}

bool COggFileReader::Read(void* buffer, uint32_t bytes, uint32_t* bytesRead) {
  if (!IsOpen()) return false;
  auto* out = static_cast<char*>(buffer);
  uint32_t done = 0;
  // ov_read often returns less than it was asked for, so it is called until the buffer is full.
  while (done < bytes) {
    // The arguments 0, 2, 1 ask for little-endian, two-byte, signed samples, matching format_.
    const long got =
        ov_read(vorbis_.get(), out + done, static_cast<int>(bytes - done), 0, 2, 1, nullptr);
    // The end (0) and an error (below 0) both mark the end of the stream; the call still succeeds
    // and reports the bytes decoded so far.
    if (got < 1) {
      endOfStream_ = true;
      break;
    }
    done += static_cast<uint32_t>(got);
  }
  if (bytesRead != nullptr) *bytesRead = done;
  return true;
}

bool COggFileReader::Seek(uint32_t frame) {
  if (!IsOpen() || ov_pcm_seek(vorbis_.get(), frame) != 0) return false;
  // After a seek there may be data to read again, as when a finished stream is rewound.
  endOfStream_ = false;
  return true;
}

int32_t COggFileReader::Tell() {
  return IsOpen() ? static_cast<int32_t>(ov_pcm_tell(vorbis_.get())) : 0;
}

bool COggFileReader::IsLong() const { return GetLength() > kLongFrames; }

size_t COggFileReader::ReadCallback(void* buffer, size_t size, size_t count, void* source) {
  const auto& stream = *static_cast<StreamSource*>(source);
  const size_t wanted = size * count;
  size_t done = 0;
  while (done < wanted) {
    const ssize_t got = ::read(stream.file, static_cast<char*>(buffer) + done, wanted - done);
    // A read interrupted by a signal is repeated rather than taken for the end.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

int COggFileReader::SeekCallback(void* source, int64_t offset, int origin) {
  const auto& stream = *static_cast<StreamSource*>(source);
  off_t target = 0;
  switch (origin) {
    case SEEK_SET:
      // vorbisfile counts from the start of the Ogg data: with a baseOffset of 1000, offset 200 is
      // descriptor position 1200.
      target = static_cast<off_t>(stream.baseOffset + offset);
      break;
    case SEEK_CUR:
      // The current position already includes baseOffset, so it is not added again.
      target = ::lseek(stream.file, 0, SEEK_CUR);
      if (target < 0) return -1;
      target += static_cast<off_t>(offset);
      break;
    case SEEK_END:
      target = static_cast<off_t>(stream.baseOffset + stream.size + offset);
      break;
    default:
      return -1;
  }
  return ::lseek(stream.file, target, SEEK_SET) < 0 ? -1 : 0;
}

int COggFileReader::CloseCallback(void* source) {
  auto& stream = *static_cast<StreamSource*>(source);
  const int result = ::close(stream.file);
  // Reset even when close fails, so the old descriptor number is not used again.
  ResetSource(stream);
  return result == 0 ? 0 : -1;
}

long COggFileReader::TellCallback(void* source) {
  const auto& stream = *static_cast<StreamSource*>(source);
  // Undoes the shift made in SeekCallback: position 1200 with a baseOffset of 1000 is reported as
  // 200.
  return static_cast<long>(::lseek(stream.file, 0, SEEK_CUR) - stream.baseOffset);
}

}  // namespace pelmora::sslib2
