/*
 * Drives the plain and the once-per-subject message calls in one sequence, then compares the
 * headless system's whole log, so a missing, extra or misordered box fails at the end.
 */
#include "core/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

using Message = platform::HeadlessSystem::Message;

class MessagesTest : public GameFixture {};

TEST_F(MessagesTest, EveryMessageIsBoundedAndOnceMeansOncePerSubjectUntilItIsForgotten) {
  // One byte short of the bound, so the first Japanese character, which takes several bytes,
  // cannot fit; the expected ellipsis comes on top of the bound.
  const std::string filler(kMaxMessageBytes - 1, 'x');
  std::string longText = filler;
  longText.append("あい");
  std::string cut = filler;
  cut.append("…");
  ShowMessage("ERROR", longText);
  EXPECT_TRUE(ShowMessageOnce("a.txt", "ERROR", "a.txt の読み込み失敗"));
  EXPECT_FALSE(ShowMessageOnce("a.txt", "ERROR", "a.txt の読み込み失敗"));
  EXPECT_TRUE(ShowMessageOnce("b.txt", "Error", "b.txt"));
  ForgetShownMessage("a.txt");
  EXPECT_TRUE(ShowMessageOnce("a.txt", "ERROR", "again"));
  // Forgets b.txt as well, which was shown above and not forgotten singly.
  ResetMessages();
  EXPECT_TRUE(ShowMessageOnce("b.txt", "Error", "a new game"));

  // The long text is cut before the character that would cross the bound, not inside it.
  const std::vector<Message> expected = {{"ERROR", cut},
                                         {"ERROR", "a.txt の読み込み失敗"},
                                         {"Error", "b.txt"},
                                         {"ERROR", "again"},
                                         {"Error", "a new game"}};
  EXPECT_EQ(System().Messages(), expected);
}

}  // namespace
}  // namespace pelmora::testing
