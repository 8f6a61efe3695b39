#pragma once

#include <cstdint>

namespace pelmora {

// The scene the next frame dispatches to.
inline constexpr uint8_t kSceneLoadingSetup = 200;
inline constexpr uint8_t kSceneLoadingDraw = 201;
inline constexpr uint8_t kSceneInitialise = 210;
inline constexpr uint8_t kSceneScenario = 221;
inline constexpr uint8_t kSceneField = 231;
inline constexpr uint8_t kSceneFishing = 241;

extern uint8_t g_frameNo;

}  // namespace pelmora
