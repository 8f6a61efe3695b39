#include "sound/sound_front_end.h"

namespace pelmora {

uint8_t g_musicStoppedByScript;

void InitMusicSystem() {}
void InitSoundSystem() {}
void KeepMusicPlaying() {}
void StopAllSoundEffects() {}
void ReleaseMusicSystem() {}

}  // namespace pelmora
