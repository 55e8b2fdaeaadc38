// The swimmer's frame: its actions and their poses, movement, the rig of
// joints, breathing, and the end of the dive.
#include "sea/swimmer.h"

#include <algorithm>
#include <cmath>

#include "assets/asset_tables.h"
#include "core/dive_link.h"
#include "core/game_math.h"
#include "platform/platform.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

using namespace pose;

constexpr double kLowAir = 20;
// Added to the body angle once the special move's roll leaves it below -3.141592, so that turn
// does not stay in the angle.
constexpr double kTwoPi = 6.283184;

// 0..n. One draw per statement: the order in which a call's arguments are
// evaluated is the compiler's, and the sea must take one course everywhere.
int rnd(SeaState& sea, int n) { return up_to(sea.random, n); }

// Rotates the offset (x, y) by angle a; with a = 0 it returns (x, y) unchanged. rig_swimmer uses
// it to place each joint relative to its parent in the body's turned frame.
Point rot(double x, double y, double a) {
  return {game_cos(a) * x - game_sin(a) * y, game_sin(a) * x + game_cos(a) * y};
}
Point add(const Point& p, const Point& q) { return {p.x + q.x, p.y + q.y}; }

// One pose target: slot, target, frames.
struct Target {
  // Index into both s.angles and the tween table, so each slot tweens only its own angle.
  int slot;
  double value;
  int frames;
};

// Runs the tweens of a pose; true when every one of them is there.
template <size_t N>
bool pose_to(SwimmerRecord& s, const Target (&targets)[N]) {
  bool all = true;
  // `&=` does not short-circuit, so every slot's tween runs each frame even after one reports it
  // is not there yet.
  for (const Target& t : targets) all &= tween(s.tweens, s.angles[t.slot], t.slot, t.frames, t.value) == 1;
  return all;
}

// A full pose of ten slots in the same number of frames:
// body, head, upper/lower arm 1, upper/lower arm 2, upper/lower leg 1, upper/lower leg 2.
bool full_pose(SwimmerRecord& s, int frames, const double (&v)[kPoseSlots]) {
  // Same as pose_to, but all ten slots share one frame count and v follows the slot order given
  // above.
  bool all = true;
  for (int slot = 0; slot < kPoseSlots; ++slot) {
    all &= tween(s.tweens, s.angles[slot], slot, frames, v[slot]) == 1;
  }
  return all;
}

// The selector goes to throw_garbage unchanged: the swing, spin and strong throw pass 0, the
// special move passes 1.
void throw_piece(SeaState& sea, int selector, const Point& from) {
  throw_garbage(sea, from.x, from.y, selector);
}

bool down_alone(const SeaLink& in) { return in.down && !in.up && !in.left && !in.right; }

// The legs: the stroke while a direction is held, else the idle drift.
void run_legs(SwimmerRecord& s, const SeaLink& in) {
  // Idle: 90-frame tweens toward targets mirrored by stroke_sign. With sg = 1, upper leg 1 goes to
  // -0.2 and lower leg 1 to 0; with sg = -1 they go to 0.2 and 0.4. When any slot arrives the sign
  // flips, so the legs swing back and forth.
  const bool any = in.up || in.down || in.left || in.right;
  const double sg = s.stroke_sign;
  if (!any) {
    const Target legs[] = {{kUpperLeg1, -sg * 0.2, 90}, {kLowerLeg1, 0.2 - sg * 0.2, 90},
                           {kUpperLeg2, sg * 0.2, 90}, {kLowerLeg2, sg * 0.2 + 0.2, 90}};
    bool any_reached = false;
    for (const Target& t : legs) any_reached |= tween(s.tweens, s.angles[t.slot], t.slot, t.frames, t.value) == 1;
    if (any_reached) s.stroke_sign = -s.stroke_sign;
    return;
  }
  // Left wins when left and right are both held.
  double lean = 0;
  if (in.left) lean = -0.5;
  else if (in.right) lean = 0.25;
  double f = 0;
  // stroke_time is stored so swim_pose's arms use the same period. It is 30 by default, 40 for
  // down-right and 50 for down alone, and f bends the legs further on the down strokes.
  s.stroke_time = 30;
  if (in.down && in.right) {
    s.stroke_time = 40;
    f = 0.25;
  } else if (down_alone(in)) {
    s.stroke_time = 50;
    f = 0.5;
  }
  const int t = s.stroke_time;
  // Example, down alone, sg = 1, f = 0.5: lower leg 1 0.3, lower leg 2 1.1, upper leg 1 -0.9,
  // upper leg 2 -0.1.
  const Target legs[] = {{kLowerLeg1, 0.4 - 0.4 * sg + 0.6 * f, t}, {kLowerLeg2, 0.4 + 0.4 * sg + 0.6 * f, t},
                         {kUpperLeg1, lean - 0.4 * sg - f, t}, {kUpperLeg2, lean + 0.4 * sg - f, t}};
  bool any_reached = false;
  for (const Target& g : legs) any_reached |= tween(s.tweens, s.angles[g.slot], g.slot, g.frames, g.value) == 1;
  if (any_reached) s.stroke_sign = -s.stroke_sign;
}

