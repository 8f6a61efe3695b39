#pragma once

#include <memory>

#include "platform/audio/mixer_core.h"

namespace pelmora::platform {

// A secondary buffer of the software mixer. A lock hands out a private copy of
// the region, which Unlock writes back under the mixer's lock, so the mixing
// never reads bytes that another thread is writing.
class MixerSoundBuffer final : public SoundBuffer {
 public:
  MixerSoundBuffer(std::shared_ptr<MixerCore> core, const PcmFormat& format, uint32_t bytes);
  ~MixerSoundBuffer() override;

  bool Lock(uint32_t offset, uint32_t bytes, LockedRegion& region) override;
  bool Unlock(const LockedRegion& region) override;
  bool SetCurrentPosition(uint32_t offset) override;
  bool Play(bool looping) override;
  bool Stop() override;
  bool GetStatus(uint32_t& status) override;
  bool SetVolume(int32_t hundredthsDb) override;
  bool GetVolume(int32_t& hundredthsDb) override;
  bool SetNotificationPositions(std::span<const PositionNotify> positions) override;

 private:
  std::shared_ptr<MixerCore> core_;
  BufferState state_;  // guarded by core_->mutex
  std::vector<uint8_t> staging_;
  bool locked_ = false;  // guarded by core_->mutex
  uint32_t lockOffset_ = 0;
};

}  // namespace pelmora::platform
