#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sound/wave_reader.h"

// vorbisfile's decoder state; only the reader's own file sees its layout.
struct OggVorbis_File;

namespace pelmora::sslib2 {

inline constexpr int kNoFile = -1;

// Where the Ogg data of a reader lies: a descriptor, and the byte range of the
// data inside that file.
struct StreamSource {
  int file = kNoFile;
  int64_t baseOffset = 0;
  int64_t size = 0;
};

// Decodes an Ogg Vorbis file to 16-bit PCM through vorbisfile, reading the
// file with its own callbacks on a POSIX descriptor.
class COggFileReader final : public CWaveReader {
 public:
  COggFileReader();
  COggFileReader(const COggFileReader&) = delete;
  COggFileReader& operator=(const COggFileReader&) = delete;
  ~COggFileReader() override;

  // False when already open, when the file cannot be opened, is not Ogg
  // Vorbis or cannot be seeked.
  bool Open(const std::string& fileName);
  // Takes ownership of the source's descriptor, on failure too.
  bool OpenFromHandle(const StreamSource& source);

  void Close() override;
  bool IsOpen() const override { return source_.file != kNoFile; }
  bool Read(void* buffer, uint32_t bytes, uint32_t* bytesRead) override;
  bool Seek(uint32_t frame) override;
  int32_t Tell() override;
  bool IsEndOfStream() const override { return endOfStream_; }
  PCMWAVEFORMAT GetFormat() const override { return format_; }
  uint32_t GetLength() const override { return length_; }
  uint32_t GetLoopStart() const override { return 0; }
  uint32_t GetLoopEnd() const override { return GetLength(); }
  int32_t GetLoopCount() const override { return 0; }
  bool IsLong() const override;

  // The vorbisfile callbacks; the data source is the reader's StreamSource.
  static size_t ReadCallback(void* buffer, size_t size, size_t count, void* source);
  static int SeekCallback(void* source, int64_t offset, int origin);
  static int CloseCallback(void* source);
  static long TellCallback(void* source);

 private:
  StreamSource source_;
  std::unique_ptr<OggVorbis_File> vorbis_;
  PCMWAVEFORMAT format_{};
  uint32_t length_ = 0;
  bool endOfStream_ = false;
};

}  // namespace pelmora::sslib2
