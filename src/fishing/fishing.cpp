#include "fishing/fishing.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/game_clock.h"
#include "core/game_random.h"
#include "core/math_types.h"
#include "core/scene_numbers.h"
#include "core/services.h"
#include "core/system.h"
#include "core/variables.h"
#include "data/fish_table.h"
#include "data/picture_slots.h"
#include "data/resource_catalogue.h"
#include "field/field_scene.h"
#include "fishing/catch_text.h"
#include "fishing/fish_catch.h"
#include "fishing/reel_gauge.h"
#include "render/text_font.h"
#include "scenario/script_engine.h"
#include "sound/sound_front_end.h"

namespace pelmora {

namespace {

constexpr int kShakeEffect = 2;
constexpr int kBiteEffect = 9;
constexpr int kFightMusic = 5;
constexpr float kReelSeconds = 20.0f;
constexpr float kWaitPictureSeconds = 1.0f;
constexpr float kReelPictureSeconds = 0.1f;
// 「かかった！」 over the fishing picture for the first second of the reeling.
constexpr float kBiteWordsSeconds = 1.0f;
constexpr char kBiteWords[] = "\x82\xA9\x82\xA9\x82\xC1\x82\xBD\x81\x49";
constexpr IntRect kBiteWordsRect{440, 250, 812, 310};
constexpr IntRect kBiteWordsShadowRect{443, 253, 815, 313};
constexpr uint32_t kBiteWordsColour = 0xFFFFE070;
constexpr uint32_t kBiteWordsShadowColour = 0xFF000000;

FishingState StartValues() {
  FishingState state;
  BuildScreenQuad(state.quad, 255, 212, 200, 812, 600, 0, 0, 64, 64);
  return state;
}

// The scenario page reads the catch text again only if it turned the page,
// so the text lives as long as the game.
char g_catchText[kCatchTextBytes];

bool FishBites(double roll) {
  if (g_dayPhase < 0 || g_dayPhase >= kDayPhaseCount) return false;
  return roll * 100 < BiteChance[g_dayPhase];
}

CatchObserver g_catchObserver = nullptr;

// The pointer's motions since the previous reeling frame, reused from frame to frame.
std::vector<int> g_pointerTrail;

// A stroke up or down: a turn the reel waits for counts; true for a turn
// downwards, which shakes the rod.
bool CountStroke(bool upwards) {
  if (g_reelDirection == 0 && upwards) {
    g_reelDirection = 1;
    g_fishing.reelCount += 1;
    g_fishing.strokeTime = g_gameClock.seconds;
  } else if (g_reelDirection == 1 && !upwards) {
    g_reelDirection = 0;
    g_fishing.reelCount += 1;
    g_fishing.strokeTime = g_gameClock.seconds;
    return true;
  }
  return false;
}

// One position of the pointer against the one before.
bool CountTurn(int y) {
  const int previousY = g_fishing.cursorY;
  g_fishing.cursorY = y;
  if (y == previousY) return false;
  return CountStroke(y < previousY);
}

// The stick's strokes since the previous reeling frame, as many as the pointer's trail keeps.
std::vector<bool> g_stickStrokes;

bool Reeling() { return g_frameNo == kSceneFishing && g_fishing.subState == 1; }

// The pad shakes with the rod: a short pull at the bite, a long one at the catch.
constexpr uint16_t kBiteRumble = 0x8000;
constexpr uint32_t kBiteRumbleMs = 300;
constexpr uint16_t kCatchRumble = 0xC000;
constexpr uint32_t kCatchRumbleMs = 600;

// Scripts may set the counters to anything; they wrap as 32-bit values do.
void AddWrapping(int32_t& counter, int32_t amount) {
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(amount));
}

}  // namespace

FishingState g_fishing = StartValues();
int g_reelDirection = 0;

void ResetFishing() {
  g_fishing = StartValues();
  g_reelDirection = 0;
  g_stickStrokes.clear();
}

void QueueStickStroke(bool upwards) {
  if (Reeling() && g_stickStrokes.size() < platform::kPointerTrailLimit) {
    g_stickStrokes.push_back(upwards);
  }
}

void SetCatchObserver(CatchObserver observer) { g_catchObserver = observer; }

