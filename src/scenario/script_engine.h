#pragma once

#include <string_view>

namespace pelmora {

// Starts scenario file `file`, at `label` when one is given, as a [jump] to it would.
void StartScenarioPassageAt(int file, std::string_view label);
// Continues the passage right after label `name` of the current scenario file.
void FindLabel(std::string_view name);
// One step of the page: a character, a line break, a comment, a label or a tag.
void StepScript();

}  // namespace pelmora
