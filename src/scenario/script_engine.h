#pragma once

#include <cstdint>
#include <string_view>

#include "scenario/script_state.h"

namespace pelmora {

// How the filled part of the current page ends.
enum class PageLimit : uint8_t {
  kWindowFull,  // the window filled up before the text ended
  kTextEnd,     // the text ended inside the window
  kStopped,     // the passage was stopped; the page is empty
};

// The end (terminating 0) of the text g_pScriptSource points into.
extern const char* g_pScriptSourceEnd;
// Window bytes filled from the source; every byte from here on is 0.
extern int g_scriptPageEnd;
extern PageLimit g_scriptPageLimit;
// Counts the pages filled: a new value is a new page on screen.
extern uint32_t g_scriptPageSerial;
// For every filled window byte, its offset from g_pScriptSource; moved with the bytes.
extern int32_t g_scriptSourceIndex[kScriptWindowBytes];

// The text of scenario file `file` (empty when out of range or not loaded).
std::string_view ScenarioText(int file);
// The offset in the current scenario file's text of window byte `pos`; -1 when
// the page comes from a caller's text (the catch message) or `pos` is not filled.
int ScenarioOffsetOf(int pos);

// Points the source of the next page at the start of scenario file `file`; the
// window stays as it is.
void SetScriptSourceToFile(int file);
// Passages the game starts by number besides those of the clickable map objects.
inline constexpr int kEndingPassage = 4;  // at the end of the last day
inline constexpr int kNoBitePassage = 6;  // after a cast that caught nothing
inline constexpr int kFixedPassages[] = {kEndingPassage, kNoBitePassage};

// Begins a passage at the start of scenario file `file`.
void StartScenarioPassage(int file);
// Begins a passage from a caller's zero-terminated text.
void StartScriptText(const char* text);
// Starts scenario file `file`, at `label` when one is given, as a [jump] to it would.
void StartScenarioPassageAt(int file, std::string_view label);
// Continues right after label `name` of the current file; a missing label stops the passage.
bool FindLabel(std::string_view name);

// Prepares a new page from g_pScriptSource advanced by g_scriptSkipCount + g_scriptPos.
void FillScriptWindow();
// Removes the `n` window bytes just before g_scriptPos.
void RemoveScriptBytes(int n, bool counted);
// One step of the page: a character, a line break, a comment, a label or a tag.
void StepScript();

// Ends a passage whose script breaks the page rules: a message names the file and
// the problem, and the game goes back to the field.
void StopPassage(std::string_view problem);
// Hides every picture, forgets the held button and hands over to the field.
void ReturnToField();
// [rodcast] hands the game to the fishing scene. The fishing game builds on the
// script engine, so the application, which knows both, installs the hand-over;
// without one the tag does nothing.
using RodcastHandler = void (*)();
void SetRodcastHandler(RodcastHandler handler);
void StartRodcast();
// Takes every link off the page and lets the script step again.
void ClearLinks();

}  // namespace pelmora
