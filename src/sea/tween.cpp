// The pose tween.
#include "sea/tween.h"

#include <cmath>

namespace zev2 {
namespace {
// A step that lands within rounding of the target has reached it, so a tween
// of n frames ends on its n-th frame.
constexpr double kSnap = 1e-9;
}  // namespace

int tween(Tweens& tweens, double& value, int slot, int frames, double target) {
  if (value == target) return 1;
  if (slot < 0 || slot >= kPoseSlots) {
    value = target;
    return 1;
  }
  if (frames < 1) frames = 1;
  TweenSlot& s = tweens.slots[slot];
  if (s.target != target) s.busy = false;
  if (!s.busy) {
    s.step = std::fabs(target - value) / frames;
    if (s.step < 0.001) s.step = 0.001;
    s.target = target;
    s.busy = true;
  }
  if (value < target) {
    value += s.step;
    if (value >= target - kSnap) {
      value = target;
      s.busy = false;
      return 1;
    }
  } else {
    value -= s.step;
    if (value <= target + kSnap) {
      value = target;
      s.busy = false;
      return 1;
    }
  }
  return 0;
}

}  // namespace zev2
