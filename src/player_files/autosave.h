#pragma once

#include <optional>
#include <string>

#include "player_files/save_file.h"

namespace pelmora {

// The one save of the current run, kept in g_playerFolders.save: written at
// safe points only, read once at the first loading.

// The save this start can go on from, read once: a bad one is reported and
// moved aside, and there is none (a new game); none with --new-game either.
const std::optional<SaveRecord>& SaveOnOffer();
// At the end of the loading scene, the first time (or つづきから on the title):
// goes on from the save on offer when there is one.
void ResumeSavedGame();
// はじめから over a save: the save on offer goes to a file of its own, named with
// its day and the date, that no later save overwrites; the game goes on as a new
// one. The file's name, or empty when nothing was moved.
std::string PutSaveAsideForNewGame();
// Back to the title: the save is read again at the next loading.
void OfferSaveAgain();
// While the title waits for つづきから or はじめから the field behind it is no one's
// game: nothing is saved, not even when the game is closed there.
void AwaitTitleChoice();
// The line shown over the field when a game goes on at `day` (Shift-JIS).
std::string ResumeNotice(int day);
// At a safe field frame: entering the field from a passage or from fishing, or
// a phase change.
void AutosaveGame();
// When the game quits: saves when it quits in the field; after the ending the
// save is put away as the backup, so the next start is a new game.
void EndSession();

// What the autosave has done this run, for the state dump.
struct AutosaveStatus {
  bool enabled = false;  // a save folder is set and writing has not failed
  int writes = 0;
  int resumedDay = -1;  // the day resumed at start, -1 for a new game
  std::string problem;  // the last failure, empty when none
};
const AutosaveStatus& CurrentAutosaveStatus();

void ResetAutosave();

}  // namespace pelmora
