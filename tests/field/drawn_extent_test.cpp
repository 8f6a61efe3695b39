/*
 * Checks the box that DrawnBox reports for a map entity, both when the entity has a mesh and when
 * it is drawn as flames. Small meshes built from a few corner points are attached to entities, and
 * the resulting boxes are compared face by face in map coordinates. An entity with nothing to draw
 * must give an empty optional.
 */
#include "field/drawn_extent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "core/graphics_device.h"
#include "field/field_records.h"

namespace pelmora {
namespace {

// A mesh of 32-byte vertices whose positions are `corners`.
platform::Mesh MeshOf(std::initializer_list<Vector3> corners) {
  platform::Mesh mesh(0, 32, corners.size(), 0);
  std::byte* vertex = mesh.Vertices();
  for (const Vector3& corner : corners) {
    // The position is copied to the start of each vertex, and the 32-byte step must match the
    // stride given to the mesh above.
    std::memcpy(vertex, &corner, sizeof corner);
    vertex += 32;
  }
  return mesh;
}

// A missing box ends only this helper, since ASSERT_TRUE returns from the function it stands in;
// the caller's loop goes on to its next case.
void ExpectBox(const std::optional<CollisionBox>& box, Vector3 low, Vector3 high,
               const char* what) {
  ASSERT_TRUE(box.has_value()) << what;
  const Vector3 boxLow{box->centre.x - box->halfSize.x, box->centre.y - box->halfSize.y,
                       box->centre.z - box->halfSize.z};
  const Vector3 boxHigh{box->centre.x + box->halfSize.x, box->centre.y + box->halfSize.y,
                        box->centre.z + box->halfSize.z};
  // The first element spells out std::tuple so that the list's element type can be deduced; the
  // bare braces after it convert to that type.
  for (const auto& [got, want, axis] : {std::tuple{boxLow.x, low.x, "low x"},
                                        {boxLow.y, low.y, "low y"},
                                        {boxLow.z, low.z, "low z"},
                                        {boxHigh.x, high.x, "high x"},
                                        {boxHigh.y, high.y, "high y"},
                                        {boxHigh.z, high.z, "high z"}}) {
    EXPECT_NEAR(got, want, 1e-4f) << what << ": " << axis;
  }
}

TEST(DrawnBoxTest, AModelIsBoxedAsItIsScaledTurnedAndPlacedAboveItsFoot) {
  // A post one unit wide and deep, from one unit below its origin to three above.
  platform::Mesh post = MeshOf({{-0.5f, -1, -0.5f}, {0.5f, 3, 0.5f}, {0.5f, 0, -0.5f}});
  struct Case {
    const char* what;
    Vector3 scale;
    float yaw;
    Vector3 low, high;
  };
  // For "scaled", x is 10 ± 0.5 × 2, z is 20 ± 0.5 × 4, and the top is 2 + 3 × 0.5 = 3.5, while
  // the bottom stays at the foot, 2.
  const Case cases[] = {
      // The part below the foot is in the ground, where nobody can point.
      {"as modelled", {1, 1, 1}, 0, {9.5f, 2, 19.5f}, {10.5f, 5, 20.5f}},
      {"scaled", {2, 0.5f, 4}, 0, {9, 2, 18}, {11, 3.5f, 22}},
      // A quarter turn about the upright axis swaps the widths.
      {"turned a quarter", {2, 1, 4}, std::numbers::pi_v<float> / 2, {8, 2, 19}, {12, 5, 21}},
  };
  for (const Case& c : cases) {
    MapEntity entity;
    entity.position = {10, 2, 20};
    entity.scale = c.scale;
    entity.yaw = c.yaw;
    entity.model.mesh = &post;
    ExpectBox(DrawnBox(entity), c.low, c.high, c.what);
  }
}

TEST(DrawnBoxTest, AnObjectThatDrawsNothingHasNoBoxAndAFireIsBoxedByItsFlames) {
  MapEntity nothing;
  nothing.position = {1, 2, 3};
  EXPECT_FALSE(DrawnBox(nothing).has_value()) << "a model that failed to load";

  MapEntity fire;
  // No mesh is set here, so the box has to come from the draw kind.
  fire.drawKind = kDrawSmokeSource;
  fire.position = {1, 2, 3};
  const std::optional<CollisionBox> flames = DrawnBox(fire);
  ASSERT_TRUE(flames.has_value());
  EXPECT_NEAR(flames->centre.x, 1, 1e-4f);
  EXPECT_NEAR(flames->centre.z, 3, 1e-4f);
  EXPECT_NEAR(flames->centre.y - flames->halfSize.y, 2, 1e-4f) << "flames start at its foot";
  EXPECT_GT(flames->halfSize.y, 0);

  // A taller fire reaches higher, over the same ground.
  MapEntity tall = fire;
  tall.scale.y = 3;
  const std::optional<CollisionBox> tallFlames = DrawnBox(tall);
  ASSERT_TRUE(tallFlames.has_value());
  EXPECT_GT(tallFlames->centre.y + tallFlames->halfSize.y, flames->centre.y + flames->halfSize.y);
  EXPECT_NEAR(tallFlames->halfSize.x, flames->halfSize.x, 1e-4f);
}

}  // namespace
}  // namespace pelmora