// State 0: the pose follows the direction actions.
void swim_pose(SwimmerRecord& s, const SeaLink& in) {
  // Only when exactly one of left and right is held; with both or neither, body and head are not
  // steered here.
  if (in.left && !in.right) {
    tween(s.tweens, s.angles[kBody], kBody, in.down ? 100 : 70, in.down ? -0.6 : -0.35);
    tween(s.tweens, s.angles[kHead], kHead, 70, 0.25);
  } else if (in.right && !in.left) {
    tween(s.tweens, s.angles[kBody], kBody, in.down ? 100 : 70, in.down ? 1.15 : 0.65);
    tween(s.tweens, s.angles[kHead], kHead, 70, -0.25);
  }
  const bool any = in.up || in.down || in.left || in.right;
  // No direction held: body and head drift over 200 frames, and drift_sign flips when either one
  // arrives.
  if (!any) {
    const double d = s.drift_sign;
    const bool body = tween(s.tweens, s.angles[kBody], kBody, 200, d * -0.12 - 0.15) == 1;
    const bool head = tween(s.tweens, s.angles[kHead], kHead, 200, d * 0.08) == 1;
    if (body || head) s.drift_sign = -s.drift_sign;
    const double sg = s.stroke_sign;
    const Target arms[] = {{kUpperArm1, sg * 0.032, 90}, {kLowerArm1, sg * 0.032 - 0.032, 90},
                           {kUpperArm2, -sg * 0.032, 90}, {kLowerArm2, -sg * 0.032 - 0.032, 90}};
    // These arm targets read stroke_sign before run_legs may flip it this frame; the moving branch
    // below reads it after.
    pose_to(s, arms);
    run_legs(s, in);
    return;
  }
  run_legs(s, in);
  // The arms reach down while diving down (alone or to the right).
  const double e = (in.down && in.right) || down_alone(in) ? 0.75 : 0;
  const double sg = s.stroke_sign;
  const int t = s.stroke_time;
  const Target arms[] = {{kUpperArm1, 0.08 * sg + 0.3 * e, t}, {kUpperArm2, 0.3 * e - 0.08 * sg, t},
                         {kLowerArm1, 0.08 * sg - 0.064 - e, t}, {kLowerArm2, -0.08 * sg - 0.064 - e, t}};
  pose_to(s, arms);
}

// States 11..13: one swing of the throwing arms.
void run_swing(SeaState& sea, SwimmerRecord& s) {
  // The lean is tweened every frame but only the four arm slots gate the throw. When they arrive
  // (7 frames), a piece leaves elbow 1 if arm_sign < 0, else elbow 2, and vx drops by 1. The chain
  // goes Swing1 to Swing2; Swing2 goes to Spin if the sign before the flip was positive, else to
  // Swing3; Swing3 goes back to Swim.
  const double sg = s.arm_sign;
  const Target arms[] = {{kLowerArm2, sg * -0.65 - 0.8, 7}, {kUpperArm2, sg * -0.8 - 0.45, 7},
                         {kLowerArm1, sg * 0.65 - 0.8, 7}, {kUpperArm1, sg * 0.8 - 0.45, 7}};
  const Target lean[] = {{kBody, 0.2, 60}, {kHead, -0.15, 60}};
  pose_to(s, lean);
  if (!pose_to(s, arms)) return;
  throw_piece(sea, 0, s.arm_sign < 0 ? s.elbow1 : s.elbow2);
  sea_sound(sea, kSoundThrow);
  const int old_sign = s.arm_sign;
  s.arm_sign = -s.arm_sign;
  s.counter = 0;
  s.vx -= 1;
  if (s.action == action::kSwing1) s.action = action::kSwing2;
  else if (s.action == action::kSwing2) s.action = old_sign > 0 ? action::kSpin : action::kSwing3;
  else s.action = action::kSwim;
}

