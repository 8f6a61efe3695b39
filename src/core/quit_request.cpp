/*
 * Holds the quit flag; PostQuitMessage raises it and returns at once.
 */
#include "core/quit_request.h"

namespace pelmora {

bool g_quitPosted = false;

void PostQuitMessage() { g_quitPosted = true; }

}  // namespace pelmora
