/*
 * Checks where the scenario scene puts its click icon and cursor sprite, how links are hovered and
 * chosen, and what the 2D pass draws in which order. The tests set the game's global state
 * directly, call a scene function and compare the globals or the recorded draws. For drawing,
 * textures are told apart by address, and a recording font notes how many quads came before each
 * text, which puts text and quads into one sequence. Link tests that loop over cases restore the
 * slots each time, since a call changes them.
 */
#include "scenario/scenario_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/device.h"
#include "app/input.h"
#include "app/play_overlay.h"
#include "core/scene_numbers.h"
#include "core/screen.h"
#include "data/picture_slots.h"
#include "data/resource_catalogue.h"
#include "data/text_tables.h"
#include "fishing/fishing.h"
#include "render/text_font.h"
#include "scenario/script_state.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

struct Rect {
  float left, top, right, bottom;
  bool operator==(const Rect&) const = default;
};

// Corners 0 and 2 are the top left and bottom right, enough to describe an upright quad.
Rect RectOf(const ScreenQuad& quad) {
  return {quad.corner[0].x, quad.corner[0].y, quad.corner[2].x, quad.corner[2].y};
}

// gtest finds this through the argument's namespace, so it must stay beside Rect; without it a
// failed comparison prints raw bytes.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

void SetQuadRect(ScreenQuad& quad, const Rect& r, int alpha = 127) {
  BuildScreenQuad(quad, alpha, r.left, r.top, r.right, r.bottom, 0, 0, 64, 64);
}

class ScenarioSceneTest : public testing::GameFixture {
 protected:
  // The base set-up starts the session and with it the start state, so these values have to be set
  // after it.
  void SetUp() override {
    GameFixture::SetUp();
    g_screenRect = {0, 0, kScreenWidth, kScreenHeight};
    g_charsPerLine = kCharsPerLine;
    g_scriptRunning = 1;
    BuildScreenQuad(g_clickIcon, 255, 0, 0, 64, 64, 0, 0, 64, 64);
  }
};

// --- Click-wait icon -------------------------------------------------------

TEST_F(ScenarioSceneTest, ClickIconGoesToTheEndOfThePageText) {
  struct Case {
    int column, line;
    float x, y;
  };
  const Case cases[] = {
      {0, 1, 950, 245},  // first thing on a line: the full line width
      {10, 2, 410, 290},
      {1, 0, 86, 200},
      {25, 10, 950, 650},
  };
  for (const Case& c : cases) {
    // Wherever the icon was last placed, only the text position counts.
    MoveScreenQuad(g_clickIcon, 123, -45, 0);
    g_textColumn = c.column;
    g_textLine = c.line;
    PlaceClickIcon();
    EXPECT_EQ(RectOf(g_clickIcon), (Rect{c.x, c.y, c.x + 64, c.y + 64}))
        << "column " << c.column << " line " << c.line;
    EXPECT_EQ(g_clickIcon.corner[0].z, 0.0f);
  }
}

// --- Cursor sprite ---------------------------------------------------------

TEST_F(ScenarioSceneTest, CursorPictureSitsBelowAndRightOfThePointerInsideTheScreen) {
  struct Case {
    int x, y;
    Rect expected;
  };
  // The 32 x 32 picture has its top left corner at the pointer unless that would cross a screen
  // edge: x is held between 0 and 1024 - 32 = 992, y between 0 and 768 - 32 = 736.
  const Case cases[] = {
      {100, 300, {100, 300, 132, 332}},
      {1000, 400, {992, 400, 1024, 432}},  // pushed back from the right edge
      {10, -5, {10, 0, 42, 32}},           // pushed down from the top
      {-5, 900, {0, 736, 32, 768}},        // left and bottom at once
  };
  for (const Case& c : cases) {
    PlaceCursorSprite(c.x, c.y);
    EXPECT_EQ(RectOf(g_cursorSprite), c.expected) << c.x << ", " << c.y;
    EXPECT_EQ(g_cursorSprite.corner[0].diffuse, 0xFFFFFFFFu);
  }
}

// --- Links -----------------------------------------------------------------

