/*
 * Checks the command line, the folders and the replay, then starts the game on a headless system
 * with an in-memory mixer and lets a Driver play the replay. Unusable arguments end the program
 * with status 2 before any game object exists. The closing steps depend on their order: the timing
 * report needs the device and so precedes ShutDown, the recording is finished next, and the
 * messages are written last so that they include what those steps reported. The exit status is
 * worked out from the results once the game's objects are gone.
 */
#include <SDL.h>

#include <charconv>
#include <cstring>
#include <iostream>
#include <string_view>

#include "app/frame_loop.h"
#include "app/game_main.h"
#include "app/game_session.h"
#include "core/screen.h"
#include "core/services.h"
#include "driver.h"
#include "platform/audio/memory_audio_mixer.h"
#include "platform/headless/headless_system.h"
#include "player_files/player_folders.h"
#include "replay_source.h"
#include "stop_signals.h"

namespace {

// A frame longer than a virtual second, or a recording longer than an hour
// (635 MB), is a mistake in the command line rather than a wish.
constexpr uint32_t kMaxFrameMs = 1000;
constexpr uint32_t kDefaultAudioSeconds = 600;
// 635 MB for 3600 seconds is about 176,400 bytes a second, so the default of 600 seconds comes to
// about 106 MB.
constexpr uint32_t kMaxAudioSeconds = 3600;

constexpr const char* kUsage =
    "usage: pelmora-headless [--data DIR] [--replay FILE] [--out DIR] [--tick-start MS]\n"
    "                        [--frame-ms MS] [--audio-seconds S] [--bench] [--help]\n"
    "                        [--save-dir DIR] [--new-game] [--title]\n"
    "  --frame-ms MS       virtual time per frame, 0 to 1000 (default 16)\n"
    "  --audio-seconds S   audio.wav keeps the first S seconds of the run, 0 to 3600\n"
    "                      (default 600); a line in log.txt says when it stopped\n"
    "  --save-dir DIR      keep the autosave, read.dat and settings.ini in DIR and resume\n"
    "                      from it;\n"
    "                      without it nothing is saved or resumed\n"
    "  --new-game          start from day 1 even when DIR holds a save\n"
    "  --title             stop at the title screen, as the game does (otherwise the run\n"
    "                      goes straight past it to the save or a new game)\n"
    "  replay limits: wait 0 to 3600000 ms, move -100000 to 100000, set a 32-bit value,\n"
    "  wheel -1000 to 1000 notches (positive up)\n"
    "exit status: 0 replay ran to its end or the game quit, 1 a replay line failed or an\n"
    "output cannot be written, 2 unusable arguments, 128+N ended by signal N (SIGTERM,\n"
    "SIGINT), with every output written\n";

// The initial values stand for flags that were not given. An empty replay name means that a single
// frame is run.
struct Arguments {
  std::filesystem::path data = ".";
  std::string replay;
  std::filesystem::path out = ".";
  uint32_t tickStart = 10000000;
  uint32_t frameMs = 16;
  uint32_t audioSeconds = kDefaultAudioSeconds;
  bool bench = false;
  bool help = false;
  std::filesystem::path saveDir;  // empty: nothing saved or resumed
  bool newGame = false;
  bool title = false;  // the title screen, which replays otherwise go straight past
};

// The whole text has to be a number: "16ms" stops at the m and fails, as do "-1", an empty text
// and a number too large for 32 bits. The limit is tested after value has been written, so a
// refused 2000 is still stored and the caller must give up on false.
bool ParseUnsigned(std::string_view text, uint32_t& value, uint32_t max = UINT32_MAX) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() && value <= max;
}