void run_spin(SeaState& sea, SwimmerRecord& s) {
  // counter was zeroed by the swing that led here, so the pieces leave on frames 7 and 10 of the
  // spin.
  s.counter += 1;
  if (s.counter == 7 || s.counter == 10) {
    throw_piece(sea, 0, s.elbow1);
    sea_sound(sea, kSoundThrow);
  }
  const double sg = s.arm_sign;
  const Target rest[] = {{kLowerArm2, sg * -0.65 - 0.8, 7}, {kUpperArm2, sg * -0.8 - 0.45, 7},
                         {kBody, 0.9, 60}, {kHead, -0.15, 60}};
  pose_to(s, rest);
  const Target spin[] = {{kUpperArm1, 5.3, 10}, {kLowerArm1, 0, 10}};
  if (!pose_to(s, spin)) return;
  s.arm_sign = -s.arm_sign;
  s.vx -= 1;
  // The arm ends at 5.3; taking off 6.283 leaves about -0.983, so the next tweens do not unwind a
  // full turn.
  s.angles[kUpperArm1] -= 6.283;
  s.action = action::kSwim;
}

// The strong throw, states 15..19.
void run_strong_throw(SeaState& sea, SwimmerRecord& s) {
  // WindUp, then DeepWindUp, StrongThrow, FollowThrough, StrongEnd. Each step advances only when
  // its two arm slots arrive; the rest pose tweens alongside without gating. StrongEnd reaches the
  // default and returns to Swim.
  switch (s.action) {
    case action::kWindUp: {
      const Target rest[] = {{kBody, -0.6, 15}, {kHead, -0.2, 15}, {kUpperArm2, -1.9, 15},
                             {kLowerArm2, -1.5, 15}, {kUpperLeg1, -1.6, 15}, {kLowerLeg1, 0.7, 15},
                             {kUpperLeg2, -0.4, 15}, {kLowerLeg2, 1.3, 15}};
      pose_to(s, rest);
      const Target arm[] = {{kUpperArm1, -2, 8}, {kLowerArm1, -1.2, 8}};
      if (!pose_to(s, arm)) return;
      sea_sound(sea, kSoundWindUp);
      s.counter = 0;
      s.action = action::kDeepWindUp;
      return;
    }
    case action::kDeepWindUp: {
      const Target rest[] = {{kBody, -0.65, 15}, {kHead, -0.2, 15}, {kUpperArm2, -1.9, 15},
                             {kLowerArm2, -1.5, 15}, {kUpperLeg1, -1.7, 15}, {kLowerLeg1, 1.7, 15},
                             {kUpperLeg2, -0.5, 15}, {kLowerLeg2, 1.3, 15}};
      pose_to(s, rest);
      const Target arm[] = {{kUpperArm1, -2.25, 15}, {kLowerArm1, -1.25, 15}};
      if (!pose_to(s, arm)) return;
      s.vx -= 5;
      s.action = action::kStrongThrow;
      return;
    }
    case action::kStrongThrow: {
      s.counter += 1;
      // counter was zeroed at the end of the wind-up and is left alone in DeepWindUp, so pieces
      // leave from the root on counts 1, 3, 5, 7 and 9: up to five, while the arm tween runs.
      if (s.counter % 2 == 1 && s.counter <= 9) throw_piece(sea, 0, {s.root_x, s.root_y});
      const Target rest[] = {{kBody, 0.55, 10}, {kHead, -0.2, 10}, {kUpperArm2, 1.3, 10},
                             {kLowerArm2, -1, 10}, {kUpperLeg1, 0.6, 10}, {kLowerLeg1, 0.6, 10},
                             {kUpperLeg2, -0.8, 10}, {kLowerLeg2, 0.6, 10}};
      pose_to(s, rest);
      const Target arm[] = {{kUpperArm1, 1.4, 10}, {kLowerArm1, -0.2, 10}};
      if (!pose_to(s, arm)) return;
      sea_sound(sea, kSoundThrow);
      s.action = action::kFollowThrough;
      return;
    }
    case action::kFollowThrough: {
      const Target rest[] = {{kBody, 0.65, 10}, {kHead, -0.2, 10}, {kUpperArm2, 1.35, 10},
                             {kLowerArm2, -1.05, 10}, {kUpperLeg1, 0.65, 10}, {kLowerLeg1, 0.65, 10},
                             {kUpperLeg2, -0.85, 10}, {kLowerLeg2, 0.5, 10}};
      pose_to(s, rest);
      const Target arm[] = {{kUpperArm1, 1.45, 10}, {kLowerArm1, -0.25, 10}};
      if (pose_to(s, arm)) s.action = action::kStrongEnd;
      return;
    }
    default: s.action = action::kSwim; return;
  }
}

