/*
 * Holds the scene number, which starts at the loading setup.
 */
#include "core/scene_numbers.h"

namespace pelmora {

uint8_t g_frameNo = kSceneLoadingSetup;

}  // namespace pelmora
