#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pelmora::platform {

class Event;

// The 16-byte PCM format record, laid out as the wave file header stores it.
struct PcmFormat {
  uint16_t wFormatTag = 0;  // 1 = PCM
  uint16_t nChannels = 0;
  uint32_t nSamplesPerSec = 0;
  uint32_t nAvgBytesPerSec = 0;
  uint16_t nBlockAlign = 0;
  uint16_t wBitsPerSample = 0;
};
static_assert(sizeof(PcmFormat) == 16);

inline constexpr uint16_t kFormatPcm = 1;

// Attenuation in hundredths of a decibel: 0 is full level, -10000 silence.
inline constexpr int32_t kVolumeMax = 0;
inline constexpr int32_t kVolumeMin = -10000;

// A locked region of a sound buffer: the part up to the end of the buffer and,
// when the region wraps, the part from its start.
struct LockedRegion {
  std::span<uint8_t> first;
  std::span<uint8_t> second;
};

// Signals `event` when the play cursor passes byte `offset`.
struct PositionNotify {
  uint32_t offset = 0;
  Event* event = nullptr;
};

inline constexpr uint32_t kBufferStatusPlaying = 0x1;

// A secondary buffer: a ring of PCM bytes that the mixer plays from its play
// cursor, resampled to the device. All calls are thread-safe.
class SoundBuffer {
 public:
  virtual ~SoundBuffer() = default;

  // Locks `bytes` bytes from `offset`; false when the range does not fit the
  // buffer or a lock is already held. The bytes reach the mixer at Unlock.
  virtual bool Lock(uint32_t offset, uint32_t bytes, LockedRegion& region) = 0;
  virtual bool Unlock(const LockedRegion& region) = 0;
  virtual bool SetCurrentPosition(uint32_t offset) = 0;
  virtual bool Play(bool looping) = 0;
  // Stops; the play cursor stays where it is.
  virtual bool Stop() = 0;
  virtual bool GetStatus(uint32_t& status) = 0;
  virtual bool SetVolume(int32_t hundredthsDb) = 0;
  virtual bool GetVolume(int32_t& hundredthsDb) = 0;
  // Replaces the notification positions; the events must outlive the buffer.
  virtual bool SetNotificationPositions(std::span<const PositionNotify> positions) = 0;
};

// A decoded one-shot sound, ready for any number of overlapping voices.
class EffectSound {
 public:
  virtual ~EffectSound() = default;
};

// The software mixer under the game's sound: streaming buffers for music and
// one-shot voices for sound effects, all mixed to one output.
class AudioMixer {
 public:
  virtual ~AudioMixer() = default;

  // Null when the format cannot be mixed or the size is zero or not a whole
  // number of frames.
  virtual std::unique_ptr<SoundBuffer> CreateSoundBuffer(const PcmFormat& format,
                                                         uint32_t bytes) = 0;

  // Null when the format cannot be mixed.
  virtual std::shared_ptr<const EffectSound> CreateEffectSound(const PcmFormat& format,
                                                               std::vector<uint8_t> pcm) = 0;
  // Starts a new voice of `sound`; voices of the same sound may overlap.
  virtual void PlayEffect(const std::shared_ptr<const EffectSound>& sound) = 0;
  virtual void StopAllEffects() = 0;
  // Level of the effect voices; false outside kVolumeMin..kVolumeMax.
  virtual bool SetEffectVolume(int32_t hundredthsDb) = 0;
  // Level of every streaming buffer (the music), on top of each buffer's own
  // volume; false outside kVolumeMin..kVolumeMax.
  virtual bool SetMusicVolume(int32_t hundredthsDb) = 0;
  // While paused the output is silent and nothing moves on: buffers keep their
  // play cursors, effect voices their places, and no notification fires.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace pelmora::platform
