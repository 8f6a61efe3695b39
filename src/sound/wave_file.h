#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/audio_mixer.h"

namespace pelmora {

struct WaveData {
  platform::PcmFormat format;
  std::vector<uint8_t> pcm;  // whole frames only
};

// Reads a RIFF WAVE file held in memory: the "fmt " chunk (plain PCM) and the
// "data" chunk. Nothing when the bytes are not such a file; a data chunk that
// claims more than the file holds is cut to what is there.
std::optional<WaveData> ParseWaveFile(std::span<const uint8_t> bytes);

}  // namespace pelmora
