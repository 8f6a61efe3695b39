#include "mixer.h"

#include <algorithm>
#include <cmath>

#include "reverb.h"

namespace synth {
namespace {

constexpr double kFoldSeconds = 6;  // the longest ring any note or the room can have

size_t FramesOf(double seconds) { return static_cast<size_t>(std::llround(seconds * kSampleRate)); }

}  // namespace

StereoBuffer MixScore(const Score& score) {
  const double playSeconds = score.TotalBeats() * score.SecondsPerBeat();
  const size_t playFrames = FramesOf(playSeconds);
  const size_t tailFrames = FramesOf(score.loop ? kFoldSeconds : score.tailSeconds);
  StereoBuffer mix(2 * (playFrames + tailFrames), 0.0f);
  unsigned seed = 1;
  for (const Voice& voice : score.voices) {
    for (const NoteEvent& event : voice.notes) {
      const size_t start = FramesOf(event.startBeat * score.SecondsPerBeat());
      for (int midi : event.midiNotes) {
        NoteRequest request;
        request.frequency = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
        request.seconds = event.beats * score.SecondsPerBeat();
        request.velocity = event.velocity * voice.volume;
        request.pan = voice.pan;
        request.seed = seed++;
        const StereoBuffer note = RenderNote(voice.instrument, request);
        const size_t room = mix.size() - std::min(mix.size(), 2 * start);
        const size_t count = std::min(note.size(), room);
        for (size_t i = 0; i < count; ++i) mix[2 * start + i] += note[i];
      }
    }
  }
  ApplyReverb(mix, score.reverb);
  if (score.loop) {
    for (size_t i = 0; i < 2 * tailFrames; ++i)
      mix[i % (2 * playFrames)] += mix[2 * playFrames + i];
    mix.resize(2 * playFrames);
  } else {
    // The tail may cut a ringing note short; a brief fade keeps that from clicking.
    const size_t fadeFrames = std::min(mix.size() / 2, FramesOf(0.02));
    for (size_t i = 0; i < fadeFrames; ++i) {
      const float gain = static_cast<float>(i) / static_cast<float>(fadeFrames);
      const size_t frame = mix.size() / 2 - 1 - i;
      mix[2 * frame] *= gain;
      mix[2 * frame + 1] *= gain;
    }
  }
  return mix;
}

void Normalise(StereoBuffer& samples, double peakDb) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  if (peak == 0) return;
  const float gain = static_cast<float>(std::pow(10.0, peakDb / 20) / peak);
  for (float& sample : samples) sample *= gain;
}

Levels MeasureLevels(const StereoBuffer& samples) {
  double peak = 0;
  double sumSquares = 0;
  for (float sample : samples) {
    peak = std::max(peak, double(std::fabs(sample)));
    sumSquares += double(sample) * sample;
  }
  Levels levels;
  if (peak > 0) levels.peakDb = 20 * std::log10(peak);
  if (sumSquares > 0) levels.rmsDb = 10 * std::log10(sumSquares / double(samples.size()));
  return levels;
}

}  // namespace synth
