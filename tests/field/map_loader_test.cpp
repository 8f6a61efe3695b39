/*
 * Checks that loading a map from three text files fills the global camera, terrain and object
 * records, and that bad input is reported and left out. Each test passes the text of the files to
 * Load, which packs them into an archive and runs LoadMap(1). The test then reads the globals, and
 * some also look at the messages that the load added. The globals outlive a load, so tests that
 * load repeatedly also prove that nothing remains from the map before.
 */
#include "field/map_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/d3dx_math.h"
#include "core/variables.h"
#include "field/field_scene.h"
#include "field/terrain_build.h"
#include "support/archive_fixture.h"

namespace pelmora {
namespace {

using Message = platform::HeadlessSystem::Message;

// A flat 2 x 2 grid of cell size 4 seen from above, in the text form of the files.
constexpr const char* kBase = "10 50 -20\r\n10 0 5\r\n0\r\n2 2 4\r\n0 0 0\r\n0 0 0\r\n0 0 0\r\n";
// A leading value, then one tile code per cell: four for the 2 x 2 grid, whereas the base file
// needs 3 x 3 heights because heights belong to corners.
constexpr const char* kTiles = "0\r\n1 2\r\n3 4\r\n";

class MapLoaderTest : public testing::ArchiveFixture {
 protected:
  // The second value of an object entry is the index of the variable that gates it. Setting
  // variable 1 lets the entries that begin "1 1" be placed.
  void SetUp() override {
    ArchiveFixture::SetUp();
    g_eVars[1] = 1;
  }

  // The entry names must carry the same map number as the LoadMap call. The message count is taken
  // after the archive is opened and just before loading, so that NewMessages returns what LoadMap
  // itself reported.
  void Load(const std::string& base, const std::string& tiles, const std::string& objects) {
    OpenArchiveOf({{"./Data/map1base.dat", testing::Bytes(base)},
                   {"./Data/map1baseUV.dat", testing::Bytes(tiles)},
                   {"./Data/map1event.dat", testing::Bytes(objects)}});
    messagesBefore_ = System().Messages().size();
    result_ = LoadMap(1);
  }
  std::vector<Message> NewMessages() {
    const auto& all = System().Messages();
    return {all.begin() + static_cast<ptrdiff_t>(messagesBefore_), all.end()};
  }
  // An inactive record counts as 0 and trailing zeros are dropped, so a gap between placed objects
  // stays visible while the unused tail does not. Four entries with the second one gated give {1,
  // 0, 2, 200}.
  std::vector<int> ActiveKinds() const {
    std::vector<int> kinds;
    for (const MapEntity& entity : g_mapEntities) kinds.push_back(entity.active ? entity.kind : 0);
    while (!kinds.empty() && kinds.back() == 0) kinds.pop_back();
    return kinds;
  }

