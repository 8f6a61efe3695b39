/*
 * Steps a 32-bit linear congruential generator; both kinds of draw advance the same state.
 */
#include "core/game_random.h"

namespace pelmora {

uint32_t g_gameRandomState = kGameRandomStartState;

void SeedGameRandom(uint32_t seed) { g_gameRandomState = seed; }

double GameRandom() {
  // Wraps modulo 2^32; state 1 becomes 48828126, drawn as about 0.0114.
  g_gameRandomState = g_gameRandomState * 48828125u + 1u;
  return static_cast<double>(g_gameRandomState) / 4294967296.0;
}

double CentredGameRandom() {
  return static_cast<double>(static_cast<float>(GameRandom() - 0.5)) + 0.5;
}

}  // namespace pelmora
