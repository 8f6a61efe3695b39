#include "field/map_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/d3dx_math.h"
#include "core/messages.h"
#include "core/services.h"
#include "core/variables.h"
#include "data/archive.h"
#include "data/data_tokenizer.h"
#include "data/model_catalogue.h"
#include "data/resource_catalogue.h"
#include "field/field_records.h"
#include "field/terrain_build.h"

namespace pelmora {

namespace {

constexpr const char* kEndsEarly = "データが途中で終わっています";
constexpr const char* kNotANumber = "数値でない値があります";

void ReportMapProblem(std::string_view entry, const char* problem) {
  const std::string_view file = entry.substr(entry.rfind('/') + 1);
  ShowMessage("ERROR", std::string(file) + " の読み込み失敗: " + problem);
}

// The tokens of one map file, telling a missing value or a word from a zero.
class MapTokens {
 public:
  explicit MapTokens(char* text) : next_(g_dataTokenizer.Start(text)) {}

  // False at the end of the file or at a token that is not a number; Problem() says which.
  bool Int(int& value) {
    const char* token = Take(StartsWithInt);
    if (token != nullptr) value = DataTokenizer::ToInt(token);
    return token != nullptr;
  }
  bool Real(float& value) {
    const char* token = Take(StartsWithReal);
    if (token != nullptr) value = DataTokenizer::ToReal(token);
    return token != nullptr;
  }
  const char* Problem() const { return problem_; }

 private:
  // The C parsing rules make 0 of a token without a leading number, which would
  // pass a file of garbage off as a map of zeros.
  static bool StartsWithInt(const char* token) {
    char* end = nullptr;
    std::strtoll(token, &end, 10);
    return end != token;
  }
  static bool StartsWithReal(const char* token) {
    char* end = nullptr;
    std::strtod(token, &end);
    return end != token;
  }

  const char* Take(bool (*isNumber)(const char*)) {
    const char* token = next_;
    if (token == nullptr) {
      problem_ = kEndsEarly;
      return nullptr;
    }
    if (!isNumber(token)) {
      problem_ = kNotANumber;
      return nullptr;
    }
    next_ = g_dataTokenizer.Next();
    return token;
  }
  const char* next_;
  const char* problem_ = nullptr;
};

bool AllFinite(const Matrix& m) {
  return std::all_of(&m.m[0][0], &m.m[0][0] + 16, [](float v) { return std::isfinite(v); });
}

// False, leaving the camera as it was, when the file's eye and look-at point give no
// usable view (an infinite or undefined value would leave the field empty and let
// every click land on an object).
bool PlaceCamera(const Vector3& eye, const Vector3& lookAt) {
  const Matrix view = MatrixLookAtLH(eye, lookAt, g_camera.up);
  if (!AllFinite(view)) return false;
  g_camera.eye = eye;
  g_camera.lookAt = lookAt;
  g_camera.view = view;
  platform::Device().SetTransform(platform::TransformKind::kView, g_camera.view);
  return true;
}

// The camera and the height grid; false (after a message) when the grid is unusable.
bool ReadBaseFile(const char* entry, TerrainGrid& grid) {
  std::optional<ArchiveBuffer> text = ReadArchiveEntry(entry);
  if (!text) return false;
  MapTokens tokens(text->Text());
  Vector3 eye;
  Vector3 lookAt;
  int reserved = 0;
  if (!tokens.Real(eye.x) || !tokens.Real(eye.y) || !tokens.Real(eye.z) || !tokens.Real(lookAt.x) ||
      !tokens.Real(lookAt.y) || !tokens.Real(lookAt.z)) {
    ReportMapProblem(entry, tokens.Problem());
    return false;
  }
  if (!PlaceCamera(eye, lookAt)) {
    ReportMapProblem(entry, "カメラの位置が範囲外です");
    return false;
  }
  if (!tokens.Int(reserved) || !tokens.Int(grid.columns) || !tokens.Int(grid.rows) ||
      !tokens.Int(grid.cellSize)) {
    ReportMapProblem(entry, tokens.Problem());
    return false;
  }
  if (grid.columns < 1 || grid.columns > kMaxGridCells || grid.rows < 1 ||
      grid.rows > kMaxGridCells) {
    ReportMapProblem(entry, "列数または行数が範囲外です");
    return false;
  }
  grid.heights.assign(static_cast<size_t>((grid.columns + 1) * (grid.rows + 1)), 0.0f);
  for (float& height : grid.heights) {
    if (!tokens.Real(height)) {
      ReportMapProblem(entry, tokens.Problem());
      return false;
    }
    if (!std::isfinite(height)) {
      ReportMapProblem(entry, "高さが範囲外です");
      return false;
    }
  }
  return true;
}

// Tile codes the file does not give stay 0, the first tile of the atlas.
void ReadTileFile(const char* entry, TerrainGrid& grid) {
  grid.tiles.assign(static_cast<size_t>(grid.columns * grid.rows), 0);
  std::optional<ArchiveBuffer> text = ReadArchiveEntry(entry);
  if (!text) return;
  MapTokens tokens(text->Text());
  int reserved = 0;
  bool complete = tokens.Int(reserved);
  for (int& tile : grid.tiles) {
    complete = complete && tokens.Int(tile);
  }
  if (!complete) ReportMapProblem(entry, tokens.Problem());
}

struct ObjectEntry {
  int kind = 0;
  int flag = 0;
  Vector3 position;
  Vector3 scale;
  int reserved = 0;
  int passage = 0;
};

bool ReadObjectEntry(MapTokens& tokens, ObjectEntry& e) {
  return tokens.Int(e.kind) && tokens.Int(e.flag) && tokens.Real(e.position.x) &&
         tokens.Real(e.position.y) && tokens.Real(e.position.z) && tokens.Real(e.scale.x) &&
         tokens.Real(e.scale.y) && tokens.Real(e.scale.z) && tokens.Int(e.reserved) &&
         tokens.Int(e.passage);
}

// A float the box size conversion can cut to an int (NaN is not one).
bool FitsInt(float value) { return value >= -2147483648.0f && value < 2147483648.0f; }

// Values an entry cannot be placed with: an infinite or undefined position would
// catch every click, a scale beyond int has no box size.
const char* EntryValueProblem(const ObjectEntry& e) {
  if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y) ||
      !std::isfinite(e.position.z)) {
    return "位置が範囲外です";
  }
  if (!FitsInt(e.scale.x) || !FitsInt(e.scale.y) || !FitsInt(e.scale.z)) {
    return "大きさが範囲外です";
  }
  return nullptr;
}

