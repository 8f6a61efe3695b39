/*
 * Mixes on request into a growing sample vector and, once a stream is open, moves that vector
 * piece by piece into a WAV file. AdvanceMilliseconds turns clock time into frames for MixFrames,
 * which mixes in small steps and flushes when enough has gathered. StreamWav must come before
 * FinishWav, which writes the rest and fills in the sizes that were unknown at the start.
 */
#include "platform/audio/memory_audio_mixer.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/event.h"
#include "core/services.h"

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
  // The limit leaves room for the 36 header bytes added below, so the RIFF size still fits in 32
  // bits.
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

void WriteSamples(std::ofstream& out, std::span<const int16_t> samples) {
  for (const int16_t sample : samples) PutLe(out, static_cast<uint16_t>(sample), 2);
}

}  // namespace

void MemoryAudioMixer::AdvanceMilliseconds(uint32_t ms) {
  elapsedMs_ += ms;
  // Frames come from the total time, so rounding does not add up: at 44100 Hz, ten steps of 1 ms
  // give 441 frames, not 10 * 44.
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

bool MemoryAudioMixer::StreamWav(const std::filesystem::path& path, uint64_t maxFrames) {
  streamPath_ = path;
  maxStreamSamples_ = maxFrames * 2;
  stream_.open(path, std::ios::binary);
  if (!stream_.is_open()) {
    writeFailed_ = true;
    Log(path.filename().string() + ": cannot be written");
    return false;
  }
  // Holds the place with a length of zero; FinishWav overwrites the same 44 bytes.
  WriteWavHeader(stream_, 0);
  // Whatever was mixed before the call becomes the start of the recording.
  FlushToStream();
  return !writeFailed_;
}

void MemoryAudioMixer::FlushToStream() {
  // Without an open stream the samples stay in memory for Samples().
  if (!stream_.is_open()) return;
  // Cannot go below zero, since no more than the room left is ever written. At the limit it is 0,
  // so the log line below comes only once.
  const uint64_t room = maxStreamSamples_ - streamedSamples_;
  const size_t count = static_cast<size_t>(std::min<uint64_t>(samples_.size(), room));
  if (!writeFailed_ && count > 0) {
    WriteSamples(stream_, std::span(samples_).first(count));
    stream_.flush();
    streamedSamples_ += count;
    if (streamedSamples_ == maxStreamSamples_) {
      Log(streamPath_.filename().string() + ": the recording stops here, at its limit of " +
          std::to_string(maxStreamSamples_ / 2 / kMixingRate) + " s; the run goes on");
    }
  }
  if (!writeFailed_ && !stream_) {
    writeFailed_ = true;
    Log(streamPath_.filename().string() + ": cannot be written");
  }
  // Samples past the limit or after a failed write are dropped too, which keeps memory bounded.
  samples_.clear();
}

bool MemoryAudioMixer::FinishWav() {
  FlushToStream();
  if (!stream_.is_open()) return !writeFailed_;
  stream_.seekp(0);
  WriteWavHeader(stream_, streamedSamples_);
  stream_.close();
  // Closing flushes what is still buffered, so a write error may show only here.
  if (!stream_) writeFailed_ = true;
  return !writeFailed_;
}

}  // namespace pelmora::platform
