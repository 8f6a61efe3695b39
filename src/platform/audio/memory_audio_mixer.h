#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/software_mixer.h"

namespace pelmora::platform {

// A mixer whose output is memory, advanced by a virtual clock: the headless
// driver and the tests mix a given stretch of time and read what came out.
// Refills that the mix asks for are waited for, so a run is deterministic.
class MemoryAudioMixer final : public SoftwareMixer {
 public:
  MemoryAudioMixer() : SoftwareMixer(kMixingRate) {}

  // Mixes the frames that fall into the next `ms` milliseconds of the clock.
  void AdvanceMilliseconds(uint32_t ms);
  // Mixes exactly `frames` frames.
  void MixFrames(uint64_t frames);

  // What has been mixed and not yet streamed out (all of it unless StreamWav
  // was called), interleaved 16-bit stereo at kMixingRate.
  const std::vector<int16_t>& Samples() const { return samples_; }

  // From now on the mix goes into a WAV file as it is made instead of staying
  // in memory, so that a long run does not grow; FinishWav completes the file.
  // The file keeps at most `maxFrames` frames (a WAV header cannot count past
  // 4 GB, and a long run would fill the disk): the mix goes on, and a log line
  // says where the recording stopped.
  bool StreamWav(const std::filesystem::path& path, uint64_t maxFrames);
  bool FinishWav();
  // True once writing the file failed (a full disk); nothing more is written.
  bool WriteFailed() const { return writeFailed_; }

 private:
  void FlushToStream();

  std::vector<int16_t> samples_;
  std::ofstream stream_;
  std::filesystem::path streamPath_;
  uint64_t streamedSamples_ = 0;
  uint64_t maxStreamSamples_ = 0;
  bool writeFailed_ = false;
  uint64_t elapsedMs_ = 0;
  uint64_t framesMixed_ = 0;
};

}  // namespace pelmora::platform
