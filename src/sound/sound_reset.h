#pragma once

namespace pelmora {

// Every stream and effect released and the front end back to its state at
// program start, before start-up found a device. The effect observer stays:
// it belongs to whoever embeds the game.
void ResetSound();

}  // namespace pelmora
