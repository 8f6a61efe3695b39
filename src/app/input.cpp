/*
 * Turns the raw mouse state into what the scenes use: button levels, a pointer position and either
 * a cursor sprite or a point on the ground. ReadMouse fetches the device state and adds a click
 * made by key; DecodeInput then derives the frame's values from the shared input state. The rest
 * converts between screen pixels and the world, in both directions, with one viewport matrix.
 */
#include "app/input.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/pad_input.h"
#include "core/d3dx_math.h"
#include "core/game_hold.h"
#include "core/graphics_device.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "field/drawn_extent.h"
#include "field/field_scene.h"
#include "gamepad/key_hints.h"
#include "scenario/scenario_scene.h"

namespace pelmora {

namespace {

bool g_mouseCreated = false;
bool g_keyPress = false;

// Reduces a button byte to a level: 0x80 gives 1, 0x7F gives 0.
uint8_t HighBit(uint8_t value) { return (value & 0x80) ? 1 : 0; }

// The mouse itself moved, turned its wheel or holds a button (a key's click is no use of it).
bool MouseUsed(const platform::MouseState& mouse) {
  return mouse.lX != 0 || mouse.lY != 0 || mouse.lZ != 0 ||
         std::any_of(std::begin(mouse.rgbButtons), std::end(mouse.rgbButtons),
                     [](uint8_t button) { return (button & 0x80) != 0; });
}

}  // namespace

bool CreateInput() {
  // No device is opened here; the flag only lets ReadMouse work, so this cannot fail.
  g_mouseCreated = true;
  return true;
}

void ReleaseInput() {
  g_mouseCreated = false;
  g_keyPress = false;
}

void ReadMouse() {
  if (!g_mouseCreated) return;
  platform::MouseState state;
  if (platform::Sys().ReadMouse(state)) {
    g_input.deviceMouse = state;
    if (MouseUsed(state)) NoteInputFrom(InputSource::kKeysAndMouse);
  }
  // A key's click lasts one read; the next read sees the button as the mouse has it.
  if (g_keyPress) g_input.deviceMouse.rgbButtons[0] |= 0x80;
  // Cleared even when the device read failed, so a key's click is never carried into a second
  // read.
  g_keyPress = false;
  ApplyButtonClaims();
}

void PressLeftButtonByKey() { g_keyPress = true; }

void DecodeInput() {
  g_input.leftDown = HighBit(g_input.mouseState.rgbButtons[0]);
  g_input.rightDown = HighBit(g_input.mouseState.rgbButtons[1]);
  g_input.middleDown = HighBit(g_input.mouseState.rgbButtons[2]);

  const platform::PointerPosition pointer = PointerThisFrame();
  g_input.pointerX = pointer.x;
  g_input.pointerY = pointer.y;

  if (g_frameNo == kSceneScenario) {
    PlaceCursorSprite(g_input.pointerX, g_input.pointerY);
  } else {
    // Outside a passage the pointer stands for a place on the ground, found with the transforms
    // the device holds at this moment.
    const platform::GraphicsDevice& device = platform::Device();
    const Vector3 ground = PickGround(device.GetTransform(platform::TransformKind::kView),
                                      device.GetTransform(platform::TransformKind::kProjection),
                                      g_input.pointerX, g_input.pointerY);
    g_cursorObject.position.x = ground.x;
    g_cursorObject.position.z = ground.z;
    GroundHeight(g_cursorObject.position);
  }

  // Holding the button counts as one press, because a release is needed to arm the next. Starting
  // armed, levels 1, 1, 0, 1 set g_scriptRunning on the first and fourth frames.
  if (g_input.leftDown == 1 && g_input.pressArmed == 1) {
    g_scriptRunning = 1;
    g_input.pressArmed = 0;
  }
  if (g_input.leftDown == 0) g_input.pressArmed = 1;
}

Matrix ScreenViewport() {
  Matrix viewport;
  // Clip x from -1 to 1 becomes 0 to 1024. The y scale is negative because screen y grows
  // downwards: clip y 1 becomes 0 and -1 becomes 768.
  viewport.m[0][0] = 512.0f;
  viewport.m[1][1] = -384.0f;
  viewport.m[2][2] = 1.0f;
  viewport.m[3][0] = 512.0f;
  viewport.m[3][1] = 384.0f;
  viewport.m[3][3] = 1.0f;
  return viewport;
}

Vector3 PickGround(const Matrix& view, const Matrix& projection, int x, int y) {
  const Matrix viewport = ScreenViewport();

  Matrix unproject;
  MatrixInverse(MatrixMultiply(MatrixMultiply(view, projection), viewport), unproject);

  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  // Depth 0 is the near plane and depth 1 the far plane, so the two points span the ray under the
  // pixel.
  const Vector3 nearPoint = Vec3TransformCoord({fx, fy, 0.0f}, unproject);
  const Vector3 farPoint = Vec3TransformCoord({fx, fy, 1.0f}, unproject);
  const Vector3 direction = Vec3Normalize(Vec3Subtract(farPoint, nearPoint));
  // A ray parallel to the ground never meets it; treat it like an upward ray.
  if (direction.y >= 0.0f) return farPoint;
  // The y component is below zero here, so the division is defined. A near point at height 10 with
  // direction y -0.5 gives t = 20, and 10 - 0.5 * 20 = 0.
  const float t = -nearPoint.y / direction.y;
  return Vec3Add(nearPoint, Vec3Scale(direction, t));
}

IntRect ScreenRectOf(const CollisionBox& box, const Matrix& view, const Matrix& projection) {
  const Matrix toScreen = MatrixMultiply(MatrixMultiply(view, projection), ScreenViewport());
  // Starts inside out, so the first corner replaces all four limits.
  float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sy : {-1.0f, 1.0f}) {
      for (const float sz : {-1.0f, 1.0f}) {
        const Vector3 corner{box.centre.x + sx * box.halfSize.x, box.centre.y + sy * box.halfSize.y,
                             box.centre.z + sz * box.halfSize.z};
        const Vector3 p = Vec3TransformCoord(corner, toScreen);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
      }
    }
  }
  // Rounds outwards so that partly covered pixels count: 10.2 to 20.1 becomes 10 to 21.
  return {static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
          static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))};
}

IntRect DrawnScreenRect(const MapEntity& entity) {
  // An entity without a drawn box falls back on its own box.
  return ScreenRectOf(DrawnBox(entity).value_or(entity.box), g_camera.view, g_camera.projection);
}

}  // namespace pelmora
