#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/system.h"

namespace pelmora::headless {

enum class ReplayOp {
  kFrames,
  kMove,
  kDown,
  kUp,
  kClick,
  kMiddleClick,
  kRightClick,
  kKey,
  kWait,
  kUntil,
  kShot,
  kState,
  kSet,
  kPassage,
  kMark,
  kFocus,
  kWheel,
  kControl,  // hold ctrl, release ctrl
  kPad
};

// Larger values are refused rather than wrapped: a wait of more than an hour
// of virtual time, a pointer beyond any screen (the game subtracts positions),
// a variable value outside its 32 bits.
inline constexpr int64_t kMaxWaitMs = 3600000;
inline constexpr int64_t kMaxPointerOffset = 100000;
inline constexpr int64_t kMaxWheelNotches = 1000;

struct ReplayCommand {
  ReplayOp op = ReplayOp::kFrames;
  // counts, coordinates, scene and limit, variable index and value, pad button
  // or axis and its value
  int64_t a = 0, b = 0;
  char variableBank = 0;  // 'e' or 's' for set
  std::string text;  // key name, file name, label, mark, focus lost or gained, hold or release,
                     // pad verb
};

// The key a replay's `key NAME` presses.
std::optional<platform::Key> KeyNamed(std::string_view name);

// One line of a replay; nullopt with a reason for a line that is not a command.
// Blank lines and comments give a nullopt with an empty reason.
std::optional<ReplayCommand> ParseReplayLine(std::string_view line, std::string& error);

}  // namespace pelmora::headless
