#pragma once

#include <SDL.h>

#include <memory>

#include "platform/audio/software_mixer.h"

namespace pelmora::platform {

// The mixer playing through the default SDL audio device.
class SdlAudioMixer final : public SoftwareMixer {
 public:
  // Null (with the reason logged) when no audio device can be opened.
  static std::unique_ptr<SdlAudioMixer> Open();
  ~SdlAudioMixer() override;

 private:
  SdlAudioMixer() : SoftwareMixer(kMixingRate) {}
  static void Callback(void* userdata, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
};

// The SDL device when there is one, otherwise a silent mixer that keeps time.
std::unique_ptr<SoftwareMixer> OpenAudioOrSilence();

}  // namespace pelmora::platform
