#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "data/archive_format.h"
#include "entry_names.h"

namespace pelmora::vazpack {

// Each command reports problems on err and returns false on bad input.

// Every regular file under folder becomes entry "./" + its relative path with
// forward slashes (one path per file, so no two names alias); entries sorted by
// name. Links are followed as CollectFolderFiles says; on any problem no archive
// is written.
bool PackFolder(const std::filesystem::path& folder, const std::filesystem::path& archive,
                const ArchiveKey& key, std::ostream& err);
// Writes every entry under folder; refuses names that could leave it, names that
// alias one another and writes through symbolic links inside it.
bool UnpackArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                   const ArchiveKey& key, std::ostream& err);
// One line per entry: name, length and offset in plain bytes, tab-separated.
bool ListArchive(const std::filesystem::path& archive, const ArchiveKey& key, std::ostream& out,
                 std::ostream& err);
// Every entry inside the file, no duplicate or aliased names, every stored word
// below the modulus.
bool VerifyArchive(const std::filesystem::path& archive, const ArchiveKey& key, std::ostream& out,
                   std::ostream& err);

// Writes the archive compact: one stored word for each byte value (256
// little-endian words), then its whole plain stream. Unscrambled, the stream
// compresses to a small part of the archive; storing each of its bytes as its
// value's word rebuilds an archive that reads the same (the web page does).
bool CompactArchive(const std::filesystem::path& archive, const std::filesystem::path& compact,
                    const ArchiveKey& key, std::ostream& err);

}  // namespace pelmora::vazpack
