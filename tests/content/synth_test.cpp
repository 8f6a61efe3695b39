// The score notation and the mixing rules the music relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mixer.h"
#include "score.h"

namespace synth {
namespace {

// An octave spans 12 numbers with c0 at 12, so f#3 is 48 + 6 = 54. In "bb2" the first b is the
// note and the second the flat: 36 + 11 - 1 = 46. A missing octave, an unknown letter and octave 9
// all give -1.
TEST(NoteNumber, ReadsNamesSharpsAndFlats) {
  struct Case {
    const char* name;
    int number;
  };
  const Case cases[] = {{"c4", 60}, {"a4", 69}, {"f#3", 54}, {"bb2", 46}, {"b3", 59},
                        {"c0", 12}, {"h4", -1}, {"c", -1},   {"c#", -1},  {"c9", -1}};
  for (const Case& c : cases) EXPECT_EQ(NoteNumber(c.name), c.number) << c.name;
}

TEST(ParseScore, PlacesNotesChordsRestsAndRepeats) {
  Score score;
  std::string error;
  ASSERT_TRUE(
      ParseScore("tempo 120\n"
                 "define Up c4/0.5 e4\n"
                 "voice lead flute volume 0.4 pan -0.5\n"
                 "  f#4/1 | r/2 c4+e4+g4/1   # a sharp is not a comment\n"
                 "  ( @Up )x2 v0.5 x\n",
                 score, error))
      << error;
  ASSERT_EQ(score.voices.size(), 1u);
  const Voice& voice = score.voices[0];
  EXPECT_EQ(voice.volume, 0.4);
  EXPECT_EQ(voice.pan, -0.5);
  // Seven entries: f#4, the chord as a single note, two passes of the two-note pattern, and x. The
  // rest adds no entry but moves time on, so the chord starts at 1 + 2 = 3.
  ASSERT_EQ(voice.notes.size(), 7u);
  EXPECT_EQ(voice.notes[0].midiNotes, std::vector<int>{66});
  EXPECT_EQ(voice.notes[1].startBeat, 3);
  EXPECT_EQ(voice.notes[1].midiNotes, (std::vector<int>{60, 64, 67}));
  // The chord ends at beat 4 and one pass of Up lasts 0.5 + 0.5, which puts the second pass at 5.
  EXPECT_EQ(voice.notes[4].startBeat, 5);  // the repeated pattern
  EXPECT_EQ(voice.notes[5].startBeat, 5.5);
  EXPECT_EQ(voice.notes[6].velocity, 0.5);
  EXPECT_EQ(voice.notes[6].beats, 0.5);  // a length carries over to the next note
  EXPECT_EQ(voice.totalBeats, 6.5);
}

TEST(ParseScore, RejectsMistakesWithTheirLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"voice a flute\n  c4/1 q4/1\n", "line 2: 'q4' is not a note"},
      {"voice a flute\n  c4/0\n", "line 2: bad duration"},
      {"voice a flute\n  ( c4 )x99\n", "line 2: repeat"},
      {"voice a flute\n  c4 )\n", "line 2: ')' without '('"},
      {"voice a flute\n  @Nope\n", "line 2: no pattern named 'Nope'"},
      {"tempo 1000\n", "line 1: 'tempo' out of range"},
      {"tempo 90\n", "the score has no voice"},
      {"loop\nvoice a flute\n c4/4\nvoice b bass\n c2/2\n",
       "a looping score needs voices of equal length"},
  };
  // The expected text is searched for inside the error, so a message may say more around it.
  for (const Case& c : cases) {
    Score score;
    std::string error;
    EXPECT_FALSE(ParseScore(c.text, score, error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
}

// A looping track is exactly as long as its beats, and a note ringing past the
// end is heard again at the start instead of being cut off.
TEST(MixScore, FoldsALoopsTailOntoItsStart) {
  Score score;
  std::string error;
  // At tempo 60 a beat lasts one second: 1.5 of rest and 0.5 of note make the two seconds, times
  // two channels, checked below.
  ASSERT_TRUE(ParseScore("tempo 60\nloop\nreverb 0\nvoice a bell\n r/1.5 c5/0.5\n", score, error));
  const StereoBuffer mix = MixScore(score);
  ASSERT_EQ(mix.size(), 2u * 2 * kSampleRate);
  // The score itself is silent for its first 1.5 seconds, so sound in this opening slice has to be
  // the ring folded back from the end.
  const Levels start = MeasureLevels(StereoBuffer(mix.begin(), mix.begin() + kSampleRate / 2));
  EXPECT_GT(start.rmsDb, -60) << "the bell's ring is missing from the start";
}

TEST(Normalise, PutsThePeakAtTheRequestedLevel) {
  // The largest magnitude is the negative sample. Taking 0.25 as the peak would double everything
  // and leave -0.5 near full scale, not at -6 dB.
  StereoBuffer samples = {0.1f, -0.5f, 0.25f, 0.0f};
  Normalise(samples, -6);
  EXPECT_NEAR(MeasureLevels(samples).peakDb, -6, 1e-4);
  // The ratio of 1 to -5 survives only if both samples get the same gain.
  EXPECT_NEAR(samples[0], -samples[1] / 5, 1e-6);
}

}  // namespace
}  // namespace synth
