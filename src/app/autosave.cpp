/*
 * Keeps one saved game in the player's save folder: reads it back once per run, writes it during
 * play and retires it when the story has ended. ResumeSavedGame comes first, as it decides whether
 * saving is enabled; a failed write switches it off again through GiveUpSaving. EndSession makes
 * the last move, either renaming the finished game's save to the backup name or saving once more
 * in the field.
 */
#include "app/autosave.h"

#include "app/atomic_file.h"
#include "app/notice_line.h"
#include "app/player_file_io.h"
#include "app/player_folders.h"
#include "app/save_snapshot.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "core/system.h"
#include "scenario/script_state.h"

namespace pelmora {

namespace {

constexpr const char* kMessageCaption = "Pelmora";
constexpr const char* kSaveName = "autosave.sav";
constexpr const char* kBackupName = "autosave.sav.bak";
// "日目のつづきから": "... day, going on from where you left".
constexpr const char* kResumeSuffix =
    "\x93\xFA\x96\xDA\x82\xCC\x82\xC2\x82\xC3\x82\xAB\x82\xA9\x82\xE7";

AutosaveStatus g_status;
bool g_offered = false;  // the save has been read (or passed over) this run
bool g_failureShown = false;

std::filesystem::path SavePath() { return g_playerFolders.save / kSaveName; }
std::filesystem::path BackupPath() { return g_playerFolders.save / kBackupName; }

// Reports a save that cannot be used and moves it aside; a new game starts.
void PutAsideBadSave(const std::string& why) {
  std::string error;
  const auto aside = MoveAside(SystemFileIo(), SavePath(), error);
  std::string text = "The saved game could not be used: " + why + ".\n";
  text += aside ? "It was kept as " + aside->string() + "."
                : "It could not be moved aside (" + error + ").";
  text += "\nA new game starts.";
  platform::Sys().ShowMessageBox(kMessageCaption, text);
}

void ShowResumeNotice(int day) { ShowNotice(std::to_string(day) + kResumeSuffix); }

// Play goes on without saving; the player hears of it once, and the game stops trying.
void GiveUpSaving(const std::string& error) {
  g_status.problem = error;
  g_status.enabled = false;
  if (g_failureShown) return;
  g_failureShown = true;
  platform::Sys().ShowMessageBox(kMessageCaption, "The game cannot be saved in " +
                                                      g_playerFolders.save.string() + " (" + error +
                                                      ").\nPlay goes on without saving.");
}

}  // namespace

void ResumeSavedGame() {
  // The flag is set before any early return, so a second call cannot load the save over a game in
  // progress.
  if (g_offered) return;
  g_offered = true;
  g_status.enabled = !g_playerFolders.save.empty();
  if (!g_status.enabled) return;
  if (!g_playerStorageRefused.empty()) {
    GiveUpSaving(g_playerStorageRefused);
    return;
  }
  // Saving stays enabled here, so the old save is left unread and the first autosave replaces it.
  if (g_playerFolders.newGame) return;
  std::string error;
  const std::optional<std::string> text = SystemFileIo().Read(SavePath(), error);
  if (!text) {
    // No save at all is simply a first start.
    if (!error.empty()) PutAsideBadSave("it cannot be read (" + error + ")");
    return;
  }
  const ParsedSave parsed = ParseSave(*text);
  if (!parsed.record) {
    PutAsideBadSave(parsed.problem);
    return;
  }
  // ApplySave goes first, because the day in the notice is taken from the script variables, not
  // from the parsed record.
  ApplySave(*parsed.record);
  g_status.resumedDay = g_sVars[kSysVarDay];
  ShowResumeNotice(g_status.resumedDay);
}

void AutosaveGame() {
  if (!g_status.enabled) return;
  std::string error;
  PlayerFileIo& io = SystemFileIo();
  // If the folder cannot be made, the replacement is not tried, and error holds the reason of the
  // step that failed.
  if (io.MakeFolders(g_playerFolders.save, error) &&
      ReplaceKeepingBackup(io, SavePath(), BackupPath(), FormatSave(CaptureSave()), error)) {
    ++g_status.writes;
    return;
  }
  GiveUpSaving(error);
}

void EndSession() {
  // With the save renamed, the next run finds none and starts afresh. The enabled flag is not
  // looked at, so this happens even after saving was given up.
  if (g_storyEnded) {
    if (g_playerFolders.save.empty()) return;
    std::string error;
    PlayerFileIo& io = SystemFileIo();
    if (io.Exists(SavePath()) && !io.Rename(SavePath(), BackupPath(), error)) {
      platform::Sys().Log("the finished game's save stays: " + error);
    }
    return;
  }
  // In any other scene nothing is written, and the last autosave stands.
  if (g_frameNo == kSceneField) AutosaveGame();
}

const AutosaveStatus& CurrentAutosaveStatus() { return g_status; }

void ResetAutosave() {
  g_status = {};
  g_offered = false;
  g_failureShown = false;
}

}  // namespace pelmora
