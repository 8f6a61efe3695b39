#include <SDL.h>

#include "app/game_main.h"
#include "core/services.h"
#include "platform/audio/sdl_audio_mixer.h"
#include "platform/sdl/sdl_system.h"

int main(int, char**) {
  int exitCode = 0;
  {
    pelmora::platform::SdlSystem system;
    pelmora::platform::g_services.system = &system;
    const auto audio = pelmora::platform::OpenAudioOrSilence();
    pelmora::platform::g_services.audio = audio.get();
    exitCode = pelmora::GameMain();
    pelmora::platform::g_services = {};
  }
  SDL_Quit();
  return exitCode;
}
