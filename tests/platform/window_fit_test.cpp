#include "platform/window_fit.h"

#include <gtest/gtest.h>

namespace pelmora::platform {
namespace {

TEST(WindowFitTest, PictureKeepsItsShapeWithBarsOnTheSpareSides) {
  struct Case {
    int width, height;
    FitRect expected;
  };
  const Case cases[] = {
      {1024, 768, {0, 0, 1024, 768}},     // the game's own size: no bars
      {1600, 900, {200, 0, 1200, 900}},   // wide: bars left and right
      {800, 600, {0, 0, 800, 600}},       // smaller, same shape
      {1024, 1024, {0, 128, 1024, 768}},  // tall: bars above and below
      {2048, 1536, {0, 0, 2048, 1536}},   // a HiDPI drawable of the game's shape
      {1025, 768, {0, 0, 1024, 768}},     // one spare column goes to the right
      {0, 600, {0, 0, 0, 0}},             // a window with no area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const FitRect fit = FitPicture(c.width, c.height);
    EXPECT_EQ(fit.x, c.expected.x);
    EXPECT_EQ(fit.y, c.expected.y);
    EXPECT_EQ(fit.width, c.expected.width);
    EXPECT_EQ(fit.height, c.expected.height);
  }
}

TEST(WindowFitTest, PointerMapsBackToGamePixels) {
  struct Case {
    int areaWidth, areaHeight;
    PointerPosition inArea, expected;
  };
  const Case cases[] = {
      {1024, 768, {300, 400}, {300, 400}},
      {1600, 900, {200, 0}, {0, 0}},          // the picture's top-left corner
      {1600, 900, {1399, 899}, {1023, 767}},  // its bottom-right pixel
      {1600, 900, {800, 450}, {512, 384}},    // the middle
      {1600, 900, {100, 450}, {-86, 384}},    // over the left bar: left of the picture
      {1600, 900, {1500, 450}, {1109, 384}},  // over the right bar
      {800, 600, {400, 300}, {512, 384}},
      {800, 600, {-10, -10}, {-13, -13}},   // outside the window
      {1024, 1024, {512, 127}, {512, -1}},  // over the top bar
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.areaWidth << "x" << c.areaHeight << " at " << c.inArea.x
                                    << "," << c.inArea.y);
    const PointerPosition game = ToGamePixels(c.inArea, c.areaWidth, c.areaHeight);
    EXPECT_EQ(game.x, c.expected.x);
    EXPECT_EQ(game.y, c.expected.y);
  }
}

TEST(WindowFitTest, WindowOpensScaledDownOnASmallDesktop) {
  struct Case {
    int usableWidth, usableHeight;
    WindowSize expected;
  };
  const Case cases[] = {
      {1920, 1080, {1024, 768}},  // room enough: the game's own size
      {1024, 768, {1024, 768}},  {800, 600, {800, 600}},
      {1024, 600, {800, 600}},  // too low: the height decides
      {640, 768, {640, 480}},   // too narrow: the width decides
      {0, 0, {1024, 768}},      // no desktop size known
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.usableWidth << "x" << c.usableHeight);
    const WindowSize size = InitialWindowSize(c.usableWidth, c.usableHeight);
    EXPECT_EQ(size.width, c.expected.width);
    EXPECT_EQ(size.height, c.expected.height);
  }
}

}  // namespace
}  // namespace pelmora::platform
