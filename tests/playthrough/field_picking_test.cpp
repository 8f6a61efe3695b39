// Clicks on the rendered field: for each object a click opens, the pixels the
// game draws it with are found by drawing the field with the object and without
// it, and a click at its foot, middle and top as drawn starts its passage, while
// one a finger's width beside it starts nothing. The aim comes from the picture
// alone, never from the extent the picking itself uses.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_main.h"
#include "app/game_session.h"
#include "core/screen.h"
#include "driver.h"
#include "field/field_records.h"
#include "platform/audio/memory_audio_mixer.h"
#include "platform/headless/headless_system.h"
#include "support/field_click.h"

namespace pelmora {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

Picture ReadPng(const std::filesystem::path& path) {
  Picture picture;
  int channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
  if (pixels) {
    picture.rgb.assign(pixels.get(),
                       pixels.get() + static_cast<size_t>(picture.width) * picture.height * 3);
  }
  return picture;
}

struct Pixel {
  int x, y;
};

// The pixels where `with` shows the object over `without`: brighter in some
// colour than the field behind it (its shadow only darkens the ground), and
// only where the field did not change by itself between the two pictures
// without it (water, smoke).
std::vector<Pixel> ObjectPixels(const Picture& with, const Picture& without,
                                const Picture& withoutLater) {
  constexpr int kBrighter = 24, kStill = 4;
  std::vector<Pixel> pixels;
  for (int y = 0; y < with.height; ++y) {
    for (int x = 0; x < with.width; ++x) {
      const uint8_t* a = with.At(x, y);
      const uint8_t* b = without.At(x, y);
      const uint8_t* c = withoutLater.At(x, y);
      bool brighter = false, still = true;
      for (int i = 0; i < 3; ++i) {
        brighter = brighter || a[i] > b[i] + kBrighter;
        still = still && std::abs(b[i] - c[i]) <= kStill;
      }
      if (brighter && still) pixels.push_back({x, y});
    }
  }
  return pixels;
}

// The groups of pixels lying within a few pixels of each other that are at
// least a tenth of the largest: the object's parts (a rod and its bucket),
// without the odd pixels of the field that changed by chance (a glint).
std::vector<Pixel> ObjectGroups(const std::vector<Pixel>& pixels, int width, int height) {
  constexpr int kReach = 4;
  std::vector<int> at(static_cast<size_t>(width) * height, -1);
  for (size_t i = 0; i < pixels.size(); ++i) {
    at[static_cast<size_t>(pixels[i].y) * width + pixels[i].x] = static_cast<int>(i);
  }
  std::vector<bool> seen(pixels.size(), false);
  std::vector<std::vector<Pixel>> groups;
  for (size_t start = 0; start < pixels.size(); ++start) {
    if (seen[start]) continue;
    std::vector<Pixel> group;
    std::vector<size_t> todo{start};
    seen[start] = true;
    while (!todo.empty()) {
      const Pixel p = pixels[todo.back()];
      todo.pop_back();
      group.push_back(p);
      for (int y = std::max(0, p.y - kReach); y <= std::min(height - 1, p.y + kReach); ++y) {
        for (int x = std::max(0, p.x - kReach); x <= std::min(width - 1, p.x + kReach); ++x) {
          const int next = at[static_cast<size_t>(y) * width + x];
          if (next >= 0 && !seen[next]) {
            seen[next] = true;
            todo.push_back(static_cast<size_t>(next));
          }
        }
      }
    }
    groups.push_back(std::move(group));
  }
  size_t largest = 0;
  for (const std::vector<Pixel>& group : groups) largest = std::max(largest, group.size());
  std::vector<Pixel> object;
  for (const std::vector<Pixel>& group : groups) {
    if (group.size() * 10 >= largest) object.insert(object.end(), group.begin(), group.end());
  }
  return object;
}

// The object's pixel on `row` nearest to the middle of its columns.
Pixel OnRow(const std::vector<Pixel>& pixels, int row, int middleX) {
  Pixel best{-1, row};
  for (const Pixel& p : pixels) {
    if (p.y == row && (best.x < 0 || std::abs(p.x - middleX) < std::abs(best.x - middleX))) {
      best = p;
    }
  }
  return best;
}

class FieldPickingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartUp());
    // Night, when the camp fire burns and every object answers a click.
    // The phases are forced on as the tour replay does; the night is dry.
    ASSERT_TRUE(
        Play("until 231\nframes 2\nwait 5100\nframes 40\n"
             "set s.5 1\nframes 130\nwait 5100\nframes 10\n"
             "set s.5 1\nframes 1\nwait 5100\nframes 40\n"
             "set s.5 1\nframes 1\nwait 5100\nframes 60\n"));
  }
  void TearDown() override { ShutDown(); }

  bool Play(const std::string& replay) {
    std::istringstream in(replay);
    return driver_.Play(in);
  }
  // The next frame's picture.
  Picture Shot(const std::string& name) {
    EXPECT_TRUE(Play("frames 1\nshot " + name + "\n"));
    const std::filesystem::path path = out_ / name;
    Picture picture = ReadPng(path);
    std::filesystem::remove(path);
    return picture;
  }

  // The field drawn with the one object and twice without it (every other
  // object left out, so their own motion changes nothing).
  std::vector<Pixel> PixelsOf(MapEntity& entity) {
    std::map<MapEntity*, decltype(MapEntity::active)> active;
    for (MapEntity& e : g_mapEntities) {
      active[&e] = e.active;
      if (e.kind != kKindWaterSurface) e.active = 0;
    }
    const Picture without = Shot("without.png");
    entity.active = 1;
    const Picture with = Shot("with.png");
    entity.active = 0;
    const Picture withoutLater = Shot("without-later.png");
    for (auto& [e, wasActive] : active) e->active = wasActive;
    if (with.rgb.empty() || without.rgb.empty() || withoutLater.rgb.empty()) return {};
    return ObjectGroups(ObjectPixels(with, without, withoutLater), with.width, with.height);
  }

  const std::filesystem::path out_ = ::testing::TempDir();
  platform::HeadlessSystem system_{
      10000000, [] { return platform::CreateOffscreenGlDevice(kScreenWidth, kScreenHeight); }};
  platform::MemoryAudioMixer audio_;
  GameSession session_{{{&system_, nullptr, &audio_}, PELMORA_GAME_DATA, {}, false}};
  headless::Driver driver_{system_, {out_, 16, false, {}, &audio_}};
};

