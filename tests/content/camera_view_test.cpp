// The camera stored in the base file, seen through the game's projection
// (vertical field of view pi/12, aspect 4/3, near 1, far 200), shows the field well:
// terrain fills the whole screen, nothing on screen is cut by the far plane, and every
// clickable object and the whole lake are on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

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

// The world box around what a clickable object draws: its model as the map scales
// it (question marks turn about their axis, rods swell by an eighth), or a night
// fire's flames (their body rises 1.2 source units, the quads reach half a unit).
struct DrawnBox {
  Vec3 low, high;
};

DrawnBox DrawnBoxOf(const MapObject& object, double ground) {
  const double* p = object.position;
  const double* s = object.scale;
  if (object.kind == 2) {
    const double rx = 0.5 * s[0] + 0.5, rz = 0.5 * s[2] + 0.5;
    return {{p[0] - rx, ground, p[2] - rz}, {p[0] + rx, ground + 1.2 * s[1] + 0.5, p[2] + rz}};
  }
  const bool turns = object.kind == 1;
  const double swell = object.kind == 3 ? 1.125 : 1.0;
  DrawnBox box{{1e9, 1e9, 1e9}, {-1e9, -1e9, -1e9}};
  const auto add = [&box](const Vec3& q) {
    for (int i = 0; i < 3; ++i) {
      box.low[i] = std::min(box.low[i], q[i]);
      box.high[i] = std::max(box.high[i], q[i]);
    }
  };
  for (const auto& v : ReadModelVertices(turns ? "question.3dd" : "rod.3dd")) {
    const double x = v[0] * s[0] * swell, y = ground + v[1] * s[1] * swell, z = v[2] * s[2] * swell;
    if (turns) {
      const double radius = std::hypot(x, z);
      add({p[0] - radius, y, p[2] - radius});
      add({p[0] + radius, y, p[2] + radius});
    } else {
      add({p[0] + x, y, p[2] + z});
    }
  }
  box.low[1] = std::max(box.low[1], ground);  // below the foot is under the ground
  return box;
}

struct ScreenBox {
  double left = 1e9, top = -1e9, right = -1e9, bottom = 1e9;  // normalised device units, y up
};

ScreenBox OnScreen(const Camera& camera, const DrawnBox& box) {
  ScreenBox screen;
  for (const double x : {box.low[0], box.high[0]}) {
    for (const double y : {box.low[1], box.high[1]}) {
      for (const double z : {box.low[2], box.high[2]}) {
        const Camera::Projected p = camera.Project({x, y, z});
        EXPECT_GT(p.depth, kNear);
        EXPECT_LT(p.depth, kFar);
        screen.left = std::min(screen.left, p.x);
        screen.right = std::max(screen.right, p.x);
        screen.bottom = std::min(screen.bottom, p.y);
        screen.top = std::max(screen.top, p.y);
      }
    }
  }
  return screen;
}

// What each clickable model draws stays within what the map expects of it: whole
// on screen, clear of the edges, and apart from every other clickable object, so
// that each is clicked where it is seen and none hides another.
TEST(CameraView, ClickableObjectsAsDrawnAreOnScreenAndApart) {
  const Terrain terrain = ReadTerrain();
  const Camera camera(terrain);
  const double margin = 0.9;
  std::vector<std::pair<MapObject, ScreenBox>> seen;
  for (const MapObject& object : ReadMapObjects()) {
    if (object.kind == 200) continue;
    const double ground = GroundHeight(terrain, object.position[0], object.position[2]);
    const ScreenBox box = OnScreen(camera, DrawnBoxOf(object, ground));
    const std::string what = "kind " + std::to_string(object.kind) + " at " +
                             std::to_string(object.position[0]) + ", " +
                             std::to_string(object.position[2]);
    EXPECT_GT(box.left, -margin) << what;
    EXPECT_LT(box.right, margin) << what;
    EXPECT_GT(box.bottom, -margin) << what;
    EXPECT_LT(box.top, margin) << what;
    for (const auto& [other, otherBox] : seen) {
      const bool apart = box.right < otherBox.left || otherBox.right < box.left ||
                         box.top < otherBox.bottom || otherBox.top < box.bottom;
      EXPECT_TRUE(apart) << what << " overlaps kind " << other.kind << " at " << other.position[0]
                         << ", " << other.position[2] << " on screen";
    }
    seen.emplace_back(object, box);
  }
  EXPECT_EQ(seen.size(), 6u);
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
