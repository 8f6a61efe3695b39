#include "data/archive.h"

#include <cstdio>
#include <cstring>

#include "core/data_folder.h"
#include "core/messages.h"
#include "core/regular_file.h"
#include "data/archive_format.h"

namespace pelmora {

CombinedFile g_combinedFile;

namespace {

constexpr const char* kCaption = "Error";

const ArchiveEntry* FindEntry(const char* name) {
  const auto found = g_combinedFile.directory.find(name);
  if (found == g_combinedFile.directory.end()) return nullptr;
  return &found->second;
}

// True when the failure of a lookup is to be shown: always on a usable
// archive, only once on one that could not be opened (which then gets the
// archive's own "not found" message instead).
bool ShowLookupFailure() {
  if (g_combinedFile.usable) return true;
  ShowMessageOnce(kArchiveFileName, kCaption, "結合ファイルNot Found");
  return false;
}

void ShowLoadFailure() {
  if (!ShowLookupFailure()) return;
  ShowMessage(kCaption, "分割ファイルNot Found");
  ShowMessage(kCaption, "結合ファイルデータNot Found");
}

// Reads the entry into plain; false when the file no longer holds it.
bool ReadEntry(const ArchiveEntry& entry, uint8_t* plain) {
  std::FILE* file = OpenRegularFileStream(g_combinedFile.fileName.c_str());
  if (file == nullptr) return false;
  const ArchiveDirectoryRecord record{{}, entry.storedBytes / 4, entry.filePosition / 4};
  const bool read = ReadArchiveEntryData(file, record, DefaultUnscrambler(), plain);
  std::fclose(file);
  return read;
}

}  // namespace

int32_t OpenCombinedFile() {
  g_combinedFile = CombinedFile{};
  // An archive opened again (a reload) says again what is wrong with it.
  ForgetShownMessage(kArchiveFileName);
  g_combinedFile.fileName = DataFilePath(kArchiveFileName);
  std::vector<ArchiveDirectoryRecord> records;
  const DirectoryStatus status = ReadArchiveDirectory(
      g_combinedFile.fileName.c_str(), DefaultUnscrambler(), records, g_combinedFile.fileBytes);
  if (status != DirectoryStatus::kOk) return kArchiveFail;

  g_combinedFile.entryCount = static_cast<uint32_t>(records.size());
  for (const ArchiveDirectoryRecord& record : records) {
    // An entry whose data lies outside the file is left out, so looking it up
    // fails with the archive's message instead of reading bytes that are not there.
    if (!EntryInsideFile(record, g_combinedFile.fileBytes)) continue;
    g_combinedFile.directory.try_emplace(record.name,
                                         ArchiveEntry{record.length * 4, record.offset * 4});
  }
  g_combinedFile.usable = true;
  return 0;
}

bool CombinedFileUsable() { return g_combinedFile.usable; }

int32_t GetArchiveFileSize(const char* name) {
  const ArchiveEntry* entry = FindEntry(name);
  if (entry == nullptr) {
    if (ShowLookupFailure()) ShowMessage(kCaption, "結合ファイルNot Found");
    return kArchiveFail;
  }
  return static_cast<int32_t>(entry->storedBytes);
}

int32_t LoadArchiveFile(const char* name, uint8_t* buffer) {
  const ArchiveEntry* entry = FindEntry(name);
  if (entry == nullptr || !ReadEntry(*entry, buffer)) {
    ShowLoadFailure();
    return kArchiveFail;
  }
  const uint32_t length = entry->storedBytes / 4;
  if (length > 0) buffer[length] = 0;
  return 0;
}

void UnscrambleWords(const uint32_t* words, uint8_t* plain, size_t count) {
  DefaultUnscrambler().Unscramble(words, plain, count);
}

std::optional<ArchiveBuffer> ReadArchiveEntry(const char* name) {
  const int32_t size = GetArchiveFileSize(name);
  if (size < 0) return std::nullopt;
  ArchiveBuffer buffer;
  buffer.bytes.assign(static_cast<size_t>(size) + 1, 0);
  if (LoadArchiveFile(name, reinterpret_cast<uint8_t*>(buffer.Text())) < 0) return std::nullopt;
  return buffer;
}

}  // namespace pelmora
