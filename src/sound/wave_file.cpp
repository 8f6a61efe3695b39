/*
 * Walks the chunks of a RIFF file in memory and copies out the first data chunk that follows a
 * usable format chunk. Sizes are cut to the bytes present before use, and a data chunk met before
 * the format is skipped like an unknown one.
 */
#include "sound/wave_file.h"

#include <algorithm>
#include <cstring>

namespace pelmora {

namespace {

constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kFormatBytes = 16;

// Reads little-endian from the highest byte down: 44 AC 00 00 gives 0xAC44, or 44100. The caller
// makes sure the bytes exist.
uint32_t Le(std::span<const uint8_t> bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
  return value;
}

bool HasTag(std::span<const uint8_t> bytes, size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

platform::PcmFormat ReadFormat(std::span<const uint8_t> bytes, size_t at) {
  platform::PcmFormat format;
  format.wFormatTag = static_cast<uint16_t>(Le(bytes, at, 2));
  format.nChannels = static_cast<uint16_t>(Le(bytes, at + 2, 2));
  format.nSamplesPerSec = Le(bytes, at + 4, 4);
  format.nAvgBytesPerSec = Le(bytes, at + 8, 4);
  format.nBlockAlign = static_cast<uint16_t>(Le(bytes, at + 12, 2));
  format.wBitsPerSample = static_cast<uint16_t>(Le(bytes, at + 14, 2));
  return format;
}

}  // namespace

std::optional<WaveData> ParseWaveFile(std::span<const uint8_t> bytes) {
  if (bytes.size() < kRiffHeaderBytes || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) {
    return std::nullopt;
  }
  std::optional<platform::PcmFormat> format;
  size_t at = kRiffHeaderBytes;
  while (bytes.size() - at >= kChunkHeaderBytes) {
    const size_t body = at + kChunkHeaderBytes;
    const size_t size = std::min<size_t>(Le(bytes, at + 4, 4), bytes.size() - body);
    if (HasTag(bytes, at, "fmt ") && size >= kFormatBytes) {
      format = ReadFormat(bytes, body);
    } else if (HasTag(bytes, at, "data") && format) {
      if (format->wFormatTag != platform::kFormatPcm || format->nBlockAlign == 0) {
        return std::nullopt;
      }
      // A trailing part of a frame is dropped: 10 bytes with 4-byte frames keep 8.
      const size_t whole = size - size % format->nBlockAlign;
      return WaveData{*format,
                      {bytes.begin() + static_cast<ptrdiff_t>(body),
                       bytes.begin() + static_cast<ptrdiff_t>(body + whole)}};
    }
    // Chunks are padded to an even size.
    at = body + size + (size & 1);
    // The pad byte of an odd last chunk may be absent, putting the offset one past the end; the
    // unsigned subtraction in the loop condition would then wrap.
    if (at > bytes.size()) break;
  }
  return std::nullopt;
}

}  // namespace pelmora
