/*
 * Keeps the history of scenario pages and converts it to and from one line of save text.
 * KeepShownPage looks at the script window, compares the engine's page serial with the last one it
 * saw, and either adds an entry or updates the newest. The state sits in g_backlog, which a loaded
 * save partly replaces and ResetBacklog clears.
 */
#include "reader/backlog.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/scene_numbers.h"
#include "scenario/script_engine.h"
#include "scenario/script_state.h"

namespace pelmora {

namespace {

struct BacklogState {
  Backlog pages;
  // The serial seen at the last look; a different one in the engine means a new page.
  uint32_t pageSerial = 0;
  bool newPage = true;  // the next page with ink starts a new entry
};
BacklogState g_backlog;

constexpr int kPhaseCount = 5;
constexpr char kHex[] = "0123456789ABCDEF";

std::string ShownText() {
  std::string text;
  // The clamp keeps a negative or too large position from reading outside the window.
  const int length = std::clamp(g_scriptPos, 0, kScriptWindowBytes);
  for (int i = 0; i < length; ++i) {
    if (g_scriptWindow[i] != 0) text += static_cast<char>(g_scriptWindow[i]);
  }
  return text;
}

// Spaces, newlines and other control characters are not ink. The cast matters: where char is
// signed, Shift-JIS bytes from 0x80 up would be negative and fail the comparison.
bool HasInk(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<uint8_t>(c);
    return byte > ' ' && byte != 0x7F;
  });
}

// Takes upper case only, which is what FormatBacklog writes.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The whole text has to be the number: "12" passes, "12x" and an empty text do not.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<BacklogPage> ParsePage(std::string_view text) {
  const size_t firstComma = text.find(',');
  // Without any comma firstComma is npos, and npos + 1 wraps to 0; this search then fails too, so
  // the one test below covers both cases.
  const size_t secondComma = text.find(',', firstComma + 1);
  if (secondComma == std::string_view::npos) return std::nullopt;
  const auto day = Number(text.substr(0, firstComma));
  const auto phase = Number(text.substr(firstComma + 1, secondComma - firstComma - 1));
  const std::string_view hex = text.substr(secondComma + 1);
  if (!day || !phase || *phase < 0 || *phase >= kPhaseCount || hex.size() % 2 != 0 ||
      hex.size() / 2 > kScriptWindowBytes) {
    return std::nullopt;
  }
  BacklogPage page{*day, *phase, {}};
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]);
    const int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    page.text += static_cast<char>(high * 16 + low);
  }
  return page;
}

}  // namespace

const Backlog& BacklogPages() { return g_backlog.pages; }

void KeepShownPage(int day, int phase) {
  // [exit] and [rodcast] stay on the page they leave, which is not shown again.
  if (g_frameNo != kSceneScenario) return;
  // The new page is only noted here. It gets its entry when it first has ink, so a page that stays
  // blank leaves none.
  if (g_scriptPageSerial != g_backlog.pageSerial) {
    g_backlog.pageSerial = g_scriptPageSerial;
    g_backlog.newPage = true;
  }
  std::string text = ShownText();
  if (!HasInk(text)) return;
  if (g_backlog.newPage || g_backlog.pages.empty()) {
    g_backlog.newPage = false;
    g_backlog.pages.push_back({day, phase, std::move(text)});
    if (g_backlog.pages.size() > kBacklogPageLimit) g_backlog.pages.pop_front();
  } else if (g_backlog.pages.back().text.size() != text.size()) {
    g_backlog.pages.back().text = std::move(text);
  }
}

void RestoreBacklog(Backlog pages) {
  while (pages.size() > kBacklogPageLimit) pages.pop_front();
  g_backlog.pages = std::move(pages);
  // Without this the next page could overwrite the newest restored entry.
  g_backlog.newPage = true;
}

// Hex keeps a ';', ',' or newline in the text from being taken for a separator: day 3, phase 1 and
// the text "A" become "3,1,41".
std::string FormatBacklog(const Backlog& pages) {
  std::string out;
  for (const BacklogPage& page : pages) {
    if (!out.empty()) out += ';';
    out += std::to_string(page.day) + ',' + std::to_string(page.phase) + ',';
    for (const char c : page.text) {
      const auto byte = static_cast<uint8_t>(c);
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::optional<Backlog> ParseBacklog(std::string_view text) {
  Backlog pages;
  while (!text.empty()) {
    const size_t end = text.find(';');
    const auto page = ParsePage(text.substr(0, end));
    // One bad page refuses the whole history, and so does a 201st, whereas RestoreBacklog drops
    // the oldest pages instead.
    if (!page || pages.size() >= kBacklogPageLimit) return std::nullopt;
    pages.push_back(*page);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return pages;
}

void ResetBacklog() { g_backlog = {}; }

}  // namespace pelmora
