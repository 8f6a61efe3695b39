#pragma once

#include <cstdint>

namespace pelmora {

inline constexpr int kVariableCount = 50;

// The system variables the game itself keeps; scripts read them and may write
// the ones marked as requests.
enum SysVar : int {
  kSysVarCaughtWeight = 1,  // running total of caught grams
  kSysVarCastsLeft = 2,
  kSysVarDay = 3,
  kSysVarPhaseLevel = 4,
  kSysVarForcePhase = 5,  // a request: nonzero changes the phase at the next field frame
  kSysVarDaylight = 6,    // 1 in the morning, daytime and evening
  kSysVarTickMs = 10,
  kSysVarSeconds = 11,  // the float's bits
  kSysVarCurrentMusic = 17,
  kSysVarLastCatch = 20,       // the last catch's place in the fish table, from 1; 0 before any
  kSysVarBestCatch = 21,       // the highest place in the fish table landed this stay
  kSysVarFishLogSpecies = 22,  // how many species the fish log holds, over every stay
};

extern int32_t g_eVars[kVariableCount];
extern int32_t g_sVars[kVariableCount];

// Every variable back to 0, as at program start.
void ResetVariables();

}  // namespace pelmora
