/*
 * Maps an instrument name from a score to its sound by exact, case-sensitive match. The table is
 * built on the first call and lives until the program ends, so callers may keep the returned
 * pointer.
 */
#include "instruments.h"

#include <map>

namespace synth {

const Instrument* FindInstrument(const std::string& name) {
  using Kind = Instrument::Kind;
  // The values follow the field order kind, bank, program, key, chorus, gainDb. "snare" and
  // "brush" share key 38 but use kits 0 and 40, and are raised by 10 and 16 dB.
  static const std::map<std::string, Instrument> instruments = {
      {"flute", {Kind::kMelodic, 0, 73, 0, 0, 0}},    {"pad", {Kind::kMelodic, 0, 89, 0, 60, 0}},
      {"strings", {Kind::kMelodic, 0, 48, 0, 40, 0}}, {"epiano", {Kind::kMelodic, 0, 4, 0, 30, 0}},
      {"marimba", {Kind::kMelodic, 0, 12, 0, 0, 0}},  {"organ", {Kind::kMelodic, 0, 16, 0, 20, 0}},
      {"bass", {Kind::kMelodic, 0, 32, 0, 0, 4}},     {"horn", {Kind::kMelodic, 0, 60, 0, 0, 0}},
      {"pluck", {Kind::kMelodic, 0, 24, 0, 0, -2}},   {"harp", {Kind::kMelodic, 0, 46, 0, 0, 0}},
      {"bell", {Kind::kMelodic, 0, 14, 0, 0, 2}},     {"glass", {Kind::kMelodic, 0, 8, 0, 20, 12}},
      {"kick", {Kind::kDrum, 128, 0, 36, 0, 14}},     {"snare", {Kind::kDrum, 128, 0, 38, 0, 10}},
      {"brush", {Kind::kDrum, 128, 40, 38, 0, 16}},   {"hat", {Kind::kDrum, 128, 0, 42, 0, 16}},
      {"shaker", {Kind::kDrum, 128, 0, 70, 0, 12}},   {"tom", {Kind::kDrum, 128, 0, 45, 0, 3}},
      {"tick", {Kind::kDrum, 128, 0, 76, 0, 10}},     {"zip", {Kind::kDrum, 128, 0, 74, 0, 6}},
      {"swish", {Kind::kMelodic, 0, 121, 0, 0, 0}},   {"rain", {Kind::kRain, 0, 0, 0, 0, 0}},
  };
  const auto found = instruments.find(name);
  return found == instruments.end() ? nullptr : &found->second;
}

}  // namespace synth
