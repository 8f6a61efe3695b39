/*
 * Draws models and screen rectangles through an Effect. DrawModel sets the matrices and leaves
 * material and drawing to DrawMeshWithEffect, while DrawEffectQuad works on its own. Parameters
 * must be set before BeginPass, which sends them to the shader program, and Begin and End enclose
 * the draw so that the earlier render states come back.
 */
#include "render/draw_operations.h"

#include "core/d3dx_math.h"
#include "core/services.h"
#include "render/render_context.h"
#include "render/screen_quad.h"

namespace pelmora {

void DrawModel(const FieldObject& object) {
  Effect* effect = g_renderContext.effect101.get();
  if (effect == nullptr) return;
  platform::GraphicsDevice& device = platform::Device();
  // Scaling comes first so that it acts along the model's own axes, then the turn about Y, then
  // the move; with the move earlier, the position would be scaled or turned as well.
  const Matrix world =
      MatrixMultiply(MatrixMultiply(MatrixScaling(object.scale.x, object.scale.y, object.scale.z),
                                    MatrixRotationY(object.yaw)),
                     MatrixTranslation(object.position.x, object.position.y, object.position.z));
  effect->SetMatrix("World", world);
  const Matrix worldView =
      MatrixMultiply(world, device.GetTransform(platform::TransformKind::kView));
  effect->SetMatrix("WView", worldView);
  effect->SetMatrix(
      "WVProj",
      MatrixMultiply(worldView, device.GetTransform(platform::TransformKind::kProjection)));
  device.SetTexture(0, object.model.texture);
  DrawMeshWithEffect(*effect, object);
}

void DrawMeshWithEffect(Effect& effect, const FieldObject& object) {
  const ObjectModel& model = object.model;
  effect.SetVector("Ambient", model.ambient);
  effect.SetVector("Diffuse", model.diffuse);
  effect.SetTexture("MeshTex", model.texture);
  // The material stays set on the effect even when there is no mesh to draw.
  if (model.mesh == nullptr) return;
  effect.Begin();
  effect.BeginPass(0);
  platform::Device().DrawMesh(*model.mesh, model.texture);
  effect.EndPass();
  effect.End();
}

void DrawEffectQuad(Effect& effect, float left, float top, float right, float bottom, float texLeft,
                    float texTop, float texRight, float texBottom) {
  platform::GraphicsDevice& device = platform::Device();
  const ScreenVertex corners[4] = {
      {left, top, 0, 1, 0, texLeft, texTop},
      {right, top, 0, 1, 0, texRight, texTop},
      {right, bottom, 0, 1, 0, texRight, texBottom},
      {left, bottom, 0, 1, 0, texLeft, texBottom},
  };
  const int passes = effect.Begin();
  for (int pass = 0; pass < passes; ++pass) {
    effect.BeginPass(pass);
    device.SetFvf(platform::kFvfScreenVertex);
    // Depth is switched off after BeginPass, so this overrides the technique's own depth settings:
    // the quad covers whatever is already drawn and leaves the depth buffer unchanged.
    platform::RenderStates states = device.GetRenderStates();
    states.depthTest = states.depthWrite = false;
    device.SetRenderStates(states);
    device.DrawPrimitiveUp(platform::PrimitiveType::kTriangleFan, 2, corners, sizeof(ScreenVertex));
    // Both are switched on whatever they were before; the End call below then restores the states
    // that Begin saved.
    states.depthTest = states.depthWrite = true;
    device.SetRenderStates(states);
    effect.EndPass();
  }
  effect.End();
}

}  // namespace pelmora
