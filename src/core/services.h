#pragma once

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

}  // namespace pelmora::platform
