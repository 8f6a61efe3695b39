#pragma once

namespace pelmora {

// One axis of a stick turned into reeling strokes. A stick never stands quite
// still and never turns on a pixel, so a turn counts only once the stick has
// come back at least an eighth of its range from its last turning point; the
// first stroke from rest needs the same travel.
class StickStrokes {
 public:
  enum class Stroke { kNone, kUp, kDown };
  static constexpr int kTurnTravel = 65536 / 8;

  // The stroke this position of the axis (-32768 up to 32767 down) completes.
  Stroke Feed(int value);
  void Reset() { *this = StickStrokes(); }

 private:
  int turningPoint_ = 0;  // the farthest point of the present stroke, or the rest
  int direction_ = 0;     // -1 going up, 1 going down, 0 not moved yet
};

}  // namespace pelmora
