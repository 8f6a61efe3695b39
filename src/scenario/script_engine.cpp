#include "scenario/script_engine.h"

namespace pelmora {

void StartScenarioPassageAt(int, std::string_view) {}
void FindLabel(std::string_view) {}
void StepScript() {}

}  // namespace pelmora
