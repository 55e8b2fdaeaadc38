// The tween helper of the swimmer's pose: moves a value toward a target in a
// given number of frames, one remembered state per pose slot.
#pragma once

namespace zev2 {

constexpr int kPoseSlots = 10;

struct TweenSlot {
  bool busy = false;
  double target = 0;
  double step = 0;     // per frame, at least 0.001
};

struct Tweens {
  TweenSlot slots[kPoseSlots];
};

// Moves value one frame toward target; returns 1 when it is there (also when
// it already was), else 0. A new target restarts the slot: the step is the
// distance left over the frames given (at least 1). Slots outside 0..9 jump.
int tween(Tweens& tweens, double& value, int slot, int frames, double target);

}  // namespace zev2
