#pragma once

#include <cstdint>

namespace pelmora {

extern uint8_t g_musicStoppedByScript;

void InitMusicSystem();
void InitSoundSystem();
// Plays sound-effect slot `slot` once; an unloaded slot does nothing.
void PlaySoundEffect(int slot);
// Switches the music to channel `channel` (it is the requested track from now on).
void PlayBgm(int channel);
// Stops the music until the next PlayBgm.
void StopBgm();
void KeepMusicPlaying();
void StopAllSoundEffects();
void ReleaseMusicSystem();

}  // namespace pelmora
