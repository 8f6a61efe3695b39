#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "data/archive_format.h"

namespace pelmora::vazpack {

// Each command reports problems on err and returns false on bad input.

// Every regular file under folder becomes entry "./" + its relative path with
// forward slashes; entries sorted by name.
bool PackFolder(const std::filesystem::path& folder, const std::filesystem::path& archive,
                const ArchiveKey& key, std::ostream& err);
// Writes every entry under folder; refuses names that could leave it.
bool UnpackArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                   const ArchiveKey& key, std::ostream& err);
// One line per entry: name, length and offset in plain bytes, tab-separated.
bool ListArchive(const std::filesystem::path& archive, const ArchiveKey& key, std::ostream& out,
                 std::ostream& err);
// Every entry inside the file, no duplicate names, every stored word below the modulus.
bool VerifyArchive(const std::filesystem::path& archive, const ArchiveKey& key, std::ostream& out,
                   std::ostream& err);

// Whether an entry name may be written under an unpack folder: relative, no ".."
// component, and staying inside the folder.
bool IsSafeEntryName(const std::string& name);

}  // namespace pelmora::vazpack
