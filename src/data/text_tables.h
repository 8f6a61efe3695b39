#pragma once

#include <cstddef>

namespace pelmora {

inline constexpr int kScenarioSlots = 100;
inline constexpr int kScenarioSlotBytes = 65535;
// The longest scenario text a slot holds with its terminating zero.
inline constexpr int kScenarioTextMaxBytes = kScenarioSlotBytes - 1;

// Text of scenario file n in slot n, zero-terminated; never modified after loading.
extern char g_scenarioText[kScenarioSlots][kScenarioSlotBytes];

inline constexpr const char* kFishFileName = "./Data/fish.dat";
inline constexpr const char* kScenarioListName = "./Scenario/fileNameList.txt";

// The longest start of the CP932 `text` (at least `limit` bytes long) that is
// at most `limit` bytes and ends between two characters, never after a lead byte.
size_t Cp932CharacterBoundary(const char* text, size_t limit);

// Reads "./Data/fish.dat" into the fish table.
void LoadFishTable();
// Reads every scenario file named by "./Scenario/fileNameList.txt"; a file longer
// than kScenarioTextMaxBytes is reported once and cut to what fits.
void LoadScenarioFiles();
// Empties the fish table and every scenario slot.
void ClearTextTables();

}  // namespace pelmora
