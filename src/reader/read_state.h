#pragma once

#include <map>
#include <set>

namespace pelmora {

// The click waits the reader has reached, per scenario file by their offset in
// the file's text: what skipping may pass. Kept across runs in read.dat.
using ReadWaits = std::map<int, std::set<int>>;

bool WaitRead(int file, int offset);
void MarkWaitRead(int file, int offset);
const ReadWaits& CurrentReadWaits();
// Puts back what an earlier run had read.
void RestoreReadWaits(ReadWaits waits);
// Something was read since the last NoteReadWaitsKept: read.dat is due.
bool ReadWaitsChanged();
void NoteReadWaitsKept();
void ResetReadState();

}  // namespace pelmora
