/*
 * Plays a replay by turning its lines into commands and carrying them out on the headless system,
 * the game's variables or the game's own loop. Input commands just set state or queue something on
 * the system, and the game meets it in a later frame. Frames go through RunOneFrame, which makes
 * one pass of the loop and then moves the virtual clocks and the recording on together. Stopping()
 * is asked before a line is read and before a frame is run, so a quit, a stop signal or a failed
 * recording ends the run between frames.
 */
#include "driver.h"

#include <stb_image_write.h>

#include <fstream>
#include <iostream>
#include <vector>

#include "app/frame_loop.h"
#include "core/scene_numbers.h"
#include "core/screen.h"
#include "core/variables.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "state/state_dump.h"
#include "stop_signals.h"

namespace pelmora::headless {

Driver::Driver(platform::HeadlessSystem& system, DriverOptions options)
    : system_(system), options_(std::move(options)) {}

namespace {

// Editors on some systems start a UTF-8 file with a byte-order mark.
void DropByteOrderMark(std::string& line) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (line.starts_with(kMark)) line.erase(0, kMark.size());
}

}  // namespace

bool Driver::Play(std::istream& replay) {
  std::string line;
  int lineNo = 0;
  while (!Stopping() && std::getline(replay, line)) {
    if (++lineNo == 1) DropByteOrderMark(line);
    std::string error;
    const auto command = ParseReplayLine(line, error);
    if (!command) {
      // ParseReplayLine returns nothing both for a line to skip and for a bad one; an empty error
      // text marks the first kind.
      if (error.empty()) continue;
      std::cerr << "replay line " << lineNo << ": " << error << '\n';
      return false;
    }
    // A stop can cut a command short and make it return false, as when a signal arrives during
    // `until`. That is not the line's fault, so the loop's own test ends the replay instead.
    if (!Execute(*command) && !Stopping()) {
      std::cerr << "replay line " << lineNo << ": '" << line << "' failed\n";
      return false;
    }
  }
  // A failed recording ends the loop without a word, so it is told apart here. A quit or a stop
  // signal falls through and counts as success.
  if (AudioFailed()) {
    std::cerr << "audio.wav cannot be written; the replay ends at line " << lineNo << '\n';
    return false;
  }
  return true;
}

bool Driver::AudioFailed() const {
  return options_.audio != nullptr && options_.audio->WriteFailed();
}

bool Driver::Stopping() const { return quit_ || StopSignal() != 0 || AudioFailed(); }

bool Driver::Execute(const ReplayCommand& c) {
  switch (c.op) {
    case ReplayOp::kFrames:
      RunFrames(c.a);
      return true;
    case ReplayOp::kMove:
      system_.SetPointer(static_cast<int>(c.a), static_cast<int>(c.b));
      return true;
    case ReplayOp::kDown:
    case ReplayOp::kUp:
      system_.SetLeftButton(c.op == ReplayOp::kDown);
      return true;
    case ReplayOp::kClick:
    case ReplayOp::kMiddleClick:
    case ReplayOp::kRightClick: {
      // The button is held for one whole frame and released for another, so the loop runs once
      // with each state. At 16 ms a frame, a click therefore takes 32 ms of virtual time.
      const auto press = [this, &c](bool down) {
        if (c.op == ReplayOp::kClick) {
          system_.SetLeftButton(down);
        } else if (c.op == ReplayOp::kMiddleClick) {
          system_.SetMiddleButton(down);
        } else {
          system_.SetRightButton(down);
        }
      };
      press(true);
      RunFrames(1);
      press(false);
      RunFrames(1);
      return true;
    }
    case ReplayOp::kWheel:
      system_.TurnWheel(static_cast<int>(c.a));
      return true;
    case ReplayOp::kControl:
      system_.SetControl(c.text == "hold");
      return true;
    case ReplayOp::kKey:
      // The parser has already refused names that KeyNamed doesn't know, so kOther is just a
      // fallback.
      system_.PressKey(KeyNamed(c.text).value_or(platform::Key::kOther));
      return true;
    case ReplayOp::kFocus:
      system_.QueueEvent({c.text == "lost" ? platform::WindowEventKind::kFocusLost
                                           : platform::WindowEventKind::kFocusGained});
      return true;
    case ReplayOp::kWait:
      // Time passes without a frame, so the next one sees the whole wait as a single jump. The
      // parser's upper limit keeps the value within 32 bits.
      AdvanceTime(static_cast<uint32_t>(c.a));
      return true;
    case ReplayOp::kUntil:
      return RunUntil(c.a, c.b);
    case ReplayOp::kShot:
      return SaveShot(c.text);
    case ReplayOp::kState:
      return SaveState(c.text);
    case ReplayOp::kSet:
      (c.variableBank == 'e' ? g_eVars : g_sVars)[c.a] = static_cast<int32_t>(c.b);
      return true;
    case ReplayOp::kPassage:
      // Stepping starts at once, as it does after the click that opens a passage in the field.
      StartScenarioPassageAt(static_cast<int>(c.a), c.text);
      g_scriptRunning = 1;
      g_frameNo = kSceneScenario;
      return true;
    case ReplayOp::kMark:
      bench_.StartSection(c.text);
      return true;
    case ReplayOp::kPad:
      return PlayPad(c);
  }
  return false;
}

