/*
 * Plays a score's sampled voices through FluidSynth into a float buffer. Each voice gets its own
 * channel, and its notes become on and off events for the whole score. Sorted by frame, the events
 * are sent one by one, with audio rendered up to each before it takes effect. Channels are set
 * well below full level, and the finished buffer is raised by the same headroom. Rain voices are
 * passed over here.
 */
#include "sampled_voices.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace synth {
namespace {

constexpr int kChannels = 32;       // one per voice; FluidSynth wants a multiple of 16
// SetUpChannel lowers the channels by this much and the last loop of RenderSampledVoices raises
// the buffer by it, so the two must use the same value.
constexpr double kHeadroomDb = 30;  // the most a sound's level is raised

struct MidiEvent {
  size_t frame = 0;
  bool on = false;
  int channel = 0;
  int key = 0;
  int velocity = 0;
};

// Releases come before starts at the same moment, so a repeated key sounds again.
bool Earlier(const MidiEvent& a, const MidiEvent& b) {
  return std::make_tuple(a.frame, a.on, a.channel, a.key) <
         std::make_tuple(b.frame, b.on, b.channel, b.key);
}

// Rounds from the absolute beat, so errors do not add up along the score. At 0.5 s per beat, beat
// 1.5 is frame 33075.
size_t FrameAt(double beat, const Score& score) {
  return static_cast<size_t>(std::llround(beat * score.SecondsPerBeat() * kSampleRate));
}

int Controller(double value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 127); }

// The score's velocity 1 is a firm mezzo-forte; MIDI velocity acts on level and tone.
int MidiVelocity(double velocity) {
  // The square root softens the range: 0.25 gives 50, 1 gives 100, and 2 would give 141 but stops
  // at 127. The lower limit is 1 because a MIDI note-on with velocity 0 means a release.
  return std::clamp(static_cast<int>(std::lround(100 * std::sqrt(velocity))), 1, 127);
}

// Logging goes through our own error text; FluidSynth's notes would only clutter the build.
void Quiet(int, const char*, void*) {}

using Settings = std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)>;
using Synth = std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)>;

// Has to run before new_fluid_synth, which takes its sample rate and channel count from these
// settings.
void Configure(fluid_settings_t* settings, double reverb) {
  fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
  fluid_settings_setint(settings, "synth.midi-channels", kChannels);
  fluid_settings_setint(settings, "synth.polyphony", 512);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  // Only the samples of the programs a score uses are read, which keeps a render quick.
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_settings_setnum(settings, "synth.gain", 1.0);
  fluid_settings_setint(settings, "synth.reverb.active", reverb > 0);
  fluid_settings_setnum(settings, "synth.reverb.room-size", 0.35 + 0.5 * reverb);
  fluid_settings_setnum(settings, "synth.reverb.damp", 0.4);
  fluid_settings_setnum(settings, "synth.reverb.width", 1.0);
  fluid_settings_setnum(settings, "synth.reverb.level", 0.9);
  fluid_settings_setint(settings, "synth.chorus.active", 1);
  fluid_settings_setnum(settings, "synth.chorus.depth", 6);
  fluid_settings_setnum(settings, "synth.chorus.level", 1.2);
}

