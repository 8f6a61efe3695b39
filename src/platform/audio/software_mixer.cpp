/*
 * Sums the playing buffers and effect voices as floats, in blocks of at most 512 stereo frames,
 * then limits each block and converts it to 16-bit samples. The state shared with the buffers
 * lives in core_. Mix holds its mutex while summing one block, and the effect, volume and pause
 * calls take the same mutex, so a change made during a call takes effect from a block boundary.
 */
#include "platform/audio/software_mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/event.h"
#include "platform/audio/mixer_core.h"
#include "platform/audio/mixer_sound_buffer.h"
#include "platform/audio/pcm_mixing.h"

namespace pelmora::platform {

namespace {

constexpr size_t kBlockFrames = 512;
constexpr size_t kMaxVoices = 64;

// The shift drops the fraction before multiplying, so the result always starts a frame: position
// 10.5 with 4-byte frames gives byte 40.
uint32_t CursorByte(const BufferState& buffer) {
  return static_cast<uint32_t>(buffer.position >> kPositionFractionBits) *
         buffer.format.nBlockAlign;
}

// The range includes `from` but not `to`, so an offset exactly at the cursor waits for the next
// block, which starts there. With from 900, to 100 and a wrap, offsets 950 and 50 count as passed
// and 500 does not.
bool Passed(uint32_t offset, uint32_t from, uint32_t to, bool wrapped) {
  return wrapped ? (offset >= from || offset < to) : (offset >= from && offset < to);
}

// Mixes one playing buffer into the block; true when it signalled a notification.
bool MixBuffer(std::span<float> block, BufferState& buffer, float musicGain) {
  const PcmView view{buffer.data.data(),
                     static_cast<uint32_t>(buffer.data.size() / buffer.format.nBlockAlign),
                     buffer.format};
  // Read before mixing, because MixSource moves buffer.position.
  const uint32_t from = CursorByte(buffer);
  const MixProgress progress =
      MixSource(block, view, buffer.position, buffer.step, buffer.gain * musicGain, buffer.looping);
  // Too few frames means the source ran out, so the buffer stops with its cursor at the end. The
  // range checked below then reaches the last byte of the data.
  if (progress.framesMixed < block.size() / 2) {
    buffer.playing = false;
    buffer.position = static_cast<uint64_t>(view.frames) << kPositionFractionBits;
  }
  const uint32_t to =
      buffer.playing ? CursorByte(buffer) : static_cast<uint32_t>(buffer.data.size());
  bool signalled = false;
  for (const PositionNotify& notify : buffer.notifications) {
    if (Passed(notify.offset, from, to, progress.wrapped)) {
      notify.event->Set();
      signalled = true;
    }
  }
  return signalled;
}

void MixVoices(std::span<float> block, MixerCore& core) {
  // The predicate also does the mixing: each voice is added to the block as it is visited and
  // dropped once it cannot fill it. Survivors keep their order, which PlayEffect relies on to find
  // the oldest.
  std::erase_if(core.voices, [&](EffectVoice& voice) {
    const EffectData& sound = *voice.sound;
    const PcmView view{sound.pcm.data(), sound.frames, sound.format};
    const MixProgress progress =
        MixSource(block, view, voice.position, sound.step, core.effectGain, false);
    return progress.framesMixed < block.size() / 2;
  });
}

int16_t ToSample(float value) {
  // 0.5 becomes 16383.5 and rounds to 16384, while 1.2 would give 39320 and is held at 32767.
  const float scaled = std::round(value * 32767.0f);
  return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

}  // namespace

SoftwareMixer::SoftwareMixer(uint32_t deviceRate)
    : deviceRate_(deviceRate),
      core_(std::make_shared<MixerCore>(deviceRate)),
      limiter_(deviceRate) {}

SoftwareMixer::~SoftwareMixer() = default;

bool SoftwareMixer::Mix(std::span<int16_t> stereo) {
  bool signalled = false;
  std::array<float, kBlockFrames * 2> block;
  while (!stereo.empty()) {
    // Clearing the low bit keeps left and right together: 1500 samples go as 1024 and then 476.
    const size_t samples = std::min(block.size(), stereo.size() & ~size_t{1});
    if (samples == 0) break;
    const std::span<float> part = std::span(block).first(samples);
    std::fill(part.begin(), part.end(), 0.0f);
    {
      // Notifications are signalled under the lock, so that a buffer being
      // released (which takes the lock) never has its events set afterwards.
      std::lock_guard lock(core_->mutex);
      // While paused no position advances, so sounds resume where they stopped and the output is
      // silence.
      if (!core_->paused) {
        for (BufferState* buffer : core_->buffers) {
          if (buffer->playing && MixBuffer(part, *buffer, core_->musicGain)) signalled = true;
        }
        MixVoices(part, *core_);
      }
    }
    limiter_.Process(part);
    std::transform(part.begin(), part.end(), stereo.begin(), ToSample);
    stereo = stereo.subspan(samples);
  }
  // At most one sample is left here, the odd one of an incomplete frame.
  std::fill(stereo.begin(), stereo.end(), int16_t{0});
  return signalled;
}

std::unique_ptr<SoundBuffer> SoftwareMixer::CreateSoundBuffer(const PcmFormat& format,
                                                              uint32_t bytes) {
  if (!IsMixableFormat(format) || bytes == 0 || bytes % format.nBlockAlign != 0) return nullptr;
  return std::make_unique<MixerSoundBuffer>(core_, format, bytes);
}

std::shared_ptr<const EffectSound> SoftwareMixer::CreateEffectSound(const PcmFormat& format,
                                                                    std::vector<uint8_t> pcm) {
  if (!IsMixableFormat(format)) return nullptr;
  auto sound = std::make_shared<EffectData>();
  sound->format = format;
  // Counted before pcm is moved away; a trailing partial frame is left out, so 10 bytes of 4-byte
  // frames count as 2.
  sound->frames = static_cast<uint32_t>(pcm.size() / format.nBlockAlign);
  sound->pcm = std::move(pcm);
  sound->step = ResampleStep(format.nSamplesPerSec, deviceRate_);
  return sound;
}

void SoftwareMixer::PlayEffect(const std::shared_ptr<const EffectSound>& sound) {
  auto data = std::dynamic_pointer_cast<const EffectData>(sound);
  // Null, a sound of another class and one without a whole frame are all ignored.
  if (data == nullptr || data->frames == 0) return;
  std::lock_guard lock(core_->mutex);
  // A script that fires effects without end must not grow the mix without end:
  // the oldest voice gives way.
  if (core_->voices.size() >= kMaxVoices) core_->voices.erase(core_->voices.begin());
  core_->voices.push_back({std::move(data), 0});
}

void SoftwareMixer::StopAllEffects() {
  std::lock_guard lock(core_->mutex);
  core_->voices.clear();
}

bool SoftwareMixer::SetEffectVolume(int32_t hundredthsDb) {
  if (hundredthsDb < kVolumeMin || hundredthsDb > kVolumeMax) return false;
  std::lock_guard lock(core_->mutex);
  core_->effectGain = GainFromVolume(hundredthsDb);
  return true;
}

bool SoftwareMixer::SetMusicVolume(int32_t hundredthsDb) {
  if (hundredthsDb < kVolumeMin || hundredthsDb > kVolumeMax) return false;
  std::lock_guard lock(core_->mutex);
  core_->musicGain = GainFromVolume(hundredthsDb);
  return true;
}

void SoftwareMixer::SetPaused(bool paused) {
  std::lock_guard lock(core_->mutex);
  core_->paused = paused;
}

}  // namespace pelmora::platform
