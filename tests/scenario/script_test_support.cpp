/*
 * Turns readable UTF-8 test scripts into their stored form, puts them into the scenario slots,
 * drives the script engine step by step and turns the shown page back for comparing. SetUp readies
 * the engine's globals for a scenario scene. A test then loads its scripts, starts a passage and
 * steps.
 */
#include "script_test_support.h"

#include <cstring>

#include "core/scene_numbers.h"
#include "data/text_tables.h"
#include "platform/text/cp932_text.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_engine.h"
#include "scenario/script_items.h"
#include "scenario/script_state.h"

namespace pelmora::testing {

std::string StoredScript(std::string_view readable) {
  std::string crlf;
  for (const char c : readable) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return platform::Utf8ToCp932(crlf).text;
}

std::string PageText() {
  std::string shown;
  for (int i = 0; i < g_scriptPos; ++i) {
    if (g_scriptWindow[i] != 0) shown += static_cast<char>(g_scriptWindow[i]);
  }
  return platform::Cp932ToUtf8(shown).text;
}

std::string Repeat(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

void ScriptTest::SetUp() {
  GameFixture::SetUp();
  g_scriptRunning = 1;
  g_charsPerLine = kCharsPerLine;
  g_frameNo = kSceneScenario;
}

void ScriptTest::LoadScript(int file, std::string_view readable) {
  const std::string stored = StoredScript(readable);
  // Strictly less, because the copy below takes size() + 1 bytes to bring the terminating 0 along.
  ASSERT_LT(stored.size(), static_cast<size_t>(kScenarioSlotBytes));
  std::memcpy(g_scenarioText[file], stored.c_str(), stored.size() + 1);
}

void ScriptTest::Steps(int count) {
  for (int i = 0; i < count; ++i) StepScript();
}

bool ScriptTest::StepToTag(std::string_view name, int limit) {
  for (int i = 0; i < limit; ++i) {
    // Looks at the item before running it, so on true the tag is still ahead and has had no
    // effect; a test can check the state first and then run the tag with Steps(1).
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
