// The packed archive read through the game's own archive access: every entry the
// loading code asks for is there, and every passage the map can start names a
// scenario file that loads.
#include "data/archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive_content_fixture.h"
#include "data/text_tables.h"
#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

const char* const kCatalogue[] = {
    "./X/textback.bmp",
    "./CG/cursor.bmp",
    "./CG/click.bmp",
    "./CG/selectback.bmp",
    "./X/mapchip.bmp",
    "./CG/hera.bmp",
    "./CG/bro.bmp",
    "./X/fire.png",
    "./CG/datebutton.png",
    "./CG/num.png",
    "./CG/fishing1.bmp",
    "./CG/fishing2.bmp",
    "./CG/fishing3.bmp",
    "./CG/fishing4.bmp",
    "./CG/fishing5.bmp",
    "./CG/fish0.bmp",
    "./CG/fish1.bmp",
    "./CG/fish2.bmp",
    "./CG/fish3.bmp",
    "./CG/fish4.bmp",
    "./CG/fish5.bmp",
    "./CG/fish6.bmp",
    "./CG/fish7.bmp",
    "./CG/fish8.bmp",
    "./CG/fish9.bmp",
    "./X/cursor.3dd",
    "./X/space.3dd",
    "./X/question.3dd",
    "./X/rod.3dd",
    "./X/wave.3dd",
    "./Data/fish.dat",
    "./Data/map1base.dat",
    "./Data/map1baseUV.dat",
    "./Data/map1event.dat",
    "./Scenario/fileNameList.txt",
};
const char* const kModels[] = {"./X/cursor.3dd", "./X/space.3dd", "./X/question.3dd", "./X/rod.3dd",
                               "./X/wave.3dd"};
// Passages the game starts by number besides those of the clickable map
// objects: the ending and the cast that caught nothing.
const int kFixedPassages[] = {4, 6};

// The tokens of a data text, split at the delimiters every data table uses.
std::vector<std::string> DataTokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::string token;
  for (char c : text + '\n') {
    if (std::string(" =|],\n").find(c) == std::string::npos) {
      token += c;
    } else if (!token.empty()) {
      tokens.push_back(token);
      token.clear();
    }
  }
  return tokens;
}

TEST_F(ArchiveContentTest, HoldsEveryEntryTheLoadingCodeNames) {
  for (const char* name : kCatalogue) EXPECT_TRUE(Has(name)) << name;
}

TEST_F(ArchiveContentTest, EveryModelsTextureIsInTheArchive) {
  for (const char* model : kModels) {
    const std::vector<std::string> tokens = DataTokens(Text(model));
    ASSERT_GE(tokens.size(), 4u) << model;
    std::string texture = tokens[3];
    ASSERT_FALSE(texture.empty());
    EXPECT_EQ(texture.back(), '\r') << model << ": the texture name must end its CR LF line";
    texture.pop_back();  // the loader drops the line's carriage return
    EXPECT_TRUE(Has(texture)) << model << " names " << texture;
  }
}

TEST_F(ArchiveContentTest, EveryPassageTheGameStartsNamesALoadedScenarioFile) {
  LoadScenarioFiles();
  EXPECT_TRUE(System().Messages().empty()) << "a file of the list did not load";
  std::vector<int> passages(std::begin(kFixedPassages), std::end(kFixedPassages));
  const std::vector<std::string> objects = DataTokens(Text("./Data/map1event.dat"));
  ASSERT_FALSE(objects.empty());
  const size_t count = std::stoul(objects[0]);
  ASSERT_GE(objects.size(), 1 + 10 * count) << "the object file ends early";
  for (size_t i = 0; i < count; ++i) {
    const int kind = std::stoi(objects[1 + 10 * i]);
    const bool clickable = kind >= 1 && kind <= 3;  // question marks, night fires, rods
    if (clickable) passages.push_back(std::stoi(objects[1 + 10 * i + 9]));
  }
  for (int passage : passages) {
    ASSERT_GE(passage, 0);
    ASSERT_LT(passage, kScenarioSlots);
    EXPECT_NE(g_scenarioText[passage][0], '\0') << "passage " << passage << " is not loaded";
  }
}

}  // namespace
}  // namespace pelmora::testing
