#pragma once

#include <cstdint>

namespace pelmora {

inline constexpr int kVariableCount = 50;

// System variables the game itself keeps up to date.
inline constexpr int kSysVarTickMs = 10;
inline constexpr int kSysVarSeconds = 11;

extern int32_t g_eVars[kVariableCount];
extern int32_t g_sVars[kVariableCount];

}  // namespace pelmora
