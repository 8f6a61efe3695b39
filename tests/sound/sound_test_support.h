#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/peak_limiter.h"

namespace pelmora::platform {
class AudioMixer;
}

namespace pelmora::testing {

// What the mix does to a sound that does not reach the limiter: it leaves the
// headroom for effects on top of music.
inline constexpr double kMixLevel = platform::PeakLimiter::kMixHeadroom;

// Starts the music and effect front end on the session's mixer with no track
// playing, as a fresh game would.
void StartSound();

// One stretch of a test sound: a sine at `frequency` Hz, or silence at 0.
struct ToneSegment {
  double seconds = 0;
  double frequency = 0;
};

// Encodes the segments, one after the other, as an Ogg Vorbis file.
void WriteToneOgg(const std::filesystem::path& path, uint32_t rate, int channels,
                  std::span<const ToneSegment> segments);

// A RIFF WAVE file of 16-bit PCM holding a sine of `seconds` at `frequency`.
std::vector<uint8_t> MakeToneWave(uint32_t rate, int channels, double seconds, double frequency,
                                  double amplitude = 0.5);

// Views of interleaved 16-bit stereo output at `rate`, by time in seconds.
struct MixedSound {
  const std::vector<int16_t>& samples;
  uint32_t rate;

  // Root mean square of the left channel over [from, to), full scale = 1.
  double Rms(double from, double to) const;
  // Share of the left channel's power that lies at `frequency` over [from, to).
  double ToneShare(double from, double to, double frequency) const;
};

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace pelmora::testing
