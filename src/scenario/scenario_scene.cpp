#include "scenario/scenario_scene.h"

#include "app/screen.h"

namespace pelmora {

uint8_t g_scriptRunning;
uint8_t g_scriptStopped;
uint8_t g_linksPending;
ScreenQuad g_cursorSprite;
int g_cursorSpriteSize;

void PlaceClickIcon() {}
void TestLinks() {}
void DrawScenario2D() {}

void PlaceCursorSprite(int pointerX, int pointerY) {
  const float left = static_cast<float>(pointerX);
  const float top = static_cast<float>(pointerY);
  BuildScreenQuad(g_cursorSprite, 255, left, top, left + kCursorSpriteSize,
                  top + kCursorSpriteSize, 0, 0, 64, 64);
  KeepScreenQuadInside(g_cursorSprite, g_screenRect.left, g_screenRect.top, g_screenRect.right,
                       g_screenRect.bottom);
}

}  // namespace pelmora
