#pragma once
// Small readers for the UTF-8 content sources under content/.
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace content_test {

// Reads a file below content/archive/ or content/ ("archive/Data/fish.dat").
// Fails the calling test (and returns "") when the file is missing.
std::string ReadContentFile(const std::string& relativePath);
bool ContentFileExists(const std::string& relativePath);

// Splits like the game's data tokenizer: delimiters space, '=', '|', ']', ',' and
// line feed; runs of delimiters give no empty tokens.
std::vector<std::string> DataTokens(const std::string& text);

// Walks a token list; reading past the end gives "" (which reads as 0).
class TokenCursor {
 public:
  explicit TokenCursor(std::vector<std::string> tokens) : tokens_(std::move(tokens)) {}
  std::string Next();
  int NextInt();
  double NextReal();
  std::size_t Remaining() const { return tokens_.size() - position_; }

 private:
  std::vector<std::string> tokens_;
  std::size_t position_ = 0;
};

// Lines of fileNameList.txt; index n is scenario file n ("" for a NONE slot).
std::vector<std::string> ScenarioFileNames();

// Number of characters (code points) in a UTF-8 string.
std::size_t CountCharacters(const std::string& utf8);

struct Terrain {
  int columns = 0;
  int rows = 0;
  int cellSize = 0;
  double eye[3] = {};
  double lookAt[3] = {};
  std::vector<double> heights;  // (rows + 1) x (columns + 1), row by row
  double Height(int x, int z) const { return heights[z * (columns + 1) + x]; }
};
Terrain ReadTerrain();

struct MapObject {
  int kind = 0;
  int flag = 0;
  double position[3] = {};
  double scale[3] = {};
  int passage = 0;
};
std::vector<MapObject> ReadMapObjects();

// The vertex positions of a model in archive/X/ ("rod.3dd"), as the file gives them.
std::vector<std::array<double, 3>> ReadModelVertices(const std::string& entry);

}  // namespace content_test
