/*
 * Follows an error message from its text to its pixels. PresentMessage writes it to a stream and
 * offers it to sinks in order, LayOutMessageBox breaks it into lines within a maximum size, and
 * DrawMessageBox paints that layout on an RGBA picture. The routing and layout tests need neither
 * display nor font; the drawing test needs a real font face and is skipped when none opens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/message_box/message_box_layout.h"
#include "platform/message_box/message_box_picture.h"
#include "platform/message_box/message_router.h"
#include "platform/text/glyph_rasteriser.h"

namespace pelmora::platform {
namespace {

// A way of showing boxes that records what it was given and ends as told.
class FakeSink final : public MessageBoxSink {
 public:
  explicit FakeSink(BoxOutcome outcome) : outcome_(outcome) {}
  // Records the call before answering, so a sink that reports kNotShown still counts as having
  // been asked.
  BoxOutcome Show(std::string_view caption, std::string_view text) override {
    shown.emplace_back(std::string(caption) + "|" + std::string(text));
    return outcome_;
  }
  std::vector<std::string> shown;

 private:
  BoxOutcome outcome_;
};

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(MessageBoxTest, EveryMessageReachesStderrAndTheFirstSinkThatCanShowIt) {
  using enum BoxOutcome;
  struct Case {
    const char* name;
    std::string caption, text;
    // Only kNotShown passes the message on to the second sink. kQuitAsked ends the search just as
    // kAcknowledged does, which is why that row expects no call to ownBox.
    BoxOutcome window, ownBox;  // what the game-window and own-window sinks do
    BoxOutcome expected;
    int windowCalls, ownBoxCalls;
    std::string stderrText;
  };
  const std::string longLabel = "ラベル " + Repeat("あ", 40000) + " がありません";
  // The label's start takes 10 bytes in UTF-8 and each あ takes 3, so 330 of them make 1000 bytes
  // before the ellipsis. The cut falls between characters, never inside one.
  const std::string cutLabel = "ラベル " + Repeat("あ", 330) + "…";
  const Case cases[] = {
      {"drawn over the game window", "ERROR", "NowLoading.bmp の読み込み失敗", kAcknowledged,
       kAcknowledged, kAcknowledged, 1, 0, "pelmora: ERROR: NowLoading.bmp の読み込み失敗\n"},
      {"before the window: a box of its own", "Pelmora", "no data", kNotShown, kAcknowledged,
       kAcknowledged, 1, 1, "pelmora: Pelmora: no data\n"},
      {"no display: stderr only", "ERROR", "DirectXデバイス生成失敗", kNotShown, kNotShown,
       kNotShown, 1, 1, "pelmora: ERROR: DirectXデバイス生成失敗\n"},
      {"game closed while the box is up", "ERROR", "x", kQuitAsked, kAcknowledged, kQuitAsked, 1, 0,
       "pelmora: ERROR: x\n"},
      {"empty caption", "", "DirectSoundの初期化に失敗", kAcknowledged, kAcknowledged,
       kAcknowledged, 1, 0, "pelmora: DirectSoundの初期化に失敗\n"},
      {"a 120 kB label is cut at a character", "ERROR", longLabel, kAcknowledged, kAcknowledged,
       kAcknowledged, 1, 0, "pelmora: ERROR: " + cutLabel + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New sinks for each row, so the call counts start at zero.
    FakeSink window(c.window), ownBox(c.ownBox);
    std::ostringstream err;
    EXPECT_EQ(PresentMessage(c.caption, c.text, err, {&window, &ownBox}), c.expected);
    EXPECT_EQ(err.str(), c.stderrText);
    // Fatal, because shown[0] is read below.
    ASSERT_EQ(window.shown.size(), static_cast<size_t>(c.windowCalls));
    EXPECT_EQ(ownBox.shown.size(), static_cast<size_t>(c.ownBoxCalls));
    // Sinks receive the same shortened text as the stream, not the full label.
    EXPECT_EQ(window.shown[0], c.caption + "|" + BoundedMessage(c.text));
    // The byte limit applies to the text kept; the ellipsis comes on top of it.
    EXPECT_LE(BoundedMessage(c.text).size(), kMaxMessageBytes + std::string("…").size());
  }
}

std::vector<std::u32string> Lines(const MessageBoxLayout& layout) { return layout.lines; }

TEST(MessageBoxTest, TextIsBrokenAtLineFeedsAndAtTheBoxEdgeAndCutWhenTooLong) {
  // A narrow character fills one cell of 12 px and a wide one two, so a line of 14 cells holds
  // seven あ. "OpenGL 3.3 is" takes 13 cells, and "required" no longer fits behind it.
  constexpr BoxFontGrid kGrid{12, 24};
  struct Case {
    const char* name;
    std::string text;
    int maxWidth, maxHeight;
    std::vector<std::u32string> lines;
  };
  // 200 px wide: (200 − 2 × 16) / 12 = 14 cells a line. 184 px high: the title,
  // paddings and button take 112, so three lines fit.
  const Case cases[] = {
      {"one short line", "OGGファイルの参照に失敗", 800, 600, {U"OGGファイルの参照に失敗"}},
      {"line feeds",
       "DirectXデバイス生成失敗\r\nOpenGL 3.3",
       800,
       600,
       {U"DirectXデバイス生成失敗", U"OpenGL 3.3"}},
      {"wide characters wrap at 14 cells",
       "ああああああああああ",
       200,
       600,
       {U"あああああああ", U"あああ"}},
      {"words move whole to the next line",
       "OpenGL 3.3 is required",
       200,
       600,
       {U"OpenGL 3.3 is", U"required"}},
      {"half-width kana take one cell", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ", 200, 600, {U"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾ", U"ｿ"}},
      {"too many lines end with an ellipsis", "1\n2\n3\n4\n5", 800, 184, {U"1", U"2", U"3…"}},
      {"bytes that are no UTF-8 show as U+FFFD", "a\xFF\xC3", 800, 600, {U"a\uFFFD\uFFFD"}},
      {"tabs and control bytes are spaces", "a\tb\x01", 800, 600, {U"a b "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MessageBoxLayout layout =
        LayOutMessageBox("ERROR", c.text, c.maxWidth, c.maxHeight, kGrid);
    EXPECT_EQ(Lines(layout), c.lines);
    EXPECT_LE(layout.width, c.maxWidth);
    EXPECT_LE(layout.height, c.maxHeight);
    // All rectangles of the layout are measured from the box's own corner, so they can be compared
    // without knowing where the box will stand.
    EXPECT_GE(layout.okButton.y, layout.body.y + layout.body.height) << "OK below the text";
    EXPECT_LE(layout.okButton.x + layout.okButton.width, layout.width);
  }
}

TEST(MessageBoxTest, TheBoxIsDrawnWithTheGameFaceOverTheDimmedPicture) {
  std::string error;
  const auto glyphs =
      GlyphRasteriser::Open(FontDesc{kBoxFontGrid.lineHeight, kBoxFontGrid.cellWidth}, error);
  // A machine without a usable font is no failure of the drawing code.
  if (!glyphs) GTEST_SKIP() << error;
  // Opaque white, so that any dimming shows.
  RgbaPicture canvas{640, 480, std::vector<uint8_t>(640 * 480 * 4, 255)};
  // The box is at most 600 × 440 on a 640 × 480 canvas. Centred, it leaves at least 20 px on each
  // side, so the pixel at (5, 5) lies outside it.
  const MessageBoxLayout layout =
      LayOutMessageBox("ERROR", "DirectXデバイス生成失敗", 600, 440, kBoxFontGrid);
  const BoxRect ok = DrawMessageBox(layout, *glyphs, canvas);
  const auto pixel = [&](int x, int y) { return &canvas.pixels[(y * 640 + x) * 4]; };
  // Halving 255 gives 127.5; the tolerance accepts either rounding. Alpha must stay at 255.
  EXPECT_NEAR(pixel(5, 5)[0], 127, 1) << "the picture behind is dimmed";
  EXPECT_EQ(pixel(5, 5)[3], 255);
  // Ink (near white) in the body's first line and on the OK button.
  const int left = (640 - layout.width) / 2, top = (480 - layout.height) / 2;
  // Counts pixels whose red value is above 200. The dimmed white around the box, near 127, does
  // not count as ink.
  const auto inkIn = [&](BoxRect rect) {
    int ink = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
      for (int x = rect.x; x < rect.x + rect.width; ++x) ink += pixel(x, y)[0] > 200;
    }
    return ink;
  };
  EXPECT_GT(inkIn({left + layout.body.x, top + layout.body.y, 11 * 24, 24}), 200);
  EXPECT_GT(inkIn(ok), 20);
  // DrawMessageBox returns the button in canvas coordinates, the layout's button plus the box's
  // corner, which is the form a pointer hit test needs.
  EXPECT_EQ(ok.x, left + layout.okButton.x);
  EXPECT_EQ(ok.y, top + layout.okButton.y);
}

}  // namespace
}  // namespace pelmora::platform
