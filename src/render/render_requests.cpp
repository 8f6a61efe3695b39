#include "render/render_requests.h"

namespace pelmora {

// Not drawn yet: the render passes take these requests over.
void QueueLightTransition(int32_t) {}
void StartRain() {}
void StopRain() {}
void SetSmokeCount(int32_t) {}
void StartSmokeRamp(int32_t) {}

}  // namespace pelmora