// Where the scene's input decode puts the pointer and the cursor picture.
void PointAt(int x, int y) {
  g_input.pointerX = x;
  g_input.pointerY = y;
  PlaceCursorSprite(x, y);
}

// Points on a link's edge count as inside. At y = 290 the tip is on the bottom edge of slot 0 and
// the top edge of slot 1, and the scan takes slot 0.
TEST_F(ScenarioSceneTest, LinkUnderThePointersTipIsHovered) {
  // Two links one line apart, as a choice lays them out.
  const Rect upper{50, 245, 194, 290};
  const Rect lower{50, 290, 158, 335};
  struct Case {
    const char* what;
    int pointerX, pointerY;
    int hoveredSlot;  // -1: none
  };
  const Case cases[] = {
      {"tip inside the upper link", 100, 270, 0},
      {"tip inside the lower link, picture over the upper one", 100, 320, 1},
      {"tip on the upper link's top edge", 100, 245, 0},
      {"tip on the upper link's left edge", 50, 270, 0},
      {"tip on the upper link's right edge", 194, 270, 0},
      {"tip on the lower link's bottom edge", 100, 335, 1},
      {"tip on the edge between the two links: the first slot wins", 100, 290, 0},
      {"tip one pixel above the upper link", 100, 244, -1},
      {"tip one pixel left of both links", 49, 300, -1},
      {"tip right of the shorter lower link, inside the upper's width", 180, 320, -1},
      {"tip one pixel below the lower link", 100, 336, -1},
      {"picture over the lower link, tip below it", 100, 350, -1},
      {"picture over the upper link, tip left of it", 0, 270, -1},
  };
  for (const Case& c : cases) {
    SetQuadRect(g_linkSlots[0].quad, upper);
    SetQuadRect(g_linkSlots[1].quad, lower);
    for (int i = 0; i < 2; ++i) {
      g_linkSlots[i].active = 1;
      g_linkSlots[i].hover = 0;
    }
    g_scriptStopped = 1;
    PointAt(c.pointerX, c.pointerY);
    TestLinks();
    EXPECT_EQ(g_linkSlots[0].hover, c.hoveredSlot == 0 ? 1 : 0) << c.what;
    EXPECT_EQ(g_linkSlots[1].hover, c.hoveredSlot == 1 ? 1 : 0) << c.what;
    // Hovering alone must not resume the script; nothing in this test presses the button.
    EXPECT_EQ(g_scriptStopped, 1) << c.what;
  }
}

// The tip at x = 1010 is right of the link, which ends at 1000, while the picture starts at 992
// and overlaps it. Hover starts at 1, so the scan must both use the pointer position and clear an
// old hover.
TEST_F(ScenarioSceneTest, CursorPicturePushedInsideTheScreenDoesNotMoveTheTip) {
  SetQuadRect(g_linkSlots[0].quad, {900, 245, 1000, 290});
  g_linkSlots[0].active = 1;
  g_linkSlots[0].hover = 1;
  PointAt(1010, 270);  // the picture is pushed back to (992, 270)-(1024, 302), over the link
  ASSERT_EQ(RectOf(g_cursorSprite), (Rect{992, 270, 1024, 302}));

  TestLinks();

  EXPECT_EQ(g_linkSlots[0].hover, 0);
}

// The scan clears the hover of an active slot it misses, passes over inactive slots and ends at
// the first hit. Slot 1 has the same rectangle as slot 2 but is inactive, so slot 2 takes the
// hover, and slot 3 keeps the 1 it started with.
TEST_F(ScenarioSceneTest, FirstHitSlotWinsAndLaterSlotsKeepTheirHover) {
  const Rect row1{50, 200, 194, 245};
  const Rect row2{50, 245, 194, 290};
  SetQuadRect(g_linkSlots[0].quad, row1);  // not under the tip
  SetQuadRect(g_linkSlots[1].quad, row2);  // inactive, under the tip
  SetQuadRect(g_linkSlots[2].quad, row2);
  SetQuadRect(g_linkSlots[3].quad, row2);
  g_linkSlots[0] = {g_linkSlots[0].quad, "", 1, 1};
  g_linkSlots[1] = {g_linkSlots[1].quad, "", 0, 0};
  g_linkSlots[2] = {g_linkSlots[2].quad, "", 1, 0};
  g_linkSlots[3] = {g_linkSlots[3].quad, "", 1, 1};
  PointAt(100, 270);  // the picture also covers the first row

  TestLinks();

  EXPECT_EQ(g_linkSlots[0].hover, 0);
  EXPECT_EQ(g_linkSlots[1].hover, 0);
  EXPECT_EQ(g_linkSlots[2].hover, 1);
  EXPECT_EQ(g_linkSlots[3].hover, 1);  // not examined after the hit
}

