// The field models: each 3DD text reads to exactly its declared vertices and triangles,
// names a texture that is drawn, and keeps the shape the field relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "source_reader.h"

namespace content_test {
namespace {

struct Bounds {
  double min[3] = {1e9, 1e9, 1e9};
  double max[3] = {-1e9, -1e9, -1e9};
};

struct ParsedModel {
  int vertexCount = 0;
  int faceCount = 0;
  std::string texture;
  Bounds bounds;
};

ParsedModel ParseModel(const std::string& entry) {
  const std::string text = ReadContentFile("archive/X/" + entry);
  ParsedModel model;
  TokenCursor tokens(DataTokens(text));
  tokens.Next();  // header
  model.vertexCount = tokens.NextInt();
  model.faceCount = tokens.NextInt();
  model.texture = tokens.Next();
  // The loader drops the last byte of the texture name: the line end must follow it.
  EXPECT_NE(text.find(model.texture + "\n"), std::string::npos)
      << entry << ": texture name must end its line";
  EXPECT_GT(model.vertexCount, 0);
  EXPECT_LE(model.vertexCount, 65536);
  EXPECT_GT(model.faceCount, 0);
  EXPECT_EQ(tokens.Remaining(), 5 * static_cast<std::size_t>(model.vertexCount) +
                                    3 * static_cast<std::size_t>(model.faceCount))
      << entry << ": number count after the texture";
  for (int v = 0; v < model.vertexCount; ++v) {
    for (int axis = 0; axis < 3; ++axis) {
      const double value = tokens.NextReal();
      model.bounds.min[axis] = std::min(model.bounds.min[axis], value);
      model.bounds.max[axis] = std::max(model.bounds.max[axis], value);
    }
    for (int k = 0; k < 2; ++k) {
      const double uv = tokens.NextReal();
      EXPECT_GE(uv, 0.0) << entry << " vertex " << v;
      EXPECT_LE(uv, 1.0) << entry << " vertex " << v;
    }
  }
  for (int i = 0; i < 3 * model.faceCount; ++i) {
    const std::string token = tokens.Next();
    const int index = std::atoi(token.c_str());
    EXPECT_TRUE(index >= 0 && index < model.vertexCount) << entry << " index " << token;
  }
  return model;
}

struct ModelCase {
  const char* entry;
  double minY, maxY;    // height range of the shape before scaling
  double maxHalfWidth;  // largest |x| and |z|
};

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.entry; }

// question mark and cursor turn about their own axis; the rod stands on the ground;
// the water plane is a flat square from -1 to 1 scaled by the map.
const ModelCase kModels[] = {
    {"cursor.3dd", 0.0, 2.0, 0.6}, {"space.3dd", 0.0, 1.0, 1.0}, {"question.3dd", 0.2, 2.6, 0.7},
    {"rod.3dd", -0.5, 3.0, 2.0},   {"wave.3dd", 0.0, 0.0, 1.0},
};

class ModelSources : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelSources, ReadsCompletelyAndKeepsItsShape) {
  const ModelCase& c = GetParam();
  const ParsedModel model = ParseModel(c.entry);
  EXPECT_GE(model.bounds.min[1], c.minY);
  EXPECT_LE(model.bounds.max[1], c.maxY);
  for (int axis : {0, 2}) {
    EXPECT_LE(std::max(-model.bounds.min[axis], model.bounds.max[axis]), c.maxHalfWidth)
        << c.entry << " axis " << axis;
  }
}

TEST_P(ModelSources, TextureIsDrawnAtAPowerOfTwoSize) {
  const ParsedModel model = ParseModel(GetParam().entry);
  ASSERT_EQ(model.texture.rfind("./X/", 0), 0u) << model.texture;
  const std::string svg = "pictures/X/" + model.texture.substr(4) + ".svg";
  ASSERT_TRUE(ContentFileExists(svg)) << svg;
  const std::string text = ReadContentFile(svg);
  std::smatch size;
  ASSERT_TRUE(std::regex_search(text, size, std::regex(R"re(width="(\d+)" height="(\d+)")re")));
  for (int k : {1, 2}) {
    const int side = std::atoi(size[k].str().c_str());
    EXPECT_TRUE(side >= 64 && side <= 256 && (side & (side - 1)) == 0) << svg << " " << side;
  }
}

INSTANTIATE_TEST_SUITE_P(FieldModels, ModelSources, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<ModelCase>& param) {
                           std::string name = param.param.entry;
                           return name.substr(0, name.find('.'));
                         });

TEST(ModelSources, WaterPlaneMapsTheWholeSimulationOntoItself) {
  const std::string text = ReadContentFile("archive/X/wave.3dd");
  TokenCursor tokens(DataTokens(text));
  tokens.Next();
  const int vertexCount = tokens.NextInt();
  tokens.Next();
  tokens.Next();
  // Texture coordinates run 0..1 across the plane: u with x, v with z.
  for (int v = 0; v < vertexCount; ++v) {
    const double x = tokens.NextReal();
    tokens.Next();
    const double z = tokens.NextReal();
    EXPECT_DOUBLE_EQ(tokens.NextReal(), (x + 1.0) / 2.0);
    EXPECT_DOUBLE_EQ(tokens.NextReal(), (z + 1.0) / 2.0);
  }
}

}  // namespace
}  // namespace content_test
