/*
 * Streams a reader's PCM through a looping device buffer cut into equal chunks. Create builds the
 * buffer, its notifications and the worker; Play fills all but one chunk and starts the buffer.
 * Each notification then runs OnChunkPlayed, which counts off a heard chunk and lets FillChunk
 * write the next. The mutex guards the state that the worker shares with callers, and Release must
 * join the worker without holding it.
 */
#include "sound/stream_sound_buffer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pelmora::sslib2 {

// At 44100 Hz with 4-byte frames, 529200 >> 4 gives 33075 bytes, which is rounded up to 33076 so
// that no frame is split; the buffer is then 529216 bytes.
StreamGeometry StreamGeometryFor(const PCMWAVEFORMAT& format) {
  const uint32_t align = format.nBlockAlign;
  uint32_t chunk = (align * format.nSamplesPerSec * 3) >> 4;
  if (align != 0 && chunk % align != 0) chunk += align - chunk % align;
  return {chunk, kStreamChunks * chunk};
}

CStreamSoundBuffer::~CStreamSoundBuffer() { Release(); }

bool CStreamSoundBuffer::Create(const CDirectSound& device, std::shared_ptr<CWaveReader> reader) {
  Release();
  if (device.Device() == nullptr || reader == nullptr) return false;
  const PCMWAVEFORMAT format = reader->GetFormat();
  const StreamGeometry geometry = StreamGeometryFor(format);
  std::unique_ptr<platform::SoundBuffer> buffer =
      device.Device()->CreateSoundBuffer(format, geometry.bufferSize);
  if (buffer == nullptr) return false;
  auto notifyEvent = std::make_unique<platform::Event>();
  auto stopEvent = std::make_unique<platform::Event>();
  std::array<platform::PositionNotify, kStreamChunks> positions;
  for (uint32_t k = 1; k < kStreamChunks; ++k) {
    positions[k - 1] = {geometry.chunkSize * k, notifyEvent.get()};
  }
  // The last boundary is the buffer's end, which is not an offset inside it, so the notification
  // sits one byte earlier.
  positions[kStreamChunks - 1] = {geometry.bufferSize - 1, notifyEvent.get()};
  if (!buffer->SetNotificationPositions(positions)) return false;
  {
    std::lock_guard lock(lock_);
    reader_ = std::move(reader);
    buffer_ = std::move(buffer);
    bufferSize_ = geometry.bufferSize;
    chunkSize_ = geometry.chunkSize;
    notifyEvent_ = std::move(notifyEvent);
    stopEvent_ = std::move(stopEvent);
    format_ = format;
  }
  // The worker gets references to both events, so they must outlive it.
  return worker_.Start(*notifyEvent_, *stopEvent_, [this] { OnChunkPlayed(); });
}

bool CStreamSoundBuffer::Play() {
  std::lock_guard lock(lock_);
  if (buffer_ == nullptr) return false;
  buffer_->Stop();
  buffer_->SetCurrentPosition(0);
  reader_->Seek(0);
  writeOffset_ = 0;
  streamPosition_ = 0;
  // The reader counts frames and the stream counts bytes: 44100 frames of 4 bytes become 176400.
  loopStart_ = reader_->GetLoopStart() * format_.nBlockAlign;
  loopEnd_ = reader_->GetLoopEnd() * format_.nBlockAlign;
  length_ = reader_->GetLength() * format_.nBlockAlign;
  loopCount_ = reader_->GetLoopCount();
  queuedChunks_ = 0;
  for (int32_t i = 0; i < kChunksAhead; ++i) FillChunk();
  return buffer_->Play(true);
}

bool CStreamSoundBuffer::Stop() {
  std::lock_guard lock(lock_);
  return buffer_ != nullptr && buffer_->Stop();
}

bool CStreamSoundBuffer::IsPlaying() {
  std::lock_guard lock(lock_);
  uint32_t status = 0;
  return buffer_ != nullptr && buffer_->GetStatus(status) &&
         (status & platform::kBufferStatusPlaying) != 0;
}

