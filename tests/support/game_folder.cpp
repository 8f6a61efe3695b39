/*
 * Prepares a game folder on disk: the constructor fills the archive's source folder with default
 * entries, later writes add to or replace them, and Pack turns the result into VAZ.dat. Loose
 * files and the loading picture go outside the source folder and so stay out of the archive. An
 * entry written after Pack needs another Pack to get in.
 */
#include "support/game_folder.h"

#include "app/loading_scenes.h"
#include "data/resource_catalogue.h"
#include "data/text_tables.h"
#include "support/headless_run.h"

namespace pelmora::testing {

namespace {

namespace fs = std::filesystem;

uint32_t DarkRed(int, int) { return 0x600000; }
uint32_t DarkGreen(int, int) { return 0x006000; }
uint32_t White(int, int) { return 0xFFFFFF; }

}  // namespace

// The source path is built from the member, not the parameter, which has been moved from by then;
// this relies on data_ being declared before source_.
GameFolder::GameFolder(fs::path data) : data_(std::move(data)), source_(data_ / "source") {
  for (const CataloguePicture& picture : CataloguePictures()) {
    WritePicture(picture.entry, 64, 64, DarkRed);
  }
  Write(kFishFileName, "fish\r\n10 Fish 100\r\n0\r\n");
  const fs::path loading = data_ / kNowLoadingPath;
  fs::create_directories(loading.parent_path());
  WriteBmp(loading, 1024, 768, DarkGreen);
}

void GameFolder::WriteOnePassage(const std::string& utf8Script) const {
  WritePicture("CG/hera.bmp", 1024, 560, White);
  Write("Data/fish.dat", "fish\r\n10 " + ToCp932("フナ") + " 100\r\n0\r\n");
  Write("Scenario/fileNameList.txt", "./Scenario/walk.txt\r\n");
  Write("Scenario/walk.txt", ToCp932(utf8Script));
}

void GameFolder::Write(const std::string& entry, const std::string& bytes) const {
  WriteFile(source_ / entry, bytes);
}

void GameFolder::WritePicture(const std::string& entry, int width, int height,
                              uint32_t (*pixel)(int x, int y)) const {
  fs::create_directories((source_ / entry).parent_path());
  WriteBmp(source_ / entry, width, height, pixel);
}

void GameFolder::WriteLoose(const std::string& path, const std::string& bytes) const {
  WriteFile(data_ / path, bytes);
}

bool GameFolder::Pack() const { return PackArchive(source_, data_ / "VAZ.dat") == 0; }

}  // namespace pelmora::testing
