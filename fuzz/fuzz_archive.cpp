// Archive directory and entry reading on arbitrary file contents. An input
// whose first byte is odd is taken as a plain stream and scrambled first, so the
// fuzzer can reach well-formed directories as easily as broken files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "archive_packer.h"
#include "data/archive_format.h"

namespace {

void ReadArchive(std::vector<uint8_t>& file) {
  std::FILE* stream = fmemopen(file.data(), file.size(), "rb");
  if (stream == nullptr) return;
  const pelmora::WordUnscrambler& unscrambler = pelmora::DefaultUnscrambler();
  std::vector<pelmora::ArchiveDirectoryRecord> records;
  uint64_t fileBytes = 0;
  if (pelmora::ReadArchiveDirectory(stream, unscrambler, records, fileBytes) ==
      pelmora::DirectoryStatus::kOk) {
    for (const pelmora::ArchiveDirectoryRecord& record : records) {
      if (!pelmora::EntryInsideFile(record, fileBytes)) continue;
      if (record.length * uint64_t{4} > file.size()) __builtin_trap();
      std::vector<uint8_t> plain(record.length + 1u, 0);
      if (!pelmora::ReadArchiveEntryData(stream, record, unscrambler, plain.data())) {
        __builtin_trap();
      }
    }
  }
  std::fclose(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> file;
  if (data[0] & 1) {
    static const pelmora::vazpack::WordScrambler scrambler(pelmora::DefaultArchiveKey());
    scrambler.Scramble(std::vector<uint8_t>(data + 1, data + size), file);
  } else {
    file.assign(data + 1, data + size);
  }
  if (!file.empty()) ReadArchive(file);
  return 0;
}
