// A player's file the game cannot read: moved aside with the message the
// fish log and the settings both give, in their own words.
#include "player_files/unreadable_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

using UnreadableFileTest = GameFixture;

TEST_F(UnreadableFileTest, IsMovedAsideWithItsMessageOrKeptWhereNoNameIsFree) {
  const std::filesystem::path path = Folder() / "notes.txt";
  std::ofstream(path) << "mine";
  EXPECT_TRUE(PutAsideUnreadable(path, "note file", "it is damaged", "new notes are begun"));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "notes.txt.bad"));
  EXPECT_FALSE(std::filesystem::exists(path));

  // Every .bad name taken: the file stays, and what the game does instead is not kept.
  std::ofstream(path) << "mine too";
  for (int n = 2; n <= 1000; ++n) std::ofstream(Folder() / ("notes.txt.bad-" + std::to_string(n)));
  EXPECT_FALSE(PutAsideUnreadable(path, "note file", "it is damaged", "new notes are begun"));
  EXPECT_TRUE(std::filesystem::exists(path));

  ASSERT_EQ(System().Messages().size(), 2u);
  EXPECT_EQ(System().Messages()[0].second,
            "The note file " + path.string() + " cannot be read (it is damaged).\nIt was kept as " +
                (Folder() / "notes.txt.bad").string() + "; new notes are begun.");
  const std::string notMoved = System().Messages()[1].second;
  EXPECT_EQ(notMoved.rfind("The note file " + path.string() +
                               " cannot be read (it is damaged).\nIt could not be moved aside (",
                           0),
            0u)
      << notMoved;
  EXPECT_TRUE(notMoved.ends_with("); new notes are begun and not kept this time.")) << notMoved;
}

}  // namespace
}  // namespace pelmora::testing
