#pragma once

#include <string>

namespace pelmora {

// The one save of the current run, kept in g_playerFolders.save: written at
// safe points only, read once at the first loading.

// At the end of the loading scene, the first time: goes on from the save when
// there is one (a bad one is reported, moved aside, and a new game starts).
void ResumeSavedGame();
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
