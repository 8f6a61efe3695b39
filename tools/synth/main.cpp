// pelmora-synth SCORE OUTPUT SOUNDFONT — renders a text score to .ogg (music) or .wav
// (effect) with the sampled instruments of a General MIDI SoundFont.
#include <fstream>
#include <iostream>
#include <sstream>

#include "audio_files.h"
#include "mixer.h"
#include "score.h"

namespace {

// Every track is brought to one level over its whole loop, and every effect over
// its loudest moment, so that none stands out from the others.
constexpr double kMusicLoudnessDb = -18;
constexpr double kEffectLoudnessDb = -15;
constexpr double kEffectWindowSeconds = 0.05;
constexpr double kCeilingDb = -0.5;

bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || !(EndsWith(argv[2], ".ogg") || EndsWith(argv[2], ".wav"))) {
    std::cerr << "usage: pelmora-synth SCORE.txt OUTPUT.ogg|OUTPUT.wav SOUNDFONT.sf2\n";
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) {
    std::cerr << argv[1] << ": cannot read\n";
    return 1;
  }
  std::stringstream text;
  text << input.rdbuf();
  synth::Score score;
  std::string error;
  if (!synth::ParseScore(text.str(), score, error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  for (const synth::Voice& voice : score.voices) {
    if (!synth::FindInstrument(voice.instrument)) {
      std::cerr << argv[1] << ": voice '" << voice.name << "' uses unknown instrument '"
                << voice.instrument << "'\n";
      return 1;
    }
  }
  synth::StereoBuffer samples;
  if (!synth::MixScore(score, argv[3], samples, error)) {
    std::cerr << argv[1] << ": " << error << "\n";
    return 1;
  }
  const std::string output = argv[2];
  const bool music = EndsWith(output, ".ogg");
  if (music)
    synth::SetLoudness(samples, kMusicLoudnessDb, 0);
  else
    synth::SetLoudness(samples, kEffectLoudnessDb, kEffectWindowSeconds);
  const synth::Levels levels = synth::MeasureLevels(samples);
  if (levels.peakDb > kCeilingDb) {
    std::cerr << argv[1] << ": at its loudness the peak reaches " << levels.peakDb
              << " dBFS; soften the voice that stands out\n";
    return 1;
  }
  const bool written =
      music ? synth::WriteOggVorbis(output, samples, 0.3f) : synth::WriteWav(output, samples);
  if (!written) {
    std::cerr << output << ": cannot write\n";
    return 1;
  }
  std::cout << output << ": " << double(samples.size() / 2) / synth::kSampleRate << " s, peak "
            << levels.peakDb << " dBFS, rms " << levels.rmsDb << " dBFS\n";
  return 0;
}
