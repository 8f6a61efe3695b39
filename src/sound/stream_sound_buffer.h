#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "core/audio_mixer.h"
#include "core/event.h"
#include "core/event_worker.h"
#include "sound/direct_sound.h"
#include "sound/sound_buffer.h"
#include "sound/wave_reader.h"

namespace pelmora::sslib2 {

inline constexpr uint32_t kStreamChunks = 16;
// Chunks filled ahead of the play cursor; the sixteenth is the one playing.
inline constexpr int32_t kChunksAhead = 15;

struct StreamGeometry {
  uint32_t chunkSize = 0;
  uint32_t bufferSize = 0;
};

// About 3/16 s per chunk, a whole number of frames; sixteen chunks make the buffer.
StreamGeometry StreamGeometryFor(const PCMWAVEFORMAT& format);

// Plays a reader through a three-second ring buffer of sixteen chunks; a
// worker decodes the next chunk each time the play cursor passes a chunk
// boundary.
class CStreamSoundBuffer final : public CSoundBuffer {
 public:
  CStreamSoundBuffer() = default;
  CStreamSoundBuffer(const CStreamSoundBuffer&) = delete;
  CStreamSoundBuffer& operator=(const CStreamSoundBuffer&) = delete;
  ~CStreamSoundBuffer() override;

  // Sets up the stream on the device. A stream already there (a reload runs
  // the loading again) is released first.
  bool Create(const CDirectSound& device, std::shared_ptr<CWaveReader> reader);
  // Restarts from the beginning: fifteen chunks are decoded here, then the
  // buffer loops from position 0.
  bool Play() override;
  // Stops; the position stays.
  bool Stop() override;
  bool IsPlaying() override;
  bool SetVolume(int32_t volume) override;
  bool GetVolume(int32_t& volume) override;
  // Whether Create has given the object a stream.
  bool IsCreated();
  // Stops and releases the stream and ends its worker; the object can be
  // created again.
  void Release();

 private:
  // The worker's part: the play cursor passed a chunk boundary.
  void OnChunkPlayed();
  // Decodes the next chunk at the write offset; the lock is held.
  bool FillChunk();

  std::mutex lock_;
  std::shared_ptr<CWaveReader> reader_;
  std::unique_ptr<platform::SoundBuffer> buffer_;
  uint32_t bufferSize_ = 0;
  uint32_t chunkSize_ = 0;
  std::unique_ptr<platform::Event> notifyEvent_;
  std::unique_ptr<platform::Event> stopEvent_;
  PCMWAVEFORMAT format_{};
  platform::EventWorker worker_;
  uint32_t writeOffset_ = 0;
  uint32_t streamPosition_ = 0;
  uint32_t loopStart_ = 0;
  uint32_t loopEnd_ = 0;
  uint32_t length_ = 0;
  int32_t loopCount_ = 0;
  int32_t queuedChunks_ = 0;
};

}  // namespace pelmora::sslib2
