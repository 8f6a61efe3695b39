/*
 * Builds the text of a flat map's three files and writes them as archive entries.
 */
#include "support/flat_map.h"

namespace pelmora::testing {

void WriteFlatMap(const GameFolder& folder, const std::string& objects) {
  std::string base = "32 80 -62\r\n32 0 32\r\n0\r\n16 16 4\r\n";
  // Sixteen cells a side have 17 corners, so both loops include 16.
  for (int z = 0; z <= 16; ++z) {
    for (int x = 0; x <= 16; ++x) base += x < 16 ? "0 " : "0\r\n";
  }
  std::string tiles = "0\r\n";
  for (int i = 0; i < 16 * 16; ++i) tiles += "1 ";
  folder.Write("Data/map1base.dat", base);
  folder.Write("Data/map1baseUV.dat", tiles + "\r\n");
  folder.Write("Data/map1event.dat", objects);
}

}  // namespace pelmora::testing
