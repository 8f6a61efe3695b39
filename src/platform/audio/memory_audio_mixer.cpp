#include "platform/audio/memory_audio_mixer.h"

#include <algorithm>
#include <array>

#include "core/event.h"

namespace pelmora::platform {

namespace {

// Small steps, so that each refill is waited for before the play cursor moves
// much further, as it would be on a real device.
constexpr uint64_t kStepFrames = 512;
// While streaming, the mix is written out in pieces of about a second.
constexpr size_t kStreamFlushSamples = 2 * kMixingRate;

void PutLe(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void WriteWavHeader(std::ofstream& out, uint64_t samples) {
  const auto dataBytes =
      static_cast<uint32_t>(std::min<uint64_t>(samples * sizeof(int16_t), 0xFFFFFFFFu - 36));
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
}

void WriteSamples(std::ofstream& out, const std::vector<int16_t>& samples) {
  for (const int16_t sample : samples) PutLe(out, static_cast<uint16_t>(sample), 2);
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
    if (samples_.size() >= kStreamFlushSamples) FlushToStream();
  }
}

bool MemoryAudioMixer::StreamWav(const std::filesystem::path& path) {
  stream_.open(path, std::ios::binary);
  WriteWavHeader(stream_, 0);
  FlushToStream();
  return static_cast<bool>(stream_);
}

void MemoryAudioMixer::FlushToStream() {
  if (!stream_.is_open()) return;
  WriteSamples(stream_, samples_);
  streamedSamples_ += samples_.size();
  samples_.clear();
}

bool MemoryAudioMixer::FinishWav() {
  FlushToStream();
  stream_.seekp(0);
  WriteWavHeader(stream_, streamedSamples_);
  const bool written = static_cast<bool>(stream_);
  stream_.close();
  return written;
}

}  // namespace pelmora::platform
