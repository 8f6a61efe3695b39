/*
 * Checks how the data folder is picked from an ordered list of places. ChooseDataFolder gets the
 * places and a predicate that says whether a folder holds the data, so the order is tested without
 * touching the disk; its DataChoice, with the chosen folder and those tried, is also what
 * MissingDataMessage turns into text. Only the last test creates real folders, for
 * FolderHoldsArchive.
 */
#include "platform/sdl/data_location.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace pelmora::platform {
namespace {

namespace fs = std::filesystem;

// Places are set in the order they are searched: working directory, two installed folders, build
// tree. A given folder replaces that whole search instead of going in front of it.
DataPlaces StandardPlaces(std::optional<fs::path> given = std::nullopt) {
  DataPlaces places;
  places.given = std::move(given);
  places.workingDirectory = "/home/player";
  // The ".." is deliberate: this entry has the plain form /opt/pelmora/share/pelmora, and the
  // table's sets list only that form, so it matches only if the path is normalised before the
  // predicate sees it.
  places.installed = {"/opt/pelmora/bin/../share/pelmora", "/usr/local/share/pelmora"};
  places.buildTree = "/src/pelmora/build/game";
  return places;
}

// Each layout lists the folders that hold the data (in their plain form); the
// game takes the first place in its order that does and names every place it
// looked at.
TEST(DataLocationTest, FirstPlaceHoldingTheDataIsChosen) {
  struct Case {
    const char* name;
    std::optional<fs::path> given;
    std::set<fs::path> holding;
    std::optional<fs::path> chosen;
    // Counts the places up to and including the chosen one, or all of them when none holds the
    // data: 4 for "nowhere", 1 for a given folder.
    size_t triedCount;
  };
  const Case cases[] = {
      {"everywhere: the working directory wins",
       std::nullopt,
       {"/home/player", "/opt/pelmora/share/pelmora", "/usr/local/share/pelmora",
        "/src/pelmora/build/game"},
       fs::path("/home/player"),
       1},
      {"installed beside the binary",
       std::nullopt,
       {"/opt/pelmora/share/pelmora", "/usr/local/share/pelmora", "/src/pelmora/build/game"},
       fs::path("/opt/pelmora/share/pelmora"),
       2},
      {"installed under the configured prefix",
       std::nullopt,
       {"/usr/local/share/pelmora", "/src/pelmora/build/game"},
       fs::path("/usr/local/share/pelmora"),
       3},
      {"only the build tree",
       std::nullopt,
       {"/src/pelmora/build/game"},
       fs::path("/src/pelmora/build/game"),
       4},
      {"nowhere", std::nullopt, {}, std::nullopt, 4},
      {"--data names a folder with the data",
       fs::path("/media/usb/pelmora/"),
       {"/media/usb/pelmora/", "/home/player"},
       fs::path("/media/usb/pelmora/"),
       1},
      {"--data names a folder without it: no other place is tried",
       fs::path("/tmp/empty"),
       {"/home/player", "/src/pelmora/build/game"},
       std::nullopt,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DataChoice choice =
        ChooseDataFolder(StandardPlaces(c.given),
                         [&c](const fs::path& folder) { return c.holding.count(folder) > 0; });
    EXPECT_EQ(choice.folder.has_value(), c.chosen.has_value());
    if (choice.folder && c.chosen) {
      // lexically_normal keeps a trailing slash, and paths with and without one compare unequal,
      // so "/media/usb/pelmora/" must come back with its slash.
      EXPECT_EQ(*choice.folder, c.chosen->lexically_normal());
    }
    EXPECT_EQ(choice.tried.size(), c.triedCount);
  }
}

TEST(DataLocationTest, PlacesNamedTwiceAreLookedAtOnce) {
  DataPlaces places = StandardPlaces();
  places.workingDirectory = "/usr/local/share/pelmora";
  places.installed = {"/usr/local/bin/../share/pelmora", "/usr/local/share/pelmora"};
  // Both spellings in installed reduce to the working directory and the empty build tree is not
  // listed, so four entries leave one.
  places.buildTree.clear();  // a binary without a build tree of its own
  const DataChoice choice = ChooseDataFolder(places, [](const fs::path&) { return false; });
  ASSERT_EQ(choice.tried.size(), 1u);
  EXPECT_EQ(choice.tried[0], fs::path("/usr/local/share/pelmora"));
}

TEST(DataLocationTest, MessageNamesEveryPlaceTried) {
  const DataChoice choice =
      ChooseDataFolder(StandardPlaces(), [](const fs::path&) { return false; });
  const std::string message = MissingDataMessage(choice);
  for (const auto& place : choice.tried) {
    EXPECT_NE(message.find(place.string()), std::string::npos) << place;
  }
  EXPECT_NE(message.find("VAZ.dat"), std::string::npos);
  EXPECT_NE(message.find("--data"), std::string::npos);
}

TEST(DataLocationTest, AFolderHoldsTheDataWhenItHasTheArchive) {
  const fs::path root = fs::temp_directory_path() / "pelmora_data_location_test";
  // Clears what an aborted earlier run may have left, such as a VAZ.dat that would alter the
  // answers.
  fs::remove_all(root);
  fs::create_directories(root / "with");
  fs::create_directories(root / "without" / "VAZ.dat");  // a folder of that name is not it
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is looked for.
  std::ofstream(root / "with" / "VAZ.dat") << "archive";
  EXPECT_TRUE(FolderHoldsArchive(root / "with"));
  EXPECT_FALSE(FolderHoldsArchive(root / "without"));
  // A folder that does not exist gives a plain false, not an exception.
  EXPECT_FALSE(FolderHoldsArchive(root / "missing"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace pelmora::platform