  // Index of the first message that belongs to the latest load; earlier ones come before it.
  size_t messagesBefore_ = 0;
  int32_t result_ = 0;
};

TEST_F(MapLoaderTest, BaseFileSetsTheCameraAndTheTerrain) {
  Load(kBase, kTiles, "0\r\n");
  EXPECT_EQ(result_, kMapLoaded);
  EXPECT_TRUE(NewMessages().empty());
  EXPECT_FLOAT_EQ(g_camera.eye.z, -20);
  EXPECT_FLOAT_EQ(g_camera.lookAt.z, 5);
  // The view is worked out again from the eye and look-at point in kBase, with y as up, and must
  // match what the loader set on the device.
  const Matrix expected = MatrixLookAtLH({10, 50, -20}, {10, 0, 5}, {0, 1, 0});
  const Matrix onDevice = Device().GetTransform(platform::TransformKind::kView);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(onDevice.m[r][c], expected.m[r][c]);
  }
  EXPECT_EQ(g_mapTerrain.columns, 2);
  EXPECT_EQ(g_mapTerrain.rows, 2);
  ASSERT_TRUE(g_mapTerrain.mesh);
  // 2 x 2 cells with two triangles each.
  EXPECT_EQ(g_mapTerrain.mesh->FaceCount(), 8u);
}

// An entry has ten values: kind, flag variable, position x y z, scale x y z, one more value, and
// the passage. A gated entry must still be read through to its end, or the next one would start at
// the wrong value.
TEST_F(MapLoaderTest, ObjectsArePlacedWhenTheirFlagIsSet) {
  g_eVars[7] = 0;
  Load(kBase, kTiles,
       "4\r\n"
       "1 1 5 9 6 2.7 2 1.5 0 11\r\n"
       "3 7 1 0 1 1 1 1 0 12\r\n"  // flag 7 is 0: not placed
       "2 1 6 0 2 2 2 2 0 13\r\n"
       "200 1 4 -0.5 4 8 1 6 0 0\r\n");
  EXPECT_TRUE(NewMessages().empty());
  EXPECT_EQ(ActiveKinds(), (std::vector<int>{1, 0, 2, 200}));
  // The gated entry keeps its kind, and the one after it is read from its own first value.
  EXPECT_EQ(g_mapEntities[1].kind, 3);

  const MapEntity& question = g_mapEntities[0];
  EXPECT_FLOAT_EQ(question.position.y, 9);
  EXPECT_FLOAT_EQ(question.scale.x, 2.7f);
  EXPECT_FLOAT_EQ(question.baseScale.z, 1.5f);
  EXPECT_FLOAT_EQ(question.box.halfSize.x, 2);  // cut to whole units
  EXPECT_FLOAT_EQ(question.box.halfSize.z, 1);
  // The centre takes its x from the position, 5, but its y is 1 and not the entry's height of 9.
  EXPECT_FLOAT_EQ(question.box.centre.y, 1);
  EXPECT_FLOAT_EQ(question.box.centre.x, 5);
  EXPECT_EQ(question.passage, 11);
  EXPECT_EQ(question.drawKind, kDrawModel);
  EXPECT_FLOAT_EQ(question.model.ambient.x, 1);
  EXPECT_EQ(g_mapEntities[2].drawKind, kDrawSmokeSource);
  EXPECT_EQ(g_mapEntities[3].drawKind, kDrawWaterSurface);
}

// The first load fills two records so that the second, with a count of 0, has something to clear.
TEST_F(MapLoaderTest, NoEntriesLeavesEveryRecordInactive) {
  Load(kBase, kTiles, "2\r\n1 1 5 0 5 1 1 1 0 1\r\n3 1 6 0 6 1 1 1 0 1\r\n");
  ASSERT_EQ(ActiveKinds().size(), 2u);
  Load(kBase, kTiles, "0\r\n");
  EXPECT_TRUE(ActiveKinds().empty());
}

// Writes `count` whole entries under a header that claims `declared`, so the two can disagree:
// Objects(2, 3) promises a third entry that is not there, and Objects(3, -1) has a negative count
// before three good ones.
std::string Objects(int count, int declared) {
  std::string text = std::to_string(declared) + "\r\n";
  for (int i = 0; i < count; ++i) text += "1 1 5 0 5 1 1 1 0 1\r\n";
  return text;
}

// Files beyond the limits the map records hold: the bad part is reported by file
// name and left out, and the rest of the map is still there.
TEST_F(MapLoaderTest, FilesBeyondTheLimitsAreReportedAndTheirBadPartLeftOut) {
  struct Case {
    const char* what;
    std::string base, tiles, objects;
    // The full text expected, file name included.
    const char* message;  // null for none
    // Whether a mesh exists after the load. Bad tiles still leave one; a bad base file does not.
    bool terrain;
    size_t objectsPlaced;
  };
  const std::string oneObject = Objects(1, 1);
  // A base file at fault costs the terrain but not the objects. An entry with a value out of range
  // is skipped alone, so a good entry after it is still placed. The two bad flags, 50 and -1, give
  // one message between them. In the scale cases 2.2e9 is above the int limit of 2147483647, while
  // -2147483648 and 2147483520, the largest float below 2^31, still fit.
  const Case cases[] = {
      {"a fine map", kBase, kTiles, oneObject, nullptr, true, 1},
      {"17 columns", "0 9 0 0 0 1 0 17 1 4", kTiles, oneObject,
       "map1base.dat の読み込み失敗: 列数または行数が範囲外です", false, 1},
      {"no rows", "0 9 0 0 0 1 0 2 0 4", kTiles, oneObject,
       "map1base.dat の読み込み失敗: 列数または行数が範囲外です", false, 1},
      {"heights end early", "0 9 0 0 0 1 0 2 2 4 0 0 0 0", kTiles, oneObject,
       "map1base.dat の読み込み失敗: データが途中で終わっています", false, 1},
      {"tiles end early", kBase, "0 1 2", oneObject,
       "map1baseUV.dat の読み込み失敗: データが途中で終わっています", true, 1},
      {"101 objects", kBase, kTiles, Objects(101, 101),
       "map1event.dat の読み込み失敗: 配置の数が100を超えています", true, 100},
      {"a negative count", kBase, kTiles, Objects(3, -1),
       "map1event.dat の読み込み失敗: 配置の数が負の値です", true, 3},
      {"an object file of garbage", kBase, kTiles, "garbage\r\n\x82\xA0 1 2\r\n",
       "map1event.dat の読み込み失敗: 数値でない値があります", true, 0},
      {"a word in an entry", kBase, kTiles,
       "2\r\n1 1 5 0 5 1 1 1 0 1\r\n1 1 five 0 5 1 1 1 0 1\r\n",
       "map1event.dat の読み込み失敗: 数値でない値があります", true, 1},
      {"a word among the heights", "0 9 0 0 0 1 0 1 1 4 0 0 x 0", kTiles, oneObject,
       "map1base.dat の読み込み失敗: 数値でない値があります", false, 1},
      {"a NaN camera", "nan 9 0 0 0 1 0 1 1 4 0 0 0 0", kTiles, oneObject,
       "map1base.dat の読み込み失敗: カメラの位置が範囲外です", false, 1},
      {"an infinite look-at point", "0 9 0 0 -inf 1 0 1 1 4 0 0 0 0", kTiles, oneObject,
       "map1base.dat の読み込み失敗: カメラの位置が範囲外です", false, 1},
      {"a camera beyond float", "0 9 1e39 0 0 1 0 1 1 4 0 0 0 0", kTiles, oneObject,
       "map1base.dat の読み込み失敗: カメラの位置が範囲外です", false, 1},
      {"a NaN height", "0 9 0 0 0 1 0 1 1 4 0 0 NAN 0", kTiles, oneObject,
       "map1base.dat の読み込み失敗: 高さが範囲外です", false, 1},
      {"a NaN object position", kBase, kTiles,
       "2\r\n1 1 nan 0 5 1 1 1 0 1\r\n1 1 5 0 5 1 1 1 0 1\r\n",
       "map1event.dat の読み込み失敗: 位置が範囲外です", true, 1},
      {"an infinite object position", kBase, kTiles,
       "2\r\n1 1 5 0 5 1 1 1 0 1\r\n200 1 5 infinity 5 1 1 1 0 1\r\n",
       "map1event.dat の読み込み失敗: 位置が範囲外です", true, 1},
      {"an object scale beyond int", kBase, kTiles,
       "2\r\n1 1 5 0 5 1 2.2e9 1 0 1\r\n1 1 5 0 5 1 1 1 0 1\r\n",
       "map1event.dat の読み込み失敗: 大きさが範囲外です", true, 1},
      {"a NaN object scale", kBase, kTiles, "1\r\n1 1 5 0 5 1 1 nan 0 1\r\n",
       "map1event.dat の読み込み失敗: 大きさが範囲外です", true, 0},
      {"scales at the ends of int", kBase, kTiles,
       "1\r\n1 1 5 0 5 -2147483648 2147483520 1000 0 1\r\n", nullptr, true, 1},
      {"a kind beyond the catalogue", kBase, kTiles,
       "2\r\n300 1 5 0 5 1 1 1 0 1\r\n1 1 5 0 5 1 1 1 0 1\r\n",
       "map1event.dat の読み込み失敗: 種類が範囲外です", true, 1},
      {"a flag beyond the variables", kBase, kTiles,
       "2\r\n1 50 5 0 5 1 1 1 0 1\r\n1 -1 5 0 5 1 1 1 0 1\r\n",
       "map1event.dat の読み込み失敗: フラグ番号が範囲外です", true, 0},
      {"objects end early", kBase, kTiles, Objects(2, 3) + "1 1 5",
       "map1event.dat の読み込み失敗: データが途中で終わっています", true, 2},
  };
  // The cases run in order over the same globals. "17 columns" follows a good map, so its missing
  // mesh also shows that a failed load drops the old terrain.
  for (const Case& c : cases) {
    Load(c.base, c.tiles, c.objects);
    const std::vector<Message> messages = NewMessages();
    if (c.message == nullptr) {
      EXPECT_TRUE(messages.empty()) << c.what;
    } else {
      // Comparing the whole list means that exactly one message is allowed, even where several
      // entries are bad.
      EXPECT_EQ(messages, (std::vector<Message>{{"ERROR", c.message}})) << c.what;
    }
    EXPECT_EQ(g_mapTerrain.mesh != nullptr, c.terrain) << c.what;
    size_t placed = 0;
    for (const MapEntity& entity : g_mapEntities) placed += entity.active;
    EXPECT_EQ(placed, c.objectsPlaced) << c.what;
    // A rejected camera is never placed: the view stays usable for picking.
    for (const auto& row : g_camera.view.m) {
      for (const float value : row) EXPECT_TRUE(std::isfinite(value)) << c.what;
    }
  }
}

// After the leading 0 the file holds one code, 75, for four cells. The first cell gets u = 7 / 8 =
// 0.875 and the others fall back to tile 0, whose corner is at 0, 0.
TEST_F(MapLoaderTest, TilesMissingFromTheirFileAreTheFirstTile) {
  Load(kBase, "0 75", "0");
  ASSERT_TRUE(g_mapTerrain.mesh);
  TerrainVertex second;
  // Each cell has four vertices of its own, so vertex 4 is the first corner of the second cell.
  std::memcpy(&second, g_mapTerrain.mesh->Vertices() + 4 * sizeof second, sizeof second);
  TerrainVertex first;
  std::memcpy(&first, g_mapTerrain.mesh->Vertices(), sizeof first);
  EXPECT_FLOAT_EQ(first.u, 0.875f);
  EXPECT_FLOAT_EQ(second.u, 0.0f);
  EXPECT_FLOAT_EQ(second.v, 0.0f);
}

}  // namespace
}  // namespace pelmora