bool SetUpChannel(fluid_synth_t* synth, int channel, const Voice& voice,
                  const Instrument& instrument, double reverb, std::string& error) {
  if (instrument.kind == Instrument::Kind::kDrum)
    fluid_synth_set_channel_type(synth, channel, CHANNEL_TYPE_DRUM);
  fluid_synth_bank_select(synth, channel, static_cast<unsigned>(instrument.bank));
  if (fluid_synth_program_change(synth, channel, instrument.program) != FLUID_OK) {
    error = "voice '" + voice.name + "': the SoundFont has no sound for '" + voice.instrument + "'";
    return false;
  }
  // Channel volume stays at full, leaving the level to the attenuation below. The next three
  // controllers are pan, reverb send and chorus send; pan -1, 0 and 1 become 1, 64 and 127.
  fluid_synth_cc(synth, channel, 7, 127);
  fluid_synth_cc(synth, channel, 10, Controller(64 + 63 * voice.pan));
  fluid_synth_cc(synth, channel, 91, Controller(127 * reverb));
  fluid_synth_cc(synth, channel, 93, instrument.chorus);
  // The voice's volume as a plain gain: an attenuation in centibels below a headroom,
  // since FluidSynth never amplifies.
  const double gainDb = 20 * std::log10(std::max(voice.volume, 1e-6)) + instrument.gainDb;
  // A "kick" at volume 0.5 has -6 + 14 = 8 dB, so it is attenuated by 22 dB, or 220 centibels.
  // Gains above the headroom are held at no attenuation, and the 1e-6 keeps volume 0 out of the
  // logarithm.
  const double attenuation = std::max(0.0, kHeadroomDb - gainDb) * 10;
  fluid_synth_set_gen(synth, channel, GEN_ATTENUATION, static_cast<float>(attenuation));
  return true;
}

}  // namespace

bool RenderSampledVoices(const Score& score, const std::string& soundFont, size_t frames,
                         StereoBuffer& out, std::string& error) {
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, Quiet, nullptr);
  // Declared before the synth so that it is destroyed after it, since the synth uses these
  // settings.
  Settings settings(new_fluid_settings(), &delete_fluid_settings);
  Configure(settings.get(), score.reverb);
  Synth synth(new_fluid_synth(settings.get()), &delete_fluid_synth);
  if (!synth || fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
    error = soundFont + ": cannot load the SoundFont";
    return false;
  }
  std::vector<MidiEvent> events;
  int channel = 0;
  for (const Voice& voice : score.voices) {
    const Instrument* instrument = FindInstrument(voice.instrument);
    // Skipped voices take no channel, so the limit counts sampled voices alone.
    if (!instrument || instrument->kind == Instrument::Kind::kRain) continue;
    if (channel == kChannels) {
      error = "more than " + std::to_string(kChannels) + " sampled voices";
      return false;
    }
    if (!SetUpChannel(synth.get(), channel, voice, *instrument, score.reverb, error)) return false;
    for (const NoteEvent& note : voice.notes) {
      const size_t on = FrameAt(note.startBeat, score);
      const size_t off = FrameAt(note.startBeat + note.beats, score);
      for (int midi : note.midiNotes) {
        // A drum ignores the written pitch and strikes its own key, though the note still needs an
        // entry in midiNotes to sound.
        const int key = instrument->kind == Instrument::Kind::kDrum ? instrument->key : midi;
        events.push_back({on, true, channel, key, MidiVelocity(note.velocity)});
        events.push_back({off, false, channel, key, 0});
      }
    }
    ++channel;
  }
  // Events were gathered voice by voice, but the synth can only move forward in time.
  std::sort(events.begin(), events.end(), Earlier);

  out.assign(2 * frames, 0.0f);
  size_t rendered = 0;
  // Renders from where the last call stopped. Events at the same frame add no audio between them,
  // and those past the end are clamped to the buffer.
  auto renderUntil = [&](size_t frame) {
    frame = std::min(frame, frames);
    if (frame <= rendered) return;
    float* start = out.data() + 2 * rendered;
    // Both channels write to the same start, at offsets 0 and 1 with a step of 2, which
    // interleaves them.
    fluid_synth_write_float(synth.get(), static_cast<int>(frame - rendered), start, 0, 2, start, 1,
                            2);
    rendered = frame;
  };
  for (const MidiEvent& event : events) {
    renderUntil(event.frame);
    if (event.on)
      fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
    else
      fluid_synth_noteoff(synth.get(), event.channel, event.key);
  }
  // Lets the notes ring on after the last event until the buffer is full.
  renderUntil(frames);
  // 30 dB is a factor of about 31.6.
  const float headroom = static_cast<float>(std::pow(10.0, kHeadroomDb / 20));
  for (float& sample : out) sample *= headroom;
  return true;
}

}  // namespace synth
