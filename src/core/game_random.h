#pragma once

#include <cstdint>

namespace pelmora {

// The game's one pseudo-random generator. The loading scene seeds it from the
// millisecond clock, so every run draws a different sequence; until then it
// holds the start state.
inline constexpr uint32_t kGameRandomStartState = 1;
extern uint32_t g_gameRandomState;

void SeedGameRandom(uint32_t seed);
// Advances the state and returns it as a fraction of 2^32, in [0, 1).
double GameRandom();
// A draw in [0, 1) whose offset from the middle is kept as a float, as the game
// has always scaled its chances and ranges.
double CentredGameRandom();

}  // namespace pelmora
