#pragma once

namespace pelmora {

// Ends the message loop once every waiting event has been handled.
void PostQuitMessage();
extern bool g_quitPosted;

}  // namespace pelmora
