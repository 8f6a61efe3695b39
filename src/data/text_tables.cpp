#include "data/text_tables.h"

namespace pelmora {

void LoadFishTable() {}
void LoadScenarioFiles() {}

}  // namespace pelmora
