// The camera stored in the base file, seen through the game's projection
// (vertical field of view pi/12, aspect 4/3, near 1, far 200), shows the field well:
// terrain fills the whole screen, nothing on screen is cut by the far plane, and every
// clickable object and the whole lake are on screen.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "source_reader.h"
#include "terrain_height.h"

namespace content_test {
namespace {

using Vec3 = std::array<double, 3>;

constexpr double kFovY = std::numbers::pi / 12.0;
constexpr double kAspect = 4.0 / 3.0;
constexpr double kNear = 1.0;
constexpr double kFar = 200.0;

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec3 Normalize(const Vec3& v) {
  const double length = std::sqrt(Dot(v, v));
  return {v[0] / length, v[1] / length, v[2] / length};
}

// Left-handed look-at camera with the perspective of the field scenes.
struct Camera {
  Vec3 eye, right, up, forward;
  double yScale = 1.0 / std::tan(kFovY / 2.0);
  double xScale = yScale / kAspect;

  explicit Camera(const Terrain& terrain)
      : eye{terrain.eye[0], terrain.eye[1], terrain.eye[2]},
        forward(Normalize(Sub({terrain.lookAt[0], terrain.lookAt[1], terrain.lookAt[2]}, eye))) {
    right = Normalize(Cross({0.0, 1.0, 0.0}, forward));
    up = Cross(forward, right);
  }

  struct Projected {
    double x, y, depth;  // normalised device x and y, view-space depth
  };
  Projected Project(const Vec3& point) const {
    const Vec3 d = Sub(point, eye);
    const double depth = Dot(d, forward);
    return {Dot(d, right) * xScale / depth, Dot(d, up) * yScale / depth, depth};
  }
  // World direction of the ray through normalised device position (x, y), depth 1.
  Vec3 Ray(double x, double y) const {
    Vec3 ray{};
    for (int i = 0; i < 3; ++i) ray[i] = forward[i] + x / xScale * right[i] + y / yScale * up[i];
    return ray;
  }
};

bool InsideMap(const Terrain& terrain, double x, double z) {
  return x >= 0 && z >= 0 && x <= terrain.columns * terrain.cellSize &&
         z <= terrain.rows * terrain.cellSize;
}

TEST(CameraView, EveryScreenCornerLooksAtTheTerrainBeforeTheFarPlane) {
  const Terrain terrain = ReadTerrain();
  const Camera camera(terrain);
  for (double x : {-1.0, 1.0}) {
    for (double y : {-1.0, 1.0}) {
      const Vec3 ray = camera.Ray(x, y);
      double hitDepth = 0.0;
      for (double depth = kNear; depth < kFar && hitDepth == 0.0; depth += 0.05) {
        const Vec3 p{camera.eye[0] + depth * ray[0], camera.eye[1] + depth * ray[1],
                     camera.eye[2] + depth * ray[2]};
        if (InsideMap(terrain, p[0], p[2]) && p[1] <= GroundHeight(terrain, p[0], p[2])) {
          hitDepth = depth;
        }
      }
      EXPECT_GT(hitDepth, 0.0) << "screen corner " << x << ", " << y << " shows no terrain";
    }
  }
}

TEST(CameraView, TerrainOnScreenLiesBetweenTheClipPlanes) {
  const Terrain terrain = ReadTerrain();
  const Camera camera(terrain);
  for (int z = 0; z <= terrain.rows; ++z) {
    for (int x = 0; x <= terrain.columns; ++x) {
      const Vec3 corner{double(x * terrain.cellSize), terrain.Height(x, z),
                        double(z * terrain.cellSize)};
      const Camera::Projected p = camera.Project(corner);
      if (p.depth <= 0 || std::fabs(p.x) > 1 || std::fabs(p.y) > 1) continue;
      EXPECT_GT(p.depth, kNear);
      EXPECT_LT(p.depth, kFar) << "corner " << x << ", " << z << " is cut off";
    }
  }
}

TEST(CameraView, ClickableObjectsAreOnScreenClearOfTheEdges) {
  const Terrain terrain = ReadTerrain();
  const Camera camera(terrain);
  const double margin = 0.9;
  for (const MapObject& object : ReadMapObjects()) {
    if (object.kind == 200) continue;
    const double ground = GroundHeight(terrain, object.position[0], object.position[2]);
    // The models stand about 2.5 units high before scaling.
    for (double top : {0.0, 2.5 * object.scale[1]}) {
      const Camera::Projected p =
          camera.Project({object.position[0], ground + top, object.position[2]});
      EXPECT_LT(std::fabs(p.x), margin) << "kind " << object.kind << " at x " << object.position[0];
      EXPECT_LT(std::fabs(p.y), margin) << "kind " << object.kind << " at z " << object.position[2];
      EXPECT_GT(p.depth, kNear);
      EXPECT_LT(p.depth, kFar);
    }
  }
}

// The lake is the heart of the scene: the whole water surface is in view.
TEST(CameraView, WholeWaterSurfaceIsOnScreen) {
  const Terrain terrain = ReadTerrain();
  const Camera camera(terrain);
  for (const MapObject& water : ReadMapObjects()) {
    if (water.kind != 200) continue;
    for (double sx : {-1.0, 1.0}) {
      for (double sz : {-1.0, 1.0}) {
        const Camera::Projected p =
            camera.Project({water.position[0] + sx * water.scale[0], water.position[1],
                            water.position[2] + sz * water.scale[2]});
        EXPECT_LT(std::fabs(p.x), 1.0) << "water corner " << sx << ", " << sz;
        EXPECT_LT(std::fabs(p.y), 1.0) << "water corner " << sx << ", " << sz;
        EXPECT_LT(p.depth, kFar);
      }
    }
  }
}

}  // namespace
}  // namespace content_test
