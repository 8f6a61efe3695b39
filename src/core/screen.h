#pragma once

#include "core/math_types.h"

namespace pelmora {

inline constexpr int kScreenWidth = 1024;
inline constexpr int kScreenHeight = 768;

// The back buffer's rectangle, which sprites are kept inside.
extern IntRect g_screenRect;

}  // namespace pelmora
