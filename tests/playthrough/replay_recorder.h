#pragma once

#include <cstdint>
#include <string>

#include "driver.h"
#include "platform/headless/headless_system.h"
#include "support/recording_device.h"

namespace pelmora::testing {

// Plays the real game in this process one replay command at a time, keeping
// every command it ran as the text of a replay that pelmora-headless plays the
// same way. Runs of single frames are written as one `frames N` line.
class ReplayRecorder {
 public:
  ReplayRecorder(platform::HeadlessSystem& system, headless::Driver& driver);

  // Runs one command line; false when the driver refuses it.
  bool Run(const std::string& line);
  // One frame, kept back to be merged with the frames next to it.
  void Frame();
  void Comment(const std::string& text);
  bool GameQuit() const { return driver_.GameQuit(); }
  std::string Text();

 private:
  void FlushFrames();
  // The recording device keeps every draw; a long run needs only the last frame's.
  void DropDraws();

  platform::HeadlessSystem& system_;
  headless::Driver& driver_;
  std::string text_;
  int64_t pendingFrames_ = 0;
};

}  // namespace pelmora::testing
