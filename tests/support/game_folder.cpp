/*
 * Builds a game folder on disk in two places: archive entries go under source_, loose files
 * straight under data_. The constructor fills in the defaults, tests then overwrite or add
 * entries, and Pack comes last, since an entry written after it stays out of VAZ.dat until the
 * next Pack.
 */
#include "support/game_folder.h"

#include "support/headless_run.h"

namespace pelmora::testing {

namespace {

namespace fs = std::filesystem;

uint32_t DarkRed(int, int) { return 0x600000; }
uint32_t DarkGreen(int, int) { return 0x006000; }

}  // namespace

GameFolder::GameFolder(fs::path data) : data_(std::move(data)), source_(data_ / "source") {
  for (const char* picture :
       {"X/textback.bmp",    "CG/cursor.bmp",   "CG/click.bmp",    "CG/selectback.bmp",
        "X/mapchip.bmp",     "CG/hera.bmp",     "CG/bro.bmp",      "X/fire.png",
        "CG/datebutton.png", "CG/num.png",      "CG/fishing1.bmp", "CG/fishing2.bmp",
        "CG/fishing3.bmp",   "CG/fishing4.bmp", "CG/fishing5.bmp", "CG/fish0.bmp",
        "CG/fish1.bmp",      "CG/fish2.bmp",    "CG/fish3.bmp",    "CG/fish4.bmp",
        "CG/fish5.bmp",      "CG/fish6.bmp",    "CG/fish7.bmp",    "CG/fish8.bmp",
        "CG/fish9.bmp"}) {
    WritePicture(picture, 64, 64, DarkRed);
  }
  Write("Data/fish.dat", "fish\r\n10 Fish 100\r\n0\r\n");
  // WriteBmp makes no folders, so CG has to exist first. The loading picture is loose, beside the
  // archive rather than in source_.
  fs::create_directories(data_ / "CG");
  WriteBmp(data_ / "CG" / "NowLoading.bmp", 1024, 768, DarkGreen);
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

// The archive lands in data_, outside source_, so packing again does not take in the earlier
// archive.
bool GameFolder::Pack() const { return PackArchive(source_, data_ / "VAZ.dat") == 0; }

}  // namespace pelmora::testing