// Three pieces with selector 1 from hip 2. With smoke_each, each piece k gets its own puff,
// shifted 15 px right and up to 10 px down for each step of k; otherwise one puff goes just right
// of the hip.
void three_strong(SeaState& sea, SwimmerRecord& s, bool smoke_each) {
  for (int k = 0; k < 3; ++k) {
    throw_piece(sea, 1, s.hip2);
    if (smoke_each) {
      // The y draw has its own statement, so it comes before the x draw in a fixed order.
      const double sy = s.hip2.y + 10 * k - rnd(sea, 20 * k);
      spawn_smoke(sea, 2, s.hip2.x - 20 - rnd(sea, 10) + 15 * k, sy, 1.0);
    }
  }
  if (!smoke_each) spawn_smoke(sea, 2, s.hip2.x + 5, s.hip2.y, 1.0);
}

// The special move, states 20..25.
void run_special_move(SeaState& sea, SwimmerRecord& s) {
  // Start (one frame) leads to Crouch, Tuck, Blast, Roll, then Finish (the default) and back to
  // Swim. Tuck pushes vx by -20, and Blast throws three pieces on counts 1, 4 and 7, then adds
  // another -20 to vx and +3 to vy.
  switch (s.action) {
    case action::kSpecialStart:
      s.vx -= 3;
      sea_sound(sea, kSoundWindUp);
      s.action = action::kCrouch;
      return;
    case action::kCrouch:
      if (full_pose(s, 12, {-0.5, 0.2, 0.4, -1.5, 0.3, -0.8, 0.1, 0.7, -0.5, 1.5})) s.action = action::kTuck;
      return;
    case action::kTuck:
      if (!full_pose(s, 10, {-1.35, 0.2, -1.5, -1.2, -1.9, -1.1, -1.9, 1.7, -2.1, 1.0})) return;
      s.counter = 0;
      s.vx -= 20;
      sea_sound(sea, kSoundBlast);
      s.action = action::kBlast;
      return;
    case action::kBlast:
      s.counter += 1;
      if (s.counter == 1) three_strong(sea, s, true);
      if (s.counter == 4 || s.counter == 7) three_strong(sea, s, false);
      if (!full_pose(s, 10, {-1.6, 0.2, -2.2, -1.6, -2.4, -1.4, -2.1, 1.6, -2.3, 0.9})) return;
      s.vx -= 20;
      s.vy += 3;
      s.action = action::kRoll;
      return;
    case action::kRoll:
      if (!full_pose(s, 15, {-5, 0.2, 0.2, -0.5, 0.2, -0.5, 0.4, 0.7, 0.2, 0.7})) return;
      sea_sound(sea, kSoundThrow);
      throw_piece(sea, 1, s.elbow2);
      throw_piece(sea, 1, s.knee1);
      s.action = action::kFinish;
      return;
    default:
      if (!full_pose(s, 8, {-5.5, 0.2, -2.2, -1, -1.5, -1, 0.8, 0.8, 0.2, 0.7})) return;
      // The gauge may have refilled during the move; if it did, the notice is raised again.
      if (s.gauge >= 100) sea.requests.ready_notice = notice_request::kGaugeFull;
      // The roll leaves the body near -5.5; adding the turn gives about 0.78, so the next swim
      // tweens start from an equal angle.
      if (s.angles[kBody] < -3.141592) s.angles[kBody] += kTwoPi;
      s.action = action::kSwim;
      return;
  }
}

