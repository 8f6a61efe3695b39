// The lakeside map: grid, tiles and placed objects stay within what the loader accepts
// and make a playable field.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "source_reader.h"
#include "terrain_height.h"

namespace content_test {
namespace {

constexpr int kGridLimit = 16;
constexpr int kObjectLimit = 100;
constexpr int kWaterSurface = 200;
// Only e.1 is set when the map is loaded; an object with another flag is never placed.
constexpr int kFlagSetAtLoad = 1;

bool StartsPassage(int kind) { return kind == 1 || kind == 2 || kind == 3; }

TEST(MapSources, TerrainGridFitsThePlaneTable) {
  const Terrain terrain = ReadTerrain();
  EXPECT_EQ(terrain.columns, kGridLimit);
  EXPECT_EQ(terrain.rows, kGridLimit);
  EXPECT_EQ(terrain.cellSize, 4);  // the ground query assumes 4
  for (double h : terrain.heights) {
    EXPECT_TRUE(std::isfinite(h));
    EXPECT_LT(std::fabs(h), 20.0);
  }
}

TEST(MapSources, EveryTileNamesACellOfTheAtlas) {
  TokenCursor tokens(DataTokens(ReadContentFile("archive/Data/map1baseUV.dat")));
  tokens.Next();  // reserved
  ASSERT_EQ(tokens.Remaining(), static_cast<std::size_t>(kGridLimit * kGridLimit));
  while (tokens.Remaining() > 0) {
    const int code = tokens.NextInt();
    EXPECT_GE(code, 0);
    EXPECT_LT(code / 10, 8) << "atlas column of tile " << code;
    EXPECT_LT(code % 10, 8) << "atlas row of tile " << code;
  }
}

TEST(MapSources, ObjectsAreKnownKindsPlacedOnTheMap) {
  const std::vector<MapObject> objects = ReadMapObjects();
  ASSERT_FALSE(objects.empty());
  ASSERT_LE(objects.size(), static_cast<std::size_t>(kObjectLimit));
  const std::set<int> kinds = {1, 2, 3, kWaterSurface};
  std::set<int> kindsPlaced;
  for (const MapObject& object : objects) {
    EXPECT_TRUE(kinds.count(object.kind)) << "kind " << object.kind;
    EXPECT_EQ(object.flag, kFlagSetAtLoad);
    EXPECT_GE(object.position[0], 0.0);
    EXPECT_LE(object.position[0], 64.0);
    EXPECT_GE(object.position[2], 0.0);
    EXPECT_LE(object.position[2], 64.0);
    kindsPlaced.insert(object.kind);
  }
  EXPECT_EQ(kindsPlaced, kinds) << "the field needs question marks, fires, rods and water";
}

TEST(MapSources, EveryClickableObjectStartsAScenarioFile) {
  const std::vector<std::string> files = ScenarioFileNames();
  for (const MapObject& object : ReadMapObjects()) {
    if (!StartsPassage(object.kind)) continue;
    ASSERT_GE(object.passage, 0);
    ASSERT_LT(static_cast<std::size_t>(object.passage), files.size())
        << "kind " << object.kind << " starts file " << object.passage;
    EXPECT_FALSE(files[static_cast<std::size_t>(object.passage)].empty())
        << "file " << object.passage << " is NONE";
  }
}

// A hovered object stops the picking scan, so two clickable objects whose pick areas
// meet would hide one behind the other.
TEST(MapSources, PickAreasOfClickableObjectsDoNotMeet) {
  const std::vector<MapObject> objects = ReadMapObjects();
  const double cursorHalf = 1.0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    for (std::size_t j = i + 1; j < objects.size(); ++j) {
      const MapObject& a = objects[i];
      const MapObject& b = objects[j];
      if (!StartsPassage(a.kind) || !StartsPassage(b.kind)) continue;
      const bool apartX = std::fabs(a.position[0] - b.position[0]) >
                          std::trunc(a.scale[0]) + std::trunc(b.scale[0]) + 2 * cursorHalf;
      const bool apartZ = std::fabs(a.position[2] - b.position[2]) >
                          std::trunc(a.scale[2]) + std::trunc(b.scale[2]) + 2 * cursorHalf;
      EXPECT_TRUE(apartX || apartZ) << "objects " << i << " and " << j;
    }
  }
}

// The water plane is a rectangle: the lake floor must lie under it in the middle and
// the shore must rise above it at its corners, so the terrain hides its edges.
TEST(MapSources, WaterSurfaceCoversTheLakeAndHidesItsCorners) {
  const Terrain terrain = ReadTerrain();
  for (const MapObject& water : ReadMapObjects()) {
    if (water.kind != kWaterSurface) continue;
    const double level = water.position[1];
    EXPECT_LT(GroundHeight(terrain, water.position[0], water.position[2]), level - 1.0);
    for (double sx : {-1.0, 1.0}) {
      for (double sz : {-1.0, 1.0}) {
        const double x = water.position[0] + sx * water.scale[0];
        const double z = water.position[2] + sz * water.scale[2];
        EXPECT_GT(GroundHeight(terrain, x, z), level) << "corner " << x << ", " << z;
      }
    }
    for (const MapObject& object : ReadMapObjects()) {
      if (!StartsPassage(object.kind)) continue;
      EXPECT_GT(GroundHeight(terrain, object.position[0], object.position[2]), level)
          << "kind " << object.kind << " at " << object.position[0] << ", " << object.position[2]
          << " stands in the water";
    }
  }
}

}  // namespace
}  // namespace content_test
