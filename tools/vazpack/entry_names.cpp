/*
 * Judges archive names from their text alone, without looking at the disk: whether a name stays
 * below a folder, which path it stands for, and which different names meet in one file.
 * FindAliases compares names through DiskComponents.
 */
#include "entry_names.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace pelmora::vazpack {

bool IsSafeEntryName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find_first_of("/\\", start), name.size());
    // Backslashes separate components here too, so "a\..\b" is refused even where the platform
    // takes it for one file name.
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  const fs::path relative = fs::path(name).lexically_normal();
  // The name must also end in a file name, not in the folder itself.
  return relative.is_relative() && relative.has_filename() && relative.filename() != "." &&
         *relative.begin() != "..";
}

std::vector<std::string> DiskComponents(const std::string& name) {
  std::vector<std::string> components;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find('/', start), name.size());
    std::string component = name.substr(start, end - start);
    if (!component.empty() && component != ".") components.push_back(std::move(component));
    start = end + 1;
  }
  return components;
}

std::vector<std::pair<std::string, std::string>> FindAliases(
    const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::string>> aliases;
  std::map<std::vector<std::string>, const std::string*> first;
  for (const std::string& name : names) {
    // The first name of each path stays in the map, so "x", "./x", ".//x" give the pairs (x, ./x)
    // and (x, .//x).
    const auto [at, added] = first.try_emplace(DiskComponents(name), &name);
    if (!added && *at->second != name) aliases.emplace_back(*at->second, name);
  }
  return aliases;
}

}  // namespace pelmora::vazpack
