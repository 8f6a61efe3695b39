/*
 * Releases the music streams first, which ends their workers, then the effects while their player
 * is still known.
 */
#include "sound/sound_reset.h"

#include "sound/sound_front_end.h"

namespace pelmora {

void ResetSound() {
  for (sslib2::CStreamSoundBuffer& channel : g_musicChannels) channel.Release();
  StopAllSoundEffects();
  ReleaseMusicSystem();
  g_directSound = sslib2::CDirectSound{};
  g_requestedMusic = 0;
  g_currentMusic = 0;
  g_musicStoppedByScript = 0;
}

}  // namespace pelmora
