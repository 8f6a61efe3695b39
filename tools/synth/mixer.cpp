/*
 * Turns a score into a finished stereo buffer and measures or sets its level. MixScore renders the
 * sampled voices first, which sizes the buffer, adds the rain on top, then either folds the tail
 * into the loop or trims it. The level functions work on interleaved values, with frame n at 2n
 * and 2n + 1.
 */
#include "mixer.h"

#include <algorithm>
#include <cmath>

#include "rain.h"
#include "sampled_voices.h"

namespace synth {
namespace {

constexpr double kFoldSeconds = 6;  // the longest ring any note or the room can have
constexpr double kSilenceDb = -50;  // below the peak, a one-shot's tail has died away
constexpr double kEndFadeSeconds = 0.02;

size_t FramesOf(double seconds) { return static_cast<size_t>(std::llround(seconds * kSampleRate)); }

// Handles just the voices that RenderSampledVoices skips. Seeds count up in score order, so
// showers differ from each other yet a render repeats exactly.
void AddRainVoices(const Score& score, StereoBuffer& mix) {
  unsigned seed = 1;
  for (const Voice& voice : score.voices) {
    const Instrument* instrument = FindInstrument(voice.instrument);
    if (!instrument || instrument->kind != Instrument::Kind::kRain) continue;
    for (const NoteEvent& note : voice.notes) {
      RainRequest rain;
      rain.startFrame = FramesOf(note.startBeat * score.SecondsPerBeat());
      rain.frames = FramesOf(note.beats * score.SecondsPerBeat());
      rain.level = 0.25 * voice.volume * note.velocity;
      rain.pan = voice.pan;
      rain.seed = seed++;
      AddRain(mix, rain);
    }
  }
}

// Cuts a one-shot where its ring has died away and fades the last moment, so the
// effect neither ends in silence nor with a click.
void TrimTail(StereoBuffer& mix) {
  const Levels levels = MeasureLevels(mix);
  // The floor follows the peak: a peak of 1.0 gives about 0.00316. A silent mix still gets a floor
  // above zero, so it is trimmed to nothing.
  const float floor = static_cast<float>(std::pow(10.0, (levels.peakDb + kSilenceDb) / 20));
  size_t end = mix.size();
  while (end > 0 && std::fabs(mix[end - 1]) < floor) --end;
  // The scan may stop on a left sample; rounding up, say from 7 to 8, keeps the frame whole.
  end += end % 2;
  mix.resize(end);
  const size_t fadeFrames = std::min(mix.size() / 2, FramesOf(kEndFadeSeconds));
  for (size_t i = 0; i < fadeFrames; ++i) {
    // Here i counts back from the last frame, so the final frame gets gain 0 and earlier ones rise
    // towards 1.
    const float gain = static_cast<float>(i) / static_cast<float>(fadeFrames);
    const size_t frame = mix.size() / 2 - 1 - i;
    mix[2 * frame] *= gain;
    mix[2 * frame + 1] *= gain;
  }
}

}  // namespace

bool MixScore(const Score& score, const std::string& soundFont, StereoBuffer& mix,
              std::string& error) {
  const size_t playFrames = FramesOf(score.TotalBeats() * score.SecondsPerBeat());
  const size_t tailFrames = FramesOf(score.loop ? kFoldSeconds : score.tailSeconds);
  if (!RenderSampledVoices(score, soundFont, playFrames + tailFrames, mix, error)) return false;
  AddRainVoices(score, mix);
  if (score.loop) {
    // The modulo lets a tail longer than the loop wrap repeatedly: 6 seconds go over a 2-second
    // loop three times.
    for (size_t i = 0; i < 2 * tailFrames; ++i)
      mix[i % (2 * playFrames)] += mix[2 * playFrames + i];
    mix.resize(2 * playFrames);
  } else {
    TrimTail(mix);
  }
  return true;
}

double LoudnessDb(const StereoBuffer& samples, double windowSeconds) {
  // The window counts values, not frames: 0.05 s is 2205 frames, so 4410 values. A shorter sound
  // is measured whole.
  const size_t window =
      windowSeconds > 0 ? std::min(samples.size(), 2 * FramesOf(windowSeconds)) : samples.size();
  if (window == 0) return -200;
  double sum = 0;
  for (size_t i = 0; i < window; ++i) sum += double(samples[i]) * samples[i];
  double loudest = sum;
  for (size_t i = window; i < samples.size(); ++i) {
    // Sliding by one value adds the newest square and drops the oldest, so the search takes a
    // single pass.
    sum += double(samples[i]) * samples[i] - double(samples[i - window]) * samples[i - window];
    loudest = std::max(loudest, sum);
  }
  return loudest > 0 ? 10 * std::log10(loudest / double(window)) : -200;
}

void SetLoudness(StereoBuffer& samples, double targetDb, double windowSeconds) {
  const double loudness = LoudnessDb(samples, windowSeconds);
  // -200 marks silence, which no gain can bring to the target.
  if (loudness <= -200) return;
  // From -24 dB to a target of -18 dB the gain is about 1.995.
  const float gain = static_cast<float>(std::pow(10.0, (targetDb - loudness) / 20));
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
