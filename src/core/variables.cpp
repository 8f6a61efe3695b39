/*
 * Holds the two variable arrays; ResetVariables also zeroes the clock values until the next
 * TakeGameClock.
 */
#include "core/variables.h"

#include <algorithm>
#include <iterator>

namespace pelmora {

int32_t g_eVars[kVariableCount];
int32_t g_sVars[kVariableCount];

void ResetVariables() {
  std::fill(std::begin(g_eVars), std::end(g_eVars), 0);
  std::fill(std::begin(g_sVars), std::end(g_sVars), 0);
}

}  // namespace pelmora
