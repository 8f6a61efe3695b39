#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/audio/software_mixer.h"

namespace pelmora::platform {

// The mixer when there is no sound card: a thread mixes in real time and
// throws the sound away, so buffers play, notify and end as they would aloud.
class NullAudioMixer final : public SoftwareMixer {
 public:
  NullAudioMixer();
  ~NullAudioMixer() override;

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace pelmora::platform
