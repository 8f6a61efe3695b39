#pragma once

namespace pelmora {

// The reader's tools, the history, what was read and the reader's choices back
// to the start.
void ResetReader();

}  // namespace pelmora
