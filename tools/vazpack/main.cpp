// vazpack: writes, reads and checks the game's scrambled archive.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "vazpack_commands.h"

namespace {

constexpr const char* kUsage =
    "usage: vazpack [--key E,M] pack DIR ARCHIVE\n"
    "       vazpack [--key E,M] unpack ARCHIVE DIR\n"
    "       vazpack [--key E,M] list ARCHIVE\n"
    "       vazpack [--key E,M] verify ARCHIVE\n"
    "       vazpack [--key E,M] compact ARCHIVE OUT\n";

// Each number must end exactly where expected, the first at the comma and the second at the end of
// the text, so "3x,500" is refused. When the result is false, key may already hold the rejected
// pair.
bool ParseKey(const std::string& text, pelmora::ArchiveKey& key) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  char* end = nullptr;
  const unsigned long exponent = std::strtoul(text.c_str(), &end, 10);
  if (end != text.c_str() + comma) return false;
  const unsigned long modulus = std::strtoul(text.c_str() + comma + 1, &end, 10);
  // For "5," the second conversion reads nothing and stops at the terminator, so only the length
  // test catches the missing modulus.
  if (*end != 0 || comma + 1 == text.size()) return false;
  // Where unsigned long has 64 bits, the casts below would otherwise turn 4294967299 into 3.
  if (exponent > 0xFFFFFFFFul || modulus > 0xFFFFFFFFul) return false;
  key = {static_cast<uint32_t>(exponent), static_cast<uint32_t>(modulus)};
  return pelmora::IsUsableArchiveKey(key);
}

int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pelmora::vazpack;
  pelmora::ArchiveKey key = pelmora::DefaultArchiveKey();
  std::vector<std::string> args;
  // The option may stand before or after the command, and the last one given wins.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--key") {
      if (i + 1 == argc || !ParseKey(argv[++i], key)) {
        std::cerr << "--key needs E,M with E in 2..255 and M in 256..65535\n";
        return 2;
      }
    } else {
      args.push_back(arg);
    }
  }
  if (args.empty()) return Usage();
  const std::string& command = args[0];
  bool ok = false;
  // A known command with the wrong number of arguments matches no branch and ends in the usage
  // text.
  if (command == "pack" && args.size() == 3) {
    ok = PackFolder(args[1], args[2], key, std::cerr);
  } else if (command == "unpack" && args.size() == 3) {
    ok = UnpackArchive(args[1], args[2], key, std::cerr);
  } else if (command == "list" && args.size() == 2) {
    ok = ListArchive(args[1], key, std::cout, std::cerr);
  } else if (command == "verify" && args.size() == 2) {
    ok = VerifyArchive(args[1], key, std::cout, std::cerr);
  } else if (command == "compact" && args.size() == 3) {
    ok = CompactArchive(args[1], args[2], key, std::cerr);
  } else {
    return Usage();
  }
  // A command that ran and failed gives 1, while a wrong command line gives 2.
  return ok ? 0 : 1;
}
