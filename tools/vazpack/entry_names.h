#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pelmora::vazpack {

// Archive names stay byte strings exactly as written; these only decide what
// they mean on disk.

// Whether an entry name may be written under an unpack folder: relative, no ".."
// component, and staying inside the folder.
bool IsSafeEntryName(const std::string& name);

// The folder path a name stands for on disk: its "/"-separated components
// without empty and "." ones, so "./x", "x" and ".//x" give the same "x".
std::vector<std::string> DiskComponents(const std::string& name);

// Pairs (earlier, later) of different names that stand for the same file on
// disk, in directory order. Names equal byte for byte are not aliases.
std::vector<std::pair<std::string, std::string>> FindAliases(const std::vector<std::string>& names);

}  // namespace pelmora::vazpack
