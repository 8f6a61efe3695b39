#include "data/text_tables.h"

namespace pelmora {

char g_scenarioText[kScenarioSlots][kScenarioSlotBytes];

void LoadFishTable() {}
void LoadScenarioFiles() {}

}  // namespace pelmora