// Death, states 30..35: a limp drift up to the surface, then a slow bob.
// Every slot follows the limp pose; only the body angle changes between them.
int limp_pose(SwimmerRecord& s, int frames, double body, int* body_reached) {
  // Returns 1 only when all ten slots arrive. body_reached, when given, reports the body slot
  // alone.
  const double limp[kPoseSlots] = {body, -0.3, 0.6, 0, 0.35, 0, 0.54, 0.35, 0.31, 0.25};
  int reached = 0;
  for (int i = 0; i < kPoseSlots; ++i) {
    const int r = tween(s.tweens, s.angles[i], i, frames, limp[i]);
    reached += r;
    if (i == kBody && body_reached) *body_reached = r;
  }
  return reached == kPoseSlots;
}

// DeathStart clears the bell for one frame. Limp lasts until the head is within 5 px of the
// surface, Drift1 until the body angle arrives and Drift2 until the whole pose does. Bob1 and Bob2
// then alternate between -1.5 and -1.53 until end_dive resets the action.
void run_death(SeaState& sea, SwimmerRecord& s) {
  int body = 0;
  switch (s.action) {
    case action::kDeathStart:
      sea.requests.bell = -1;
      s.action = action::kLimp;
      return;
    case action::kLimp:
      limp_pose(s, 500, -1.45, nullptr);
      if (s.head.y < sea.surface_y + 5) s.action = action::kDrift1;
      return;
    case action::kDrift1:
      limp_pose(s, 250, -1.49, &body);
      if (body) s.action = action::kDrift2;
      return;
    case action::kDrift2:
      if (limp_pose(s, 200, -1.55, nullptr)) s.action = action::kBob1;
      return;
    case action::kBob1:
      if (limp_pose(s, 1000, -1.5, nullptr)) s.action = action::kBob2;
      return;
    default:
      if (limp_pose(s, 1000, -1.53, nullptr)) s.action = action::kBob1;
      return;
  }
}

// Dispatch is by numeric ranges of the action; any value outside them goes back to swimming.
void run_action_state(SeaState& sea, SwimmerRecord& s) {
  const SeaLink& in = sea.link;
  const int a = s.action;
  if (a == action::kSwim) {
    swim_pose(s, in);
  } else if (a >= action::kSwing1 && a <= action::kSwing3) {
    // The swing and the spin keep the legs kicking; the strong throw and the special move set the
    // legs in their own poses.
    run_legs(s, in);
    run_swing(sea, s);
  } else if (a == action::kSpin) {
    run_legs(s, in);
    run_spin(sea, s);
  } else if (a >= action::kWindUp && a <= action::kStrongEnd) {
    run_strong_throw(sea, s);
  } else if (a >= action::kSpecialStart && a <= action::kFinish) {
    run_special_move(sea, s);
  } else if (a >= action::kDeathStart && a <= action::kBob2) {
    run_death(sea, s);
  } else {
    s.action = action::kSwim;
  }
}

// Above 5 the speed loses 10% of its excess plus 0.1, never dropping below 5: 8 becomes 7.6, and
// 5.05 clamps to 5.
void limit_speed(double& v) {
  if (v > 5) v = std::max(5.0, v - ((v - 5) * 0.1 + 0.1));
  else if (v < -5) v = std::min(-5.0, v + ((-5 - v) * 0.1 + 0.1));
}

// Each frame the speed loses 3% plus 0.1 toward zero, and anything within 0.1 of zero snaps to 0:
// 5 becomes 4.75.
void drag(double& v) {
  if (v > 0) v -= v * 0.03 + 0.1;
  else if (v < 0) v += 0.1 - v * 0.03;
  if (v > -0.1 && v < 0.1) v = 0;
}

