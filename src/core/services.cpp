/*
 * Holds the platform pointers, null at first; Log checks for a system on each call.
 */
#include "core/services.h"

#include <iostream>

#include "core/system.h"

namespace pelmora::platform {

Services g_services;

void Log(std::string_view line) {
  if (g_services.system != nullptr) {
    g_services.system->Log(line);
  } else {
    std::cerr << line << '\n';
  }
}

}  // namespace pelmora::platform