bool Driver::PlayPad(const ReplayCommand& c) {
  // The field a holds a button for press and release but an axis for `axis`, so this value has a
  // meaning only in the press and release branch.
  const auto button = static_cast<platform::PadButton>(c.a);
  if (c.text == "connect") return system_.ConnectPad();
  if (c.text == "disconnect") return system_.DisconnectPad();
  if (c.text == "press" || c.text == "release")
    return system_.SetPadButton(button, c.text == "press");
  return system_.SetPadAxis(static_cast<platform::PadAxis>(c.a), static_cast<int>(c.b));
}

void Driver::RunOneFrame() {
  const auto start = std::chrono::steady_clock::now();
  const LoopPass pass = RunLoopPass();
  // The pass that quits is neither timed nor counted, and the clocks stay where they are.
  if (pass == LoopPass::kQuit) {
    quit_ = true;
    return;
  }
  // Finish comes before the clock is read, so the time spent in it belongs to the frame.
  if (options_.bench && system_.Device() != nullptr) {
    system_.Device()->Finish();
    bench_.AddFrame(MillisecondsSince(start));
  }
  ++framesRun_;
  // Loading ends with the frame that hands over to the field.
  if (!loadMeasured_ && g_frameNo == kSceneField) {
    // This is real time since the process started, not virtual time, and the flag keeps later
    // returns to the field from overwriting it.
    bench_.SetLoadMs(MillisecondsSince(options_.processStart));
    loadMeasured_ = true;
  }
  AdvanceTime(options_.frameMs);
}

// Both get the same step; moving one alone would let the sound in the recording drift away from
// the game's clock.
void Driver::AdvanceTime(uint32_t ms) {
  system_.AdvanceClocks(ms);
  if (options_.audio != nullptr) options_.audio->AdvanceMilliseconds(ms);
}

void Driver::RunFrames(int64_t count) {
  for (int64_t i = 0; i < count && !Stopping(); ++i) RunOneFrame();
}

bool Driver::RunUntil(int64_t scene, int64_t maxFrames) {
  // The scene is tested before a frame is run, so `until` costs nothing when the game is already
  // there. With a limit of 3, the tests come before frames 1, 2 and 3, and the return line catches
  // a scene that frame 3 reached. A game that quit also counts as success.
  for (int64_t i = 0; i < maxFrames && !Stopping(); ++i) {
    if (g_frameNo == scene) return true;
    RunOneFrame();
  }
  return g_frameNo == scene || quit_;
}

bool Driver::SaveShot(const std::string& name) {
  if (system_.Device() == nullptr) return false;
  const std::vector<uint8_t> rgba = system_.Device()->ReadFrontBuffer();
  const std::string path = (options_.outDir / name).string();
  // The last argument is the length of a row in bytes, four per pixel. The function returns 0 on
  // failure.
  return stbi_write_png(path.c_str(), kScreenWidth, kScreenHeight, 4, rgba.data(),
                        kScreenWidth * 4) != 0;
}

bool Driver::SaveState(const std::string& name) {
  DriverState state{framesRun_, &system_.Messages(), system_.PadRumbles()};
  std::ofstream out(options_.outDir / name, std::ios::binary);
  out << StateDump(state) << '\n';
  return static_cast<bool>(out);
}

void Driver::BenchEmptyFrames() {
  platform::GraphicsDevice* device = system_.Device();
  if (device == nullptr) return;
  std::vector<double> times;
  // These frames only clear and present, which gives a base cost to compare the game's frames
  // with.
  for (int i = 0; i < 200; ++i) {
    const auto start = std::chrono::steady_clock::now();
    device->Clear(0xFF646464, 1.0f);
    device->BeginScene();
    device->EndScene();
    device->Present();
    device->Finish();
    times.push_back(MillisecondsSince(start));
  }
  std::cout << FrameBench::SectionLine("empty_frame", std::move(times));
}

void Driver::PrintBench() {
  if (!options_.bench) return;
  std::cout << bench_.Report();
  BenchEmptyFrames();
}

bool Driver::WriteMessages() {
  std::ofstream messages(options_.outDir / "messages.txt", std::ios::binary);
  for (const auto& [caption, text] : system_.Messages()) {
    messages << caption << '\t' << text << '\n';
  }
  std::ofstream log(options_.outDir / "log.txt", std::ios::binary);
  for (const std::string& line : system_.LogLines()) log << line << '\n';
  // Flushing first brings out errors that buffered text would otherwise hide until the streams
  // close, after the result has been returned.
  messages.flush();
  log.flush();
  if (messages && log) return true;
  std::cerr << "messages.txt or log.txt cannot be written in " << options_.outDir << '\n';
  return false;
}

}  // namespace pelmora::headless
