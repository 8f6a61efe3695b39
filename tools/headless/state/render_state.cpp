/*
 * Writes the render passes, the rain, smoke and water state and the light presets into the dump;
 * for the particle pools only their sizes are given.
 */
#include "render/light_transition.h"
#include "render/render_context.h"
#include "state/state_dump.h"

namespace pelmora::headless {

void WriteRenderState(JsonWriter& json) {
  const RenderContext& rc = g_renderContext;
  json.Key("render").BeginObject();
  json.Key("passList").BeginArray();
  for (const int32_t code : rc.passList) json.Int(code);
  json.EndArray();
  json.Key("rainCount").Int(static_cast<int64_t>(rc.rainPool.size()));
  json.Key("rainStopping").Bool(rc.rainStopping);
  json.Key("smokeCount").Int(static_cast<int64_t>(rc.smokePool.size()));
  json.Key("waterStep").Int(rc.waterStep);
  // The previous preset comes first, then the current one.
  json.Key("lightPreset").BeginArray().Int(g_previousLightPreset).Int(g_lightPreset).EndArray();
  json.EndObject();
}

}  // namespace pelmora::headless
