#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/audio_mixer.h"
#include "platform/audio/peak_limiter.h"

namespace pelmora::platform {

// The rate every output of the game mixes at: the sound card, the silent mixer
// and the memory the headless driver records.
inline constexpr uint32_t kMixingRate = 44100;

struct MixerCore;

// The mixer itself, without an output: whoever owns the output pulls mixed
// 16-bit stereo frames at the device rate with Mix. Buffers keep the mixer's
// state alive, so they may outlive this object (they then go silent).
class SoftwareMixer : public AudioMixer {
 public:
  explicit SoftwareMixer(uint32_t deviceRate);
  ~SoftwareMixer() override;

  uint32_t DeviceRate() const { return deviceRate_; }

  // Fills `stereo` (interleaved left, right) with the next frames of the mix
  // and signals the notifications the play cursors passed. True when any
  // notification was signalled.
  bool Mix(std::span<int16_t> stereo);

  std::unique_ptr<SoundBuffer> CreateSoundBuffer(const PcmFormat& format, uint32_t bytes) override;
  std::shared_ptr<const EffectSound> CreateEffectSound(const PcmFormat& format,
                                                       std::vector<uint8_t> pcm) override;
  void PlayEffect(const std::shared_ptr<const EffectSound>& sound) override;
  void StopAllEffects() override;
  bool SetEffectVolume(int32_t hundredthsDb) override;
  bool SetMusicVolume(int32_t hundredthsDb) override;
  void SetPaused(bool paused) override;

 private:
  uint32_t deviceRate_;
  std::shared_ptr<MixerCore> core_;
  PeakLimiter limiter_;  // only Mix, on the output's side, touches it
};

}  // namespace pelmora::platform
