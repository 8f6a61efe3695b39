#include <SDL.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>

#include "app/game_main.h"
#include "app/player_folders.h"
#include "core/screen.h"
#include "core/services.h"
#include "driver.h"
#include "platform/audio/memory_audio_mixer.h"
#include "platform/headless/headless_system.h"

namespace {

constexpr const char* kUsage =
    "usage: pelmora-headless [--data DIR] [--replay FILE] [--out DIR] [--tick-start MS]\n"
    "                        [--frame-ms MS] [--bench] [--save-dir DIR] [--new-game]\n"
    "  --save-dir DIR  keep the autosave and settings.ini in DIR and resume from it;\n"
    "                  without it nothing is saved or resumed\n"
    "  --new-game      start from day 1 even when DIR holds a save\n";

struct Arguments {
  std::filesystem::path data = ".";
  std::string replay;
  std::filesystem::path out = ".";
  uint32_t tickStart = 10000000;
  uint32_t frameMs = 16;
  bool bench = false;
  std::filesystem::path saveDir;  // empty: nothing saved or resumed
  bool newGame = false;
};

bool ParseUnsigned(std::string_view text, uint32_t& value) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseArguments(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (flag == "--bench" || flag == "--new-game") {
      (flag == "--bench" ? args.bench : args.newGame) = true;
      continue;
    }
    if (i + 1 >= argc) return false;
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
      if (!ParseUnsigned(value, args.frameMs)) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pelmora;
  const auto processStart = std::chrono::steady_clock::now();
  Arguments args;
  if (!ParseArguments(argc, argv, args)) {
    std::cerr << kUsage;
    return 2;
  }
  std::error_code error;
  const std::filesystem::path outDir = std::filesystem::absolute(args.out, error);
  std::filesystem::create_directories(outDir, error);
  if (error) {
    std::cerr << "cannot use the output folder " << args.out << ": " << error.message() << '\n';
    return 2;
  }
  std::ifstream replayFile;
  if (!args.replay.empty() && args.replay != "-") {
    replayFile.open(args.replay);
    if (!replayFile) {
      std::cerr << "cannot read the replay " << args.replay << '\n';
      return 2;
    }
  }
  // The save folder is taken before the data folder becomes the working directory.
  if (!args.saveDir.empty()) args.saveDir = std::filesystem::absolute(args.saveDir, error);
  g_playerFolders = {args.saveDir, args.saveDir, args.newGame};
  std::filesystem::current_path(args.data, error);
  if (error) {
    std::cerr << "cannot use the data folder " << args.data << ": " << error.message() << '\n';
    return 2;
  }

  bool replayOk = true;
  {
    platform::HeadlessSystem system(args.tickStart, [] {
      return platform::CreateOffscreenGlDevice(kScreenWidth, kScreenHeight);
    });
    platform::g_services.system = &system;
    platform::MemoryAudioMixer audio;
    platform::g_services.audio = &audio;
    audio.StreamWav(outDir / "audio.wav");
    headless::Driver driver(system, {outDir, args.frameMs, args.bench, processStart, &audio});
    if (StartUp()) {
      if (args.replay.empty()) {
        driver.PlaySingleFrame();
      } else {
        replayOk = driver.Play(args.replay == "-" ? std::cin : replayFile);
      }
      driver.PrintBench();
      ShutDown();
    }
    driver.WriteMessages();
    audio.FinishWav();
    platform::g_services = {};
  }
  SDL_Quit();
  return replayOk ? 0 : 1;
}
