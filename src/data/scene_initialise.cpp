#include "data/scene_initialise.h"

#include "app/scene_numbers.h"

namespace pelmora {

void SceneInitialise() { g_frameNo = kSceneField; }

}  // namespace pelmora
