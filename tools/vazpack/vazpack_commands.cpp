/*
 * Carries out the archive commands: packing a folder, unpacking, listing, verifying and
 * compacting. Each command checks the key first, and those that start from an archive then load
 * its directory through ReadDirectory before touching any entry. Problems go to err as text and
 * the result is false. Packing and compacting build the whole output in memory and hand it to
 * WriteArchiveFile as their last step, so an earlier failure leaves the destination untouched.
 */
#include "vazpack_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "archive_packer.h"
#include "core/player_file_io.h"
#include "core/regular_file.h"
#include "entry_names.h"
#include "folder_files.h"
#include "target_folder.h"

namespace fs = std::filesystem;

namespace pelmora::vazpack {

namespace {

// Writes the archive as the game writes the player's files: a temporary name
// beside it, renamed into place, so a failed write never leaves a partial
// archive under the real name.
bool WriteArchiveFile(const fs::path& archive, const std::vector<uint8_t>& bytes,
                      std::ostream& err) {
  std::string error;
  // The view carries its length, so zero bytes in the archive do not cut it short.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (WriteFileAtomically(SystemFileIo(), archive, text, error)) return true;
  err << archive.string() << ": cannot write: " << error << '\n';
  return false;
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

// Fills records and fileBytes for the caller, who may use them only after a true result; any other
// status becomes a message on err.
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
  // Each stored word gives one byte, so a modulus under 256 would leave fewer words than there are
  // byte values.
  if (IsUsableArchiveKey(key)) return true;
  err << "the key needs an exponent of 2..255 and a modulus of 256..65535\n";
  return false;
}

// Counts the stored words at or above the modulus, reading the file in chunks.
bool CountWordsAboveModulus(const fs::path& archive, uint32_t modulus, uint64_t& count) {
  std::FILE* file = OpenRegularFileStream(archive.c_str());
  if (file == nullptr) return false;
  // 65536 words, so 256 KiB are held at a time whatever the size of the archive.
  std::vector<uint32_t> words(1 << 16);
  count = 0;
  size_t read;
  // Only whole words are counted; up to three bytes left at the end are ignored here, and
  // VerifyArchive reports an odd size itself.
  while ((read = std::fread(words.data(), sizeof(uint32_t), words.size(), file)) > 0) {
    count += static_cast<uint64_t>(std::count_if(words.begin(), words.begin() + read,
                                                 [modulus](uint32_t w) { return w >= modulus; }));
  }
  // The loop ends the same way at the end of the file and on a read error, so the stream has to be
  // asked which it was before it is closed.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

// Reports each pair of names that alias one another; true when there is none.
bool ReportAliases(const std::vector<ArchiveDirectoryRecord>& records, const char* what,
                   std::ostream& err) {
  std::vector<std::string> names;
  for (const ArchiveDirectoryRecord& record : records) names.push_back(record.name);
  // Names equal byte for byte are not aliases and pass here; UnpackArchive skips such repeats and
  // VerifyArchive reports them.
  const auto aliases = FindAliases(names);
  for (const auto& [first, later] : aliases) {
    err << what << later << ": names the same file as " << first << '\n';
  }
  return aliases.empty();
}

}  // namespace

bool PackFolder(const fs::path& folder, const fs::path& archive, const ArchiveKey& key,
                std::ostream& err) {
  if (!CheckKey(key, err)) return false;
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    err << folder.string() << ": not a folder\n";
    return false;
  }
  std::vector<PackEntry> entries;
  // The archive's own path is passed as the file to skip, so an older copy lying inside the folder
  // is not packed into the new one.
  if (!CollectFolderFiles(folder, archive, entries, err)) return false;
  // The files arrive in no particular order; sorting by name gives the same directory order on
  // each run over the same files.
  std::sort(entries.begin(), entries.end(),
            [](const PackEntry& a, const PackEntry& b) { return a.name < b.name; });

