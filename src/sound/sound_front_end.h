#pragma once

#include <cstdint>

namespace pelmora {

extern uint8_t g_musicStoppedByScript;

void InitMusicSystem();
void InitSoundSystem();
void KeepMusicPlaying();
void StopAllSoundEffects();
void ReleaseMusicSystem();

}  // namespace pelmora
