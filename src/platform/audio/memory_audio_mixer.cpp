#include "platform/audio/memory_audio_mixer.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "core/event.h"

namespace pelmora::platform {

namespace {

// Small steps, so that each refill is waited for before the play cursor moves
// much further, as it would be on a real device.
constexpr uint64_t kStepFrames = 512;

void PutLe(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void MemoryAudioMixer::AdvanceMilliseconds(uint32_t ms) {
  elapsedMs_ += ms;
  MixFrames(elapsedMs_ * kMixingRate / 1000 - framesMixed_);
}

void MemoryAudioMixer::MixFrames(uint64_t frames) {
  while (frames > 0) {
    const uint64_t step = std::min(frames, kStepFrames);
    const size_t start = samples_.size();
    samples_.resize(start + step * 2);
    if (Mix(std::span(samples_).subspan(start))) WaitUntilEventsSettle();
    frames -= step;
    framesMixed_ += step;
  }
}

bool MemoryAudioMixer::WriteWav(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary);
  const auto dataBytes = static_cast<uint32_t>(samples_.size() * sizeof(int16_t));
  out.write("RIFF", 4);
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, kFormatPcm, 2);
  PutLe(out, 2, 2);
  PutLe(out, kMixingRate, 4);
  PutLe(out, kMixingRate * 4, 4);
  PutLe(out, 4, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  for (const int16_t sample : samples_) PutLe(out, static_cast<uint16_t>(sample), 2);
  return static_cast<bool>(out);
}

}  // namespace pelmora::platform
