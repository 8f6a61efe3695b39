#include "vazpack_commands.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "archive_packer.h"

namespace fs = std::filesystem;

namespace pelmora::vazpack {

namespace {

bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteWholeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

const char* DescribeStatus(DirectoryStatus status) {
  switch (status) {
    case DirectoryStatus::kOk:
      return "ok";
    case DirectoryStatus::kCannotOpen:
      return "cannot open the archive";
    case DirectoryStatus::kTooShort:
      return "the archive ends inside its directory";
    case DirectoryStatus::kAbsurdCount:
      return "the entry count is larger than the archive can hold";
  }
  return "unknown problem";
}

bool ReadDirectory(const fs::path& archive, const WordUnscrambler& unscrambler,
                   std::vector<ArchiveDirectoryRecord>& records, uint64_t& fileBytes,
                   std::ostream& err) {
  const DirectoryStatus status =
      ReadArchiveDirectory(archive.c_str(), unscrambler, records, fileBytes);
  if (status == DirectoryStatus::kOk) return true;
  err << archive.string() << ": " << DescribeStatus(status) << '\n';
  return false;
}

bool CheckKey(const ArchiveKey& key, std::ostream& err) {
  if (IsUsableArchiveKey(key)) return true;
  err << "the key needs an exponent of 2..255 and a modulus of 256..65535\n";
  return false;
}

// Counts the stored words at or above the modulus, reading the file in chunks.
bool CountWordsAboveModulus(const fs::path& archive, uint32_t modulus, uint64_t& count) {
  std::FILE* file = std::fopen(archive.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<uint32_t> words(1 << 16);
  count = 0;
  size_t read;
  while ((read = std::fread(words.data(), sizeof(uint32_t), words.size(), file)) > 0) {
    count += static_cast<uint64_t>(std::count_if(words.begin(), words.begin() + read,
                                                 [modulus](uint32_t w) { return w >= modulus; }));
  }
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

}  // namespace

bool IsSafeEntryName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find_first_of("/\\", start), name.size());
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  const fs::path relative = fs::path(name).lexically_normal();
  // The name must also end in a file name, not in the folder itself.
  return relative.is_relative() && relative.has_filename() && relative.filename() != "." &&
         *relative.begin() != "..";
}

bool PackFolder(const fs::path& folder, const fs::path& archive, const ArchiveKey& key,
                std::ostream& err) {
  if (!CheckKey(key, err)) return false;
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    err << folder.string() << ": not a folder\n";
    return false;
  }
  std::vector<PackEntry> entries;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_regular_file()) continue;
    // An archive written into the folder it packs is not part of its own content.
    std::error_code notThere;
    if (fs::equivalent(it->path(), archive, notThere)) continue;
    PackEntry entry;
    entry.name = "./" + it->path().lexically_relative(folder).generic_string();
    if (!ReadWholeFile(it->path(), entry.data)) {
      err << it->path().string() << ": cannot read\n";
      return false;
    }
    entries.push_back(std::move(entry));
  }
  if (error) {
    err << folder.string() << ": " << error.message() << '\n';
    return false;
  }
  std::sort(entries.begin(), entries.end(),
            [](const PackEntry& a, const PackEntry& b) { return a.name < b.name; });

  std::vector<uint8_t> stored;
  std::string reason;
  if (!PackArchive(entries, key, stored, reason)) {
    err << reason << '\n';
    return false;
  }
  if (!WriteWholeFile(archive, stored)) {
    err << archive.string() << ": cannot write\n";
    return false;
  }
  return true;
}

bool UnpackArchive(const fs::path& archive, const fs::path& folder, const ArchiveKey& key,
                   std::ostream& err) {
  if (!CheckKey(key, err)) return false;
  const WordUnscrambler unscrambler(key);
  std::vector<ArchiveDirectoryRecord> records;
  uint64_t fileBytes = 0;
  if (!ReadDirectory(archive, unscrambler, records, fileBytes, err)) return false;
  for (const ArchiveDirectoryRecord& record : records) {
    if (!IsSafeEntryName(record.name)) {
      err << "refusing entry name that could leave the folder: " << record.name << '\n';
      return false;
    }
    if (!EntryInsideFile(record, fileBytes)) {
      err << record.name << ": data lies beyond the end of the archive\n";
      return false;
    }
  }
  std::FILE* file = std::fopen(archive.c_str(), "rb");
  if (file == nullptr) {
    err << archive.string() << ": cannot open the archive\n";
    return false;
  }
  std::set<std::string> written;
  bool ok = true;
  for (const ArchiveDirectoryRecord& record : records) {
    // The game uses the first entry of a name; later ones are never read.
    if (!written.insert(record.name).second) continue;
    std::vector<uint8_t> data(record.length);
    const fs::path target = folder / fs::path(record.name).lexically_normal();
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (!ReadArchiveEntryData(file, record, unscrambler, data.data()) ||
        !WriteWholeFile(target, data)) {
      err << record.name << ": cannot extract\n";
      ok = false;
      break;
    }
  }
  std::fclose(file);
  return ok;
}

bool ListArchive(const fs::path& archive, const ArchiveKey& key, std::ostream& out,
                 std::ostream& err) {
  if (!CheckKey(key, err)) return false;
  std::vector<ArchiveDirectoryRecord> records;
  uint64_t fileBytes = 0;
  if (!ReadDirectory(archive, WordUnscrambler(key), records, fileBytes, err)) return false;
  for (const ArchiveDirectoryRecord& record : records) {
    out << record.name << '\t' << record.length << '\t' << record.offset << '\n';
  }
  return true;
}

bool VerifyArchive(const fs::path& archive, const ArchiveKey& key, std::ostream& out,
                   std::ostream& err) {
  if (!CheckKey(key, err)) return false;
  std::vector<ArchiveDirectoryRecord> records;
  uint64_t fileBytes = 0;
  if (!ReadDirectory(archive, WordUnscrambler(key), records, fileBytes, err)) return false;
  bool ok = true;
  if (fileBytes % kStoredWordBytes != 0) {
    err << "file size " << fileBytes << " is not a whole number of words\n";
    ok = false;
  }
  std::set<std::string> names;
  for (const ArchiveDirectoryRecord& record : records) {
    if (!EntryInsideFile(record, fileBytes)) {
      err << record.name << ": data lies beyond the end of the archive\n";
      ok = false;
    }
    if (!names.insert(record.name).second) {
      err << record.name << ": duplicate name\n";
      ok = false;
    }
  }
  uint64_t aboveModulus = 0;
  if (!CountWordsAboveModulus(archive, key.modulus, aboveModulus)) {
    err << archive.string() << ": cannot read\n";
    return false;
  }
  if (aboveModulus > 0) {
    err << aboveModulus << " stored words are not below the modulus " << key.modulus << '\n';
    ok = false;
  }
  if (ok) out << archive.string() << ": " << records.size() << " entries, ok\n";
  return ok;
}

}  // namespace pelmora::vazpack
