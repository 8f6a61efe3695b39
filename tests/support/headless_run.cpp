/*
 * Runs the headless driver and vazpack as child processes and makes the files they read. A
 * HeadlessRun owns a scratch root: Play writes the replay there, starts the driver through the
 * shell and waits for it, and afterwards ReadOut and Holds look at what it left in the out folder.
 * The free functions produce the text, sounds, pictures and archives for such a run.
 */
#include "support/headless_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/text/cp932_text.h"

namespace pelmora::testing {

HeadlessRun::HeadlessRun() {
  // mkdtemp replaces the six X in place with a unique ending, so the pattern must be a writable
  // array.
  char pattern[] = "/tmp/pelmora-headless-XXXXXX";
  root_ = mkdtemp(pattern);
  data_ = root_ / "data";
  out_ = root_ / "out";
  std::filesystem::create_directories(data_);
  std::filesystem::create_directories(out_);
}

HeadlessRun::HeadlessRun(std::filesystem::path gameFolder) : HeadlessRun() {
  // The delegated constructor has just made a data folder that this run does not use. data_ then
  // names the caller's folder, while the destructor deletes root_ alone.
  std::filesystem::remove_all(data_);
  data_ = std::move(gameFolder);
}

HeadlessRun::~HeadlessRun() {
  // With an error code remove_all reports a failure instead of throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

int HeadlessRun::Play(const std::string& replay, const std::string& extraArguments) {
  const std::filesystem::path replayPath = root_ / "replay.txt";
  // The temporary stream closes at the end of the statement, so the replay is complete on disk
  // before the driver opens it.
  std::ofstream(replayPath) << replay;
  // Extra arguments follow the standard ones, so a test can give --out or --replay a second time
  // to replace them.
  const std::string command = std::string(PELMORA_HEADLESS_PATH) + " --data " + data_.string() +
                              " --out " + out_.string() + " --replay " + replayPath.string() + " " +
                              extraArguments + " > " + (root_ / "stdout.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string HeadlessRun::ReadOut(const std::string& name) const {
  std::ifstream in(out_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

::testing::AssertionResult HeadlessRun::Holds(const std::string& dump,
                                              const std::string& json) const {
  // A dump that does not exist reads as empty text and fails the check. Key order and spacing
  // count in the match.
  const std::string text = ReadOut(dump);
  if (text.find(json) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << dump << " lacks " << json << "\n" << text;
}

std::string ToCp932(const std::string& utf8) {
  const platform::TextConversion stored = platform::Utf8ToCp932(utf8);
  EXPECT_TRUE(stored.invalidOffsets.empty()) << utf8;
  return stored.text;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void WriteSilentWave(const std::filesystem::path& path) {
  constexpr uint32_t kRate = 22050;
  // 22050 / 10 = 2205 samples of 2 bytes each, 4410 bytes.
  constexpr uint32_t kDataBytes = kRate / 10 * 2;
  std::string wave;
  const auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wave += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  wave += "RIFF";
  // The RIFF size leaves out the first 8 bytes: 36 + 4410 = 4446 in a file of 4454.
  put(36 + kDataBytes, 4);
  wave += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kRate, 4);
  put(kRate * 2, 4);
  put(2, 2);
  put(16, 2);
  wave += "data";
  put(kDataBytes, 4);
  wave.append(kDataBytes, '\0');
  WriteFile(path, wave);
}

int PackArchive(const std::filesystem::path& source, const std::filesystem::path& archive) {
  const std::string command = std::string(VAZPACK_PATH) + " pack " + source.string() + " " +
                              archive.string() + " > /dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteBmp(const std::filesystem::path& path, int width, int height,
              uint32_t (*pixel)(int x, int y)) {
  // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 and gets 16.
  const int rowBytes = (width * 3 + 3) & ~3;
  const uint32_t dataBytes = static_cast<uint32_t>(rowBytes * height);
  std::ofstream out(path, std::ios::binary);
  const auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  out.write("BM", 2);
  // 14 bytes of file header and 40 of info header come before the pixels.
  put32(54 + dataBytes);
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<uint32_t>(width));
  put32(static_cast<uint32_t>(height));
  put16(1);
  put16(24);
  put32(0);
  put32(dataBytes);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  std::string row(static_cast<size_t>(rowBytes), '\0');
  for (int y = height - 1; y >= 0; --y) {  // bottom row first
    for (int x = 0; x < width; ++x) {
      const uint32_t rgb = pixel(x, y);
      // BMP stores blue, green, red, so 0x600000 becomes 00 00 60. The padding keeps the zeros
      // that row was made with.
      row[static_cast<size_t>(x * 3)] = static_cast<char>(rgb & 0xFF);
      row[static_cast<size_t>(x * 3 + 1)] = static_cast<char>((rgb >> 8) & 0xFF);
      row[static_cast<size_t>(x * 3 + 2)] = static_cast<char>((rgb >> 16) & 0xFF);
    }
    out.write(row.data(), rowBytes);
  }
}

}  // namespace pelmora::testing
