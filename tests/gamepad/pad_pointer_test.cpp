#include "gamepad/pad_pointer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelmora {
namespace {

using platform::PadAxis;
using platform::PadButton;

TEST(PadPointerTest, TheDeadZoneSwallowsARestingStickAndFullTiltIsOne) {
  struct Case {
    int x, y;
    float tiltX, tiltY;
  };
  const Case cases[] = {
      {0, 0, 0, 0},       {3000, -3000, 0, 0}, {8191, 0, 0, 0},     {32767, 0, 1, 0},
      {-32768, 0, -1, 0}, {0, 32767, 0, 1},    {20479, 0, 0.5f, 0},  // half way between the dead
                                                                     // zone's edge and the rim
  };
  for (const Case& c : cases) {
    const StickTilt tilt = TiltBeyondDeadZone(c.x, c.y);
    EXPECT_NEAR(tilt.x, c.tiltX, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(tilt.y, c.tiltY, 1e-3f) << c.x << "," << c.y;
  }
  // Diagonal: the dead zone is round, and the tilt keeps the stick's direction.
  const StickTilt diagonal = TiltBeyondDeadZone(23170, 23170);
  EXPECT_NEAR(diagonal.x, diagonal.y, 1e-4f);
  EXPECT_NEAR(std::hypot(diagonal.x, diagonal.y), 1.0f, 1e-3f);
}

TEST(PadPointerTest, SpeedGrowsWithTiltAndWithTheTimeTheStickIsHeld) {
  const float fullAtOnce = PointerVelocity({1, 0}, 0).x;
  const float fullHeld = PointerVelocity({1, 0}, kPointerRampSeconds).x;
  const float halfHeld = PointerVelocity({0.5f, 0}, kPointerRampSeconds).x;
  EXPECT_FLOAT_EQ(fullHeld, kPointerTopSpeed);
  EXPECT_LT(fullAtOnce, fullHeld / 2);
  EXPECT_GT(fullAtOnce, 0);
  // Half the tilt is much less than half the speed: fine aiming near the centre.
  EXPECT_FLOAT_EQ(halfHeld, kPointerTopSpeed / 4);
  EXPECT_FLOAT_EQ(PointerVelocity({1, 0}, 10 * kPointerRampSeconds).x, kPointerTopSpeed);
  EXPECT_FLOAT_EQ(PointerVelocity({0, -1}, kPointerRampSeconds).y, -kPointerTopSpeed);
}

TEST(PadPointerTest, StickAndDpadMoveThePointerWhichStaysOnTheScreen) {
  PadPointer pointer;
  pointer.Place({500, 400});
  EXPECT_FALSE(pointer.Move(0.016f)) << "nothing held";
  pointer.SetAxis(PadAxis::kLeftX, 32767);
  ASSERT_TRUE(pointer.Move(0.1f));
  const int afterOne = pointer.Position().x;
  EXPECT_GT(afterOne, 500);
  ASSERT_TRUE(pointer.Move(0.1f));
  EXPECT_GT(pointer.Position().x - afterOne, afterOne - 500) << "the second step is quicker";
  for (int i = 0; i < 100; ++i) pointer.Move(0.1f);
  EXPECT_EQ(pointer.Position().x, 1023);
  EXPECT_EQ(pointer.Position().y, 400);

  // The d-pad moves it as a full tilt does, and wins over the stick while held.
  pointer.SetDpad(PadButton::kDpadUp, true);
  for (int i = 0; i < 100; ++i) pointer.Move(0.1f);
  EXPECT_EQ(pointer.Position().y, 0);
  EXPECT_EQ(pointer.Position().x, 1023);
  pointer.SetDpad(PadButton::kDpadUp, false);
  pointer.SetAxis(PadAxis::kLeftX, 0);
  EXPECT_FALSE(pointer.Move(0.1f));
  // The right stick reels and does not move the pointer.
  pointer.SetAxis(PadAxis::kRightX, -32768);
  EXPECT_FALSE(pointer.Move(0.1f));
}

}  // namespace
}  // namespace pelmora
