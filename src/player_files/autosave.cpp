#include "player_files/autosave.h"

#include <chrono>
#include <cstdio>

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
bool g_offered = false;        // the save has been resumed (or passed over) this run
bool g_folderChecked = false;  // this run has tried to take the save folder
bool g_read = false;           // the save has been read for the offer
bool g_awaitingChoice = false;
std::optional<SaveRecord> g_onOffer;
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

// The date as 2027-01-02 (UTC), for the name of a save kept aside.
std::string TodayText() {
  const std::chrono::year_month_day date{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// Play goes on without saving; the player hears of it once, and the game stops trying.
void GiveUpSaving(const std::string& error) {
  StopSaving(error);
  if (g_failureShown) return;
  g_failureShown = true;
  ShowMessage(kMessageCaption, "The game cannot be saved in " + g_playerFolders.save.string() +
                                   " (" + error + ").\nPlay goes on without saving.");
}

// Reports a save that cannot be used and moves it aside; the game goes on from
// a good backup, which is returned, else a new game starts. A save that cannot
// be moved aside is never written over: the run plays without saving.
std::optional<SaveRecord> PutAsideBadSave(const std::string& why) {
  std::string error;
  const auto aside = MoveAside(SystemFileIo(), SavePath(), error);
  std::string text = "The saved game could not be used: " + why + ".\n";
  text += aside ? "It was kept as " + aside->string() + "."
                : "It could not be moved aside (" + error + ").";
  std::string backupWhy;
  const std::optional<SaveRecord> backup = ReadUsableSave(BackupPath(), backupWhy);
  if (backup) {
    text += "\nThe game goes on from the backup " + BackupPath().string() + " (day " +
            std::to_string(backup->sVars[kSysVarDay]) + ").";
  } else {
    text += "\nA new game starts.";
  }
  if (!aside) {
    StopSaving(error);
    text += "\nPlay goes on without saving, so that nothing is written over it.";
  }
  ShowMessage(kMessageCaption, text);
  return backup;
}

}  // namespace

const std::optional<SaveRecord>& SaveOnOffer() {
  if (g_read) return g_onOffer;
  g_read = true;
  if (!g_folderChecked) {
    g_folderChecked = true;
    g_status.enabled = !g_playerFolders.save.empty();
    if (g_status.enabled && !g_playerStorageRefused.empty()) {
      GiveUpSaving(g_playerStorageRefused);
    } else if (g_status.enabled) {
      TakeSaveFolder();
    }
  }
  if (!g_status.enabled || g_playerFolders.newGame) return g_onOffer;
  std::string why;
  g_onOffer = ReadUsableSave(SavePath(), why);
  // No save at all is simply a first start.
  if (!g_onOffer && !why.empty()) g_onOffer = PutAsideBadSave(why);
  return g_onOffer;
}

void ResumeSavedGame() {
  g_awaitingChoice = false;
  if (g_offered) return;
  g_offered = true;
  const std::optional<SaveRecord>& save = SaveOnOffer();
  if (!save) return;
  ApplySave(*save);
  g_status.resumedDay = g_sVars[kSysVarDay];
}

std::string PutSaveAsideForNewGame() {
  g_awaitingChoice = false;
  g_offered = true;
  const std::optional<SaveRecord>& save = SaveOnOffer();
  if (!save) return {};
  const std::string stem =
      "autosave-day" + std::to_string(save->sVars[kSysVarDay]) + "-" + TodayText();
  PlayerFileIo& io = SystemFileIo();
  std::filesystem::path kept = g_playerFolders.save / (stem + ".sav");
  for (int n = 2; io.Exists(kept); ++n) {
    kept = g_playerFolders.save / (stem + "-" + std::to_string(n) + ".sav");
  }
  std::string error;
  g_onOffer.reset();
  if (!io.Rename(SavePath(), kept, error)) {
    ShowMessage(kMessageCaption, "The saved game could not be kept as " + kept.string() + " (" +
                                     error + ").\nIt stays, and the next save replaces it.");
    return {};
  }
  return kept.filename().string();
}

void AwaitTitleChoice() { g_awaitingChoice = true; }

void OfferSaveAgain() {
  g_awaitingChoice = false;
  g_offered = false;
  g_read = false;
  g_onOffer.reset();
}

std::string ResumeNotice(int day) { return std::to_string(day) + kResumeSuffix; }

void AutosaveGame() {
  if (!g_status.enabled || g_awaitingChoice) return;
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
  g_folderChecked = false;
  OfferSaveAgain();
  g_failureShown = false;
}

}  // namespace pelmora
