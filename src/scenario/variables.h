#pragma once

#include <cstdint>

namespace pelmora {

inline constexpr int kVariableCount = 50;

// System variables the game itself keeps up to date.
inline constexpr int kSysVarDayLight = 6;
inline constexpr int kSysVarTickMs = 10;
inline constexpr int kSysVarSeconds = 11;
inline constexpr int kSysVarCurrentMusic = 17;

extern int32_t g_eVars[kVariableCount];
extern int32_t g_sVars[kVariableCount];

// The values a new game starts with: everything 0 except e.1, s.6 and s.17.
void ResetVariables();

}  // namespace pelmora
