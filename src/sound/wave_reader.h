#pragma once

#include <cstdint>

#include "core/audio_mixer.h"

namespace pelmora::sslib2 {

using PCMWAVEFORMAT = platform::PcmFormat;

// A source of PCM sound. Lengths and positions count sample frames (one frame
// is nBlockAlign bytes).
class CWaveReader {
 public:
  virtual ~CWaveReader() = default;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Fills `buffer` with up to `bytes` bytes; `bytesRead` (when given) gets how
  // many came. False only when the reader is not open.
  virtual bool Read(void* buffer, uint32_t bytes, uint32_t* bytesRead) = 0;
  virtual bool Seek(uint32_t frame) = 0;
  virtual int32_t Tell() = 0;
  virtual bool IsEndOfStream() const = 0;
  virtual PCMWAVEFORMAT GetFormat() const = 0;
  virtual uint32_t GetLength() const = 0;
  virtual uint32_t GetLoopStart() const = 0;
  virtual uint32_t GetLoopEnd() const = 0;
  // Repeats still to play after the first pass; negative for endless.
  virtual int32_t GetLoopCount() const = 0;
  // Longer than three seconds at 44100 Hz.
  virtual bool IsLong() const = 0;
};

}  // namespace pelmora::sslib2
