// The packed archive read through the game's own archive access: every entry the
// loading code asks for is there, and every passage the map can start names a
// scenario file that loads.
#include "data/archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_files.h"
#include "archive_content_fixture.h"
#include "data/data_tokenizer.h"
#include "data/model_catalogue.h"
#include "data/text_tables.h"
#include "field/map_loader.h"
#include "scenario/script_engine.h"
#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

// The tokens of a data text, as every data table's loader splits it.
std::vector<std::string> DataTokens(std::string text) {
  std::vector<std::string> tokens;
  DataTokenizer tokenizer;
  for (const char* token = tokenizer.Start(text.data()); token != nullptr;
       token = tokenizer.Next()) {
    tokens.emplace_back(token);
  }
  return tokens;
}

TEST_F(ArchiveContentTest, HoldsEveryEntryTheLoadingCodeNames) {
  for (const std::string& name : ArchiveEntriesTheGameReads()) EXPECT_TRUE(Has(name)) << name;
}

TEST(GameFolderContent, HoldsEveryFileTheGameReadsBesideTheArchive) {
  for (const std::string& file : LooseFilesTheGameReads()) {
    EXPECT_TRUE(std::filesystem::is_regular_file(GameFile(file.c_str()))) << file;
  }
}

TEST_F(ArchiveContentTest, EveryModelsTextureIsInTheArchive) {
  for (const char* model : CatalogueModelEntries()) {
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
  for (const MapFileNames& map : kMapFiles) {
    if (*map.objects == '\0') continue;
    const std::vector<std::string> objects = DataTokens(Text(map.objects));
    ASSERT_FALSE(objects.empty()) << map.objects;
    const size_t count = std::stoul(objects[0]);
    ASSERT_GE(objects.size(), 1 + 10 * count) << map.objects << " ends early";
    for (size_t i = 0; i < count; ++i) {
      const int kind = std::stoi(objects[1 + 10 * i]);
      const bool clickable = kind >= 1 && kind <= 3;  // question marks, night fires, rods
      if (clickable) passages.push_back(std::stoi(objects[1 + 10 * i + 9]));
    }
  }
  for (int passage : passages) {
    ASSERT_GE(passage, 0);
    ASSERT_LT(passage, kScenarioSlots);
    EXPECT_NE(g_scenarioText[passage][0], '\0') << "passage " << passage << " is not loaded";
  }
}

}  // namespace
}  // namespace pelmora::testing
