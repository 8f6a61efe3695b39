#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pelmora::testing {

// A scratch folder with a data and an out folder, removed at the end; or the
// out folder alone, for a run on a game folder that is already there.
class HeadlessRun {
 public:
  HeadlessRun();
  explicit HeadlessRun(std::filesystem::path gameFolder);
  ~HeadlessRun();

  const std::filesystem::path& Data() const { return data_; }
  const std::filesystem::path& Out() const { return out_; }

  // Runs pelmora-headless on the data folder with this replay; returns its exit status.
  int Play(const std::string& replay, const std::string& extraArguments = "");
  std::string ReadOut(const std::string& name) const;
  // Success when the state dump `dump` holds this exact piece of JSON.
  ::testing::AssertionResult Holds(const std::string& dump, const std::string& json) const;

 private:
  std::filesystem::path root_, data_, out_;
};

// UTF-8 text in the game's Shift-JIS (CP932).
std::string ToCp932(const std::string& utf8);
// Writes the bytes, creating the folders on the way.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// A tenth of a second of 16-bit mono silence as a RIFF WAVE file.
void WriteSilentWave(const std::filesystem::path& path);
// Packs every file under `source` into the archive `archive` with vazpack; its exit status.
int PackArchive(const std::filesystem::path& source, const std::filesystem::path& archive);

// A 24-bit BMP file whose pixel (x, y) has the colour pixel(x, y) as 0xRRGGBB.
void WriteBmp(const std::filesystem::path& path, int width, int height,
              uint32_t (*pixel)(int x, int y));

}  // namespace pelmora::testing