// A choice needs the button held and the tip on a link. It then empties the link table, lets the
// script run again and continues at the slot's label, whose first character is in the window when
// the call returns.
TEST_F(ScenarioSceneTest, HeldButtonOverALinkChoosesIt) {
  struct Case {
    const char* what;
    uint8_t leftDown;
    int pointerY;
    bool chosen;
  };
  const Case cases[] = {
      {"button held over the link", 1, 270, true},
      {"button up over the link", 0, 270, false},
      {"button held away from every link", 1, 600, false},
  };
  // Both characters share the lead byte 0x82, so only the second byte, 0xA0 or 0xA2, shows which
  // label was reached.
  std::strcpy(g_scenarioText[0], "*choice0\r\n\x82\xA0[exit]\r\n*choice1\r\n\x82\xA2[exit]\r\n");
  g_currentScenario = 0;
  for (const Case& c : cases) {
    // A chosen link leaves its text in the window; without this the next case would find 0x82
    // where it expects 0.
    std::memset(g_scriptWindow, 0, sizeof g_scriptWindow);
    for (int i = 0; i < 3; ++i) {
      // Rows start at 200, 245 and 290, so y = 270 falls in slot 1 and y = 600 below all three.
      const auto top = static_cast<float>(200 + 45 * i);
      SetQuadRect(g_linkSlots[i].quad, {50, top, 194, top + 45});
      g_linkSlots[i].active = 1;
      g_linkSlots[i].hover = 0;
      std::snprintf(g_linkSlots[i].label, kLinkLabelBytes, "choice%d", i);
    }
    g_linkCount = 3;
    g_scriptStopped = 1;
    g_linksPending = 1;
    g_input.leftDown = c.leftDown;
    PointAt(100, c.pointerY);

    TestLinks();

    EXPECT_EQ(g_scriptStopped, c.chosen ? 0 : 1) << c.what;
    EXPECT_EQ(g_linksPending, c.chosen ? 0 : 1) << c.what;
    EXPECT_EQ(g_linkCount, c.chosen ? 0 : 3) << c.what;
    for (const LinkSlot& slot : g_linkSlots) {
      if (c.chosen) {
        EXPECT_EQ(slot.active, 0) << c.what;
        EXPECT_EQ(slot.hover, 0) << c.what;
      }
    }
    if (c.chosen) {
      // The tip is on the second row, though the picture also covers the first.
      EXPECT_EQ(g_scriptWindow[0], 0x82) << c.what;
      EXPECT_EQ(g_scriptWindow[1], 0xA2) << c.what;
    } else {
      EXPECT_EQ(g_linkSlots[0].active, 1) << c.what;
      EXPECT_EQ(g_scriptWindow[0], 0) << c.what;
    }
  }
}

// --- 2D pass ---------------------------------------------------------------

class NamedTexture final : public platform::Texture {
 public:
  int Width() const override { return 64; }
  int Height() const override { return 64; }
};

// Records what the pass asks the font to draw, and how many quads came before.
class RecordingFont final : public platform::TextFont {
 public:
  struct Call {
    size_t quadsBefore;
    std::string bytes;
    IntRect rect;
    uint32_t argb;
  };
  explicit RecordingFont(testing::RecordingDevice& device, std::vector<Call>& calls)
      : device_(device), calls_(calls) {}
  // The draw count at the moment of the call places the text between two quads. The bytes are
  // copied, so the record does not depend on the caller's buffer.
  void DrawText(std::string_view bytes, const IntRect& rect, uint32_t argb) override {
    calls_.push_back({device_.draws.size(), std::string(bytes), rect, argb});
  }

