#pragma once

namespace pelmora {

// Window, device, sound and input, in the order later steps rely on; false when
// the game cannot start (its message has been shown).
bool StartUp();
// Releases what start-up created, in reverse dependency order.
void ShutDown();
// The whole program, inside the game session the executable has entered.
int GameMain();

}  // namespace pelmora
