// The score notation, the mixing rules the music relies on and the rain we make
// ourselves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "instruments.h"
#include "mixer.h"
#include "rain.h"
#include "score.h"

namespace synth {
namespace {

// The number is 12 × (octave + 1) plus the semitone above c: f#3 is 48 + 6 = 54, and bb2, b flat,
// is 36 + 10 = 46. Names that cannot be read give -1, among them an unknown letter, a missing
// octave and c9.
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
  // By beats: f#4 at 0, a rest from 1 to 3, the chord at 3, the pattern at 4 and again at 5, and
  // the last hit at 6. Each pass of the pattern lasts one beat, since e4 takes over the 0.5 of c4.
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
  // The chord is one entry and the rest is none: 1 + 1 + 2 × 2 + 1 = 7.
  ASSERT_EQ(voice.notes.size(), 7u);
  EXPECT_EQ(voice.notes[0].midiNotes, std::vector<int>{66});
  EXPECT_EQ(voice.notes[1].startBeat, 3);
  EXPECT_EQ(voice.notes[1].midiNotes, (std::vector<int>{60, 64, 67}));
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
  // A mistake in one place is reported with its line, counted from 1. The last two concern the
  // score as a whole and name no line; in the looping one the voices last 4 and 2 beats.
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
  for (const Case& c : cases) {
    Score score;
    std::string error;
    EXPECT_FALSE(ParseScore(c.text, score, error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
}

const std::string kSoundFont = PELMORA_GM_SOUNDFONT;

// For tests that are not about parsing. A mistake in the text marks the test as failed, but the
// score is still returned and the test goes on.
Score Parsed(const std::string& text) {
  Score score;
  std::string error;
  EXPECT_TRUE(ParseScore(text, score, error)) << error;
  return score;
}

// A looping track is exactly as long as its beats, and a note ringing past the
// end is heard again at the start instead of being cut off.
TEST(MixScore, FoldsALoopsTailOntoItsStart) {
  // At tempo 60 a beat is a second, so the loop lasts 2 s and the bell starts at 1.5 s. With no
  // reverb, sound at the start can only be the bell's tail.
  const Score score = Parsed("tempo 60\nloop\nreverb 0\nvoice a bell\n r/1.5 c5/0.5\n");
  StereoBuffer mix;
  std::string error;
  ASSERT_TRUE(MixScore(score, kSoundFont, mix, error)) << error;
  // Samples are interleaved, left and right: 2 channels × 2 s × the rate, with no extra room for
  // the tail.
  ASSERT_EQ(mix.size(), 2u * 2 * kSampleRate);
  // kSampleRate / 2 values are a quarter of that many frames per channel, so this is the first
  // 0.25 s, long before the bell is struck.
  const Levels start = MeasureLevels(StereoBuffer(mix.begin(), mix.begin() + kSampleRate / 2));
  EXPECT_GT(start.rmsDb, -60) << "the bell's ring is missing from the start";
}

// A one-shot keeps its ring but not the silence after it, and fades to nothing.
TEST(MixScore, EndsAOneShotWhereItsSoundDiesAway) {
  // Half a beat at tempo 120 lasts 0.25 s. The tail leaves up to 10 s for the ring, which the mix
  // is expected to cut where the sound has died away.
  const Score score = Parsed("tempo 120\nreverb 0\ntail 10\nvoice a marimba\n c5/0.5\n");
  StereoBuffer mix;
  std::string error;
  ASSERT_TRUE(MixScore(score, kSoundFont, mix, error)) << error;
  const double seconds = double(mix.size() / 2) / kSampleRate;
  EXPECT_GT(seconds, 0.25);
  EXPECT_LT(seconds, 5) << "the silence of the long tail is kept";
  // Exactly zero, not merely quiet, so that the end makes no click.
  EXPECT_EQ(mix.back(), 0.0f);
}

TEST(MixScore, ReportsAMissingSoundFont) {
  const Score score = Parsed("voice a flute\n c5/1\n");
  StereoBuffer mix;
  std::string error;
  EXPECT_FALSE(MixScore(score, "/nonexistent/none.sf2", mix, error));
  EXPECT_NE(error.find("cannot load the SoundFont"), std::string::npos) << error;
}

// Every instrument the notation names has its sound in the SoundFont.
TEST(MixScore, PlaysEveryInstrumentAudibly) {
  for (const char* name :
       {"flute",  "pad",  "strings", "epiano", "marimba", "organ", "bass",  "horn",
        "pluck",  "harp", "bell",    "glass",  "kick",    "snare", "brush", "hat",
        "shaker", "tom",  "tick",    "zip",    "swish",   "rain"}) {
    ASSERT_NE(FindInstrument(name), nullptr) << name;
    const Score score = Parsed(std::string("reverb 0\nvoice a ") + name + "\n c4/1\n");
    StereoBuffer mix;
    std::string error;
    ASSERT_TRUE(MixScore(score, kSoundFont, mix, error)) << name << ": " << error;
    // A peak of -40 dB is a hundredth of full scale, so a very faint sound counts as silent too.
    EXPECT_GT(MeasureLevels(mix).peakDb, -40) << name << " is silent";
  }
  EXPECT_EQ(FindInstrument("kazoo"), nullptr);
}

TEST(Loudness, MeasuresTheLoudestStretchOrTheWhole) {
  // One second of stereo. The loud first tenth lasts 0.1 s, so a 0.05 s stretch fits inside it and
  // measures 20 log10(0.5) = -6.02 dB. Over the whole second the energy is a tenth of that, 10 dB
  // less: -16.02 dB.
  StereoBuffer samples(2 * kSampleRate, 0.0f);
  for (size_t i = 0; i < samples.size() / 10; ++i) samples[i] = 0.5f;  // a loud first tenth
  EXPECT_NEAR(LoudnessDb(samples, 0.05), 20 * std::log10(0.5), 1e-3);
  EXPECT_NEAR(LoudnessDb(samples, 0), 20 * std::log10(0.5) - 10, 1e-3);
  SetLoudness(samples, -20, 0.05);
  EXPECT_NEAR(LoudnessDb(samples, 0.05), -20, 1e-3);
  // The loud part has a constant value, so its peak equals its loudness.
  EXPECT_NEAR(MeasureLevels(samples).peakDb, -20, 1e-3);
}

// Two showers that meet keep one steady level: no dip or bump where they join.
TEST(Rain, ShowersThatMeetKeepASteadyLevel) {
  // Two seconds of stereo: the first shower fills the first second and the other starts at the
  // frame where it ends.
  StereoBuffer mix(2 * 2 * kSampleRate, 0.0f);
  AddRain(mix, {0, kSampleRate, 1.0, 0.0, 1});
  AddRain(mix, {kSampleRate, kSampleRate, 1.0, 0.0, 2});
  const size_t window = kSampleRate / 20;
  // Measures 50 ms centred on a frame. Positions are doubled because each frame takes two values.
  auto levelAround = [&](size_t frame) {
    return MeasureLevels(StereoBuffer(mix.begin() + 2 * (frame - window / 2),
                                      mix.begin() + 2 * (frame + window / 2)))
        .rmsDb;
  };
  // In frames this runs from 0.25 s to 0.75 s, the middle of the first shower, away from both of
  // its ends.
  const double steady =
      MeasureLevels(StereoBuffer(mix.begin() + kSampleRate / 2, mix.begin() + 3 * kSampleRate / 2))
          .rmsDb;
  const size_t join = kSampleRate;
  // One window before the join, one across it and one after it, each within 1.5 dB of the steady
  // level in either direction.
  for (size_t frame : {join - window, join, join + window})
    EXPECT_NEAR(levelAround(frame), steady, 1.5) << "at frame " << frame;
}

}  // namespace
}  // namespace synth
