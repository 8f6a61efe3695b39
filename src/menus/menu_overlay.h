#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/game_hold.h"
#include "menus/menu_screens.h"

namespace pelmora {

// What the menus ask of the rest of the game, which its composition provides.
class MenuHost {
 public:
  virtual ~MenuHost() = default;
  virtual SettingsView CurrentSettings() = 0;
  // Turns a setting: a volume by `steps` tens of percent, a switch over.
  virtual void ChangeSetting(MenuAction setting, int steps) = 0;
  virtual void ContinueSavedGame() = 0;
  // A new game; the old save is kept in a file of its own.
  virtual void StartNewGame() = 0;
  // The save-and-quit path of closing the window.
  virtual void QuitGame() = 0;
  // Saves as quitting does, then shows the title again.
  virtual void GoToTitle() = 0;
  // The history and the fish log, over the held game; closing them goes back to the game.
  virtual void OpenHistory() = 0;
  virtual void OpenFishLog() = 0;
  // In a passage or fishing, where the game is not saved.
  virtual bool AwayFromField() = 0;
};

// The title, the game menu, the settings and the confirmations: a stack of
// screens over the held game. The frame's input comes to the moves below,
// which the tests make without a window.
class MenuOverlay final : public HeldOverlay {
 public:
  explicit MenuOverlay(MenuHost& host) : host_(host) {}

  // The title over the held field; つづきから only with a save.
  void OpenTitle(const std::optional<SaveSummary>& save);
  void OpenGameMenu();
  // Every screen closed, the game running again, no press remembered: as at the start.
  void Close();
  bool IsOpen() const { return !screens_.empty(); }
  // The screen on top, null while closed.
  const MenuScreen* Top() const { return screens_.empty() ? nullptr : &screens_.back(); }

  // Before a frame of the running game: a right press (outside fishing) or a
  // press on the corner mark opens the game menu.
  void OpenOnPress(bool fishing);

  void RunHeldFrame() override;
  bool HandleHeldKey(platform::Key key) override;
  std::string KeyHintLine() const override;

  // The pointer's tip is at (x, y): it highlights the line under it.
  void PointAt(int x, int y);
  // A click with the tip at (x, y) chooses the line under it; on a setting's
  // line the left half turns it down and the right half up.
  void ClickAt(int x, int y);
  // Enter or Space: the highlighted line.
  void ChooseHighlighted();
  // Left or right on a setting's line.
  void Adjust(int steps);
  // Escape or a right click: back one screen (the title stays).
  void Back();

 private:
  void Choose(int index, int steps);
  void Perform(MenuAction action);
  void AskFirst(std::string question, MenuAction then);
  void Push(MenuScreen screen);
  void CloseAll();
  void RefreshSettings();

  MenuHost& host_;
  std::vector<MenuScreen> screens_;
  std::optional<SaveSummary> save_;
  MenuAction confirmed_ = MenuAction::kNo;  // what はい does
  uint8_t lastButtons_ = 0;                 // bit n: device button n was down last frame
  int lastPointerX_ = -1, lastPointerY_ = -1;
};

}  // namespace pelmora
