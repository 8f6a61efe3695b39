/*
 * Keeps a pointer to the given mixer and refuses null.
 */
#include "sound/direct_sound.h"

namespace pelmora::sslib2 {

bool CDirectSound::Initialize(platform::AudioMixer* mixer) {
  if (mixer == nullptr) return false;
  device_ = mixer;
  return true;
}

}  // namespace pelmora::sslib2
