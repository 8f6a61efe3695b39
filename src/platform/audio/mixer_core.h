#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/audio_mixer.h"

namespace pelmora::platform {

// The state of one secondary buffer as the mixer sees it.
struct BufferState {
  PcmFormat format;
  std::vector<uint8_t> data;
  uint64_t position = 0;  // play cursor, source frames in 32.32 fixed point
  uint64_t step = 0;
  bool playing = false;
  bool looping = false;
  int32_t volume = kVolumeMax;
  float gain = 1.0f;
  std::vector<PositionNotify> notifications;
};

struct EffectData final : EffectSound {
  PcmFormat format;
  std::vector<uint8_t> pcm;
  uint32_t frames = 0;
  uint64_t step = 0;
};

struct EffectVoice {
  std::shared_ptr<const EffectData> sound;
  uint64_t position = 0;
};

// Everything the mixing shares with the calls from the game; one lock guards
// it all, held only for short copies and for one block of mixing.
struct MixerCore {
  explicit MixerCore(uint32_t rate) : deviceRate(rate) {}

  std::mutex mutex;
  const uint32_t deviceRate;
  std::vector<BufferState*> buffers;  // the playing and stopped buffers that exist
  std::vector<EffectVoice> voices;
  float effectGain = 1.0f;
  float musicGain = 1.0f;
  bool paused = false;
};

}  // namespace pelmora::platform
