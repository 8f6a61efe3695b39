// Prints every file the game reads by its own name, one a line: "archive NAME" for
// an entry of VAZ.dat, "loose NAME" for a file beside it, with forward slashes and
// without a leading "./". The content build checks its outputs against this list.
#include <iostream>
#include <string>
#include <string_view>

#include "app/game_files.h"
#include "core/data_folder.h"

namespace {

std::string Plain(std::string_view name) {
  std::string plain = pelmora::NativePath(name);
  if (plain.starts_with("./")) plain.erase(0, 2);
  return plain;
}

}  // namespace

int main() {
  for (const std::string& entry : pelmora::ArchiveEntriesTheGameReads()) {
    std::cout << "archive " << Plain(entry) << '\n';
  }
  for (const std::string& file : pelmora::LooseFilesTheGameReads()) {
    std::cout << "loose " << Plain(file) << '\n';
  }
  return std::cout.good() ? 0 : 1;
}
