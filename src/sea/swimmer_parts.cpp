// The swimmer's pictures: the body parts cut and scaled from the four
// folders, the label, and drawing the figure back to front.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/image_registry.h"
#include "platform/platform.h"
#include "sea/name_tokens.h"
#include "sea/sea_state.h"
#include "sea/swimmer.h"

namespace zev2 {
namespace {

// Every source picture is drawn at half size into its piece, and the cut rows are scaled by the
// same factor.
constexpr double kBuildScale = 0.5;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kLabelH = 22;

// Rotation centres of the parts inside their pictures.
constexpr Point kHeadPivot{37, 75}, kTorsoPivot{30, 37.5};
constexpr Point kUpperArmPivot{11, 0}, kLowerArmPivot{11, 3};
constexpr Point kUpperLegPivot{10, 0}, kLowerLegPivot{10, 3};

// Cut lines, in rows of the source picture: arms are taken as 44 x 112,
// legs as 40 x 158; other sizes are cut at the same rows.
struct Cut {
  int first_row;
  int w, h;   // the piece's picture
};
// Each cut keeps the source rows from first_row on, halved, until the piece's height runs out. For
// the lower arm, row 35 lands on the top edge (35 * 0.5 = 17.5 px shifted up), and the 41 px
// picture then holds source rows 35 to 117.
constexpr Cut kUpperArmCut{0, 22, 23}, kLowerArmCut{35, 22, 41};
constexpr Cut kUpperLegCut{0, 20, 36}, kLowerLegCut{61, 20, 48};


// The file scaled by half about its centre into a w x h picture.
int centred_half(int file, int w, int h) {
  // Leaves the draw target on the new picture; build_row sets it back to the screen once the whole
  // row is done.
  const int picture = plat::make_image(w, h);
  plat::set_draw_target(picture);
  plat::clear_draw_target();
  plat::draw_rotated(w / 2.0f, h / 2.0f, kBuildScale, 0.0, file, true);
  return picture;
}

// The rows of the file from cut.first_row on, scaled by half.
int cut_piece(int file, const Cut& cut) {
  // The whole file is stretched to half its size and moved up by first_row * 0.5. Rows above
  // first_row fall outside the picture, and cut.h clips the bottom.
  int fw = 0, fh = 0;
  plat::image_size(file, &fw, &fh);
  const int picture = plat::make_image(cut.w, cut.h);
  plat::set_draw_target(picture);
  plat::clear_draw_target();
  const float top = static_cast<float>(-cut.first_row * kBuildScale);
  plat::draw_stretched_f(0, top, static_cast<float>(fw * kBuildScale),
                         top + static_cast<float>(fh * kBuildScale), file, true);
  return picture;
}

// The listing is capped at kMaxPartFiles, so every index fits the tables. An empty folder still
// counts 1, so chosen() can fall back to entry 0, which then keeps its zero value.
void build_row(SwimmerParts& parts, int row) {
  const std::vector<std::u16string> names = list_pictures(kPartFolders[row], kMaxPartFiles);
  parts.counts[row] = std::max<int>(1, static_cast<int>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    char name8[1024], path[1400];
    plat::utf16_to_utf8(names[i].c_str(), name8, sizeof name8);
    std::snprintf(path, sizeof path, "%s/%s", kPartFolders[row], name8);
    const int file = plat::load_image(path);
    // One source file gives one picture for a head (row 0, 75 x 75) or a torso (row 1, 60 x 100).
    // It gives two pieces, upper and lower, for an arm (row 2) or for any other row (the legs).
    switch (row) {
      case 0: parts.heads[i] = glow_bake(centred_half(file, 75, 75)); break;
      case 1: parts.torsos[i] = glow_bake(centred_half(file, 60, 100)); break;
      case 2:
        parts.upper_arms[i] = glow_bake(cut_piece(file, kUpperArmCut));
        parts.lower_arms[i] = glow_bake(cut_piece(file, kLowerArmCut));
        break;
      default:
        parts.upper_legs[i] = glow_bake(cut_piece(file, kUpperLegCut));
        parts.lower_legs[i] = glow_bake(cut_piece(file, kLowerLegCut));
        break;
    }
    // Only the baked pieces are kept; the loaded source is released as soon as its pieces exist.
    plat::delete_image(file);
  }
  plat::set_draw_target(plat::kScreen);
}

// A font width of 0 or less becomes 2. The width is then rounded up to even, so that label_w / 2
// in swimmer_gauge_view is exact (45 becomes 46).
void make_label(SwimmerParts& parts, int font) {
  const char16_t* text = u"あなた";
  int w = plat::text_width(text, -1, font);
  if (w <= 0) w = 2;
  w += w % 2;
  parts.label_w = w;
  parts.label = plat::make_image(w, kLabelH);
  plat::set_draw_target(parts.label);
  plat::clear_draw_target();
  plat::draw_text(0, 0, text, kWhite, font);
  plat::set_draw_target(plat::kScreen);
}

// A choice outside 0..count-1 falls back to entry 0. With 3 files found, choice 5 gives entry 0.
int chosen(const int* table, const SwimmerParts& parts, const SwimmerRecord& s, int row) {
  const int n = parts.counts[row];
  const int c = s.choice[row];
  return table[(c >= 0 && c < n) ? c : 0];
}

struct Piece {
  int image;
  Point pivot;
  Point at;
  double angle;
  double scale;
};

// The shake offset moves the piece's position only; the pivot is the rotation centre inside the
// picture.
void draw_piece(const Piece& p, int dx, int dy) {
  plat::draw_rotated_pivot(static_cast<float>(p.at.x + dx), static_cast<float>(p.at.y + dy),
                           static_cast<float>(p.pivot.x), static_cast<float>(p.pivot.y), p.scale,
                           p.scale, p.angle, p.image, true);
}

// Back to front: far arm, far leg, near leg, torso, head, near arm.
void draw_figure(const SwimmerParts& parts, const SwimmerRecord& s, const Point& root,
                 const double* a, bool rotated, int dx, int dy) {
  // Unrotated drawing (the preview) forces every angle to 0, including those of the body and the
  // head.
  const double b = rotated ? a[pose::kBody] : 0;
  auto angle = [&](double v) { return rotated ? v : 0.0; };
  const int upper_arm = chosen(parts.upper_arms, parts, s, 2);
  const int lower_arm = chosen(parts.lower_arms, parts, s, 2);
  const int upper_leg = chosen(parts.upper_legs, parts, s, 3);
  const int lower_leg = chosen(parts.lower_legs, parts, s, 3);
  // The head tips back by 1.2 radians per unit of head_scale above 1, so a scale of 1.5 adds -0.6.
  const double head_angle =
      rotated ? (b + a[pose::kHead]) - (s.head_scale - 1) * 1.2 : 0.0;
  // The array order is the drawing order. A lower piece adds body, upper and lower angles, because
  // the lower angles are relative to the upper piece. Both sides share the same arm and leg
  // pictures.
  const Piece pieces[] = {
      {upper_arm, kUpperArmPivot, s.shoulder2, angle(b + a[pose::kUpperArm2]), 1},
      {lower_arm, kLowerArmPivot, s.elbow2, angle(b + a[pose::kUpperArm2] + a[pose::kLowerArm2]), 1},
      {upper_leg, kUpperLegPivot, s.hip2, angle(b + a[pose::kUpperLeg2]), 1},
      {lower_leg, kLowerLegPivot, s.knee2, angle(b + a[pose::kUpperLeg2] + a[pose::kLowerLeg2]), 1},
      {upper_leg, kUpperLegPivot, s.hip1, angle(b + a[pose::kUpperLeg1]), 1},
      {lower_leg, kLowerLegPivot, s.knee1, angle(b + a[pose::kUpperLeg1] + a[pose::kLowerLeg1]), 1},
      {chosen(parts.torsos, parts, s, 1), kTorsoPivot, root, b, 1},
      {chosen(parts.heads, parts, s, 0), kHeadPivot, s.head, head_angle, s.head_scale},
      {upper_arm, kUpperArmPivot, s.shoulder1, angle(b + a[pose::kUpperArm1]), 1},
      {lower_arm, kLowerArmPivot, s.elbow1, angle(b + a[pose::kUpperArm1] + a[pose::kLowerArm1]), 1},
  };
  for (const Piece& p : pieces) draw_piece(p, dx, dy);
}

}  // namespace

// The built flag makes this run once. Without make_pictures, the tables and the label stay zero,
// but the swimmer's values are still set.
void build_swimmer(SeaState& sea) {
  if (sea.built) return;
  sea.built = true;
  SwimmerParts& parts = *sea.parts;
  if (sea.services.make_pictures) {
    for (int row = 0; row < kPartRows; ++row) build_row(parts, row);
    make_label(parts, sea.services.list_font);
  }
  SwimmerRecord& s = sea.swimmer;
  s.air = 100;
  s.gauge = 0;
  s.half_size = 20;
  s.impulse = 0.2;
  s.hp = s.max_hp = 100;
  s.active = 1;
  // The joint points are rigged from the rest angles here, so they are valid before the first
  // step.
  reset_swimmer_pose(s);
  rig_swimmer(s);
}

void reset_swimmer_pose(SwimmerRecord& s) {
  s.root_x = kSwimmerStartX;
  s.root_y = kSwimmerStartY;
  // The downward speed carries the swimmer in from above the screen (y -200).
  s.vy = kSwimmerDropSpeed;
  s.x = s.root_x;
  s.y = s.root_y;
  // Values in pose-slot order: body, head, then the arm and leg slots.
  const double rest[kPoseSlots] = {0, 0, 0.3, -0.2, 0, 0, 0.05, 0.35, -0.4, 0.15};
  std::copy(rest, rest + kPoseSlots, s.angles);
}

GaugeView swimmer_gauge_view(const SeaState& sea) {
  const SwimmerRecord& s = sea.swimmer;
  const SwimmerParts& parts = *sea.parts;
  // The gauge sits 1.9 half sizes below the centre, 38 px for half_size 20, and is offset by half
  // the label's width.
  return {s.max_hp, s.hp, s.x, s.y + s.half_size * 1.9, parts.label, parts.label_w / 2};
}

void draw_swimmer(const SeaState& sea) {
  const SwimmerRecord& s = sea.swimmer;
  // Until a step has run, nothing is drawn, the gauge included.
  if (!s.shown) return;
  draw_figure(*sea.parts, s, {s.root_x, s.root_y}, s.angles, true, sea.link.shake_x, sea.link.shake_y);
  draw_gauge(sea, kSwimmerGaugeSlot, swimmer_gauge_view(sea));
  if (!s.dead) draw_air_marker(sea);
}

void draw_swimmer_preview(const SeaState& sea, const int (&choice)[kPartRows], int x, int y) {
  // Working on a copy keeps the live swimmer's pose and joints unchanged, while its head_scale
  // still applies.
  SwimmerRecord s = sea.swimmer;   // a copy placed at rest around (x, y)
  std::copy(choice, choice + kPartRows, s.choice);
  s.root_x = x;
  s.root_y = y;
  double flat[kPoseSlots] = {};
  std::copy(flat, flat + kPoseSlots, s.angles);
  rig_swimmer(s);
  // Set after rigging, so it replaces the rigged head point: 35 px above the root, moved right 80
  // px per unit of head scale above 1.
  s.head = {x + (s.head_scale - 1) * 80, y - 35.0};
  draw_figure(*sea.parts, s, {s.root_x, s.root_y}, flat, false, 0, 0);
}

}  // namespace zev2
