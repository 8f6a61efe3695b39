/*
 * Checks two ways of opening a path that refuse anything but a regular file, one returning its
 * bytes under a size limit and one returning a stream. Each case builds its object in a temporary
 * folder, then both calls run on the same path. A call that waited on a FIFO with no writer would
 * hang the test.
 */
#include "core/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace pelmora {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pelmora-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(RegularFileTest, OnlyRegularFilesAreReadAndNothingBlocks) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    uint64_t maxBytes;
    int error;  // 0 when the bytes are read
  };
  const auto text = [](const char* bytes) {
    return [bytes](const fs::path& path) { std::ofstream(path, std::ios::binary) << bytes; };
  };
  const Case cases[] = {
      {"a regular file", text("abc"), 3, 0},
      {"an empty file", text(""), 0, 0},
      {"a file over the limit", text("abcd"), 3, EFBIG},
      {"a missing file", [](const fs::path&) {}, 10, ENOENT},
      {"a folder", [](const fs::path& path) { fs::create_directory(path); }, 10, EISDIR},
      {"a FIFO", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, 10,
       EINVAL},
      {"a link to a FIFO",
       [](const fs::path& path) {
         // The FIFO is named beside the link, 6-fifo for link 6, so it clashes with no other case.
         ASSERT_EQ(mkfifo((path.string() + "-fifo").c_str(), 0600), 0);
         fs::create_symlink(path.string() + "-fifo", path);
       },
       10, EINVAL},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = folder_ / std::to_string(n++);
    c.make(path);
    errno = 0;
    const auto bytes = ReadRegularFile(path.c_str(), c.maxBytes);
    EXPECT_EQ(bytes.has_value(), c.error == 0);
    if (c.error == 0) {
      // Cases that succeed set the limit to the exact length, such as 3 for abc, so a limit equal
      // to the size must pass.
      EXPECT_EQ(bytes->size(), c.maxBytes);
    } else {
      EXPECT_EQ(errno, c.error);
    }
    std::FILE* stream = OpenRegularFileStream(path.c_str());
    // The stream takes no limit, so the four-byte file refused with EFBIG above still opens here.
    EXPECT_EQ(stream != nullptr, c.error == 0 || c.error == EFBIG);
    if (stream != nullptr) std::fclose(stream);
  }
}

}  // namespace
}  // namespace pelmora