bool ParseArguments(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // The nested choice yields a reference to the matching member, which is then set. A new switch
    // needs a place in both the condition and the choice, since the last member takes whatever is
    // left over.
    if (flag == "--bench" || flag == "--help" || flag == "--new-game" || flag == "--title") {
      (flag == "--bench"      ? args.bench
       : flag == "--help"     ? args.help
       : flag == "--new-game" ? args.newGame
                              : args.title) = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    // The next word is taken as the value whatever it looks like, so `--data --bench` names a
    // folder called "--bench". When a flag is repeated, the last value wins.
    const char* value = argv[++i];
    if (flag == "--data") {
      args.data = value;
    } else if (flag == "--replay") {
      args.replay = value;
    } else if (flag == "--save-dir") {
      args.saveDir = value;
    } else if (flag == "--out") {
      args.out = value;
    } else if (flag == "--tick-start") {
      if (!ParseUnsigned(value, args.tickStart)) return false;
    } else if (flag == "--frame-ms") {
      if (!ParseUnsigned(value, args.frameMs, kMaxFrameMs)) return false;
    } else if (flag == "--audio-seconds") {
      if (!ParseUnsigned(value, args.audioSeconds, kMaxAudioSeconds)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// 128 + the signal, as a shell reports a command its signal ended.
int ExitStatus(bool replayOk, bool outputsWritten) {
  // A signal outranks the other results. SIGTERM is 15 and gives 143; SIGINT is 2 and gives 130.
  if (const int signal = pelmora::headless::StopSignal(); signal != 0) {
    std::cerr << "pelmora-headless: stopped by signal " << signal << "; outputs written\n";
    return 128 + signal;
  }
  return replayOk && outputsWritten ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pelmora;
  // Taken first, so that the load time in the timing report covers the whole start-up.
  const auto processStart = std::chrono::steady_clock::now();
  headless::CatchStopSignals();
  // SDL would turn the signals into a quit event that no one here reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Arguments args;
  if (!ParseArguments(argc, argv, args)) {
    std::cerr << kUsage;
    return 2;
  }
  // Help is given only when the rest of the line parses as well: `--help --frame-ms 5000` prints
  // the usage as an error and returns 2.
  if (args.help) {
    std::cout << kUsage;
    return 0;
  }
  std::error_code error;
  // An absolute path keeps the outputs in the same place even if the working directory changes
  // later.
  const std::filesystem::path outDir = std::filesystem::absolute(args.out, error);
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::cerr << "cannot use the output folder " << args.out << ": " << error.message() << '\n';
    return 2;
  }
  // With no replay the name is empty, which is not a folder, so the run goes on.
  if (std::filesystem::is_directory(args.replay, error)) {
    std::cerr << "the replay " << args.replay << " is a folder, not a file\n";
    return 2;
  }
  headless::ReplaySource replaySource(args.replay.empty() ? "-" : args.replay);
  if (!replaySource.Usable()) {
    std::cerr << "cannot read the replay " << args.replay << '\n';
    return 2;
  }
  // An empty path has to stay empty, because that is what says that nothing is saved or resumed.
  if (!args.saveDir.empty()) args.saveDir = std::filesystem::absolute(args.saveDir, error);
  if (!std::filesystem::is_directory(args.data, error)) {
    std::cerr << "cannot use the data folder " << args.data << ": "
              << (error ? error.message() : "not a folder") << '\n';
    return 2;
  }

  bool replayOk = true;
  bool outputsWritten = true;
  {
    // The objects in this block are destroyed in reverse order, so the driver, which keeps a
    // reference to the system and a pointer to the mixer, goes before both.
    platform::HeadlessSystem system(args.tickStart, [] {
      return platform::CreateOffscreenGlDevice(kScreenWidth, kScreenHeight);
    });
    platform::MemoryAudioMixer audio;
    // Replays are written by script authors: F1 reloads here.
    const GameSession session({{&system, nullptr, &audio},
                               args.data,
                               {args.saveDir, args.saveDir, args.newGame},
                               true,
                               args.title});
    // The recording is set up before StartUp. The seconds are widened to 64 bits before they are
    // multiplied by the mixing rate.
    audio.StreamWav(outDir / "audio.wav", uint64_t{args.audioSeconds} * platform::kMixingRate);
    headless::Driver driver(system, {outDir, args.frameMs, args.bench, processStart, &audio});
    if (StartUp()) {
      if (args.replay.empty()) {
        driver.PlaySingleFrame();
      } else {
        std::istream replay(&replaySource);
        replayOk = driver.Play(replay);
        // Reading by lines ends in the same way at the end of the input and at a read error, so
        // the source has to be asked which it was.
        if (replaySource.ReadFailed()) {
          std::cerr << "the replay " << args.replay << " cannot be read to its end\n";
          replayOk = false;
        }
      }
      driver.PrintBench();
      ShutDown();
    }
    // The recording first, so that its failure is in log.txt.
    outputsWritten = audio.FinishWav();
    // WriteMessages stands on the left because && would skip it after a failed recording, and the
    // messages are wanted then too.
    outputsWritten = driver.WriteMessages() && outputsWritten;
  }
  // SDL is shut down after the block, when the system and the mixer no longer exist.
  SDL_Quit();
  return ExitStatus(replayOk, outputsWritten);
}