void StartFishing() {
  const float now = g_gameClock.seconds;
  g_fishing.pictureIndex = 0;
  g_fishing.animTime = now;
  g_fishing.subState = 0;
  g_fishing.reelCount = 0;
  g_fishing.deadline = static_cast<float>(now + CentredGameRandom() * 15 + 5);
  const double roll = CentredGameRandom();
  AddWrapping(g_sVars[kSysVarCastsLeft], -1);
  g_frameNo = kSceneFishing;
  g_fishing.hooked = FishBites(roll) ? 1 : 0;
}

void FishingWait() {
  const float now = g_gameClock.seconds;
  if (now > g_fishing.deadline) {
    if (g_fishing.hooked) {
      g_fishing.subState = 1;
      g_fishing.deadline = now + kReelSeconds;
      g_fishing.strokeTime = -kReelSeconds;
      g_fishing.biteTime = now;
      PlaySoundEffect(kBiteEffect);
      // Only strokes made while reeling count.
      platform::Sys().TakePointerTrailY(g_pointerTrail);
      g_stickStrokes.clear();
      PlayBgm(kFightMusic);
      platform::Sys().RumblePad(kBiteRumble, kBiteRumbleMs);
    } else {
      StartScenarioPassage(kNoBitePassage);
      g_frameNo = kSceneScenario;
    }
  }
  if (now - g_fishing.animTime > kWaitPictureSeconds) {
    g_fishing.pictureIndex = (g_fishing.pictureIndex + 1) % 2;
    g_fishing.animTime = now;
  }
}

void FishingReel() {
  const float now = g_gameClock.seconds;
  // Every motion since the last frame, then where the pointer is now: strokes
  // quicker than the frame rate still turn round in the trail.
  platform::Sys().TakePointerTrailY(g_pointerTrail);
  g_pointerTrail.push_back(platform::Sys().PointerInClient().y);
  bool shaken = false;
  for (const int y : g_pointerTrail) shaken = CountTurn(y) || shaken;
  for (const bool upwards : g_stickStrokes) shaken = CountStroke(upwards) || shaken;
  g_stickStrokes.clear();
  // One shake a frame: several at once would only add up to a louder one.
  if (shaken) PlaySoundEffect(kShakeEffect);
  if (now - g_fishing.animTime > kReelPictureSeconds) {
    g_fishing.pictureIndex = (g_fishing.pictureIndex + 1) % 2 + 2;
    g_fishing.animTime = now;
  }
  if (g_fishing.deadline < now) g_fishing.subState = 2;
}

void FishingCatch() {
  const int reelCount = g_fishing.reelCount;
  const int index = ChooseFish(g_fishTable, reelCount);
  const FishRecord& fish = g_fishTable[index];
  const int weight = CatchWeight(fish, index, reelCount);
  AddWrapping(g_sVars[kSysVarCaughtWeight], weight);
  g_sVars[kSysVarLastCatch] = index + 1;
  g_sVars[kSysVarBestCatch] = std::max(g_sVars[kSysVarBestCatch], index + 1);
  if (g_catchObserver != nullptr) g_catchObserver(index, weight);
  ShowFishPicture(index);
  FormatCatchText(fish.name, weight, g_catchText);
  StartScriptText(g_catchText);
  PlayBgm(g_dayPhase);
  platform::Sys().RumblePad(kCatchRumble, kCatchRumbleMs);
  g_frameNo = kSceneScenario;
}

void DrawFishingOverlay() {
  DrawScreenQuad(g_fishing.quad, g_pFishingTextures[g_fishing.pictureIndex].get());
  if (g_fishing.subState == 1) {
    DrawReelGauge(g_fishing.reelCount, BestFishCount(g_fishTable),
                  g_gameClock.seconds - g_fishing.strokeTime);
    if (g_gameClock.seconds - g_fishing.biteTime < kBiteWordsSeconds && g_pFont) {
      g_pFont->DrawText(kBiteWords, kBiteWordsShadowRect, kBiteWordsShadowColour);
      g_pFont->DrawText(kBiteWords, kBiteWordsRect, kBiteWordsColour);
    }
  }
}

}  // namespace pelmora