 private:
  testing::RecordingDevice& device_;
  std::vector<Call>& calls_;
};

class DrawScenario2DTest : public ScenarioSceneTest {
 protected:
  void SetUp() override {
    ScenarioSceneTest::SetUp();
    g_pictureSlots[0].texture = std::make_unique<NamedTexture>();
    g_pictureSlots[1].texture = std::make_unique<NamedTexture>();
    g_pCursorTexture = std::make_unique<NamedTexture>();
    g_pClickTexture = std::make_unique<NamedTexture>();
    g_pSelectBackTexture = std::make_unique<NamedTexture>();
    g_pTextBackTexture.reset();  // the band is looked at by its own test
    g_pDateButtonTexture = std::make_unique<NamedTexture>();
    g_pNumTexture = std::make_unique<NamedTexture>();
    g_pFont = std::make_unique<RecordingFont>(Device(), fontCalls);

    // The second value is the picture slot and the third shows the layer. Layer 0 uses slot 1 and
    // layer 4 uses slot 0, so mixing up layer and slot numbers would fail the test.
    g_layers[0] = {{}, 1, 1};
    g_layers[1] = {{}, 0, 0};  // hidden
    g_layers[4] = {{}, 0, 1};
    SetQuadRect(g_layers[0].quad, {202, 0, 821, 896}, 255);
    SetQuadRect(g_layers[4].quad, {0, 0, 400, 300}, 255);
    SetQuadRect(g_linkSlots[1].quad, {50, 245, 194, 291});
    SetQuadRect(g_linkSlots[2].quad, {50, 291, 194, 337});
    SetQuadRect(g_linkSlots[5].quad, {50, 337, 194, 383});
    g_linkSlots[1].active = 1;  // active, not hovered
    g_linkSlots[2].active = g_linkSlots[2].hover = 1;
    g_linkSlots[5].active = g_linkSlots[5].hover = 1;
    PlaceCursorSprite(500, 500);
  }

  struct Expected {
    const platform::Texture* texture;
    Rect rect;
  };
  // Both textures are set in SetUp, so the untextured quads of a highlight, whose texture is null,
  // are not taken for HUD.
  static bool IsHud(const testing::RecordingDevice::Draw& draw) {
    return draw.texture == g_pDateButtonTexture.get() || draw.texture == g_pNumTexture.get();
  }
  // The field display comes after the page and before the cursor sprite.
  void ExpectHudBeforeTheLast() {
    // Looks at the 14 draws just before the last. Of 26 draws these are indices 11 to 24, and
    // index 25 is the cursor.
    const auto& draws = Device().draws;
    ASSERT_GE(draws.size(), kHudQuads + 1);
    for (size_t i = draws.size() - 1 - kHudQuads; i + 1 < draws.size(); ++i) {
      EXPECT_TRUE(IsHud(draws[i])) << "draw " << i;
    }
  }
  // Compares count, order, texture and rectangle of the draws other than the HUD, whose place
  // ExpectHudBeforeTheLast checks separately.
  void ExpectQuads(const std::vector<Expected>& expected) {
    std::vector<testing::RecordingDevice::Draw> draws;
    for (const auto& draw : Device().draws) {
      if (!IsHud(draw)) draws.push_back(draw);
    }
    ASSERT_EQ(draws.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const auto& draw = draws[i];
      EXPECT_EQ(draw.type, platform::PrimitiveType::kTriangleFan) << "draw " << i;
      EXPECT_EQ(draw.texture, expected[i].texture) << "draw " << i;
      ScreenQuad quad;
      std::memcpy(&quad, draw.vertices.data(), sizeof quad);
      EXPECT_EQ(RectOf(quad), expected[i].rect) << "draw " << i;
    }
  }

