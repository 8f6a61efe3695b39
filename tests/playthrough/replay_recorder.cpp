/*
 * Plays each command through the driver at once and builds the matching text, holding single
 * frames as a count until other text is due.
 */
#include "replay_recorder.h"

#include <sstream>

namespace pelmora::testing {

ReplayRecorder::ReplayRecorder(platform::HeadlessSystem& system, headless::Driver& driver)
    : system_(system), driver_(driver) {}

bool ReplayRecorder::Run(const std::string& line) {
  // Frames already played must precede this line: two Frame calls, then Run, give `frames 2` and
  // then the line.
  FlushFrames();
  // Added before playing, so a line the driver refuses stays in the text too.
  text_ += line + "\n";
  std::istringstream in(line);
  const bool ok = driver_.Play(in);
  DropDraws();
  return ok;
}

void ReplayRecorder::Frame() {
  std::istringstream in("frames 1");
  driver_.Play(in);
  DropDraws();
  ++pendingFrames_;
}

void ReplayRecorder::DropDraws() {
  if (auto* device = dynamic_cast<RecordingDevice*>(system_.Device())) device->draws.clear();
}

void ReplayRecorder::Comment(const std::string& text) {
  FlushFrames();
  text_ += "# " + text + "\n";
}

void ReplayRecorder::FlushFrames() {
  if (pendingFrames_ == 0) return;
  text_ += "frames " + std::to_string(pendingFrames_) + "\n";
  pendingFrames_ = 0;
}

std::string ReplayRecorder::Text() {
  FlushFrames();
  return text_;
}

}  // namespace pelmora::testing
