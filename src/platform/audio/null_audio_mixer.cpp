/*
 * Runs a thread that wakes about every 10 ms, mixes the frames due by the steady clock and
 * discards them.
 */
#include "platform/audio/null_audio_mixer.h"

#include <chrono>
#include <vector>

namespace pelmora::platform {

namespace {

constexpr auto kPeriod = std::chrono::milliseconds(10);

}  // namespace

// The thread starts last, after the mutex, condition and flag that Run uses, because members are
// built in declaration order.
NullAudioMixer::NullAudioMixer() : SoftwareMixer(kMixingRate), thread_([this] { Run(); }) {}

NullAudioMixer::~NullAudioMixer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Run calls into the base class, so it must end before that is destroyed.
  thread_.join();
}

void NullAudioMixer::Run() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  uint64_t framesMixed = 0;
  std::vector<int16_t> discard;
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, kPeriod, [this] { return stopping_; })) {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    // Counted from the start, so a late wake-up is made good by a longer mix and no drift builds
    // up.
    const uint64_t due = static_cast<uint64_t>(elapsed) * kMixingRate / 1000000;
    discard.resize(static_cast<size_t>(due - framesMixed) * 2);
    Mix(discard);
    framesMixed = due;
  }
}

}  // namespace pelmora::platform