  // Each link as a choice: its band and its mark; the first hovered one (slot 2)
  // a warm fill and two gold edges between them.
  static std::vector<Expected> LinkChoices() {
    // Slot 1 spans y 245 to 291: its band is inset by 2 at top and bottom, 247 to 289, and its 30
    // x 30 mark sits 3 from the left, centred on y = 268. Slot 5 is hovered too but gets no fill
    // or edges, as slot 2 comes first.
    return {
        {g_pSelectBackTexture.get(), {50, 247, 194, 289}},
        {g_pClickTexture.get(), {53, 253, 83, 283}},
        {g_pSelectBackTexture.get(), {50, 293, 194, 335}},
        {nullptr, {50, 293, 194, 335}},
        {nullptr, {50, 293, 194, 295}},
        {nullptr, {50, 333, 194, 335}},
        {g_pClickTexture.get(), {53, 299, 83, 329}},
        {g_pSelectBackTexture.get(), {50, 339, 194, 381}},
        {g_pClickTexture.get(), {53, 345, 83, 375}},
    };
  }

  static constexpr size_t kHudQuads = 14;
  std::vector<RecordingFont::Call> fontCalls;
};

TEST_F(DrawScenario2DTest, ScenarioSceneDrawsLayersHighlightTextIconAndCursorInOrder) {
  g_frameNo = kSceneScenario;
  g_scriptRunning = 0;
  const uint8_t page[] = {0x82, 0xA0, 0x00, 0x0A, 0x82, 0xA2, 0x5B};  // "あ", 0, LF, "い", '['
  std::memcpy(g_scriptWindow, page, sizeof page);
  // Ends the page before the '[', which must then be missing from the drawn text.
  g_scriptPos = 6;
  PlaceClickIcon();

  DrawScenario2D();

  std::vector<Expected> expected = {
      {g_pictureSlots[1].texture.get(), {202, 0, 821, 896}},
      {g_pictureSlots[0].texture.get(), {0, 0, 400, 300}},
  };
  for (const Expected& link : LinkChoices()) expected.push_back(link);
  expected.push_back({g_pClickTexture.get(), RectOf(g_clickIcon)});
  expected.push_back({g_pCursorTexture.get(), {500, 500, 532, 532}});
  ExpectQuads(expected);
  ExpectHudBeforeTheLast();
  ASSERT_EQ(fontCalls.size(), 2u);
  const std::string shown(reinterpret_cast<const char*>(page), 6);  // the 0 byte included
  // Two layers and nine link quads give 11 for both font calls, so nothing may be drawn between
  // them.
  const size_t quadsBeforeText = 2 + LinkChoices().size();
  EXPECT_EQ(fontCalls[0].quadsBefore, quadsBeforeText);
  EXPECT_EQ(fontCalls[0].bytes, shown);
  // The black copy comes first, 2 pixels right of and below the white one, and so shows as its
  // shadow.
  EXPECT_EQ(fontCalls[0].argb, 0xFF000000u);
  EXPECT_EQ(fontCalls[0].rect.left, 52);
  EXPECT_EQ(fontCalls[0].rect.top, 202);
  EXPECT_EQ(fontCalls[0].rect.right, 976);
  EXPECT_EQ(fontCalls[0].rect.bottom, 720);
  EXPECT_EQ(fontCalls[1].quadsBefore, quadsBeforeText);
  EXPECT_EQ(fontCalls[1].bytes, shown);
  EXPECT_EQ(fontCalls[1].argb, 0xFFFFFFFFu);
  EXPECT_EQ(fontCalls[1].rect.left, 50);
  EXPECT_EQ(fontCalls[1].rect.top, 200);
  EXPECT_EQ(fontCalls[1].rect.right, 974);
  EXPECT_EQ(fontCalls[1].rect.bottom, 718);
}

