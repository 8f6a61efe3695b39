#include "support/flat_map.h"

namespace pelmora::testing {

std::string FlatMapBase() {
  std::string text = "32 80 -62\r\n32 0 32\r\n0\r\n16 16 4\r\n";
  for (int z = 0; z <= 16; ++z) {
    for (int x = 0; x <= 16; ++x) text += x < 16 ? "0 " : "0\r\n";
  }
  return text;
}

std::string FlatMapTiles() {
  std::string text = "0\r\n";
  for (int i = 0; i < 16 * 16; ++i) text += "1 ";
  return text + "\r\n";
}

}  // namespace pelmora::testing