TEST_F(FieldPickingTest, EveryPartOfEachClickableObjectAsRenderedStartsItsPassage) {
  // Hera's question mark, Kei's, the shore path's, the rods and the camp fire.
  const std::multimap<int, int> intended = {{kKindQuestionMark, 1}, {kKindQuestionMark, 2},
                                            {kKindQuestionMark, 9}, {kKindRod, 3},
                                            {kKindRod, 3},          {kKindNightFire, 5}};
  std::multimap<int, int> found;
  for (MapEntity& entity : g_mapEntities) {
    if (!entity.active || entity.kind == kKindWaterSurface) continue;
    found.emplace(entity.kind, entity.passage);
    const std::string what =
        "kind " + std::to_string(entity.kind) + " at x " + std::to_string(entity.position.x);
    const std::vector<Pixel> pixels = PixelsOf(entity);
    ASSERT_GE(pixels.size(), 20u) << what << " shows too few pixels to aim at";
    int top = pixels.front().y, bottom = top, left = pixels.front().x, right = left;
    for (const Pixel& p : pixels) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    EXPECT_TRUE(left > 0 && right < kScreenWidth - 1 && top > 0 && bottom < kScreenHeight - 1)
        << what << " is cut by the screen's edge";
    const int middleX = (left + right) / 2;
    // A few pixels inside what is drawn, as a player's aim would be.
    const std::pair<const char*, int> parts[] = {
        {"foot", std::max(top, bottom - 3)},
        {"middle", (top + bottom) / 2},
        {"top", std::min(bottom, top + 3)},
    };
    for (const auto& [part, row] : parts) {
      const Pixel at = OnRow(pixels, row, middleX);
      ASSERT_GE(at.x, 0) << what << ": nothing drawn on row " << row;
      EXPECT_EQ(testing::ClickFieldAt(static_cast<float>(at.x), static_cast<float>(at.y)),
                entity.passage)
          << what << ": the " << part << " at " << at.x << ", " << at.y;
    }
    // Clearly beside: the width of a finger left or right of what is drawn.
    const int middleY = (top + bottom) / 2;
    for (const int x : {left - 20, right + 20}) {
      EXPECT_EQ(testing::ClickFieldAt(static_cast<float>(x), static_cast<float>(middleY)), -1)
          << what << ": beside it at " << x << ", " << middleY;
    }
    g_frameNo = kSceneField;
  }
  EXPECT_EQ(found, intended);
}

}  // namespace
}  // namespace pelmora