// The band ends at 200 + 45 * n + 14, where n is the last line holding text: two lines give 304,
// and a tag after two empty lines gives 349. Without text there is no band.
TEST_F(DrawScenario2DTest, TextBackLiesUnderTheLinesThatShowText) {
  g_pTextBackTexture = std::make_unique<NamedTexture>();
  g_frameNo = kSceneScenario;
  g_scriptRunning = 1;
  struct Case {
    const char* what;
    std::vector<uint8_t> page;
    float bandBottom;  // 0: no band
  };
  const Case cases[] = {
      {"empty page", {}, 0},
      {"only fill bytes and line feeds", {0x00, 0x0A, 0x00, 0x0A}, 0},
      {"one line", {0x82, 0xA0}, 200 + 45 + 14},
      // A line feed after the last text opens no new line of ground.
      {"two lines and a line feed", {0x82, 0xA0, 0x0A, 0x82, 0xA2, 0x0A}, 200 + 90 + 14},
      {"a tag drawn as text on the third line", {0x0A, 0x0A, '[', 'x', ']'}, 200 + 135 + 14},
  };
  for (const Case& c : cases) {
    Device().draws.clear();
    // Bytes of a longer earlier page stay in the window behind the copy; g_scriptPos marks where
    // this page ends.
    std::copy(c.page.begin(), c.page.end(), g_scriptWindow);
    g_scriptPos = static_cast<int>(c.page.size());
    DrawScenario2D();
    std::vector<Expected> expected = {
        {g_pictureSlots[1].texture.get(), {202, 0, 821, 896}},
        {g_pictureSlots[0].texture.get(), {0, 0, 400, 300}},
    };
    if (c.bandBottom != 0)
      expected.push_back({g_pTextBackTexture.get(), {30, 188, 994, c.bandBottom}});
    for (const Expected& link : LinkChoices()) expected.push_back(link);
    expected.push_back({g_pCursorTexture.get(), {500, 500, 532, 532}});
    SCOPED_TRACE(c.what);
    ExpectQuads(expected);
  }
}

TEST_F(DrawScenario2DTest, RunningScriptHidesTheClickIcon) {
  g_frameNo = kSceneScenario;
  g_scriptRunning = 1;
  DrawScenario2D();
  // Two layers, nine link quads, 14 HUD quads and the cursor make 26; a click icon would make 27.
  ASSERT_EQ(Device().draws.size(), 3u + LinkChoices().size() + kHudQuads);
  EXPECT_EQ(Device().draws[2].texture, g_pSelectBackTexture.get());
  EXPECT_EQ(Device().draws.back().texture, g_pCursorTexture.get());
  ExpectHudBeforeTheLast();
}

// With g_scriptRunning at 0 the scenario scene would show the click icon, so its absence here
// comes from the scene number.
TEST_F(DrawScenario2DTest, FieldAndFishingScenesDrawOnlyTheFieldDisplay) {
  for (uint8_t scene : {kSceneField, kSceneFishing}) {
    g_frameNo = scene;
    g_scriptRunning = 0;
    Device().draws.clear();
    DrawScenario2D();
    const auto& draws = Device().draws;
    EXPECT_EQ(static_cast<size_t>(std::count_if(draws.begin(), draws.end(), IsHud)), kHudQuads)
        << int{scene};
    for (const auto& draw : draws) {
      for (const platform::Texture* scenarioPicture :
           {g_pictureSlots[0].texture.get(), g_pCursorTexture.get(), g_pClickTexture.get(),
            g_pSelectBackTexture.get()}) {
        EXPECT_NE(draw.texture, scenarioPicture) << int{scene};
      }
    }
    EXPECT_TRUE(fontCalls.empty()) << int{scene};
  }
}

// The picture index selects the texture, and each texture is a separate object, so a wrong index
// fails. The picture comes before the HUD, 600 x 400 and opaque white in colour.
TEST_F(DrawScenario2DTest, FishingSceneDrawsItsPictureFirst) {
  for (auto& texture : g_pFishingTextures) texture = std::make_unique<NamedTexture>();
  g_frameNo = kSceneFishing;
  g_fishing.pictureIndex = 3;
  DrawScenario2D();
  ASSERT_FALSE(Device().draws.empty());
  const auto& draw = Device().draws[0];
  EXPECT_EQ(draw.texture, g_pFishingTextures[3].get());
  ScreenQuad quad;
  std::memcpy(&quad, draw.vertices.data(), sizeof quad);
  EXPECT_EQ(RectOf(quad), (Rect{212, 200, 812, 600}));
  EXPECT_EQ(quad.corner[0].diffuse, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace pelmora
