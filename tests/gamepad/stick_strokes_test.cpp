/*
 * Feeds runs of stick positions to StickStrokes one sample at a time and compares the strokes it
 * reports, joined into a string such as "UDUD". The rows sit on both sides of the travel a
 * reversal needs, so a change of one unit in that limit shows.
 */
#include "gamepad/stick_strokes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

// The strokes a run of axis positions makes, as U and D.
std::string Strokes(const std::vector<int>& values) {
  // Each run gets a new detector, because Feed's answer depends on the samples before it.
  StickStrokes strokes;
  std::string made;
  for (const int value : values) {
    const StickStrokes::Stroke stroke = strokes.Feed(value);
    if (stroke == StickStrokes::Stroke::kUp) made += 'U';
    if (stroke == StickStrokes::Stroke::kDown) made += 'D';
  }
  return made;
}

TEST(StickStrokesTest, AReversalCountsOnceTheStickIsAnEighthBackFromItsTurn) {
  constexpr int kEighth = 8192;
  struct Case {
    const char* what;
    std::vector<int> values;
    const char* strokes;
  };
  // From a turn at -30000 the stroke down counts at -21808, and -21809 is one short. From 32767
  // the stroke up counts at 24575.
  const Case cases[] = {
      {"a stick at rest makes nothing", {0, 300, -300, 0}, ""},
      {"the first stroke needs the same travel", {-kEighth + 1, -kEighth}, "U"},
      {"full strokes up and down", {-32768, 32767, -32768, 32767}, "UDUD"},
      {"a turn just short of an eighth is no turn", {-30000, -30000 + kEighth - 1, -32768}, "U"},
      {"an eighth back from the farthest point, not from the start",
       {-10000, -30000, -30000 + kEighth, -30000 + kEighth + 5000},
       "UD"},
      {"going on the same way never counts twice", {-9000, -12000, -20000, -32768}, "U"},
      {"small wobbles at the end of a stroke", {32767, 30000, 32000, 29000, 24575}, "DU"},
      {"every sample between two frames counts", {-20000, 20000, -20000, 20000, -20000}, "UDUDU"},
  };
  for (const Case& c : cases) EXPECT_EQ(Strokes(c.values), c.strokes) << c.what;
}

}  // namespace
}  // namespace pelmora
