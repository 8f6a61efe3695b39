#pragma once

#include <string_view>

namespace pelmora::platform {

class System;
class GraphicsDevice;
class AudioMixer;

// The platform the game runs on, chosen by the executable before start-up:
// the SDL window, the headless driver or a test fake.
struct Services {
  System* system = nullptr;
  GraphicsDevice* device = nullptr;  // set by start-up once the device exists
  AudioMixer* audio = nullptr;
};

extern Services g_services;

inline System& Sys() { return *g_services.system; }
inline GraphicsDevice& Device() { return *g_services.device; }

// Platform code reports its problems here: to the log of the system in
// g_services, or to stderr while there is none (a test building a device alone).
void Log(std::string_view line);

}  // namespace pelmora::platform
