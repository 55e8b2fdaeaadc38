// The swimmer: the player's jointed figure (head, torso, two arms and two
// legs, each arm and leg in an upper and a lower piece), its actions (swimming,
// throwing, the strong throw, the special move, dying), breathing at the
// surface, and the end of the dive.
#pragma once

#include <cstdint>

#include "sea/sea_entities.h"
#include "sea/tween.h"

namespace zev2 {

struct SeaState;
struct GaugeView;

constexpr int kMaxPartFiles = 1001;
constexpr int kPartRows = 4;        // head, torso, arm, leg
constexpr const char* kPartFolders[kPartRows] = {
    "system/plox_img/homo/kapo", "system/plox_img/homo/torso", "system/plox_img/homo/brako",
    "system/plox_img/homo/kruro"};
constexpr int kSwimmerGaugeSlot = 99;
constexpr double kSwimmerStartX = 200, kSwimmerStartY = -200, kSwimmerDropSpeed = 40;

// Pose slots (tween slots) of the swimmer.
namespace pose {
constexpr int kBody = 0, kHead = 1, kUpperArm1 = 2, kLowerArm1 = 3, kUpperArm2 = 4, kLowerArm2 = 5;
constexpr int kUpperLeg1 = 6, kLowerLeg1 = 7, kUpperLeg2 = 8, kLowerLeg2 = 9;
}  // namespace pose

// Action states.
namespace action {
constexpr int kSwim = 0;
constexpr int kSwing1 = 11, kSwing2 = 12, kSwing3 = 13, kSpin = 14;
constexpr int kWindUp = 15, kDeepWindUp = 16, kStrongThrow = 17, kFollowThrough = 18, kStrongEnd = 19;
constexpr int kSpecialStart = 20, kCrouch = 21, kTuck = 22, kBlast = 23, kRoll = 24, kFinish = 25;
constexpr int kDeathStart = 30, kLimp = 31, kDrift1 = 32, kDrift2 = 33, kBob1 = 34, kBob2 = 35;
}  // namespace action

// Breath states.
namespace breath {
constexpr int kUnder = 0, kSurface = 1, kExhale1 = 2, kExhale2 = 3, kExhale3 = 4;
}

struct Point {
  double x = 0, y = 0;
};

// The body-part pictures built from the four folders.
struct SwimmerParts {
  int heads[kMaxPartFiles] = {};
  int torsos[kMaxPartFiles] = {};
  int upper_arms[kMaxPartFiles] = {};
  int lower_arms[kMaxPartFiles] = {};
  int upper_legs[kMaxPartFiles] = {};
  int lower_legs[kMaxPartFiles] = {};
  int counts[kPartRows] = {1, 1, 1, 1};   // files found per folder (at least 1)
  int label = 0;                          // "あなた"
  int label_w = 0;
};

struct SwimmerRecord : EntityHeader {
  int choice[kPartRows] = {};    // picture in use per row, set by the shop
  double root_x = kSwimmerStartX, root_y = kSwimmerStartY;   // the torso pivot
  double angles[kPoseSlots] = {};   // radians; lower pieces relative to their upper piece
  Point head, mouth, shoulder1, elbow1, shoulder2, elbow2, hip1, knee1, hip2, knee2;
  double head_scale = 1.0;       // grows while eating
  double air = 100;              // 0..100
  double gauge = 0;              // special-move gauge, no upper limit
  int dead = 0;
  int stroke_sign = 1, drift_sign = 1, arm_sign = 1;
  int stroke_time = 30;          // frames per swimming stroke
  int action = action::kSwim;
  int counter = 0;               // frames counted inside an action
  int breath = breath::kSurface;
  int eat_animation = 0;         // 0 none, 1 head growing, 2 head shrinking
  int bubble_timer = 0;
  int low_air_counter = 0;       // 1..90 while the air is low
  int air_frames = 0;            // frames spent without air
  int px = 0, py = 0;            // the position as integers, for the hunters
  int shown = 0;                 // its last step ran (a dive went on): it is drawn
  Tweens tweens;
};

// Builds the part pictures and the label (once), then sets the swimmer up
// for its first drop-in.
void build_swimmer(SeaState& sea);
// The first drop-in and the rest pose.
void reset_swimmer_pose(SwimmerRecord& s);

// One swimmer frame: action update, rig, breathing, then its gauge and air
// marker follow it. Nothing runs, and nothing is drawn, while the session
// flag is 0.
void step_swimmer(SeaState& sea);
// The parts of one frame, for tests.
void update_swimmer_actions(SeaState& sea);
void rig_swimmer(SwimmerRecord& s);
void run_breathing(SeaState& sea);
// The figure with its gauge and air marker, as its last step left them.
void draw_swimmer(const SeaState& sea);
// The swimmer's HP gauge: its HP, where it heads for and its label.
GaugeView swimmer_gauge_view(const SeaState& sea);
// The rest pose drawn unrotated around (x, y) wearing the chosen parts (the shop).
void draw_swimmer_preview(const SeaState& sea, const int (&choice)[kPartRows], int x, int y);

// Adds to the gauge; reaching 100 or more asks for the ready notice.
void add_to_gauge(SeaState& sea, double amount);

}  // namespace zev2
