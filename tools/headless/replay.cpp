/*
 * Turns one line of a replay into a ReplayCommand. The line is split at white space, its first
 * word picks a branch, and the branch checks the number and the range of the arguments before it
 * stores them in the command's fields. A blank or comment line gives no command and an empty
 * error, a bad line gives no command and a message. Range checks belong here, because the driver
 * narrows the 64-bit fields with plain casts.
 */
#include "replay.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <sstream>
#include <vector>

namespace pelmora::headless {

namespace {

// There is no quoting, so a file name with a space in it becomes two words. The carriage return of
// a Windows line ending is white space and disappears here.
std::vector<std::string> Words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The whole word has to be a number: "5x" fails, and so do "+5" and a value that doesn't fit 64
// bits. On a failed conversion value keeps what it held.
bool ToInt(const std::string& word, int64_t& value) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// A number outside the range is still written to value, so a caller must not use it after false.
bool InRange(const std::string& word, int64_t low, int64_t high, int64_t& value) {
  return ToInt(word, value) && value >= low && value <= high;
}

// The value a replay's word names in a table of names.
template <typename Value, std::size_t N>
std::optional<Value> Named(const std::pair<std::string_view, Value> (&names)[N],
                           std::string_view name) {
  // The match is exact, capitals included: "start" is found and "Start" is not.
  for (const auto& [valueName, value] : names) {
    if (name == valueName) return value;
  }
  return std::nullopt;
}

// This text repeats the names in the two tables below by hand, so a control added there has to be
// added here as well.
constexpr const char* kPadUsage =
    "expects connect, disconnect, press BUTTON, release BUTTON or axis AXIS VALUE (buttons a, b, "
    "x, y, start, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright; axes leftx, lefty, "
    "rightx, righty; values -32768 to 32767)";

// The pad's controls by SDL's names for them.
using platform::PadAxis;
using platform::PadButton;
constexpr std::pair<std::string_view, PadButton> kPadButtons[] = {
    {"a", PadButton::kA},
    {"b", PadButton::kB},
    {"x", PadButton::kX},
    {"y", PadButton::kY},
    {"start", PadButton::kStart},
    {"leftshoulder", PadButton::kLeftShoulder},
    {"rightshoulder", PadButton::kRightShoulder},
    {"dpup", PadButton::kDpadUp},
    {"dpdown", PadButton::kDpadDown},
    {"dpleft", PadButton::kDpadLeft},
    {"dpright", PadButton::kDpadRight},
};
constexpr std::pair<std::string_view, PadAxis> kPadAxes[] = {
    {"leftx", PadAxis::kLeftX},
    {"lefty", PadAxis::kLeftY},
    {"rightx", PadAxis::kRightX},
    {"righty", PadAxis::kRightY},
};

// `pad connect`, `pad disconnect`, `pad press|release BUTTON`, `pad axis AXIS VALUE`.
bool ParsePad(const std::vector<std::string>& w, ReplayCommand& c) {
  // The list still starts with the word `pad`, so the verb is w[1] and `pad press a` has three
  // words.
  if (w.size() < 2) return false;
  c.op = ReplayOp::kPad;
  c.text = w[1];
  if (c.text == "connect" || c.text == "disconnect") return w.size() == 2;
  if (c.text == "press" || c.text == "release") {
    // A wrong number of words and an unknown button both end up as an empty result, so one test at
    // the end covers them. The kOther stored meanwhile goes no further, as the caller drops the
    // command on false.
    const auto button = w.size() == 3 ? Named(kPadButtons, w[2]) : std::nullopt;
    c.a = static_cast<int64_t>(button.value_or(PadButton::kOther));
    return button.has_value();
  }
  if (c.text == "axis") {
    const auto axis = w.size() == 4 ? Named(kPadAxes, w[2]) : std::nullopt;
    c.a = static_cast<int64_t>(axis.value_or(PadAxis::kOther));
    // An axis is found only when there are four words, so testing it first is what makes reading
    // w[3] valid.
    return axis.has_value() && InRange(w[3], platform::kPadAxisMin, platform::kPadAxisMax, c.b);
  }
  return false;
}

// Shown when a key is refused. It has to be kept in step with the table in KeyNamed by hand.
constexpr const char* kKeyNames =
    "expects escape, f1, space, enter, minus, plus, [, ], m, l, tab, a, h, pageup, pagedown, up, "
    "down, left or right";

}  // namespace

// Used twice for a key: the parser calls it to refuse unknown names but stores the word, and the
// driver calls it again to get the value.
std::optional<platform::Key> KeyNamed(std::string_view name) {
  using platform::Key;
  static constexpr std::pair<std::string_view, Key> kKeys[] = {
      {"escape", Key::kEscape}, {"f1", Key::kF1},          {"space", Key::kSpace},
      {"enter", Key::kEnter},   {"minus", Key::kMinus},    {"plus", Key::kPlus},
      {"[", Key::kLeftBracket}, {"]", Key::kRightBracket}, {"m", Key::kM},
      {"l", Key::kL},           {"tab", Key::kTab},        {"a", Key::kA},
      {"h", Key::kH},           {"pageup", Key::kPageUp},  {"pagedown", Key::kPageDown},
      {"up", Key::kUp},         {"down", Key::kDown},      {"left", Key::kLeft},
      {"right", Key::kRight},
  };
  return Named(kKeys, name);
}

namespace {

// Refusing other numbers while parsing makes a typing error such as `until 205` fail at once
// instead of running frames up to the limit.
bool IsSceneNumber(int64_t n) {
  return n == 200 || n == 201 || n == 210 || n == 221 || n == 231 || n == 241;
}

}  // namespace

std::optional<ReplayCommand> ParseReplayLine(std::string_view line, std::string& error) {
  error.clear();
  const std::vector<std::string> w = Words(line);
  // Words are never empty, so the first character can be read. A # starts a comment only at the
  // beginning of the line: in `frames 5 # note` it counts as an argument and the line is refused.
  if (w.empty() || w[0][0] == '#') return std::nullopt;
  const std::string& name = w[0];
  // The command's name is not counted, so the arguments are w[1] to w[argc].
  const size_t argc = w.size() - 1;
  ReplayCommand c;
  // Sets the message and returns the empty result in one step, so a branch can leave with `return
  // fail(...)`.
  auto fail = [&](const std::string& why) -> std::optional<ReplayCommand> {
    error = "'" + std::string(line) + "': " + why;
    return std::nullopt;
  };
  // This reads w[i] without looking at the size, so callers test argc first and rely on || or &&
  // to stop there. It sets no upper limit.
  auto count = [&](size_t i, int64_t& out) { return ToInt(w[i], out) && out >= 0; };

  if (name == "frames") {
    c.op = ReplayOp::kFrames;
    if (argc != 1 || !count(1, c.a)) return fail("expects one count");
  } else if (name == "wait") {
    c.op = ReplayOp::kWait;
    if (argc != 1 || !InRange(w[1], 0, kMaxWaitMs, c.a)) {
      return fail("expects milliseconds from 0 to " + std::to_string(kMaxWaitMs));
    }
  } else if (name == "move") {
    c.op = ReplayOp::kMove;
    if (argc != 2 || !InRange(w[1], -kMaxPointerOffset, kMaxPointerOffset, c.a) ||
        !InRange(w[2], -kMaxPointerOffset, kMaxPointerOffset, c.b)) {
      return fail("expects X Y, each from " + std::to_string(-kMaxPointerOffset) + " to " +
                  std::to_string(kMaxPointerOffset));
    }
  } else if (name == "down" || name == "up" || name == "click" || name == "middleclick" ||
             name == "rightclick") {
    c.op = name == "down"          ? ReplayOp::kDown
           : name == "up"          ? ReplayOp::kUp
           : name == "click"       ? ReplayOp::kClick
           : name == "middleclick" ? ReplayOp::kMiddleClick
                                   : ReplayOp::kRightClick;
    if (argc != 0) return fail("takes no arguments");
  } else if (name == "wheel") {
    c.op = ReplayOp::kWheel;
    if (argc != 1 || !InRange(w[1], -kMaxWheelNotches, kMaxWheelNotches, c.a)) {
      return fail("expects notches from " + std::to_string(-kMaxWheelNotches) + " to " +
                  std::to_string(kMaxWheelNotches) + ", positive up");
    }
  } else if (name == "hold" || name == "release") {
    c.op = ReplayOp::kControl;
    if (argc != 1 || w[1] != "ctrl") return fail("expects ctrl");
    // The verb is kept, not the key: the driver compares it with "hold" and takes the other word
    // as a release. The pad's `release` is a different command, whose line starts with `pad`.
    c.text = name;
  } else if (name == "key") {
    c.op = ReplayOp::kKey;
    if (argc != 1 || !KeyNamed(w[1])) return fail(kKeyNames);
    c.text = w[1];
  } else if (name == "focus") {
    c.op = ReplayOp::kFocus;
    if (argc != 1 || (w[1] != "lost" && w[1] != "gained")) return fail("expects lost or gained");
    c.text = w[1];
  } else if (name == "until") {
    c.op = ReplayOp::kUntil;
    // The default limit goes in first and `max` replaces it: `until 210` may run 20000 frames,
    // `until 210 max 500` only 500. `until 210 max` has two arguments and fits neither shape.
    c.b = 20000;
    const bool shapeOk = argc == 1 || (argc == 3 && w[2] == "max" && count(3, c.b));
    if (!shapeOk || !ToInt(w[1], c.a) || !IsSceneNumber(c.a)) {
      return fail("expects a scene number and an optional 'max N'");
    }
  } else if (name == "shot" || name == "state" || name == "mark") {
    c.op = name == "shot" ? ReplayOp::kShot : name == "state" ? ReplayOp::kState : ReplayOp::kMark;
    if (argc != 1) return fail("expects one name");
    // For a shot or a state this is the file name that the driver joins to the output folder; for
    // a mark it is the label of a section.
    c.text = w[1];
  } else if (name == "set") {
    c.op = ReplayOp::kSet;
    // A wrong number of arguments leaves var empty, so the size test below fails first and w[2] is
    // not read. A good line such as `set s.12 -5` gives bank 's', index 12 and value -5.
    const std::string& var = argc == 2 ? w[1] : std::string();
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    if (var.size() < 3 || (var[0] != 'e' && var[0] != 's') || var[1] != '.' ||
        !InRange(var.substr(2), 0, 49, c.a) || !InRange(w[2], kLow, kHigh, c.b)) {
      return fail("expects e.N or s.N (N from 0 to 49) and a value from " + std::to_string(kLow) +
                  " to " + std::to_string(kHigh));
    }
    c.variableBank = var[0];
  } else if (name == "passage") {
    c.op = ReplayOp::kPassage;
    if ((argc != 1 && argc != 2) || !count(1, c.a) || c.a >= 100) {
      return fail("expects a scenario file number from 0 to 99 and an optional label");
    }
    // Without a label the text stays as it was, and the driver passes it on with the file number.
    if (argc == 2) c.text = w[2];
  } else if (name == "pad") {
    if (!ParsePad(w, c)) return fail(kPadUsage);
  } else {
    return fail("unknown command");
  }
  return c;
}

}  // namespace pelmora::headless