int32_t DrawKindOf(int kind) {
  switch (kind) {
    case kKindNightFire:
      return kDrawSmokeSource;
    case kKindWaterSurface:
      return kDrawWaterSurface;
    default:
      return kDrawModel;
  }
}

void PlaceEntity(const ObjectEntry& e, MapEntity& entity) {
  entity.position = e.position;
  entity.baseScale = e.scale;
  entity.scale = e.scale;
  entity.reserved = e.reserved;
  entity.passage = e.passage;
  const ModelRecord& model = g_modelCatalogue[e.kind];
  entity.model.mesh = model.mesh.get();
  entity.model.texture = model.texture.get();
  // Half sizes are the file's scale cut to whole units.
  entity.box = MakeBox(static_cast<int>(e.scale.x), static_cast<int>(e.scale.y),
                       static_cast<int>(e.scale.z));
  entity.box.centre = {e.position.x, 1.0f, e.position.z};
  entity.drawKind = DrawKindOf(e.kind);
  entity.active = 1;
  entity.model.ambient = {1, 1, 1, 1};
  entity.model.diffuse = {1, 1, 1, 1};
  entity.yaw = 0;
}

void ReadObjectFile(const char* entry) {
  std::optional<ArchiveBuffer> text = ReadArchiveEntry(entry);
  if (!text) return;
  MapTokens tokens(text->Text());
  int count = 0;
  // The first problem of the file is the one reported.
  const char* problem = nullptr;
  const auto note = [&problem](const char* found) {
    if (problem == nullptr) problem = found;
  };
  if (!tokens.Int(count)) note(tokens.Problem());
  if (count < 0) {
    note("配置の数が負の値です");
    count = kMapEntityCount;
  } else if (count > kMapEntityCount) {
    note("配置の数が100を超えています");
    count = kMapEntityCount;
  }
  for (MapEntity& entity : g_mapEntities) entity.active = 0;

  for (int i = 0; i < count; ++i) {
    ObjectEntry e;
    if (!ReadObjectEntry(tokens, e)) {
      note(tokens.Problem());
      break;
    }
    MapEntity& entity = g_mapEntities[i];
    if (e.kind < 0 || e.kind >= kModelCatalogueSize) {
      note("種類が範囲外です");
      continue;
    }
    entity.kind = e.kind;
    if (e.flag < 0 || e.flag >= kVariableCount) {
      note("フラグ番号が範囲外です");
      continue;
    }
    if (const char* unplaceable = EntryValueProblem(e)) {
      note(unplaceable);
      continue;
    }
    if (g_eVars[e.flag] == 0) continue;
    PlaceEntity(e, entity);
  }
  if (problem != nullptr) ReportMapProblem(entry, problem);
}

}  // namespace

int32_t LoadMap(int mapNumber) {
  if (mapNumber < 0 || mapNumber >= static_cast<int>(std::size(kMapFiles))) return kMapLoadFail;
  const MapFileNames& files = kMapFiles[mapNumber];

  TerrainGrid grid;
  ClearTerrain(g_mapTerrain);
  const bool gridRead = ReadBaseFile(files.base, grid);
  if (gridRead) {
    ReadTileFile(files.tiles, grid);
    g_mapTerrain.model.texture = g_pMapChipTexture.get();
    if (!BuildTerrain(grid, g_mapTerrain)) return kMapLoadFail;
  }
  ReadObjectFile(files.objects);
  return gridRead ? kMapLoaded : kMapLoadFail;
}

}  // namespace pelmora
