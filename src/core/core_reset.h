#pragma once

namespace pelmora {

// Every shared record of core back to its value at program start: scene
// number, screen rectangle, input, quit request, random state, variables and
// clocks. The platform in g_services is the executable's choice and stays.
void ResetCore();

}  // namespace pelmora
