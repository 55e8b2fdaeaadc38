// The play screen's small animated elements that are not sea entities: the
// dive score counter at the top right, the strong-throw banner with its
// flash and shake, the ready notice above the swimmer, the underwater shadow
// overlay. Each has a logic step (testable without pictures) and a drawing
// beside it.
#pragma once

namespace zev2 {

struct ImageRegistry;
struct TextImages;

// --- dive score counter ------------------------------------------------------
// Pops in when yen are added, counts the shown value up toward the total
// (4 % of the gap plus 0.07 a frame) and fades out after 60 idle frames.
struct ScoreCounter {
  double target = 0;          // yen collected
  double shown = 0;           // yen shown, climbing toward target
  int score = 0;              // the shown value truncated: the dive score
  double target_scale = 1.0;
  double scale = 1.0;
  int level = 0;              // L 0..15: pop-in and fade
  int idle = 0;               // frames without new yen
  int slide = 0;              // 0..7: the anchor moves left by this
  int hold = 0;               // the pop-in has reached its top
  int fed = 0;                // yen of the dive already added (the sea's total)
};

// One frame: adds points (when not 0), resets first when reset is 1.
// Returns the draw scale (0: nothing to draw).
double step_score_counter(ScoreCounter& c, int points, int reset);
// The anchor's x: the amount ends here.
int score_counter_x(const ScoreCounter& c);
void draw_score_counter(const ScoreCounter& c, double draw_scale, const TextImages& digits);

// --- strong-throw banner -----------------------------------------------------
struct StrongBanner {
  int active = 0;
  double x0 = 0, y0 = 0;      // where the swimmer was
  int ticks = 0;              // up to 30
  int step = 0;               // from the fifth tick on, one a frame
  int shake_x = 0, shake_y = 0;   // added to every part of the swimmer
};
void start_strong_banner(StrongBanner& b, double x, double y);
// One frame: moves it on and sets the shake.
void step_strong_banner(StrongBanner& b);
void draw_strong_banner(const StrongBanner& b, const ImageRegistry& images, int h, int top);

// --- ready notice ------------------------------------------------------------
struct ReadyNotice {
  int state = 2;              // 0 idle, 1 showing, 2 armed
  int counter = -30;          // n: frames shown; the first 30 are invisible
  double x = 0, y = 0;        // eased toward the swimmer
  double target_x = 0, target_y = 0;
  double scale = 0;
  int variant = 0;            // picture of image 30
};
// The gauge was spent or reset: the notice waits for the next full gauge.
void arm_ready_notice(ReadyNotice& n);
// The gauge is full: an armed notice starts showing over (x, y); one that
// already shows takes a step as below.
bool ready_notice_gauge_full(ReadyNotice& n, double x, double y, bool* play_sound);
// One frame of a showing notice following (x, y). Returns true when it is to
// be drawn; sets *play_sound on its sound frame.
bool step_ready_notice(ReadyNotice& n, double x, double y, bool* play_sound);
void draw_ready_notice(const ReadyNotice& n, const ImageRegistry& images);

// --- shadow overlay ----------------------------------------------------------
// The variant of image 40 for a density setting 1..5, -1 for none.
int shadow_variant(int density);
void draw_shadow_overlay(int density, const ImageRegistry& images, int h);

}  // namespace zev2
