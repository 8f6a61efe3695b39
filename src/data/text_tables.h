#pragma once

namespace pelmora {

// Reads "./Data/fish.dat" into the fish table.
void LoadFishTable();
// Reads every scenario file named by "./Scenario/fileNameList.txt".
void LoadScenarioFiles();

}  // namespace pelmora