bool CStreamSoundBuffer::SetVolume(int32_t volume) {
  std::lock_guard lock(lock_);
  return buffer_ != nullptr && buffer_->SetVolume(volume);
}

bool CStreamSoundBuffer::GetVolume(int32_t& volume) {
  std::lock_guard lock(lock_);
  return buffer_ != nullptr && buffer_->GetVolume(volume);
}

bool CStreamSoundBuffer::IsCreated() {
  std::lock_guard lock(lock_);
  return buffer_ != nullptr;
}

void CStreamSoundBuffer::Release() {
  {
    std::lock_guard lock(lock_);
    if (buffer_ != nullptr) {
      buffer_->Stop();
      buffer_.reset();
    }
    // Set under the lock but joined after it: OnChunkPlayed takes the same lock, so joining inside
    // could wait for ever. A late callback finds no buffer and returns.
    if (stopEvent_ != nullptr) stopEvent_->Set();
  }
  worker_.Join();
  stopEvent_.reset();
  notifyEvent_.reset();
  reader_.reset();
  bufferSize_ = 0;
  chunkSize_ = 0;
}

void CStreamSoundBuffer::OnChunkPlayed() {
  std::lock_guard lock(lock_);
  if (buffer_ == nullptr) return;
  if (queuedChunks_ > 0) {
    --queuedChunks_;
    // Every chunk with data has been heard: the sound has played out.
    if (queuedChunks_ == 0 && loopCount_ == 0 && streamPosition_ == length_) buffer_->Stop();
  }
  if (queuedChunks_ < kChunksAhead) FillChunk();
}

bool CStreamSoundBuffer::FillChunk() {
  platform::LockedRegion region;
  if (!buffer_->Lock(writeOffset_, chunkSize_, region)) return false;
  // Chunks start at multiples of the chunk size, so a chunk never wraps.
  uint8_t* chunk = region.first.data();
  uint32_t filled = 0;
  // A region of any other size gets no sound data, only silence.
  if (region.first.size() == chunkSize_) {
    while (filled < chunkSize_) {
      bool jumped = false;
      if (loopCount_ != 0 && (streamPosition_ == loopEnd_ || reader_->IsEndOfStream())) {
        // An empty loop range cannot repeat. An endless loop stops filling here; a finite one
        // gives up its repeats and plays from the loop start to the end of the sound.
        if (loopStart_ >= loopEnd_) {
          if (loopCount_ <= 0) break;
          loopCount_ = 0;
        }
        if (!reader_->Seek(loopStart_ / format_.nBlockAlign)) break;
        streamPosition_ = loopStart_;
        // A negative count is never lowered, so it loops for ever. With a count of 1, the first
        // jump brings it to 0, the limit below becomes the full length, and the second pass runs
        // on past the loop end.
        if (loopCount_ > 0) --loopCount_;
        jumped = true;
      }
      const uint32_t limit = loopCount_ != 0 ? loopEnd_ : length_;
      // The comparison keeps the unsigned subtraction from wrapping when the position is past the
      // limit.
      const uint32_t n =
          std::min(limit > streamPosition_ ? limit - streamPosition_ : 0, chunkSize_ - filled);
      if (n == 0) break;
      if (loopCount_ == 0 && reader_->IsEndOfStream()) break;
      uint32_t got = 0;
      if (!reader_->Read(chunk + filled, n, &got)) break;
      streamPosition_ += got;
      filled += got;
      // A loop whose start yields nothing would spin here for ever.
      if (got == 0 && jumped) break;
    }
  }
  // Chunks of pure silence are not counted, which lets the count reach zero once the last data is
  // heard.
  if (filled > 0) ++queuedChunks_;
  // Padding overwrites sound left from the previous lap. Silence is 0x80 in unsigned 8-bit PCM and
  // 0 in signed 16-bit.
  std::memset(chunk + filled, format_.wBitsPerSample == 8 ? 0x80 : 0, region.first.size() - filled);
  writeOffset_ += chunkSize_;
  if (writeOffset_ >= bufferSize_) writeOffset_ -= bufferSize_;
  buffer_->Unlock(region);
  return true;
}

}  // namespace pelmora::sslib2
