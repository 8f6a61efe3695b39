#include <SDL.h>

#include "app/game_main.h"
#include "platform/sdl/sdl_system.h"
#include "platform/services.h"

int main(int, char**) {
  int exitCode = 0;
  {
    pelmora::platform::SdlSystem system;
    pelmora::platform::g_services.system = &system;
    exitCode = pelmora::GameMain();
    pelmora::platform::g_services = {};
  }
  SDL_Quit();
  return exitCode;
}
