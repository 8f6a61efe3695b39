#pragma once

namespace pelmora {

// Everything data holds back to its state at program start: no archive open,
// empty fish table and scenario texts, no pictures.
void ResetData();

}  // namespace pelmora
