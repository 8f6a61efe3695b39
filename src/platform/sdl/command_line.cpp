/*
 * Turns argv into a CommandLine in one pass from left to right, starting after the program name.
 * The first argument it cannot use ends the pass with kUnusable and the reason, even when --help
 * came before it. When a folder option is repeated, the last one wins.
 */
#include "platform/sdl/command_line.h"

#include <string_view>

namespace pelmora::platform {

// The extern declaration in the header gives this const external linkage, so the include is
// needed. The option list is kept in step with ParseCommandLine by hand.
const char* const kUsageText =
    "usage: pelmora [--data DIR] [--save-dir DIR] [--new-game] [--dev] [--help] [--version]\n"
    "  --data DIR      play with the game data in DIR (VAZ.dat, CG/, Sound/)\n"
    "  --save-dir DIR  keep the autosave in DIR instead of $XDG_DATA_HOME/pelmora\n"
    "                  (~/.local/share/pelmora)\n"
    "  --new-game      skip the title and start from day 1; the old save stays as the backup\n"
    "  --dev           script author's keys: F1 reloads every resource and starts the\n"
    "                  stay over, keeping the story flags\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "Without --data the game looks in the working directory, then in the installed\n"
    "data folder, then in the game/ folder of the build it comes from.\n"
    "The game goes on from its autosave; settings (volumes, pause when away, window,\n"
    "text speed, auto speed, skip unread) are kept in\n"
    "$XDG_CONFIG_HOME/pelmora/settings.ini (~/.config/pelmora).\n"
    "In the game, Space or Enter turns the page and chooses the link under the pointer,\n"
    "F11 or Alt+Enter switches full screen on and off; - and + turn the music down and\n"
    "up, [ and ] the effects, M mutes all; Escape quits.\n"
    "Reading: the wheel turned up or PageUp shows the pages read so far (the wheel\n"
    "down past the newest, Escape or a right click closes them); Ctrl held skips text\n"
    "already read and Tab turns skipping on and off; A reads on by itself; H or the\n"
    "middle button hides the text until the next click or key.\n";

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // Returns a copy of line, so options read before the bad argument are still in it.
  const auto unusable = [&line](std::string problem) {
    line.action = CommandLine::Action::kUnusable;
    line.problem = std::move(problem);
    return line;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      line.action = CommandLine::Action::kHelp;
    } else if (argument == "--version") {
      // Help wins over version in either order.
      if (line.action != CommandLine::Action::kHelp) line.action = CommandLine::Action::kVersion;
    } else if (argument == "--dev") {
      line.developer = true;
    } else if (argument == "--data") {
      // The bounds test must come first, because argv[argc] is a null pointer.
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return unusable("--data needs a folder");
      // The increment steps over the value: with --data at 1 and its folder at 2, the loop goes on
      // at 3.
      line.data = argv[++i];
    } else if (argument == "--save-dir") {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return unusable("--save-dir needs a folder");
      line.saveDir = argv[++i];
    } else if (argument == "--new-game") {
      line.newGame = true;
    } else {
      return unusable("unknown argument " + std::string(argument));
    }
  }
  return line;
}

}  // namespace pelmora::platform
