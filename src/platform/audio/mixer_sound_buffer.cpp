/*
 * Keeps one sound's bytes and play state in a BufferState that the mixing reads through a pointer
 * in the shared core. The constructor registers that pointer and the destructor removes it.
 * Writers fill a staging copy between Lock and Unlock, and the core's mutex is held only while
 * bytes are copied, not while the caller writes. The other calls change or read the state under
 * the same mutex.
 */
#include "platform/audio/mixer_sound_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/pcm_mixing.h"

namespace pelmora::platform {

MixerSoundBuffer::MixerSoundBuffer(std::shared_ptr<MixerCore> core, const PcmFormat& format,
                                   uint32_t bytes)
    : core_(std::move(core)) {
  state_.format = format;
  // 8-bit PCM is unsigned, so its silence is the midpoint 0x80 rather than 0.
  state_.data.assign(bytes, format.wBitsPerSample == 8 ? 0x80 : 0);
  state_.step = ResampleStep(format.nSamplesPerSec, core_->deviceRate);
  std::lock_guard lock(core_->mutex);
  // Comes last, because the mixing can use the state as soon as the pointer is in the list.
  core_->buffers.push_back(&state_);
}

MixerSoundBuffer::~MixerSoundBuffer() {
  std::lock_guard lock(core_->mutex);
  // Must happen before the members are destroyed, or the core would keep a dangling pointer.
  std::erase(core_->buffers, &state_);
}

bool MixerSoundBuffer::Lock(uint32_t offset, uint32_t bytes, LockedRegion& region) {
  std::lock_guard lock(core_->mutex);
  const auto size = static_cast<uint32_t>(state_.data.size());
  // One lock at a time: a second would resize the staging bytes that the first caller's spans
  // point into.
  if (locked_ || offset >= size || bytes == 0 || bytes > size) return false;
  staging_.resize(bytes);
  // A region may run past the end and go on at the start: with 1000 bytes, offset 900 and length
  // 300, the first part has 100 bytes and the second 200.
  const uint32_t firstBytes = std::min(bytes, size - offset);
  std::memcpy(staging_.data(), state_.data.data() + offset, firstBytes);
  std::memcpy(staging_.data() + firstBytes, state_.data.data(), bytes - firstBytes);
  region.first = std::span(staging_).first(firstBytes);
  region.second = std::span(staging_).subspan(firstBytes);
  locked_ = true;
  lockOffset_ = offset;
  return true;
}

bool MixerSoundBuffer::Unlock(const LockedRegion& region) {
  std::lock_guard lock(core_->mutex);
  // Only the region handed out by the current lock is accepted, known by its start address.
  if (!locked_ || region.first.data() != staging_.data()) return false;
  const auto size = static_cast<uint32_t>(state_.data.size());
  const auto bytes = static_cast<uint32_t>(staging_.size());
  // The buffer's size never changes after construction, so this gives the same split as in Lock.
  const uint32_t firstBytes = std::min(bytes, size - lockOffset_);
  std::memcpy(state_.data.data() + lockOffset_, staging_.data(), firstBytes);
  std::memcpy(state_.data.data(), staging_.data() + firstBytes, bytes - firstBytes);
  locked_ = false;
  return true;
}

bool MixerSoundBuffer::SetCurrentPosition(uint32_t offset) {
  std::lock_guard lock(core_->mutex);
  if (offset >= state_.data.size()) return false;
  // Rounds down to a whole frame: with 4-byte frames, offset 10 becomes frame 2, which starts at
  // byte 8.
  state_.position = static_cast<uint64_t>(offset / state_.format.nBlockAlign)
                    << kPositionFractionBits;
  return true;
}

bool MixerSoundBuffer::Play(bool looping) {
  std::lock_guard lock(core_->mutex);
  // The cursor is left alone, so playing goes on from where it stands.
  state_.playing = true;
  state_.looping = looping;
  return true;
}

bool MixerSoundBuffer::Stop() {
  std::lock_guard lock(core_->mutex);
  state_.playing = false;
  return true;
}

bool MixerSoundBuffer::GetStatus(uint32_t& status) {
  std::lock_guard lock(core_->mutex);
  status = state_.playing ? kBufferStatusPlaying : 0;
  return true;
}

bool MixerSoundBuffer::SetVolume(int32_t hundredthsDb) {
  if (hundredthsDb < kVolumeMin || hundredthsDb > kVolumeMax) return false;
  std::lock_guard lock(core_->mutex);
  state_.volume = hundredthsDb;
  state_.gain = GainFromVolume(hundredthsDb);
  return true;
}

bool MixerSoundBuffer::GetVolume(int32_t& hundredthsDb) {
  std::lock_guard lock(core_->mutex);
  hundredthsDb = state_.volume;
  return true;
}

bool MixerSoundBuffer::SetNotificationPositions(std::span<const PositionNotify> positions) {
  std::lock_guard lock(core_->mutex);
  if (state_.playing) return false;
  // All or nothing: one bad entry leaves the old list in place, while an empty list clears it.
  const bool valid = std::all_of(positions.begin(), positions.end(), [&](const PositionNotify& n) {
    return n.event != nullptr && n.offset < state_.data.size();
  });
  if (!valid) return false;
  state_.notifications.assign(positions.begin(), positions.end());
  return true;
}

}  // namespace pelmora::platform
