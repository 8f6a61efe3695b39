/*
 * Checks the parser that turns the text of a model into a ModelRecord with a texture, a mesh and
 * the number lists behind it. Load supplies the text and a scale, and the texture comes from the
 * archive, so a test that expects a texture opens one first. Failures are judged by the return
 * code, the message box shown, and the record, which must hold no mesh afterwards.
 */
#include "data/model_3dd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/archive_fixture.h"

namespace pelmora::testing {
namespace {

using Model3DDTest = ArchiveFixture;

// The second line gives 4 vertices and 2 faces, then come the texture name, five numbers per
// vertex (x, y, z, u, v) and three indices per face. Commas separate numbers just as spaces do.
constexpr const char* kSquare =
    "1\r\n"
    "4 2\r\n"
    "./X/tex.bmp\r\n"
    "0 0 0 0 0\r\n"
    "1,0,0 1 0\r\n"
    "1 2 1 1 1\r\n"
    "0 2 1 0 1\r\n"
    "0 1 2\r\n"
    "0 2 3\r\n"
    "trailing words are ignored\r\n";

int32_t Load(const std::string& text, ModelRecord& record, float sx = 1, float sy = 1,
             float sz = 1) {
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  return LoadModel3DD(buffer.data(), record, sx, sy, sz);
}

ModelVertex MeshVertex(const platform::Mesh& mesh, size_t i) {
  ModelVertex v;
  std::memcpy(&v, mesh.Vertices() + i * sizeof v, sizeof v);
  return v;
}

TEST_F(Model3DDTest, BuildsTheMeshWithScaledPositionsAndKeepsTheListsAsRead) {
  OpenArchiveOf({{"./X/tex.bmp", TinyBmp()}});
  ModelRecord record;
  ASSERT_EQ(Load(kSquare, record, 2, 3, 4), kModelLoaded);
  EXPECT_TRUE(System().Messages().empty());
  ASSERT_TRUE(record.texture);
  EXPECT_EQ(record.texture->Width(), 2);
  ASSERT_TRUE(record.mesh);
  EXPECT_EQ(record.mesh->Fvf(), platform::kFvfModelVertex);
  EXPECT_EQ(record.mesh->VertexStride(), 32u);
  EXPECT_EQ(record.mesh->VertexCount(), 4u);
  EXPECT_EQ(record.mesh->FaceCount(), 2u);
  EXPECT_GT(record.mesh->Revision(), 0u);
  EXPECT_EQ(record.vertexCount, 4);
  EXPECT_EQ(record.faceCount, 2);

  // The row 1 2 1 1 1 scaled by 2, 3, 4 gives 2, 6, 4; u and v are not scaled. The row has no
  // normal, and the mesh gets one pointing straight up.
  const ModelVertex third = MeshVertex(*record.mesh, 2);
  EXPECT_EQ(third.x, 2.0f);
  EXPECT_EQ(third.y, 6.0f);
  EXPECT_EQ(third.z, 4.0f);
  EXPECT_EQ(third.nx, 0.0f);
  EXPECT_EQ(third.ny, 1.0f);
  EXPECT_EQ(third.nz, 0.0f);
  EXPECT_EQ(third.u, 1.0f);
  EXPECT_EQ(third.v, 1.0f);
  EXPECT_EQ(record.vertexList[2].y, 2.0f);  // the list stays unscaled

  const std::vector<uint16_t> indices(record.mesh->Indices(), record.mesh->Indices() + 6);
  EXPECT_EQ(indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(record.indexList[5], 3);
  // The index list starts at F and grows by F: 2, 4, 6.
  EXPECT_EQ(record.indexList.Capacity(), 6u);
  EXPECT_EQ(record.vertexList.Capacity(), 4u);
}

TEST_F(Model3DDTest, TextureNameFollowedByASpaceLosesItsLastByte) {
  OpenArchiveOf({{"./X/tex.bmp", TinyBmp()}});
  std::string text = kSquare;
  // The space stands between the name and the line end, and the name then matches nothing in the
  // archive.
  text.replace(text.find("tex.bmp"), 7, "tex.bmp ");
  ModelRecord record;
  EXPECT_EQ(Load(text, record), kModelLoadFail);
  EXPECT_FALSE(record.mesh);
  EXPECT_EQ(System().Messages(),
            (std::vector<platform::HeadlessSystem::Message>{{"Error", "結合ファイルNot Found"}}));
}

TEST_F(Model3DDTest, TextureThatIsNotAPictureStopsTheLoad) {
  OpenArchiveOf({{"./X/tex.bmp", Bytes("not a picture")}});
  ModelRecord record;
  EXPECT_EQ(Load(kSquare, record), kModelLoadFail);
  EXPECT_FALSE(record.mesh);
  EXPECT_FALSE(record.texture);
  EXPECT_EQ(System().Messages(),
            (std::vector<platform::HeadlessSystem::Message>{{"ERROR", "Load3DD の読み込み失敗"}}));
}

TEST_F(Model3DDTest, FilesBeyondTheFormatsLimitsAreRejected) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Counts are checked against what follows: 3 vertices need 15 numbers but the first text has 10,
  // and one face needs 3 indices but the second has 2.
  const std::vector<Case> cases = {
      {"fewer numbers than announced", "1 3 1\r\n./X/tex.bmp\r\n0 0 0 0 0\r\n1 1 1 1 1\r\n"},
      {"fewer indices than announced", "1 1 1\r\n./X/tex.bmp\r\n0 0 0 0 0\r\n0 0\r\n"},
      {"no texture name", "1 0 0"},
      {"index equal to the vertex count", "1 1 1\r\n./X/tex.bmp\r\n0 0 0 0 0\r\n0 0 1\r\n"},
      {"negative index", "1 1 1\r\n./X/tex.bmp\r\n0 0 0 0 0\r\n0 -1 0\r\n"},
      {"more vertices than 16-bit indices reach", "1 65537 0\r\n./X/tex.bmp\r\n"},
      {"negative vertex count", "1 -1 0\r\n./X/tex.bmp\r\n"},
      {"negative face count", "1 0 -2\r\n./X/tex.bmp\r\n"},
  };
  OpenArchiveOf({{"./X/tex.bmp", TinyBmp()}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ModelRecord record;
    // Starts from a loaded record, so the checks below prove that a failed load clears what an
    // earlier one left.
    ASSERT_EQ(Load(kSquare, record), kModelLoaded);
    const size_t before = System().Messages().size();
    EXPECT_EQ(Load(c.text, record), kModelLoadFail);
    EXPECT_FALSE(record.mesh);
    EXPECT_FALSE(record.texture);
    EXPECT_EQ(record.vertexCount, 0);
    EXPECT_EQ(record.faceCount, 0);
    ASSERT_EQ(System().Messages().size(), before + 1);
    EXPECT_EQ(System().Messages().back().first, "ERROR");
    // rfind at position 0 tests the start of the text, since more words may follow.
    EXPECT_EQ(System().Messages().back().second.rfind("Load3DD の読み込み失敗", 0), 0u);
  }
}

TEST_F(Model3DDTest, AllowsTheLargestVertexNumberOfSixteenBits) {
  // Indices run from 0 to the vertex count minus 1, so 65536 vertices reach 65535, the largest
  // 16-bit value; one more vertex is refused above.
  std::string text = "1 65536 1\r\n./X/tex.bmp\r\n";
  for (int i = 0; i < 65536; ++i) text += "0 0 0 0 0\n";
  text += "65535 0 65534\r\n";
  OpenArchiveOf({{"./X/tex.bmp", TinyBmp()}});
  ModelRecord record;
  ASSERT_EQ(Load(text, record), kModelLoaded);
  EXPECT_EQ(record.mesh->Indices()[0], 65535);
  EXPECT_EQ(record.mesh->Indices()[2], 65534);
}

}  // namespace
}  // namespace pelmora::testing
