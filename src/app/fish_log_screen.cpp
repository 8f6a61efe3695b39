/*
 * Draws the log of landed fish as a full-screen overlay and closes it on a key or a click. Opening
 * hands the overlay object to the game hold; from then on the frame loop runs RunHeldFrame instead
 * of the scene and offers key presses to HandleHeldKey. The picture is built afresh each frame
 * from the fish table, the player's log and the picture slots, so the overlay itself keeps only
 * its open flag and the last state of the left button.
 */
#include "app/fish_log_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/game_hold.h"
#include "core/input_state.h"
#include "core/math_types.h"
#include "core/scene_numbers.h"
#include "data/fish_table.h"
#include "data/picture_slots.h"
#include "fishing/catch_text.h"
#include "gamepad/key_hints.h"
#include "player_files/fish_log.h"
#include "render/screen_quad.h"
#include "render/text_font.h"

namespace pelmora {

namespace {

constexpr uint32_t kBackColour = 0xFF14283A;
constexpr uint32_t kRowColour = 0xFF1E3A50;
constexpr uint32_t kTextColour = 0xFFFFFFFF;
constexpr uint32_t kUnknownColour = 0xFF7890A0;
constexpr uint32_t kTitleColour = 0xFFF0C050;
// Sixteen rows fit: the last starts at 66 + 15 * 43 = 711 and its stripe ends at 751, inside the
// 768 lines of the screen.
constexpr int kFirstRowTop = 66, kRowStep = 43;
constexpr float kCardLeft = 40, kCardWidth = 56, kCardHeight = 42;
constexpr int kNameLeft = 110, kWeightLeft = 470, kDayLeft = 780;

constexpr char kTitle[] = "\x8B\x9B\x82\xCC\x8E\xE8\x92\xA0\x81\x40";  // 魚の手帳　
constexpr char kSpeciesWord[] = "\x8E\xED";                            // 種
constexpr char kSlash[] = "\x81\x5E";                                  // ／
constexpr char kGrams[] = "\x82\x87";                                  // ｇ
constexpr char kDayWord[] = "\x93\xFA\x96\xDA";                        // 日目
constexpr char kUnknown[] = "\x81\x48\x81\x48\x81\x48\x81\x48";        // ？？？？
// The literal is split because a hex escape takes in every hex digit after it, so the E of Esc
// would become part of \x45.
constexpr char kCloseKeys[] =
    "L\x81\x45"
    "Esc";                                                 // L・Esc
constexpr char kCloseHint[] = "\x95\xC2\x82\xB6\x82\xE9";  // 閉じる
constexpr int kHintRight = 994;

std::string FullWidth(int value) {
  char text[kFullWidthNumberBytes];
  FullWidthNumber(value, text);
  return text;
}

void Write(std::string_view text, int left, int top, uint32_t argb) {
  if (g_pFont) g_pFont->DrawText(text, IntRect{left, top, 1024, top + kRowStep}, argb);
}

// Counting stops at the first record without a name, so any named record after a gap is not shown.
int FishCount() {
  int count = 0;
  while (count < kFishRecordCount && g_fishTable[count].name != nullptr) ++count;
  return count;
}

// The result points into g_fishLog and must not be kept across a change to the log.
const FishLogEntry* Logged(const char* name) {
  const auto found = std::find_if(g_fishLog.begin(), g_fishLog.end(),
                                  [&](const FishLogEntry& e) { return e.name == name; });
  return found == g_fishLog.end() ? nullptr : &*found;
}

// L closes the fish log as it opens it, and Escape as every screen; the pad's B is Escape.
std::string CloseHintLine() { return HintLine({{platform::Key::kEscape, kCloseKeys, kCloseHint}}); }

void DrawScreen() {
  DrawPlainQuad(0, 0, 1024, 768, kBackColour);
  const int fish = FishCount();
  int landed = 0;
  for (int i = 0; i < fish; ++i) {
    const FishLogEntry* entry = Logged(g_fishTable[i].name);
    const int top = kFirstRowTop + i * kRowStep;
    DrawPlainQuad(30, static_cast<float>(top), 994, static_cast<float>(top + kRowStep - 3),
                  kRowColour);
    if (entry == nullptr) {
      Write(kUnknown, kNameLeft, top, kUnknownColour);
      continue;
    }
    ++landed;
    // The index is tested first because the table may hold more fish than there are pictures.
    const PictureSlot& card = i < kFishPictureCount && g_fishPictures[i].texture
                                  ? g_fishPictures[i]
                                  : g_generalCatchPicture;
    if (card.texture) {
      ScreenQuad quad;
      const auto cardTop = static_cast<float>(top);
      BuildScreenQuad(quad, 255, kCardLeft, cardTop, kCardLeft + kCardWidth, cardTop + kCardHeight,
                      0, 0, 64, 64);
      DrawScreenQuad(quad, card.texture.get());
    }
    Write(entry->name, kNameLeft, top, kTextColour);
    Write(FullWidth(entry->bestGrams) + kGrams, kWeightLeft, top, kTextColour);
    Write(FullWidth(entry->firstDay) + kDayWord, kDayLeft, top, kTextColour);
  }
  // The heading comes after the rows because landed is complete only then.
  Write(std::string(kTitle) + FullWidth(landed) + kSlash + FullWidth(fish) + kSpeciesWord, 40, 12,
        kTitleColour);
  const std::string hint = CloseHintLine();
  Write(hint, kHintRight - TextWidth(hint), 12, kUnknownColour);
}

class FishLogOverlay final : public HeldOverlay {
 public:
  void Open() {
    // Opening twice must not take a second hold, since Close releases just one.
    if (open_) return;
    open_ = true;
    // A left button already down when it opens is no press to close it.
    leftWasDown_ = LeftDown();
    HoldGame(*this);
  }
  void Close() {
    if (!open_) return;
    open_ = false;
    ReleaseGame(*this);
  }
  bool IsOpen() const { return open_; }

  void RunHeldFrame() override {
    DrawScreen();
    const bool leftDown = LeftDown();
    // Only the change from up to down counts. If the button is held on opening, leftWasDown_
    // starts true, so the player has to let go and press again to close.
    const bool pressed = leftDown && !leftWasDown_;
    leftWasDown_ = leftDown;
    if (pressed) Close();
  }
  std::string KeyHintLine() const override { return CloseHintLine(); }
  bool HandleHeldKey(platform::Key key) override {
    // Returning false lets the frame loop try the key as a volume key.
    if (key != platform::Key::kL && key != platform::Key::kEscape) return false;
    Close();
    return true;
  }

 private:
  static bool LeftDown() { return (g_input.deviceMouse.rgbButtons[0] & 0x80) != 0; }

  bool open_ = false;
  bool leftWasDown_ = false;
};
FishLogOverlay g_overlay;

}  // namespace

bool FishLogOpen() { return g_overlay.IsOpen(); }

void OpenFishLog() { g_overlay.Open(); }

bool FishLogKey(platform::Key key) {
  if (key != platform::Key::kL || g_frameNo != kSceneField) return false;
  OpenFishLog();
  return true;
}

void ResetFishLogScreen() { g_overlay = {}; }

}  // namespace pelmora
