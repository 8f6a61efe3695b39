/*
 * Defines the two variable arrays, which start out all zero.
 */
#include "scenario/variables.h"

namespace pelmora {

int32_t g_eVars[kVariableCount];
int32_t g_sVars[kVariableCount];

}  // namespace pelmora
