#include "render/scene3d.h"

namespace pelmora {

void DrawScene3D(const SceneWorld&) {}

}  // namespace pelmora
