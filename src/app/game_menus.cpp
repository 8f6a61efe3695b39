/*
 * Connects the menu overlay to the rest of the game through one host object, which the overlay is
 * built on and which turns menu choices into changes to settings, saves and scenes. A start or a
 * return to the title ends in OpenTitleOrResume, which either resumes at once or offers the saved
 * game. The scene number decides whether a menu may open and whether going to the title saves
 * first.
 */
#include "app/game_menus.h"

#include <algorithm>

#include "app/fish_log_screen.h"
#include "app/notice_line.h"
#include "app/settings_keys.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "core/variables.h"
#include "data/picture_slots.h"
#include "field/field_scene.h"
#include "fishing/fishing.h"
#include "player_files/autosave.h"
#include "player_files/fish_log.h"
#include "player_files/player_folders.h"
#include "player_files/player_settings.h"
#include "reader/backlog_view.h"
#include "reader/reader_settings.h"
#include "render/render_context.h"
#include "scenario/scenario_reset.h"

namespace pelmora {

bool g_titleScreen = false;

namespace {

constexpr int kVolumeStep = 10;

// Goes on from the save, saying which day it resumes.
void ResumeWithNotice() {
  ResumeSavedGame();
  LoadFishLog();  // after the save, whose system variables it publishes over
  // A negative day gives no notice.
  if (const int day = CurrentAutosaveStatus().resumedDay; day >= 0) ShowNotice(ResumeNotice(day));
}

class GameMenuHost final : public MenuHost {
 public:
  SettingsView CurrentSettings() override {
    // The platform's placement wins over the stored setting; the setting answers only when there
    // is no placement.
    const auto placement = platform::Sys().CurrentPlacement();
    return {g_settings.musicVolume,
            g_settings.effectVolume,
            g_settings.muted,
            g_settings.pauseWhenAway,
            placement ? placement->fullscreen : g_settings.window.fullscreen,
            g_readerChoices.textSpeed,
            g_readerChoices.autoSpeed,
            g_readerChoices.skipUnread};
  }

  void ChangeSetting(MenuAction setting, int steps) override {
    switch (setting) {
      case MenuAction::kMusicVolume:
        // A step is 10 units, so steps of -2 ask StepVolume for -20.
        StepVolume(g_settings.musicVolume, steps * kVolumeStep);
        break;
      case MenuAction::kEffectVolume:
        StepVolume(g_settings.effectVolume, steps * kVolumeStep);
        break;
      case MenuAction::kMute:
        g_settings.muted = !g_settings.muted;
        break;
      case MenuAction::kPauseWhenAway:
        g_settings.pauseWhenAway = !g_settings.pauseWhenAway;
        break;
      case MenuAction::kFullscreen:
        // Flips what CurrentSettings reports rather than the stored flag, so the switch still
        // works when the window changed mode by another route.
        g_settings.window.fullscreen = !CurrentSettings().fullscreen;
        platform::Sys().SetFullscreen(g_settings.window.fullscreen);
        break;
      case MenuAction::kTextSpeed:
      case MenuAction::kAutoSpeed: {
        const SettingLevel level = LevelOf(setting, CurrentSettings());
        // The result stays within 0 and the setting's highest level: value 1, step 1 and steps -3
        // give -2, which becomes 0.
        const int value = std::clamp(level.value + steps * level.step, 0, level.highest);
        (setting == MenuAction::kTextSpeed ? g_readerChoices.textSpeed
                                           : g_readerChoices.autoSpeed) = value;
        break;
      }
      case MenuAction::kSkipUnread:
        g_readerChoices.skipUnread = !g_readerChoices.skipUnread;
        break;
      default:
        // An action that is no setting leaves here, before anything is stored.
        return;
    }
    // The reader's choices live in their own global, so they are copied into the settings before
    // those are kept.
    g_settings.reader = g_readerChoices;
    KeepChangedSettings();
  }

  void ContinueSavedGame() override { ResumeWithNotice(); }

  void StartNewGame() override {
    // The old save is moved away before the fish log is loaded again; an empty result means there
    // is nothing to log.
    const std::string kept = PutSaveAsideForNewGame();
    LoadFishLog();
    if (!kept.empty()) platform::Sys().Log("the earlier save is kept as " + kept);
  }

  void QuitGame() override { platform::Sys().PostClose(); }

  // Quitting saves in the field; the loading sequence then starts a new stay
  // whose title offers that save.
  void GoToTitle() override {
    // Must come before the resets below, which clear the state being saved. Leaving from a passage
    // or from fishing writes no save here.
    if (g_frameNo == kSceneField) AutosaveGame();
    ResetScenario();
    ResetFishing();
    ResetField();
    ResetRender();
    ResetVariables();
    ReleasePictureSlots();
    // --new-game counts for the first start only: the title offers what was just saved.
    g_playerFolders.newGame = false;
    OfferSaveAgain();
    g_frameNo = kSceneLoadingSetup;
  }

  void OpenHistory() override { OpenBacklog(); }
  void OpenFishLog() override { pelmora::OpenFishLog(); }

  // True in a passage or while fishing, the play scenes where GoToTitle does not save.
  bool AwayFromField() override {
    return g_frameNo == kSceneScenario || g_frameNo == kSceneFishing;
  }
};

GameMenuHost g_host;
// Declared after the host it refers to, so the host is constructed first.
MenuOverlay g_menus{g_host};

}  // namespace

bool InPlayScene() {
  return g_frameNo == kSceneField || g_frameNo == kSceneScenario || g_frameNo == kSceneFishing;
}

MenuOverlay& GameMenus() { return g_menus; }

void OpenTitleOrResume() {
  if (!g_titleScreen || g_playerFolders.newGame) {
    ResumeWithNotice();
    return;
  }
  AwaitTitleChoice();
  std::optional<SaveSummary> summary;
  // With no save on offer the summary stays empty, and the title is opened without one.
  if (const std::optional<SaveRecord>& save = SaveOnOffer()) {
    summary = SaveSummary{save->sVars[kSysVarDay], save->dayPhase};
  }
  g_menus.OpenTitle(summary);
}

void OpenGameMenu() {
  if (InPlayScene()) g_menus.OpenGameMenu();
}

void OpenGameMenuOnPress() {
  // An open menu is left alone. The flag is true while fishing, where a right press must not open
  // the menu.
  if (InPlayScene() && !g_menus.IsOpen()) g_menus.OpenOnPress(g_frameNo == kSceneFishing);
}

void ResetGameMenus() { g_menus.Close(); }

}  // namespace pelmora