// The end of a dive: back above the start, the session over.
void end_dive(SeaState& sea, SwimmerRecord& s) {
  // The pose reset is followed by four angles set by hand. Clearing session_flag hides the
  // swimmer, so step_swimmer does nothing until a new session sets it. The answer code is reset so
  // a pending answer cannot start an action, and hit stays set for the next shown frame.
  reset_swimmer_pose(s);
  s.dead = 0;
  s.angles[kBody] = 0;
  s.angles[kHead] = 0;
  s.angles[kUpperLeg1] = 0.1;
  s.angles[kUpperLeg2] = -0.1;
  s.hp = 100;
  s.action = action::kSwim;
  sea.link.answer_result_code = kAnswerWrong;
  s.gauge = 0;
  sea.requests.ready_notice = notice_request::kSpent;
  reset_gauge(sea, kSwimmerGaugeSlot);
  s.hit = 1;
  reset_air_marker(sea);
  s.breath = breath::kSurface;
  sea.link.session_flag = 0;
}

void move_swimmer(SeaState& sea, SwimmerRecord& s) {
  const SeaLink& in = sea.link;
  // With two or more directions held, thrust drops to 0.425 and speeds beyond 4.25 lose 0.6375 a
  // frame, so diagonals are not faster than straight swimming.
  const int held = in.up + in.down + in.left + in.right;
  double thrust = 0.5;
  if (held >= 2) {
    thrust = 0.425;
    for (double* v : {&s.vx, &s.vy}) {
      if (*v > 4.25) *v -= 0.6375;
      else if (*v < -4.25) *v += 0.6375;
    }
  }
  const double surface = sea.surface_y;
  if (!s.dead) {
    // Up thrust works only while the root is more than 30 px below the surface.
    if (in.up && s.root_y > surface + 30) s.vy -= thrust;
    if (in.down) s.vy += thrust;
    if (in.left) s.vx -= thrust;
    if (in.right) s.vx += thrust;
  }
  limit_speed(s.vx);
  limit_speed(s.vy);
  drag(s.vx);
  drag(s.vy);
  // Spin decays only while its size is above 0.5.
  if (s.spin > 0.5) s.spin -= s.spin * 0.03 + 0.1;
  else if (s.spin < -0.5) s.spin += 0.1 - s.spin * 0.03;
  const double h = in.screen_h;
  if (!s.dead) {
    s.root_x += s.vx;
    s.root_y += s.vy;
    // Alive, the root drifts left by a quarter of the sea speed and up by 0.5 a frame; dead, it
    // moves with the full sea speed and rises 1.6.
    s.root_x -= in.sea_speed * 0.25;
    s.root_y -= 0.5;   // it floats up unless it swims down
    if (s.root_x < 20) s.root_x += (20 - s.root_x) / 10;
  } else {
    s.root_x -= in.sea_speed;
    s.root_y -= 1.6;
  }
  // Soft bounds close a tenth of the gap each frame (a fifteenth at the top): a root_x of 960
  // becomes 958.
  if (s.root_x > 940) s.root_x += (940 - s.root_x) / 10;
  if (s.root_y < surface + 30) s.root_y += (surface + 30 - s.root_y) / 15;
  if (s.root_y > h - 80) s.root_y += (h - 80 - s.root_y) / 10;
  // Drifted away dead: rise to the surface, then the dive is over.
  if (s.dead && s.root_x < -120) {
    if (s.root_y > surface + 30) {
      s.root_y -= 20;
    } else {
      end_dive(sea, s);
    }
  }
  s.x = s.root_x;
  s.y = s.root_y;
  s.px = static_cast<int>(s.root_x);
  s.py = static_cast<int>(s.root_y);
  // depth_offset is root_y / h scaled to 0..50: with h = 540 and root_y = 270 it is 25. Above the
  // screen the surface line is used instead.
  if (s.root_y >= h) sea.depth_offset = 50;
  else if (s.root_y <= 0) sea.depth_offset = (surface + 30) / h * 50;
  else sea.depth_offset = s.root_y / h * 50;
}

}  // namespace

// The notice fires only on a positive amount that leaves the gauge at 100 or more; the gauge is
// not capped here.
void add_to_gauge(SeaState& sea, double amount) {
  sea.swimmer.gauge += amount;
  if (amount > 0 && sea.swimmer.gauge >= 100) sea.requests.ready_notice = notice_request::kGaugeFull;
}

