#include "reader/read_state.h"

#include <utility>

namespace pelmora {

namespace {

ReadWaits g_readWaits;
bool g_changed = false;

}  // namespace

bool WaitRead(int file, int offset) {
  const auto it = g_readWaits.find(file);
  return it != g_readWaits.end() && it->second.contains(offset);
}

void MarkWaitRead(int file, int offset) {
  if (g_readWaits[file].insert(offset).second) g_changed = true;
}

const ReadWaits& CurrentReadWaits() { return g_readWaits; }

void RestoreReadWaits(ReadWaits waits) {
  g_readWaits = std::move(waits);
  g_changed = false;
}

bool ReadWaitsChanged() { return g_changed; }

void NoteReadWaitsKept() { g_changed = false; }

void ResetReadState() {
  g_readWaits.clear();
  g_changed = false;
}

}  // namespace pelmora
