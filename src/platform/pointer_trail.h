#pragma once

#include <deque>
#include <vector>

#include "core/system.h"

namespace pelmora::platform {

// The pointer's y at each motion since the game last took them, the newest
// kPointerTrailLimit only: nobody takes them outside reeling, and a trail that
// nobody takes must not grow.
class PointerTrail {
 public:
  void Add(int y) {
    if (ys_.size() >= kPointerTrailLimit) ys_.pop_front();
    ys_.push_back(y);
  }
  void Take(std::vector<int>& out) {
    out.assign(ys_.begin(), ys_.end());
    ys_.clear();
  }

 private:
  std::deque<int> ys_;
};

}  // namespace pelmora::platform
