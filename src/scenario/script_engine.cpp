/*
 * Walks a scenario script page by page through a fixed byte window. A Start function or FindLabel
 * sets the source and FillScriptWindow copies one page from it; StepScript then moves g_scriptPos
 * over that page, leaving shown text before it and unread bytes after it. Tags go to their
 * handlers, and RemoveScriptBytes cuts out what must not show. g_scriptSkipCount carries the
 * counted cuts to the next fill, which needs them to find where the source continues.
 */
#include "scenario/script_engine.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "core/input_state.h"
#include "core/messages.h"
#include "core/scene_numbers.h"
#include "data/text_tables.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_fill.h"
#include "scenario/script_items.h"
#include "scenario/script_labels.h"
#include "scenario/script_tags.h"

namespace pelmora {

const char* g_pScriptSourceEnd;
int g_scriptPageEnd;
// Starts as kStopped, so a step on the still empty window goes to the field without an error
// message.
PageLimit g_scriptPageLimit = PageLimit::kStopped;
uint32_t g_scriptPageSerial = 0;
int32_t g_scriptSourceIndex[kScriptWindowBytes];

namespace {

// Both counters must be cleared here, because FillScriptWindow adds them to the source and would
// otherwise start the new text as far in as the old page had got.
void SetSource(std::string_view text) {
  g_pScriptSource = text.data();
  g_pScriptSourceEnd = text.data() + text.size();
  g_scriptPos = 0;
  g_scriptSkipCount = 0;
}

// Label names in messages keep their plain ASCII; other bytes show as '?'.
std::string Printable(std::string_view name) {
  std::string out;
  for (const char c : name.substr(0, kLinkLabelBytes - 1)) {
    out += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return out;
}

// Reached when the page ends before the step has a complete item. `problem` is reported just when
// the text itself ended; with a full window the page size is the cause, whatever item was cut.
void StopAtLimit(std::string_view problem) {
  switch (g_scriptPageLimit) {
    case PageLimit::kWindowFull:
      StopPassage("ページが2048バイトを超えています。");
      break;
    case PageLimit::kTextEnd:
      StopPassage(problem);
      break;
    case PageLimit::kStopped:
      // Already reported; whoever sent the scene back here only needs the field again.
      g_frameNo = kSceneField;
      break;
  }
}

void RunTag(const ScriptItem& item) {
  const int open = g_scriptPos;
  // Moves past the tag before the handler runs, since RemoveScriptBytes cuts the bytes just before
  // g_scriptPos.
  g_scriptPos += item.length;
  const TagHandler* handler = FindTagHandler(item.name);
  if (handler == nullptr) return;  // stays on the page and shows as text
  handler->run(WindowText(g_scriptWindow, open, item.length));
  // A handler that stopped the passage has set g_scriptPos to 0; the clamp in RemoveScriptBytes
  // then cuts and counts nothing.
  if (handler->bytes == TagBytes::kRemoved) RemoveScriptBytes(item.length, true);
}

RodcastHandler g_rodcastHandler = nullptr;

}  // namespace

void SetRodcastHandler(RodcastHandler handler) { g_rodcastHandler = handler; }

void StartRodcast() {
  if (g_rodcastHandler != nullptr) g_rodcastHandler();
}

std::string_view ScenarioText(int file) {
  if (file < 0 || file >= kScenarioSlots) return {};
  const char* text = g_scenarioText[file];
  return std::string_view(text, strnlen(text, kScenarioSlotBytes));
}

int ScenarioOffsetOf(int pos) {
  const std::string_view text = ScenarioText(g_currentScenario);
  const char* source = g_pScriptSource;
  // The catch message lies elsewhere; std::less orders pointers into different texts.
  const std::less<const char*> before;
  if (source == nullptr || before(source, text.data()) ||
      before(text.data() + text.size(), source)) {
    return -1;
  }
  if (pos < 0 || pos >= g_scriptPageEnd) return -1;
  // Index entries are relative to the source pointer of the last fill: a page starting 100 bytes
  // into the file with entry 7 gives 107.
  return static_cast<int>(source - text.data()) + g_scriptSourceIndex[pos];
}

void SetScriptSourceToFile(int file) {
  const std::string_view text = ScenarioText(file);
  g_pScriptSource = text.data();
  g_pScriptSourceEnd = text.data() + text.size();
}

void StartScenarioPassage(int file) {
  // The number is clamped but the text lookup is not: file -1 gives an empty page, and the error
  // that follows names file 0.
  g_currentScenario = std::clamp(file, 0, kScenarioSlots - 1);
  SetSource(ScenarioText(file));
  FillScriptWindow();
}

// The text is not copied, so it must outlive the passage. g_currentScenario keeps its value, and
// FindLabel still searches that file.
void StartScriptText(const char* text) {
  SetSource(text != nullptr ? std::string_view(text) : std::string_view());
  FillScriptWindow();
}

void StartScenarioPassageAt(int file, std::string_view label) {
  if (file < 0 || file >= kScenarioSlots) return;
  StartScenarioPassage(file);
  if (label.starts_with('*')) label.remove_prefix(1);
  if (!label.empty()) FindLabel(label);
}

bool FindLabel(std::string_view name) {
  const std::string_view text = ScenarioText(g_currentScenario);
  const int pageStart = FindLabelPageStart(text, name);
  if (pageStart < 0) {
    StopPassage("ラベル *" + Printable(name) + " が見つかりません。");
    return false;
  }
  // Clears the counters, so the fill below starts at the label's page start and not beyond it.
  SetSource(text);
  g_pScriptSource += pageStart;
  FillScriptWindow();
  return true;
}

void FillScriptWindow() {
  if (g_pScriptSource == nullptr) SetSource("");
  const ptrdiff_t room = g_pScriptSourceEnd - g_pScriptSource;
  // The bytes still in the window before g_scriptPos plus the counted cuts make up the advance: 40
  // kept and 12 cut move the source by 52. The clamp holds it within the text.
  g_pScriptSource += std::clamp<ptrdiff_t>(g_scriptSkipCount + g_scriptPos, 0, room);
  g_scriptSkipCount = 0;
  g_scriptPos = 0;
  g_pScriptSource = SkipToPageStart(g_pScriptSource, g_pScriptSourceEnd);
  const PageFill fill = FillPage(g_pScriptSource, g_pScriptSourceEnd, g_scriptWindow,
                                 g_charsPerLine, g_scriptSourceIndex);
  g_scriptSkipCount += 2 * fill.backslashes;
  g_scriptPageEnd = fill.end;
  g_scriptPageLimit = fill.sourceEnded ? PageLimit::kTextEnd : PageLimit::kWindowFull;
  g_textColumn = 0;
  g_textLine = 0;
  ++g_scriptPageSerial;
}

// Closes the gap by moving the rest of the window down, source offsets included. With g_scriptPos
// 20 and n 6, byte 20 lands at 14, g_scriptPos becomes 14 and the last 6 window bytes become 0.
// Uncounted bytes are left out of the next fill's advance.
void RemoveScriptBytes(int n, bool counted) {
  n = std::clamp(n, 0, g_scriptPos);
  const int from = g_scriptPos;
  const int moved = kScriptWindowBytes - from;
  std::memmove(g_scriptWindow + from - n, g_scriptWindow + from, static_cast<size_t>(moved));
  std::memset(g_scriptWindow + kScriptWindowBytes - n, 0, static_cast<size_t>(n));
  std::memmove(g_scriptSourceIndex + from - n, g_scriptSourceIndex + from,
               static_cast<size_t>(moved) * sizeof(int32_t));
  g_scriptPos -= n;
  g_scriptPageEnd = std::max(g_scriptPageEnd - n, g_scriptPos);
  if (counted) g_scriptSkipCount += n;
}

void StepScript() {
  const ScriptItem item = ReadScriptItem(g_scriptWindow, g_scriptPos, g_scriptPageEnd);
  switch (item.kind) {
    case ItemKind::kCharacter:
      g_scriptPos += 2;
      ++g_textColumn;
      break;
    case ItemKind::kLineFeed:
      ++g_textLine;
      g_textColumn = 0;
      ++g_scriptPos;
      break;
    case ItemKind::kLine:
      g_scriptPos += item.length;
      RemoveScriptBytes(item.length, true);
      --g_scriptSkipCount;
      break;
    case ItemKind::kTag:
      RunTag(item);
      break;
    case ItemKind::kSingle:
      ++g_scriptPos;
      break;
    case ItemKind::kUnclosedTag:
      StopAtLimit("タグを閉じる ] がページにありません。");
      break;
    case ItemKind::kUnendedLine:
      StopAtLimit("コメントかラベルの行に改行がありません。");
      break;
    case ItemKind::kPageEnd:
      StopAtLimit("スクリプトが終了のタグなしで終わっています。");
      break;
  }
}

void ReturnToField() {
  for (PictureLayer& layer : g_layers) layer.visible = 0;
  g_input.leftDown = 0;
  g_frameNo = kSceneField;
}

void StopPassage(std::string_view problem) {
  std::string text = "シナリオファイル" + std::to_string(g_currentScenario) + "：";
  text += problem;
  ShowMessage("ERROR", text);
  std::memset(g_scriptWindow, 0, sizeof g_scriptWindow);
  g_scriptPos = 0;
  // An empty page marked kStopped makes a further step end in StopAtLimit's silent case, so the
  // error is shown once.
  g_scriptPageEnd = 0;
  g_scriptPageLimit = PageLimit::kStopped;
  ClearLinks();
  ReturnToField();
}

void ClearLinks() {
  g_scriptStopped = 0;
  g_linksPending = 0;
  for (LinkSlot& slot : g_linkSlots) {
    slot.active = 0;
    slot.hover = 0;
  }
  g_linkCount = 0;
}

}  // namespace pelmora
