#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace pelmora::testing {

// A game folder for the headless driver: every catalogue picture (a dark red
// square unless a test replaces it, so that page text stands out on screen), the loading picture
// and a one-fish table in the archive's source folder; tests add their own entries and then pack
// them into VAZ.dat with vazpack.
class GameFolder {
 public:
  explicit GameFolder(std::filesystem::path data);

  // An archive entry such as "Data/map1base.dat", written as given.
  void Write(const std::string& entry, const std::string& bytes) const;
  // A 24-bit BMP picture entry whose pixel (x, y) has the colour pixel(x, y) as 0xRRGGBB.
  void WritePicture(const std::string& entry, int width, int height,
                    uint32_t (*pixel)(int x, int y)) const;
  // A game of one scenario file, written in UTF-8 with CR LF: scenario file 0,
  // with a white portrait (CG/hera.bmp, the lightest picture behind the text)
  // and a one-fish table.
  void WriteOnePassage(const std::string& utf8Script) const;
  // A loose file beside the archive, such as "Sound/click.wav".
  void WriteLoose(const std::string& path, const std::string& bytes) const;
  // Packs the source folder; false when vazpack fails.
  bool Pack() const;

 private:
  std::filesystem::path data_;
  std::filesystem::path source_;
};

}  // namespace pelmora::testing