  std::vector<uint8_t> stored;
  std::string reason;
  if (!PackArchive(entries, key, stored, reason)) {
    err << reason << '\n';
    return false;
  }
  return WriteArchiveFile(archive, stored, err);
}

bool UnpackArchive(const fs::path& archive, const fs::path& folder, const ArchiveKey& key,
                   std::ostream& err) {
  if (!CheckKey(key, err)) return false;
  const WordUnscrambler unscrambler(key);
  std::vector<ArchiveDirectoryRecord> records;
  uint64_t fileBytes = 0;
  if (!ReadDirectory(archive, unscrambler, records, fileBytes, err)) return false;
  // Every record is checked before the target folder is created, so an archive with one refused
  // entry leaves nothing on disk. Repeated names are checked too, although they are not extracted.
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
  // The game finds each name byte for byte, so aliases are different entries
  // that one folder cannot hold; writing both would lose one of them.
  if (!ReportAliases(records, "refusing entry ", err)) return false;
  std::FILE* file = OpenRegularFileStream(archive.c_str());
  if (file == nullptr) {
    err << archive.string() << ": cannot open the archive\n";
    return false;
  }
  // Creates the folder when it is missing, which is why it comes after all the checks.
  const TargetFolder target(folder);
  if (!target.IsOpen()) {
    err << folder.string() << ": cannot create the folder\n";
    std::fclose(file);
    return false;
  }
  std::set<std::string> written;
  bool ok = true;
  for (const ArchiveDirectoryRecord& record : records) {
    // The game uses the first entry of a name; later ones are never read.
    if (!written.insert(record.name).second) continue;
    std::vector<uint8_t> data(record.length);
    // This text stands when the read fails, since Write is then not called; a failing Write puts
    // its own reason in its place.
    std::string reason = "cannot read its data";
    if (!ReadArchiveEntryData(file, record, unscrambler, data.data()) ||
        !target.Write(DiskComponents(record.name), data, reason)) {
      err << record.name << ": cannot extract: " << reason << '\n';
      ok = false;
      // The first failure ends the extraction, and files written before it stay in the folder.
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
  // Records are printed in directory order, repeats included, without checking that their data
  // lies inside the file.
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
  // From here problems are gathered rather than returned at once, so one run reports as many as it
  // can.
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
  // The call stands left of && so that aliases are reported even when ok is already false.
  ok = ReportAliases(records, "", err) && ok;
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

bool CompactArchive(const fs::path& archive, const fs::path& compact, const ArchiveKey& key,
                    std::ostream& err) {
  if (!CheckKey(key, err)) return false;
  const WordScrambler scrambler(key);
  // OneWordPerByte below relies on this check, as its table needs a word for each of the 256 byte
  // values.
  if (!scrambler.CoversEveryByte()) {
    err << "with this key some byte values have no stored word\n";
    return false;
  }
  const WordUnscrambler unscrambler(key);
  std::vector<ArchiveDirectoryRecord> records;
  uint64_t fileBytes = 0;
  if (!ReadDirectory(archive, unscrambler, records, fileBytes, err)) return false;
  // The words are read whole into a buffer sized by this division, so a remainder would be
  // dropped.
  if (fileBytes % kStoredWordBytes != 0) {
    err << archive.string() << ": not a whole number of words\n";
    return false;
  }
  std::FILE* file = OpenRegularFileStream(archive.c_str());
  if (file == nullptr) {
    err << archive.string() << ": cannot open the archive\n";
    return false;
  }
  std::vector<uint32_t> words(fileBytes / kStoredWordBytes);
  // The size came from an earlier opening of the file; if it has become shorter since, the count
  // falls short and the command fails.
  const bool read = std::fread(words.data(), kStoredWordBytes, words.size(), file) == words.size();
  std::fclose(file);
  if (!read) {
    err << archive.string() << ": cannot read\n";
    return false;
  }
  // The output is a table of 256 words, 1024 bytes, followed by one plain byte for each stored
  // word: 1000 words become 2024 bytes. Looking each byte up in the table gives a word that
  // unscrambles to the same byte, though not always the word the archive held, because the table
  // keeps just the smallest one.
  const std::array<uint32_t, 256> wordOfByte = scrambler.OneWordPerByte();
  std::vector<uint8_t> bytes(sizeof wordOfByte + words.size());
  std::memcpy(bytes.data(), wordOfByte.data(), sizeof wordOfByte);
  // The whole stream is unscrambled, count and directory included, and lands right behind the
  // table.
  unscrambler.Unscramble(words.data(), bytes.data() + sizeof wordOfByte, words.size());
  return WriteArchiveFile(compact, bytes, err);
}

}  // namespace pelmora::vazpack
