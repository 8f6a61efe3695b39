#pragma once

namespace pelmora {

// Window, device, sound and input, in the order later steps rely on; false when
// the game cannot start (its message has been shown).
bool StartUp();
// Releases what start-up created, in reverse dependency order.
void ShutDown();
// The whole program on the platform already placed in platform::g_services.
int GameMain();

}  // namespace pelmora
