/*
 * Turns content sources into values for the content tests. Table readers pass a path through
 * ReadContentFile and the text through DataTokens, then a TokenCursor hands out tokens strictly in
 * file order, so the order of the Next calls is the file layout. A failed check is recorded
 * without stopping the reader, which returns what it could read.
 */
#include "source_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace content_test {
namespace {

std::string FullPath(const std::string& relativePath) {
  return std::string(CONTENT_DIR) + "/" + relativePath;
}

bool IsDelimiter(char c) {
  return c == ' ' || c == '=' || c == '|' || c == ']' || c == ',' || c == '\n';
}

}  // namespace

std::string ReadContentFile(const std::string& relativePath) {
  std::ifstream in(FullPath(relativePath), std::ios::binary);
  if (!in) {
    // ADD_FAILURE does not leave the function, so callers carry on with empty text: ReadMapObjects
    // then reads a count of 0 and returns no objects.
    ADD_FAILURE() << "missing content file " << relativePath;
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ContentFileExists(const std::string& relativePath) {
  return std::ifstream(FullPath(relativePath)).good();
}

std::vector<std::string> DataTokens(const std::string& text) {
  std::vector<std::string> tokens;
  std::string current;
  for (char c : text) {
    if (IsDelimiter(c)) {
      if (!current.empty()) tokens.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // Text that ends without a delimiter still owes its last token.
  if (!current.empty()) tokens.push_back(current);
  return tokens;
}

std::string TokenCursor::Next() {
  // The position moves only while a token is left, so Remaining() cannot wrap below zero.
  return position_ < tokens_.size() ? tokens_[position_++] : std::string();
}

// atoi stops at the first character that does not fit: "3.7" gives 3, a plain word 0.
int TokenCursor::NextInt() { return std::atoi(Next().c_str()); }

double TokenCursor::NextReal() { return std::atof(Next().c_str()); }

std::vector<std::string> ScenarioFileNames() {
  std::vector<std::string> names;
  std::istringstream lines(ReadContentFile("archive/Scenario/fileNameList.txt"));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;  // a bare line feed takes no number
    // A NONE line keeps its number, so the lines A, NONE, B give B index 2.
    names.push_back(line.find("NONE") == std::string::npos ? line : std::string());
  }
  return names;
}

std::size_t CountCharacters(const std::string& utf8) {
  std::size_t count = 0;
  for (unsigned char c : utf8) {
    // Bytes of the form 10xxxxxx continue a character; E3 81 82 therefore counts once, at E3.
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

Terrain ReadTerrain() {
  TokenCursor tokens(DataTokens(ReadContentFile("archive/Data/map1base.dat")));
  Terrain terrain;
  for (double& v : terrain.eye) v = tokens.NextReal();
  for (double& v : terrain.lookAt) v = tokens.NextReal();
  tokens.Next();  // reserved
  terrain.columns = tokens.NextInt();
  terrain.rows = tokens.NextInt();
  terrain.cellSize = tokens.NextInt();
  // Heights sit on cell corners, one more than the cells each way: 2 rows of 3 columns need 3 * 4
  // = 12.
  const std::size_t corners =
      static_cast<std::size_t>(terrain.rows + 1) * static_cast<std::size_t>(terrain.columns + 1);
  EXPECT_EQ(tokens.Remaining(), corners) << "height count of the base file";
  for (std::size_t i = 0; i < corners && tokens.Remaining() > 0; ++i) {
    terrain.heights.push_back(tokens.NextReal());
  }
  return terrain;
}

std::vector<MapObject> ReadMapObjects() {
  TokenCursor tokens(DataTokens(ReadContentFile("archive/Data/map1event.dat")));
  const int count = tokens.NextInt();
  // Ten values per object: kind, flag, three of position, three of scale, one reserved, passage.
  EXPECT_EQ(tokens.Remaining(), static_cast<std::size_t>(count) * 10)
      << "values of the object file";
  std::vector<MapObject> objects;
  // Stops before a partial record, whatever the count claims.
  for (int i = 0; i < count && tokens.Remaining() >= 10; ++i) {
    MapObject object;
    object.kind = tokens.NextInt();
    object.flag = tokens.NextInt();
    for (double& v : object.position) v = tokens.NextReal();
    for (double& v : object.scale) v = tokens.NextReal();
    tokens.Next();  // reserved
    object.passage = tokens.NextInt();
    objects.push_back(object);
  }
  return objects;
}

std::vector<std::array<double, 3>> ReadModelVertices(const std::string& entry) {
  TokenCursor tokens(DataTokens(ReadContentFile("archive/X/" + entry)));
  tokens.Next();  // header
  const int vertexCount = tokens.NextInt();
  tokens.Next();  // face count
  tokens.Next();  // texture
  std::vector<std::array<double, 3>> vertices(static_cast<std::size_t>(vertexCount));
  // Five tokens per vertex, of which three are kept; a short file leaves the remaining coordinates
  // 0.
  for (std::array<double, 3>& vertex : vertices) {
    for (double& v : vertex) v = tokens.NextReal();
    tokens.Next();  // u
    tokens.Next();  // v
  }
  return vertices;
}

}  // namespace content_test
