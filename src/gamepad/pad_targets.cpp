#include "gamepad/pad_targets.h"

#include <utility>

namespace pelmora {

namespace {

using platform::PointerPosition;

PointerPosition Centre(const IntRect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool Inside(const IntRect& r, PointerPosition p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// The place in screen order along the direction's axis, the other axis breaking ties.
std::pair<int, int> OrderKey(PointerPosition p, bool horizontal) {
  return horizontal ? std::pair{p.x, p.y} : std::pair{p.y, p.x};
}

}  // namespace

std::optional<PointerPosition> JumpTarget(std::span<const IntRect> targets, PointerPosition from,
                                          JumpDirection direction) {
  if (targets.empty()) return std::nullopt;
  const bool horizontal = direction == JumpDirection::kLeft || direction == JumpDirection::kRight;
  const bool forward = direction == JumpDirection::kRight || direction == JumpDirection::kDown;
  PointerPosition standing = from;
  for (const IntRect& target : targets) {
    if (Inside(target, from)) standing = Centre(target);
  }
  const auto here = OrderKey(standing, horizontal);
  // The nearest target beyond here in the direction, and the farthest one back
  // (where going round at the end lands).
  const IntRect* nearest = nullptr;
  const IntRect* wrap = nullptr;
  for (const IntRect& target : targets) {
    const auto key = OrderKey(Centre(target), horizontal);
    const bool beyond = forward ? key > here : key < here;
    const auto better = [&](const IntRect* than) {
      if (than == nullptr) return true;
      const auto other = OrderKey(Centre(*than), horizontal);
      return forward ? key < other : key > other;
    };
    if (beyond && better(nearest)) nearest = &target;
    if (better(wrap)) wrap = &target;
  }
  return Centre(nearest != nullptr ? *nearest : *wrap);
}

}  // namespace pelmora
