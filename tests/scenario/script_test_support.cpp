#include "script_test_support.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/input.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "data/picture_slots.h"
#include "data/text_tables.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "scenario/script_items.h"

namespace pelmora::testing {

namespace {

constexpr std::string_view kFullWidthSpaceUtf8 = "\xE3\x80\x80";

}  // namespace

std::string StoredScript(std::string_view readable) {
  std::string out;
  for (size_t i = 0; i < readable.size(); ++i) {
    const auto b = static_cast<unsigned char>(readable[i]);
    if (readable.substr(i).starts_with(kFullWidthSpaceUtf8)) {
      out += "\x81\x40";
      i += 2;
    } else if (b == 0xE3 && i + 2 < readable.size()) {
      // Hiragana U+3041..U+3093 are Shift-JIS 0x829F..0x82F1 in the same order.
      const int code =
          ((b & 0x0F) << 12) | ((readable[i + 1] & 0x3F) << 6) | (readable[i + 2] & 0x3F);
      out += '\x82';
      out += static_cast<char>(0x9F + code - 0x3041);
      i += 2;
    } else if (b == '\n') {
      out += "\r\n";
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

std::string PageText() {
  std::string out;
  for (int i = 0; i < g_scriptPos; ++i) {
    const uint8_t b = g_scriptWindow[i];
    if (b == 0x81 && i + 1 < g_scriptPos && g_scriptWindow[i + 1] == 0x40) {
      out += kFullWidthSpaceUtf8;
      ++i;
    } else if (b == 0x82 && i + 1 < g_scriptPos) {
      const int code = 0x3041 + g_scriptWindow[i + 1] - 0x9F;
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
      ++i;
    } else if (b != 0) {
      out += static_cast<char>(b);
    }
  }
  return out;
}

std::string Repeat(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

void ScriptTest::SetUp() {
  GameFixture::SetUp();
  std::memset(g_scenarioText, 0, sizeof g_scenarioText);
  std::fill(std::begin(g_eVars), std::end(g_eVars), 0);
  std::fill(std::begin(g_sVars), std::end(g_sVars), 0);
  for (PictureLayer& layer : g_layers) layer = PictureLayer{};
  for (LinkSlot& slot : g_linkSlots) slot = LinkSlot{};
  for (PictureSlot& picture : g_pictureSlots) {
    picture.width = 0;
    picture.height = 0;
  }
  g_linkCount = 0;
  g_scriptRunning = 1;
  g_scriptStopped = 0;
  g_linksPending = 0;
  g_charsPerLine = 25;
  g_currentScenario = 0;
  g_frameNo = kSceneScenario;
}

void ScriptTest::LoadScript(int file, std::string_view readable) {
  const std::string stored = StoredScript(readable);
  ASSERT_LT(stored.size(), static_cast<size_t>(kScenarioSlotBytes));
  std::memcpy(g_scenarioText[file], stored.c_str(), stored.size() + 1);
}

void ScriptTest::Steps(int count) {
  for (int i = 0; i < count; ++i) StepScript();
}

bool ScriptTest::StepToTag(std::string_view name, int limit) {
  for (int i = 0; i < limit; ++i) {
    const ScriptItem item = ReadScriptItem(g_scriptWindow, g_scriptPos, g_scriptPageEnd);
    if (item.kind == ItemKind::kTag && item.name == name) return true;
    StepScript();
  }
  return false;
}

void ScriptTest::StepUntilSceneChanges(int limit) {
  for (int i = 0; i < limit && g_frameNo == kSceneScenario; ++i) StepScript();
}

}  // namespace pelmora::testing
