#include "instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Sine by table lookup: the additive voices call it millions of times.
class SineTable {
 public:
  SineTable() {
    for (size_t i = 0; i <= kSize; ++i)
      table_[i] = static_cast<float>(std::sin(kTwoPi * double(i) / kSize));
  }
  float operator()(double phase) const {  // phase in turns
    const double position = (phase - std::floor(phase)) * kSize;
    const size_t index = static_cast<size_t>(position);
    const float fraction = static_cast<float>(position - double(index));
    return table_[index] + (table_[index + 1] - table_[index]) * fraction;
  }

 private:
  static constexpr size_t kSize = 4096;
  std::array<float, kSize + 1> table_{};
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

class Noise {
 public:
  explicit Noise(unsigned seed) : state_(seed * 2654435761u + 1u) {}
  float Next() {  // white noise in [-1, 1)
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  unsigned state_;
};

struct Envelope {
  double attack = 0.01, decay = 0.3, sustain = 0.7, release = 0.3;

  double Level(double t, double noteOff) const {
    auto held = [&](double time) {
      if (time < attack) return time / attack;
      return sustain + (1 - sustain) * std::exp(-(time - attack) / decay);
    };
    if (t < noteOff) return held(t);
    return held(noteOff) * std::exp(-(t - noteOff) / (release / 5));  // about -43 dB at the end
  }
  double Length(double noteOff) const { return noteOff + release; }
};

struct AdditivePatch {
  std::array<double, 8> harmonics{};  // amplitude of partials 1…8
  Envelope envelope;
  double brightnessDecay = 0;  // upper partials fade this much faster, per second
  double vibratoDepth = 0;     // in semitones
  double vibratoRate = 5;
  double chorusCents = 0;  // second, detuned copy spread across the stereo field
  double breath = 0;       // share of filtered noise
};

const std::map<std::string, AdditivePatch>& AdditivePatches() {
  static const std::map<std::string, AdditivePatch> patches = {
      {"flute", {{1, 0.35, 0.12, 0.05, 0.02}, {0.06, 0.4, 0.8, 0.15}, 0, 0.12, 5.2, 0, 0.05}},
      {"pad",
       {{1, 0.5, 0.33, 0.25, 0.2, 0.16, 0.12, 0.1}, {0.5, 1.5, 0.8, 0.9}, 0.3, 0.05, 4, 9, 0}},
      {"strings",
       {{1, 0.5, 0.33, 0.25, 0.2, 0.16, 0.12, 0.1}, {0.12, 0.5, 0.85, 0.35}, 0, 0.15, 5.5, 6, 0}},
      {"epiano", {{1, 0.45, 0.12, 0.08, 0.03}, {0.005, 1.2, 0.0, 0.4}, 3, 0, 5, 4, 0}},
      {"marimba", {{1, 0, 0, 0.3, 0, 0, 0, 0.05}, {0.003, 0.35, 0.0, 0.2}, 8, 0, 5, 0, 0}},
      {"organ", {{1, 0.6, 0.3, 0.2, 0.1}, {0.03, 0.5, 0.85, 0.2}, 0, 0.06, 6, 5, 0}},
      {"bass", {{1, 0.35, 0.12, 0.05}, {0.01, 0.8, 0.35, 0.15}, 2, 0, 5, 0, 0}},
      {"horn", {{1, 0.6, 0.4, 0.25, 0.15, 0.08}, {0.08, 0.6, 0.75, 0.25}, 0, 0.08, 5, 3, 0}},
  };
  return patches;
}

void AddSample(StereoBuffer& out, size_t frame, double value, double pan) {
  const double angle = (pan + 1) * kTwoPi / 8;  // constant-power pan
  out[2 * frame] += static_cast<float>(value * std::cos(angle));
  out[2 * frame + 1] += static_cast<float>(value * std::sin(angle));
}

StereoBuffer Allocate(double seconds) {
  return StereoBuffer(2 * static_cast<size_t>(seconds * kSampleRate + 1), 0.0f);
}

void RenderAdditiveCopy(const AdditivePatch& patch, const NoteRequest& note, double detuneCents,
                        double pan, double gain, StereoBuffer& out) {
  const size_t frames = out.size() / 2;
  const double frequency = note.frequency * std::pow(2.0, detuneCents / 1200);
  Noise noise(note.seed);
  double breathState = 0;
  double phase = 0;
  std::array<double, 8> level = patch.harmonics;
  std::array<double, 8> fadeStep{};
  for (size_t k = 0; k < level.size(); ++k) {
    if (frequency * double(k + 1) > 16000) level[k] = 0;  // keep clear of aliasing
    fadeStep[k] = std::exp(-patch.brightnessDecay * double(k) / kSampleRate);
  }
  constexpr double kSemitoneSlope = 0.057762265;  // ln 2 / 12, fine for small bends
  for (size_t i = 0; i < frames; ++i) {
    const double t = double(i) / kSampleRate;
    const double vibratoRamp = std::min(1.0, t / 0.4);
    const double bend = patch.vibratoDepth * vibratoRamp * Sine()(patch.vibratoRate * t);
    phase += frequency * (1 + bend * kSemitoneSlope) / kSampleRate;
    double value = 0;
    for (size_t k = 0; k < level.size(); ++k) {
      if (level[k] == 0) continue;
      value += level[k] * Sine()(phase * double(k + 1));
      level[k] *= fadeStep[k];
    }
    breathState += 0.15 * (noise.Next() - breathState);
    value += patch.breath * 6 * breathState;
    AddSample(out, i, gain * value * patch.envelope.Level(t, note.seconds), pan);
  }
}

StereoBuffer RenderAdditive(const AdditivePatch& patch, const NoteRequest& note) {
  StereoBuffer out = Allocate(patch.envelope.Length(note.seconds));
  const double gain = 0.3 * note.velocity;
  if (patch.chorusCents == 0) {
    RenderAdditiveCopy(patch, note, 0, note.pan, gain, out);
  } else {
    RenderAdditiveCopy(patch, note, -patch.chorusCents / 2, std::max(-1.0, note.pan - 0.35),
                       gain * 0.7, out);
    RenderAdditiveCopy(patch, note, patch.chorusCents / 2, std::min(1.0, note.pan + 0.35),
                       gain * 0.7, out);
  }
  return out;
}

// A plucked string: a delay line of one period fed back through a gentle low-pass.
StereoBuffer RenderPluck(const NoteRequest& note, double brightness, double ring) {
  StereoBuffer out = Allocate(note.seconds + ring);
  const size_t frames = out.size() / 2;
  const size_t period = std::max<size_t>(2, static_cast<size_t>(kSampleRate / note.frequency));
  std::vector<double> line(period);
  Noise noise(note.seed);
  double smooth = 0;
  for (double& sample : line) {
    smooth += brightness * (noise.Next() - smooth);
    sample = smooth;
  }
  const double heldLoss = std::pow(0.001, 1.0 / (ring * note.frequency));  // -60 dB over `ring` s
  const double releasedLoss = std::pow(0.001, 1.0 / (0.15 * note.frequency));
  size_t index = 0;
  double previous = 0;
  for (size_t i = 0; i < frames; ++i) {
    const double t = double(i) / kSampleRate;
    const double loss = t < note.seconds ? heldLoss : releasedLoss;
    const double current = line[index];
    line[index] = loss * 0.5 * (current + previous);
    previous = current;
    index = (index + 1) % period;
    const double attack = std::min(1.0, t / 0.002);
    AddSample(out, i, 0.45 * note.velocity * attack * current, note.pan);
  }
  return out;
}

// Frequency-modulated bell or glass tone with a long ring.
StereoBuffer RenderBell(const NoteRequest& note, double ratio, double index, double ring) {
  StereoBuffer out = Allocate(std::max(note.seconds, ring));
  const size_t frames = out.size() / 2;
  for (size_t i = 0; i < frames; ++i) {
    const double t = double(i) / kSampleRate;
    const double amplitude = std::exp(-t * 5.0 / ring) * std::min(1.0, t / 0.002);
    const double modulation = index * std::exp(-t * 3.0) * Sine()(note.frequency * ratio * t);
    const double value = Sine()(note.frequency * t + modulation / kTwoPi);
    AddSample(out, i, 0.3 * note.velocity * amplitude * value, note.pan);
  }
  return out;
}

struct DrumPatch {
  double seconds;    // length of the hit
  double toneStart;  // Hz at the hit, falling to toneEnd
  double toneEnd;
  double toneDecay;  // seconds
  double toneLevel;
  double noiseDecay;  // seconds
  double noiseLevel;
  double noiseBrightness;  // 0 dark … 1 bright (high-passed)
};

const std::map<std::string, DrumPatch>& DrumPatches() {
  static const std::map<std::string, DrumPatch> patches = {
      {"kick", {0.5, 120, 45, 0.18, 1.0, 0.01, 0.15, 0.2}},
      {"snare", {0.3, 220, 180, 0.06, 0.35, 0.10, 0.5, 0.6}},
      {"brush", {0.35, 200, 200, 0.02, 0.05, 0.14, 0.35, 0.5}},
      {"hat", {0.12, 0, 0, 1, 0, 0.03, 0.35, 0.95}},
      {"shaker", {0.15, 0, 0, 1, 0, 0.05, 0.25, 0.8}},
      {"tom", {0.5, 160, 95, 0.22, 0.8, 0.03, 0.12, 0.3}},
      {"tick", {0.04, 2400, 1800, 0.008, 0.6, 0.006, 0.4, 0.9}},
      {"rain", {1.0, 0, 0, 1, 0, 0.35, 0.12, 0.7}},
  };
  return patches;
}

StereoBuffer RenderDrum(const DrumPatch& patch, const NoteRequest& note) {
  StereoBuffer out = Allocate(patch.seconds);
  const size_t frames = out.size() / 2;
  Noise noise(note.seed);
  double low = 0;
  double phase = 0;
  const double pitch = note.frequency / 261.6255653;  // notes other than c4 shift the drum
  for (size_t i = 0; i < frames; ++i) {
    const double t = double(i) / kSampleRate;
    const double sweep = std::exp(-t / 0.04);
    phase += pitch * (patch.toneEnd + (patch.toneStart - patch.toneEnd) * sweep) / kSampleRate;
    const double tone = patch.toneLevel * std::exp(-t / patch.toneDecay) * Sine()(phase);
    const double white = noise.Next();
    low += (1 - patch.noiseBrightness * 0.9) * 0.5 * (white - low);
    const double shaped = patch.noiseBrightness > 0.75 ? white - low : low * 2;
    const double hiss = patch.noiseLevel * std::exp(-t / patch.noiseDecay) * shaped;
    const double edge = std::min(1.0, t / 0.001) * std::min(1.0, (patch.seconds - t) / 0.01);
    AddSample(out, i, 0.6 * note.velocity * edge * (tone + hiss), note.pan);
  }
  return out;
}

}  // namespace

bool IsKnownInstrument(const std::string& name) {
  return AdditivePatches().count(name) || DrumPatches().count(name) || name == "pluck" ||
         name == "harp" || name == "bell" || name == "glass";
}

StereoBuffer RenderNote(const std::string& instrument, const NoteRequest& note) {
  if (auto additive = AdditivePatches().find(instrument); additive != AdditivePatches().end())
    return RenderAdditive(additive->second, note);
  if (auto drum = DrumPatches().find(instrument); drum != DrumPatches().end())
    return RenderDrum(drum->second, note);
  if (instrument == "pluck") return RenderPluck(note, 0.5, 1.5);
  if (instrument == "harp") return RenderPluck(note, 0.3, 3.0);
  if (instrument == "bell") return RenderBell(note, 3.5, 2.0, 2.5);
  return RenderBell(note, 1.0, 1.2, 1.5);  // glass
}

}  // namespace synth
