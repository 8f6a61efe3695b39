#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>

#include "bench.h"
#include "platform/audio/memory_audio_mixer.h"
#include "platform/headless/headless_system.h"
#include "replay.h"

namespace pelmora::headless {

struct DriverOptions {
  std::filesystem::path outDir = ".";
  uint32_t frameMs = 16;
  bool bench = false;
  std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();
  platform::MemoryAudioMixer* audio = nullptr;  // mixed on the virtual clock
};

// Plays a replay against the real game on a headless platform.
class Driver {
 public:
  Driver(platform::HeadlessSystem& system, DriverOptions options);

  // Runs the replay to its end, until the game quits or until a stop signal;
  // false when a command failed, the replay could not be read or audio.wav
  // could not be written.
  bool Play(std::istream& replay);
  // Runs one frame when no replay is given.
  void PlaySingleFrame() { RunFrames(1); }
  bool GameQuit() const { return quit_; }
  // With --bench, prints the timing report; needs the device, so call before shut-down.
  void PrintBench();
  // messages.txt (the message boxes) and log.txt (the platform's diagnostics),
  // after shut-down so that its messages are there too; false when either
  // cannot be written.
  bool WriteMessages();

 private:
  bool Execute(const ReplayCommand& command);
  // The virtual pad's verbs; false when SDL refuses or there is no pad to act on.
  bool PlayPad(const ReplayCommand& command);
  void RunFrames(int64_t count);
  void RunOneFrame();
  bool RunUntil(int64_t scene, int64_t maxFrames);
  bool SaveShot(const std::string& name);
  bool SaveState(const std::string& name);
  void BenchEmptyFrames();
  void AdvanceTime(uint32_t ms);
  bool AudioFailed() const;
  // The game quit, a stop signal came or the recording failed: no more frames.
  bool Stopping() const;

  platform::HeadlessSystem& system_;
  DriverOptions options_;
  FrameBench bench_;
  uint64_t framesRun_ = 0;
  bool quit_ = false;
  bool loadMeasured_ = false;
};

}  // namespace pelmora::headless
