/*
 * Opens the archive in kGameDir before each content test and offers lookups by entry name, with
 * kArchiveFail as the sign of an absent entry.
 */
#pragma once
// The built archive opened through the game's own archive access.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "content_paths.h"
#include "data/archive.h"
#include "support/game_fixture.h"

namespace pelmora::testing {

class ArchiveContentTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A failed assertion here makes GoogleTest skip the test body, so no lookup runs on an
    // unopened archive.
    ASSERT_NE(OpenCombinedFile(), kArchiveFail);
  }
  std::filesystem::path GameData() override { return kGameDir; }

  static bool Has(const std::string& name) {
    return GetArchiveFileSize(name.c_str()) != kArchiveFail;
  }

  static std::string Text(const std::string& name) {
    const int32_t size = GetArchiveFileSize(name.c_str());
    if (size == kArchiveFail) return {};
    // The extra zero byte ends the string, since the entry itself need not. A missing entry gives
    // an empty string, just as an empty one does.
    std::vector<uint8_t> buffer(static_cast<size_t>(size) + 1);
    LoadArchiveFile(name.c_str(), buffer.data());
    return reinterpret_cast<const char*>(buffer.data());
  }
};

}  // namespace pelmora::testing
