#pragma once

namespace pelmora {

// The script page, pictures, links and scene flags back to their state at
// program start: no passage, nothing shown.
void ResetScenario();

}  // namespace pelmora
