/*
 * Checks PickGround, which turns a screen position into the point where its ray meets the plane y
 * = 0. The cameras are built so that the answer for the screen centre, 512, 384, follows from the
 * eye and look-at points alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/input.h"
#include "core/d3dx_math.h"

namespace pelmora {
namespace {

constexpr float kFar = 100.0f;

struct Camera {
  Matrix view;
  Matrix projection;
};

Camera LookingFrom(Vector3 eye, Vector3 at) {
  return {MatrixLookAtLH(eye, at, {0, 1, 0}),
          MatrixPerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, kFar)};
}

TEST(PickGroundTest, CentreOfTheScreenHitsTheLookAtPoint) {
  const Camera camera = LookingFrom({3, 20, -25}, {3, 0, 4});
  const Vector3 hit = PickGround(camera.view, camera.projection, 512, 384);
  EXPECT_NEAR(hit.x, 3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(hit.y, 0.0f);
  EXPECT_NEAR(hit.z, 4.0f, 1e-3f);
}

TEST(PickGroundTest, PointerBelowTheCentreHitsCloserToTheCamera) {
  const Camera camera = LookingFrom({0, 20, -20}, {0, 0, 0});
  // Pixel y grows downwards, so 700 lies below the centre. The camera looks towards positive z,
  // hence a nearer hit has z below 0.
  const Vector3 lower = PickGround(camera.view, camera.projection, 512, 700);
  const Vector3 right = PickGround(camera.view, camera.projection, 1000, 384);
  EXPECT_LT(lower.z, 0.0f);
  EXPECT_GT(right.x, 0.0f);
}

// Rays that never go down cannot meet the ground: the far point comes back.
TEST(PickGroundTest, RaysThatDoNotGoDownReturnTheFarPoint) {
  struct Case {
    const char* name;
    Vector3 eye, at;
  };
  const Case cases[] = {
      {"upward", {0, 5, 0}, {0, 15, 10}},
      {"parallel to the ground", {0, 5, 0}, {0, 5, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Camera camera = LookingFrom(c.eye, c.at);
    const Vector3 hit = PickGround(camera.view, camera.projection, 512, 384);
    const Vector3 forward = Vec3Normalize(Vec3Subtract(c.at, c.eye));
    // The centre ray runs along the view direction, so its far point is the eye plus 100 units
    // forward: (0, 5, 100) for the parallel case.
    const Vector3 expected = Vec3Add(c.eye, Vec3Scale(forward, kFar));
    // A parallel ray has no change in height, and dividing by that would give infinity or NaN.
    EXPECT_TRUE(std::isfinite(hit.x) && std::isfinite(hit.y) && std::isfinite(hit.z));
    EXPECT_NEAR(hit.x, expected.x, 1e-2f);
    EXPECT_NEAR(hit.y, expected.y, 1e-2f);
    EXPECT_NEAR(hit.z, expected.z, 1e-2f);
  }
}

}  // namespace
}  // namespace pelmora
