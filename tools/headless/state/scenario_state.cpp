/*
 * Writes the script's progress, the picture layers, the links and the two variable tables into the
 * dump, reading them straight from the game's globals and changing none of them. The caller must
 * have an object open, since the output starts with a key and the arrays become siblings of
 * "scenario". Page text and link labels are turned from CP932 into UTF-8 on the way.
 */
#include <string>

#include "core/variables.h"
#include "platform/text/cp932_text.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_state.h"
#include "state/state_dump.h"

namespace pelmora::headless {

namespace {

// Corners 0 and 2 stand for the whole quad; the other two are not written, so a skewed quad looks
// like a plain rectangle.
void WriteQuadRect(JsonWriter& json, const ScreenQuad& quad) {
  json.Rect(quad.corner[0].x, quad.corner[0].y, quad.corner[2].x, quad.corner[2].y);
}

// The shown page: the window bytes before the step position, without the 0 bytes
// that stand for single-byte text.
std::string PageUtf8() {
  std::string cp932;
  // Both bounds are needed: a position beyond the window must not read past it, and position 0
  // gives an empty page. The bytes 0, 'A', 0, 'B' at position 4 give "AB".
  for (int i = 0; i < g_scriptPos && i < kScriptWindowBytes; ++i) {
    if (g_scriptWindow[i] != 0) cp932 += static_cast<char>(g_scriptWindow[i]);
  }
  return platform::Cp932ToUtf8(cp932).text;
}

void WriteInts(JsonWriter& json, const int32_t* values, int count) {
  json.BeginArray();
  for (int i = 0; i < count; ++i) json.Int(values[i]);
  json.EndArray();
}

}  // namespace

void WriteScenarioState(JsonWriter& json) {
  json.Key("scenario").BeginObject();
  json.Key("running").Int(g_scriptRunning);
  json.Key("stopped").Int(g_scriptStopped);
  json.Key("linksPending").Int(g_linksPending);
  json.Key("currentScenario").Int(g_currentScenario);
  json.Key("scriptPos").Int(g_scriptPos);
  json.Key("textColumn").Int(g_textColumn);
  json.Key("textLine").Int(g_textLine);
  json.Key("skipCount").Int(g_scriptSkipCount);
  json.Key("page").String(PageUtf8());
  json.Key("clickIcon").BeginArray();
  json.Number(g_clickIcon.corner[0].x).Number(g_clickIcon.corner[0].y);
  json.EndArray();
  json.Key("cursorSprite");
  WriteQuadRect(json, g_cursorSprite);
  json.EndObject();

  json.Key("layers").BeginArray();
  for (const PictureLayer& layer : g_layers) {
    json.BeginObject();
    json.Key("visible").Int(layer.visible);
    json.Key("picture").Int(layer.picture);
    json.Key("rect");
    WriteQuadRect(json, layer.quad);
    json.EndObject();
  }
  json.EndArray();

  json.Key("links").BeginArray();
  // Inactive slots are written too, so an entry's place in the array is its slot index.
  for (const LinkSlot& slot : g_linkSlots) {
    json.BeginObject();
    json.Key("active").Int(slot.active);
    json.Key("hover").Int(slot.hover);
    json.Key("label").String(platform::Cp932ToUtf8(std::string(slot.label)).text);
    json.Key("rect");
    WriteQuadRect(json, slot.quad);
    json.EndObject();
  }
  json.EndArray();
  json.Key("linkCount").Int(g_linkCount);

  json.Key("eVars");
  WriteInts(json, g_eVars, kVariableCount);
  json.Key("sVars");
  WriteInts(json, g_sVars, kVariableCount);
}

}  // namespace pelmora::headless
