#include "field_hands.h"

#include <algorithm>
#include <iostream>

#include "core/game_clock.h"
#include "core/scene_numbers.h"
#include "core/variables.h"
#include "field/day_clock.h"
#include "fishing/fishing.h"
#include "scenario/scenario_scene.h"
#include "scenario/script_state.h"
#include "support/drawn_on_screen.h"

namespace pelmora::testing {

bool FieldHands::InField() const { return !r_.GameQuit() && g_frameNo == kSceneField; }

std::vector<const MapEntity*> FieldHands::EntitiesOfKind(int kind) {
  std::vector<const MapEntity*> found;
  for (const MapEntity& e : g_mapEntities) {
    if (e.active && e.kind == kind) found.push_back(&e);
  }
  return found;
}

bool FieldHands::ClickEntity(const MapEntity& entity) {
  // The middle of the object as the game's camera shows it, where a player aims.
  const ScreenPoint middle = DrawnOnScreen(entity).middle;
  const int x = static_cast<int>(middle.x + 0.5f);
  const int y = static_cast<int>(middle.y + 0.5f);
  r_.Comment("field object of kind " + std::to_string(entity.kind) + " at (" +
             std::to_string(entity.position.x) + ", " + std::to_string(entity.position.z) + ")");
  r_.Run("move " + std::to_string(x) + " " + std::to_string(y));
  // The pick of one frame is used by the next frame's click.
  Frame();
  Frame();
  r_.Run("click");
  if (g_frameNo != kSceneScenario) return false;
  PlayUntilField();
  return true;
}

void FieldHands::PlayUntilField() {
  for (int guard = 0; guard < 100 && !r_.GameQuit() && g_frameNo != kSceneField; ++guard) {
    if (g_frameNo == kSceneScenario) ReadScenario();
    if (!r_.GameQuit() && g_frameNo == kSceneFishing) Fish();
  }
}

bool FieldHands::HoverOnly(int slot, int x, int y) {
  r_.Run("move " + std::to_string(x) + " " + std::to_string(y));
  Frame();
  for (int i = 0; i < kLinkSlotCount; ++i) {
    if (g_linkSlots[i].active && (g_linkSlots[i].hover != 0) != (i == slot)) return false;
  }
  return g_linkSlots[slot].hover != 0;
}

// Takes the link least chosen in this visit of the passage (the first on a tie),
// so that a menu that comes back is left through each of its choices in turn.
int FieldHands::PickLink(const std::vector<std::string>& chosenThisVisit) {
  int best = -1;
  long bestCount = 0;
  for (int i = 0; i < kLinkSlotCount; ++i) {
    if (!g_linkSlots[i].active) continue;
    const long count = std::count(chosenThisVisit.begin(), chosenThisVisit.end(),
                                  std::string(g_linkSlots[i].label));
    if (best < 0 || count < bestCount) best = i, bestCount = count;
  }
  return best;
}

void FieldHands::ChooseLink(std::vector<std::string>& chosenThisVisit) {
  const int best = PickLink(chosenThisVisit);
  if (best < 0) {
    Frame();
    return;
  }
  Page();
  const ScreenQuad& quad = g_linkSlots[best].quad;
  const int left = static_cast<int>(quad.corner[0].x), top = static_cast<int>(quad.corner[0].y);
  const int right = static_cast<int>(quad.corner[2].x), bottom = static_cast<int>(quad.corner[2].y);
  const int cx = (left + right) / 2, cy = (top + bottom) / 2;
  // The link's middle, else a point below it for a hit test on the whole cursor picture.
  const int candidates[][2] = {{cx, cy}, {cx, bottom + 40}, {cx, bottom + 20}, {left + 4, cy}};
  for (const auto& c : candidates) {
    if (HoverOnly(best, c[0], c[1])) {
      r_.Comment("link to " + std::string(g_linkSlots[best].label));
      chosenThisVisit.emplace_back(g_linkSlots[best].label);
      r_.Run("click");
      ++linksChosen;
      return;
    }
  }
  std::cerr << "no pointer position chooses the link to " << g_linkSlots[best].label << '\n';
  r_.Run("click");
}

void FieldHands::ReadScenario() {
  std::vector<std::string> chosen;
  for (int guard = 0; guard < 20000 && !r_.GameQuit() && g_frameNo == kSceneScenario; ++guard) {
    if (g_scriptStopped == 1) {
      ChooseLink(chosen);
    } else if (g_scriptRunning == 0) {
      Page();
      r_.Run("click");  // the page waits for a press
    } else {
      Frame();
    }
  }
}

void FieldHands::Fish() {
  ++casts;
  r_.Comment("cast " + std::to_string(casts));
  bool up = true;
  float lastTurn = -1;
  for (int guard = 0; guard < 20000 && !r_.GameQuit() && g_frameNo == kSceneFishing; ++guard) {
    const float now = g_gameClock.seconds;
    const bool turnDue =
        reversalsPerSecond == 0 || now - lastTurn >= 1.0f / static_cast<float>(reversalsPerSecond);
    if (g_fishing.subState == 1 && turnDue) {
      // Reeling: the pointer goes up and down at the hand's pace.
      r_.Run(up ? "move 512 200" : "move 512 600");
      up = !up;
      lastTurn = now;
    }
    Frame();
  }
}

void FieldHands::PassPhase(bool hurry) {
  const int day = g_sVars[kSysVarDay];
  const int phase = g_dayPhase;
  r_.Run(hurry ? "set s.5 1" : "wait 120001");
  Frame();
  r_.Comment("day " + std::to_string(g_sVars[kSysVarDay]) + " phase " + std::to_string(g_dayPhase) +
             " (was day " + std::to_string(day) + " phase " + std::to_string(phase) + ")");
}

}  // namespace pelmora::testing
