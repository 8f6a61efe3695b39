#pragma once

#include "scenario/script_state.h"

namespace pelmora {

// Text of scenario file n in slot n, zero-terminated; never modified after loading.
extern char g_scenarioText[kScenarioSlots][kScenarioSlotBytes];

// Reads "./Data/fish.dat" into the fish table.
void LoadFishTable();
// Reads every scenario file named by "./Scenario/fileNameList.txt".
void LoadScenarioFiles();

}  // namespace pelmora
