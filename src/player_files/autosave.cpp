#include "player_files/autosave.h"

#include "core/messages.h"
#include "core/player_file_io.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "core/system.h"
#include "player_files/atomic_file.h"
#include "player_files/player_folders.h"
#include "player_files/read_file.h"
#include "player_files/save_snapshot.h"
#include "scenario/script_state.h"

namespace pelmora {

namespace {

constexpr const char* kMessageCaption = "Pelmora";
constexpr const char* kSaveName = "autosave.sav";
constexpr const char* kBackupName = "autosave.sav.bak";
// "日目のつづきから": "... day, going on from where you left".
constexpr const char* kResumeSuffix =
    "\x93\xFA\x96\xDA\x82\xCC\x82\xC2\x82\xC3\x82\xAB\x82\xA9\x82\xE7";

constexpr const char* kLockName = "autosave.lock";

AutosaveStatus g_status;
bool g_offered = false;  // the save has been read (or passed over) this run
bool g_failureShown = false;
int g_folderLock = -1;  // held while this run owns the save folder

std::filesystem::path SavePath() { return g_playerFolders.save / kSaveName; }
std::filesystem::path BackupPath() { return g_playerFolders.save / kBackupName; }

bool IsUsableSave(std::string_view text) { return ParseSave(text).record.has_value(); }

// The save in `path` when it can be used; otherwise why not, empty when there is none.
std::optional<SaveRecord> ReadUsableSave(const std::filesystem::path& path, std::string& why) {
  const std::optional<std::string> text = SystemFileIo().Read(path, why);
  if (!text) {
    if (!why.empty()) why = "it cannot be read (" + why + ")";
    return std::nullopt;
  }
  ParsedSave parsed = ParseSave(*text);
  why = parsed.problem;
  return parsed.record;
}

void StopSaving(const std::string& why) {
  g_status.enabled = false;
  g_status.problem = why;
}

// One game at a time owns the save folder; a second one started on it plays
// without touching it. False (and said) when another game has it.
bool TakeSaveFolder() {
  PlayerFileIo& io = SystemFileIo();
  std::string error;
  // A folder that cannot be made or locked cannot be saved in either: the first save says why.
  if (!io.MakeFolders(g_playerFolders.save, error)) return true;
  bool inUse = false;
  g_folderLock = io.Lock(g_playerFolders.save / kLockName, inUse, error);
  if (!inUse) return true;
  StopSaving("the save folder is in use by another game");
  ShowMessage(kMessageCaption, "The save folder " + g_playerFolders.save.string() +
                                   " is in use by another Pelmora.\nThis game starts from day 1 "
                                   "and plays without saving.");
  return false;
}

// Play goes on without saving; the player hears of it once, and the game stops trying.
void GiveUpSaving(const std::string& error) {
  StopSaving(error);
  if (g_failureShown) return;
  g_failureShown = true;
  ShowMessage(kMessageCaption, "The game cannot be saved in " + g_playerFolders.save.string() +
                                   " (" + error + ").\nPlay goes on without saving.");
}

void Resume(const SaveRecord& record) {
  ApplySave(record);
  g_status.resumedDay = g_sVars[kSysVarDay];
}

// Reports a save that cannot be used and moves it aside; the game goes on from
// a good backup, else a new game starts. A save that cannot be moved aside is
// never written over: the run plays without saving.
void PutAsideBadSave(const std::string& why) {
  std::string error;
  const auto aside = MoveAside(SystemFileIo(), SavePath(), error);
  std::string text = "The saved game could not be used: " + why + ".\n";
  text += aside ? "It was kept as " + aside->string() + "."
                : "It could not be moved aside (" + error + ").";
  std::string backupWhy;
  const std::optional<SaveRecord> backup = ReadUsableSave(BackupPath(), backupWhy);
  if (backup) {
    Resume(*backup);
    text += "\nThe game goes on from the backup " + BackupPath().string() + " (day " +
            std::to_string(g_status.resumedDay) + ").";
  } else {
    text += "\nA new game starts.";
  }
  if (!aside) {
    StopSaving(error);
    text += "\nPlay goes on without saving, so that nothing is written over it.";
  }
  ShowMessage(kMessageCaption, text);
}

}  // namespace

void ResumeSavedGame() {
  if (g_offered) return;
  g_offered = true;
  g_status.enabled = !g_playerFolders.save.empty();
  if (!g_status.enabled) return;
  if (!g_playerStorageRefused.empty()) {
    GiveUpSaving(g_playerStorageRefused);
    return;
  }
  if (!TakeSaveFolder() || g_playerFolders.newGame) return;
  std::string why;
  if (const std::optional<SaveRecord> save = ReadUsableSave(SavePath(), why)) {
    Resume(*save);
  } else if (!why.empty()) {  // no save at all is simply a first start
    PutAsideBadSave(why);
  }
}

std::string ResumeNotice(int day) { return std::to_string(day) + kResumeSuffix; }

void AutosaveGame() {
  if (!g_status.enabled) return;
  std::string error;
  PlayerFileIo& io = SystemFileIo();
  if (io.MakeFolders(g_playerFolders.save, error) &&
      ReplaceKeepingBackup(io, SavePath(), BackupPath(), FormatSave(CaptureSave()), IsUsableSave,
                           error)) {
    ++g_status.writes;
    KeepReadWaits();
    return;
  }
  GiveUpSaving(error);
}

void EndSession() {
  if (g_storyEnded) {
    // A run that does not save (another game's folder, a save it must not write over) leaves it.
    if (!g_status.enabled) return;
    std::string error;
    PlayerFileIo& io = SystemFileIo();
    if (io.Exists(SavePath()) && !io.Rename(SavePath(), BackupPath(), error)) {
      platform::Sys().Log("the finished game's save stays: " + error);
    }
    return;
  }
  if (g_frameNo == kSceneField) AutosaveGame();
}

const AutosaveStatus& CurrentAutosaveStatus() { return g_status; }

void ResetAutosave() {
  if (g_folderLock >= 0) SystemFileIo().Unlock(g_folderLock);
  g_folderLock = -1;
  g_status = {};
  g_offered = false;
  g_failureShown = false;
}

}  // namespace pelmora
