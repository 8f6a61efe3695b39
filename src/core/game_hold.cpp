/*
 * Keeps a stack of open overlays: opening one holds the game clock, and removing the last releases
 * it. Both steps also claim the mouse buttons then down. ApplyButtonClaims has to run after each
 * refresh of deviceMouse, as it rebuilds mouseState from it and hides claimed buttons until they
 * come up.
 */
#include "core/game_hold.h"

#include <algorithm>
#include <vector>

#include "core/game_clock.h"
#include "core/input_state.h"

namespace pelmora {

namespace {

std::vector<HeldOverlay*> g_openOverlays;  // the last is on top

constexpr uint8_t kDown = 0x80;
constexpr int kButtons = 3;

}  // namespace

void HoldGame(HeldOverlay& overlay) {
  if (std::find(g_openOverlays.begin(), g_openOverlays.end(), &overlay) != g_openOverlays.end()) {
    return;
  }
  g_openOverlays.push_back(&overlay);
  HoldGameClock(ClockHoldReason::kOverlay);
  ClaimPressedButtons();
}

void ReleaseGame(HeldOverlay& overlay) {
  const auto it = std::find(g_openOverlays.begin(), g_openOverlays.end(), &overlay);
  if (it == g_openOverlays.end()) return;
  // An overlay below the top can close too; the others keep their order.
  g_openOverlays.erase(it);
  ClaimPressedButtons();
  if (g_openOverlays.empty()) ReleaseGameClock(ClockHoldReason::kOverlay);
}

bool GameHeld() { return !g_openOverlays.empty(); }

HeldOverlay* TopHeldOverlay() { return g_openOverlays.empty() ? nullptr : g_openOverlays.back(); }

void ResetGameHold() {
  g_openOverlays.clear();
  g_input.claimedButtons = 0;
}

void ClaimPressedButtons() {
  for (int i = 0; i < kButtons; ++i) {
    if (g_input.deviceMouse.rgbButtons[i] & kDown) {
      g_input.claimedButtons = static_cast<uint8_t>(g_input.claimedButtons | (1u << i));
    }
  }
}

void ApplyButtonClaims() {
  g_input.mouseState = g_input.deviceMouse;
  for (int i = 0; i < kButtons; ++i) {
    const auto bit = static_cast<uint8_t>(1u << i);
    if (!(g_input.claimedButtons & bit)) continue;
    // With the left button claimed (bit 0) and still down, its 0x80 is cleared for the game. The
    // first call that finds it up drops the claim, so the next press gets through.
    if (g_input.deviceMouse.rgbButtons[i] & kDown) {
      g_input.mouseState.rgbButtons[i] &= static_cast<uint8_t>(~kDown);
    } else {
      g_input.claimedButtons &= static_cast<uint8_t>(~bit);
    }
  }
}

}  // namespace pelmora
