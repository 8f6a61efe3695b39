/*
 * Connects the software mixer to SDL, whose audio thread asks for samples through Callback. Open
 * sets up the subsystem and then the device, and the destructor undoes both in reverse.
 * OpenAudioOrSilence falls back to the null mixer if either step fails.
 */
#include "platform/audio/sdl_audio_mixer.h"

#include <span>
#include <string>

#include "core/services.h"
#include "platform/audio/null_audio_mixer.h"

namespace pelmora::platform {

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("no audio: ") + SDL_GetError());
    return nullptr;
  }
  // Made before the device because the callback needs its address, and only after the subsystem is
  // up because its destructor shuts that down.
  std::unique_ptr<SdlAudioMixer> mixer(new SdlAudioMixer);
  SDL_AudioSpec wanted{};
  wanted.freq = static_cast<int>(kMixingRate);
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = Callback;
  wanted.userdata = mixer.get();
  // No format changes allowed: SDL converts to whatever the card wants.
  mixer->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (mixer->device_ == 0) {
    Log(std::string("no audio device: ") + SDL_GetError());
    return nullptr;  // the destructor gives the subsystem back
  }
  // SDL opens devices paused, so the callbacks start here.
  SDL_PauseAudioDevice(mixer->device_, 0);
  return mixer;
}

SdlAudioMixer::~SdlAudioMixer() {
  // Closing waits for a running callback, so none can reach the mixer once its base class is
  // destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioMixer::Callback(void* userdata, Uint8* stream, int bytes) {
  // SDL counts bytes: 4096 of them are 2048 samples, or 1024 stereo frames.
  const std::span samples(reinterpret_cast<int16_t*>(stream),
                          static_cast<size_t>(bytes) / sizeof(int16_t));
  static_cast<SdlAudioMixer*>(userdata)->Mix(samples);
}

std::unique_ptr<SoftwareMixer> OpenAudioOrSilence() {
  if (auto mixer = SdlAudioMixer::Open()) return mixer;
  return std::make_unique<NullAudioMixer>();
}

}  // namespace pelmora::platform
