#pragma once

namespace pelmora {

inline constexpr int kScenarioSlots = 100;
inline constexpr int kScenarioSlotBytes = 65535;

// Text of scenario file n in slot n, zero-terminated; never modified after loading.
extern char g_scenarioText[kScenarioSlots][kScenarioSlotBytes];

// Reads "./Data/fish.dat" into the fish table.
void LoadFishTable();
// Reads every scenario file named by "./Scenario/fileNameList.txt".
void LoadScenarioFiles();
// Empties the fish table and every scenario slot.
void ClearTextTables();

}  // namespace pelmora