void update_swimmer_actions(SeaState& sea) {
  SwimmerRecord& s = sea.swimmer;
  SeaLink& in = sea.link;
  if (s.hp > 0) s.dead = 0;
  // The head grows 0.017 a frame up to 1.15 (about 9 frames), the gulp plays, then it shrinks 0.01
  // a frame back to 1.0.
  if (s.eat_animation == 1) {
    s.head_scale += 0.017;
    if (s.head_scale >= 1.15) {
      s.eat_animation = 2;
      sea_sound(sea, kSoundGulp);
    }
  } else if (s.eat_animation == 2) {
    s.head_scale -= 0.01;
    if (s.head_scale <= 1.0) {
      s.eat_animation = 0;
      s.head_scale = 1.0;
    }
  }
  const bool right = in.answer_result_code == kAnswerRight || in.answer_result_code == kAnswerStrong;
  // Answers start actions only while swimming; in any other action the code stays pending until
  // swimming resumes. A strong answer spends 100 gauge on the special move only when the gauge is
  // full and left is held.
  if (s.action == action::kSwim && right) {
    if (in.answer_result_code == kAnswerRight) {
      s.action = action::kSwing1;
    } else {
      if (s.gauge >= 100 && in.left) {
        s.action = action::kSpecialStart;
        s.gauge -= 100;
        sea.requests.ready_notice = notice_request::kSpent;
      } else {
        s.action = action::kWindUp;
      }
      sea.requests.banner = 1;
      sea.requests.banner_x = s.root_x;
      sea.requests.banner_y = s.root_y;
    }
    in.answer_result_code = kAnswerWrong;
  }
  // The upper bound 39 keeps a swimmer already in a death state from restarting the sequence.
  if (s.dead == 1 && (s.action < action::kDeathStart || s.action > 39)) {
    sea_sound(sea, kSoundGroan);
    sea.requests.flush_after_delay = 1;
    s.action = action::kDeathStart;
  }
  // Only hp and hit are set here; step_swimmer's hit branch sets dead, and the death sequence
  // begins the frame after.
  if (in.give_up_request) {
    s.hp = 0;
    s.hit = 1;
    in.give_up_request = 0;
  }
  // Poses and movement run before the rig, so step_swimmer places the joints from this frame's
  // root.
  run_action_state(sea, s);
  move_swimmer(sea, s);
}

// Joints hang from the root turned by the body angle. The head moves forward as head_scale grows
// (12 px at 1.15). Elbows and knees sit 20.68 and 33.5 px along their upper segments.
void rig_swimmer(SwimmerRecord& s) {
  const double b = s.angles[kBody];
  const Point root{s.root_x, s.root_y};
  s.head = add(root, rot((s.head_scale - 1) * 80, -35, b));
  s.mouth = add(s.head, rot(10, -10, b + s.angles[kHead]));
  s.shoulder1 = add(root, rot(-10.5, -29, b));
  s.shoulder2 = add(root, rot(10, -29, b));
  s.elbow1 = add(s.shoulder1, rot(0, 20.68, b + s.angles[kUpperArm1]));
  s.elbow2 = add(s.shoulder2, rot(0, 20.68, b + s.angles[kUpperArm2]));
  s.hip1 = add(root, rot(-4, 24.5, b));
  s.hip2 = add(root, rot(10, 24.5, b));
  s.knee1 = add(s.hip1, rot(0, 33.5, b + s.angles[kUpperLeg1]));
  s.knee2 = add(s.hip2, rot(0, 33.5, b + s.angles[kUpperLeg2]));
}

