// pelmora-synth SCORE OUTPUT — renders a text score to .ogg (music) or .wav (effect).
#include <fstream>
#include <iostream>
#include <sstream>

#include "audio_files.h"
#include "mixer.h"
#include "score.h"

namespace {

bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() &&
         text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || !(EndsWith(argv[2], ".ogg") || EndsWith(argv[2], ".wav"))) {
    std::cerr << "usage: pelmora-synth SCORE.txt OUTPUT.ogg|OUTPUT.wav\n";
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
    if (!synth::IsKnownInstrument(voice.instrument)) {
      std::cerr << argv[1] << ": voice '" << voice.name << "' uses unknown instrument '"
                << voice.instrument << "'\n";
      return 1;
    }
  }
  synth::StereoBuffer samples = synth::MixScore(score);
  synth::Normalise(samples, score.peakDb);
  const std::string output = argv[2];
  const bool written = EndsWith(output, ".ogg") ? synth::WriteOggVorbis(output, samples, 0.3f)
                                                : synth::WriteWav(output, samples);
  if (!written) {
    std::cerr << output << ": cannot write\n";
    return 1;
  }
  const synth::Levels levels = synth::MeasureLevels(samples);
  std::cout << output << ": " << double(samples.size() / 2) / synth::kSampleRate << " s, peak "
            << levels.peakDb << " dBFS, rms " << levels.rmsDb << " dBFS\n";
  return 0;
}
