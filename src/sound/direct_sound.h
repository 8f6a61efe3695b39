#pragma once

#include "core/audio_mixer.h"

namespace pelmora::sslib2 {

// The sound device that all streams are created on.
class CDirectSound {
 public:
  virtual ~CDirectSound() = default;

  // Takes the mixer of the platform as the device; false when there is none.
  bool Initialize(platform::AudioMixer* mixer);
  platform::AudioMixer* Device() const { return device_; }

 private:
  platform::AudioMixer* device_ = nullptr;
};

}  // namespace pelmora::sslib2
