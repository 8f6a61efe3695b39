#pragma once

namespace pelmora::headless {

// SIGTERM and SIGINT end a run early: the handlers only note the signal, and
// the driver stops between frames, shuts the game down and writes its outputs.
// A blocking read of the replay (standard input, a FIFO) is interrupted too.
void CatchStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();

}  // namespace pelmora::headless
