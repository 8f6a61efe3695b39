#pragma once

#include <string>
#include <vector>

namespace synth {

// One sounding event: a note or a chord, placed in beats from the start.
struct NoteEvent {
  double startBeat = 0;
  double beats = 0;
  std::vector<int> midiNotes;  // several for a chord
  double velocity = 1.0;
};

struct Voice {
  std::string name;
  std::string instrument;
  double volume = 0.5;
  double pan = 0.0;  // -1 left … +1 right
  std::vector<NoteEvent> notes;
  double totalBeats = 0;
};

struct Score {
  double tempo = 100;      // beats per minute
  bool loop = false;       // the end runs straight into the start again
  double reverb = 0.2;     // wet share of the mix
  double tailSeconds = 2;  // sound after the last beat, for one-shot scores
  std::vector<Voice> voices;

  double TotalBeats() const;
  double SecondsPerBeat() const { return 60.0 / tempo; }
};

// Parses the text notation; on failure returns false and describes the first
// problem, with its line number, in error.
bool ParseScore(const std::string& text, Score& score, std::string& error);

// MIDI number of a note name such as "c4", "f#3" or "bb5"; -1 when it is not one.
int NoteNumber(const std::string& name);

}  // namespace synth
