#include "app/autosave.h"

#include <chrono>
#include <cstdio>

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
bool g_offered = false;  // the save has been resumed (or passed over) this run
bool g_read = false;     // the save has been read for the offer
bool g_awaitingChoice = false;
std::optional<SaveRecord> g_onOffer;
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

// The date as 2027-01-02 (UTC), for the name of a save kept aside.
std::string TodayText() {
  const std::chrono::year_month_day date{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

void ShowResumeNotice(int day) { ShowNotice(std::to_string(day) + kResumeSuffix); }

}  // namespace

const std::optional<SaveRecord>& SaveOnOffer() {
  if (g_read) return g_onOffer;
  g_read = true;
  g_status.enabled = !g_playerFolders.save.empty();
  if (!g_status.enabled || g_playerFolders.newGame) return g_onOffer;
  std::string error;
  const std::optional<std::string> text = SystemFileIo().Read(SavePath(), error);
  if (!text) {
    // No save at all is simply a first start.
    if (!error.empty()) PutAsideBadSave("it cannot be read (" + error + ")");
    return g_onOffer;
  }
  ParsedSave parsed = ParseSave(*text);
  if (!parsed.record) {
    PutAsideBadSave(parsed.problem);
    return g_onOffer;
  }
  g_onOffer = std::move(parsed.record);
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
  ShowResumeNotice(g_status.resumedDay);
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
    platform::Sys().ShowMessageBox(
        kMessageCaption, "The saved game could not be kept as " + kept.string() + " (" + error +
                             ").\nIt stays, and the next save replaces it.");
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

void AutosaveGame() {
  if (!g_status.enabled || g_awaitingChoice) return;
  std::string error;
  PlayerFileIo& io = SystemFileIo();
  if (io.MakeFolders(g_playerFolders.save, error) &&
      ReplaceKeepingBackup(io, SavePath(), BackupPath(), FormatSave(CaptureSave()), error)) {
    ++g_status.writes;
    return;
  }
  // Play goes on; the player hears of it once, and the game stops trying.
  g_status.problem = error;
  g_status.enabled = false;
  if (g_failureShown) return;
  g_failureShown = true;
  platform::Sys().ShowMessageBox(kMessageCaption, "The game cannot be saved in " +
                                                      g_playerFolders.save.string() + " (" + error +
                                                      ").\nPlay goes on without saving.");
}

void EndSession() {
  if (g_storyEnded) {
    if (g_playerFolders.save.empty()) return;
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
  g_status = {};
  OfferSaveAgain();
  g_failureShown = false;
}

}  // namespace pelmora
