#include "sound/sound_front_end.h"

namespace pelmora {

uint8_t g_musicStoppedByScript;

void InitMusicSystem() {}
void InitSoundSystem() {}
void PlaySoundEffect(int) {}
void PlayBgm(int) {}
void StopBgm() {}
void KeepMusicPlaying() {}
void StopAllSoundEffects() {}
void ReleaseMusicSystem() {}

}  // namespace pelmora
