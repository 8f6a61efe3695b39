#include "gamepad/pad_targets.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelmora {
namespace {

using platform::PointerPosition;

// Three objects as a field shows them: one left and low, one in the middle and
// high, one right; their centres are (100, 500), (500, 200) and (900, 400).
const std::vector<IntRect> kObjects = {
    {850, 350, 950, 450}, {50, 450, 150, 550}, {450, 150, 550, 250}};

TEST(PadTargetsTest, TheDpadGoesThroughTargetsInScreenOrderAndRound) {
  struct Case {
    const char* what;
    PointerPosition from;
    JumpDirection direction;
    PointerPosition to;
  };
  const Case cases[] = {
      {"right from the left edge to the leftmost", {0, 0}, JumpDirection::kRight, {100, 500}},
      {"right from the leftmost to the next", {110, 520}, JumpDirection::kRight, {500, 200}},
      {"right from the last goes round", {900, 400}, JumpDirection::kRight, {100, 500}},
      {"left from the first goes round", {100, 500}, JumpDirection::kLeft, {900, 400}},
      {"left from between two", {700, 700}, JumpDirection::kLeft, {500, 200}},
      {"down goes top to bottom", {500, 200}, JumpDirection::kDown, {900, 400}},
      {"down from the lowest goes round to the top", {100, 500}, JumpDirection::kDown, {500, 200}},
      {"up from the top goes round to the lowest", {510, 210}, JumpDirection::kUp, {100, 500}},
  };
  for (const Case& c : cases) {
    const auto to = JumpTarget(kObjects, c.from, c.direction);
    ASSERT_TRUE(to.has_value()) << c.what;
    EXPECT_EQ(to->x, c.to.x) << c.what;
    EXPECT_EQ(to->y, c.to.y) << c.what;
  }
}

TEST(PadTargetsTest, LinksUnderEachOtherAndNothingToGoTo) {
  // A passage's links, 45 pixels apart, all starting at the same column.
  const std::vector<IntRect> links = {{200, 300, 600, 345}, {200, 345, 600, 390}};
  const auto down = JumpTarget(links, {400, 322}, JumpDirection::kDown);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->y, 367);
  // Left and right among links of one column still take the next one down.
  const auto right = JumpTarget(links, {400, 322}, JumpDirection::kRight);
  ASSERT_TRUE(right.has_value());
  EXPECT_EQ(right->y, 367);
  EXPECT_FALSE(JumpTarget({}, {400, 322}, JumpDirection::kDown).has_value());
}

}  // namespace
}  // namespace pelmora
