#include <SDL.h>

#include <iostream>
#include <optional>
#include <system_error>

#include "app/frame_loop.h"
#include "app/game_main.h"
#include "app/game_session.h"
#include "core/services.h"
#include "core/version.h"
#include "platform/audio/sdl_audio_mixer.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/data_location.h"
#include "platform/sdl/sdl_message_boxes.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/user_folders.h"
#include "player_files/player_folders.h"

namespace {

using pelmora::platform::CommandLine;

// Where an install puts the data: beside the installed binary first, so that a
// moved or staged install still finds its own, then the configured prefix.
std::vector<std::filesystem::path> InstalledDataFolders() {
  std::vector<std::filesystem::path> folders;
  if (char* base = SDL_GetBasePath()) {
    folders.push_back(std::filesystem::path(base) / PELMORA_DATA_DIR_FROM_BINARY);
    SDL_free(base);
  }
  folders.emplace_back(PELMORA_INSTALLED_DATA_DIR);
  return folders;
}

// The folder holding the data, where the game opens its files; nothing after
// telling the player why it cannot start.
std::optional<std::filesystem::path> FindDataFolder(const CommandLine& line) {
  std::error_code error;
  pelmora::platform::DataPlaces places;
  places.given = line.data;
  places.workingDirectory = std::filesystem::current_path(error);
  places.installed = InstalledDataFolders();
  places.buildTree = PELMORA_BUILD_DATA_DIR;
  const auto choice =
      pelmora::platform::ChooseDataFolder(places, pelmora::platform::FolderHoldsArchive);
  if (!choice.folder) {
    pelmora::platform::ShowSdlMessage("Pelmora", pelmora::platform::MissingDataMessage(choice),
                                      nullptr);
  }
  return choice.folder;
}

// The player's folders: --save-dir or the user's data folder, and the config
// folder, made absolute so that they do not depend on where the game was started.
pelmora::PlayerFolders PlayerFoldersFor(const CommandLine& line) {
  using pelmora::platform::ProcessEnvironment;
  std::error_code error;
  const auto absolute = [&error](const std::filesystem::path& folder) {
    return folder.empty() ? folder : std::filesystem::absolute(folder, error);
  };
  return {absolute(line.saveDir.value_or(pelmora::platform::UserDataFolder(ProcessEnvironment))),
          absolute(pelmora::platform::UserConfigFolder(ProcessEnvironment)), line.newGame};
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine line = pelmora::platform::ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::cout << pelmora::platform::kUsageText;
      return 0;
    case CommandLine::Action::kVersion:
      std::cout << "Pelmora ver." << PELMORA_VERSION << '\n';
      return 0;
    case CommandLine::Action::kUnusable:
      std::cerr << "pelmora: " << line.problem << '\n' << pelmora::platform::kUsageText;
      return 2;
    case CommandLine::Action::kPlay:
      break;
  }
  const auto dataFolder = FindDataFolder(line);
  if (!dataFolder) return 1;

  int exitCode = 0;
  {
    pelmora::platform::SdlSystem system;
    const auto audio = pelmora::platform::OpenAudioOrSilence();
    const pelmora::GameSession session({{&system, nullptr, audio.get()},
                                        *dataFolder,
                                        PlayerFoldersFor(line),
                                        line.developer,
                                        true});
    exitCode = pelmora::GameMain();
  }
  SDL_Quit();
  return exitCode;
}