void run_breathing(SeaState& sea) {
  SwimmerRecord& s = sea.swimmer;
  const double surface = sea.surface_y;
  // The timer runs only away from the surface, so the exhale chain starts when the swimmer leaves
  // it.
  if (s.breath != breath::kSurface) s.bubble_timer -= 1;
  if (s.bubble_timer <= 0) {
    // On expiry, Exhale1 goes to Exhale2, then Exhale3, then Under, with short timers between;
    // under water each breath waits 75..275 frames.
    switch (s.breath) {
      case breath::kExhale3: s.bubble_timer = 16 + rnd(sea, 4); s.breath = breath::kUnder; break;
      case breath::kExhale2: s.bubble_timer = 6 + rnd(sea, 2); s.breath = breath::kExhale3; break;
      case breath::kExhale1: s.bubble_timer = 4 + rnd(sea, 1); s.breath = breath::kExhale2; break;
      default: s.bubble_timer = 75 + rnd(sea, 200); break;
    }
    // r is drawn before the bubble so the draws keep one order; half the time a second, larger
    // bubble follows with its own sound.
    const int r = rnd(sea, 10);
    spawn_bubble(sea, 1 + rnd(sea, 2), s.shoulder2.x, s.head.y);
    if (r < 5) {
      if (s.breath == breath::kUnder) sea_sound(sea, kSoundBreathBubble);
    } else {
      const double by = s.head.y - rnd(sea, 20);
      spawn_bubble(sea, 2 + rnd(sea, 2), s.head.x, by);
      sea_sound(sea, kSoundAirBubble);
    }
  }
  // Breaking the surface while under sets bubble_timer to 1; the splash is four bubbles along the
  // line.
  if (s.head.y < surface && s.breath == breath::kUnder) {
    s.breath = breath::kSurface;
    sea_sound(sea, kSoundSurfaceBreath);
    s.bubble_timer = 1;
    spawn_bubble(sea, 1 + rnd(sea, 2), s.head.x + 10, surface);
    spawn_bubble(sea, 2 + rnd(sea, 2), s.head.x - 5, surface);
    spawn_bubble(sea, 3 + rnd(sea, 1), s.head.x - 20, surface);
    spawn_bubble(sea, 3 + rnd(sea, 1), s.head.x - 40, surface);
  }
  // Within 20 px of the surface, air refills to 100 at once; leaving that band from the surface
  // starts Exhale1.
  if (s.head.y <= surface + 20 && s.breath == breath::kSurface) {
    if (s.air < 100) {
      s.air = 100;
      lower_air_marker(sea);
      s.low_air_counter = 0;
    }
  } else {
    if (s.breath == breath::kSurface) {
      s.breath = breath::kExhale1;
      sea_sound(sea, kSoundSurfaceBreath);
      for (double dx : {10.0, -20.0, -40.0}) spawn_bubble(sea, 2 + rnd(sea, 2), s.head.x + dx, surface);
    }
    s.air = std::max(0.0, s.air - 0.1);
    if (s.air < kLowAir) {
      raise_air_marker(sea);
      // The counter cycles 0..90 (91 frames); counts 0, 3, 6, 9, 12 and 15 each add a bubble, so
      // six come at the start of each cycle.
      s.low_air_counter = s.low_air_counter >= 90 ? 0 : s.low_air_counter + 1;
      if (s.low_air_counter % 3 == 0 && s.low_air_counter < 16) {
        const double by = s.head.y - rnd(sea, 20);
        spawn_bubble(sea, 2 + rnd(sea, 2), s.head.x, by);
      }
    }
  }
  // Out of air, hit is set every frame and hp loses 1 every 5 frames, never going below 0.
  if (s.air <= 0) {
    s.hit = 1;
    s.air_frames += 1;
    if (s.air_frames % 5 == 0) s.hp = std::max(0, s.hp - 1);
  } else {
    s.air_frames = 0;
  }
  // The bell rings while air is low and the swimmer is alive; any other frame silences it.
  sea.requests.bell = (s.air < kLowAir && !s.dead) ? 1 : -1;
}

void step_swimmer(SeaState& sea) {
  SwimmerRecord& s = sea.swimmer;
  // With no session nothing below runs, so the record keeps its last values.
  s.shown = sea.link.session_flag != 0;
  if (!s.shown) return;
  update_swimmer_actions(sea);
  rig_swimmer(s);
  run_breathing(sea);
  s.prev_x = s.root_x;
  s.prev_y = s.root_y;
  // hit is consumed once a frame: the gauge shows and dead is set when hp is below 1, only while
  // alive.
  if (s.hit) {
    if (!s.dead) {
      show_gauge(sea, kSwimmerGaugeSlot);
      if (s.hp < 1) s.dead = 1;
    }
    s.hit = 0;
  }
  step_gauge(sea, kSwimmerGaugeSlot, swimmer_gauge_view(sea));
  // The air marker follows the head, three half-sizes above it.
  if (!s.dead) step_air_marker(sea, s.head.x, s.head.y - 3 * s.half_size);
}

}  // namespace zev2
