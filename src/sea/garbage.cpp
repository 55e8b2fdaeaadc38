// Garbage kinds from the garbage folder, and the pieces in flight.
#include "sea/garbage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/image_registry.h"
#include "platform/platform.h"
#include "sea/name_tokens.h"
#include "sea/sea_state.h"

namespace zev2 {
namespace {

// T1 price, T2 size, T3 buoyancy class, T4 power, T5 knock class.
constexpr int kTokens = 6;   // T0 (order) .. T5 (knock class)
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kNoClass = 99; // a power or knock class above 9

// Below the range the low end; above it `above`.
int clamp_token(long value, int low, int high, int above) {
  // With low 0, high 9 and `above` kNoClass, -3 reads 0 and 12 reads 99. Size passes 200 as its
  // own `above`, which makes it a plain clamp.
  if (value < low) return low;
  if (value > high) return above;
  return static_cast<int>(value);
}

// Rise per frame by buoyancy class 1..9 (class 0 is drawn per throw).
constexpr double kBuoyancy[10] = {0, 2.0, 1.56, 1.12, 0.68, 0.24, -0.2, -0.64, -1.08, -1.52};
// Knock sound by class 0..9.


// The file drawn rotated about its centre, scaled to fit size x size.
void draw_fitted(int file, int size) {
  int fw = 0, fh = 0;
  plat::image_size(file, &fw, &fh);
  const int longest = std::max(fw, fh);
  // A file with no size draws nothing, so the target stays cleared.
  if (longest <= 0) return;
  plat::draw_rotated(size / 2.0f, size / 2.0f, static_cast<double>(size) / longest, 0.0, file, true);
}

// A card with the normal picture small and centred, or stretched when large.
int make_card(const GarbageKind& k) {
  const int card = plat::make_image(kGarbageCardW, kGarbageCardH);
  plat::set_draw_target(card);
  plat::clear_draw_target();
  // Up to 50 pixels, the picture is drawn at its own size centred on (45, 25), so size 30 lands at
  // (30, 10). Larger pictures are stretched into the 50 x 50 box that starts at x 20.
  if (k.size < 51) {
    plat::draw_image(45 - k.size / 2, 25 - k.size / 2, k.normal, true);
  } else {
    plat::draw_stretched(20, 0, 70, 50, k.normal, true);
  }
  return card;
}

void make_kind_pictures(GarbageKind& k, const char* path, const GarbagePictureTools& tools) {
  const int file = plat::load_image(path);
  // normal must be finished before strong, because filter_mono copies it. The file is then drawn
  // over strong at alpha 80.
  k.normal = plat::make_image(k.size, k.size);
  plat::set_draw_target(k.normal);
  plat::clear_draw_target();
  draw_fitted(file, k.size);

  // Strong: a tinted copy with the file drawn faintly over it.
  k.strong = plat::make_image(k.size, k.size);
  plat::filter_mono(k.normal, k.strong, -100, 0);
  plat::set_draw_target(k.strong);
  plat::set_blend(plat::kBlendPremultiplied, 80);
  draw_fitted(file, k.size);
  plat::set_blend(plat::kBlendPremultiplied, 255);

  // All three cards copy normal before glow_bake replaces it at the end, so the cards show the
  // unbaked picture.
  k.card_plain = make_card(k);
  // The price card: darkened, with the price and the small yen mark.
  const int bright = make_card(k);
  k.card_price = plat::make_image(kGarbageCardW, kGarbageCardH);
  // The price card is a filtered copy of a fresh card, and the source is deleted at once.
  plat::filter_level(bright, k.card_price, 0, 255, 100, 0, 50);
  plat::delete_image(bright);
  plat::set_draw_target(k.card_price);
  plat::set_blend(plat::kBlendPremultiplied, 210);
  char price[16];
  std::snprintf(price, sizeof price, "%d", k.price);
  const int w = plat::text_width(price, tools.small_font);
  plat::draw_text(51 - w / 2, 20, price, kWhite, tools.small_font);
  plat::draw_image(38 - w / 2, 20, tools.small_yen, true);
  plat::set_blend(plat::kBlendPremultiplied, 255);
  // make_card leaves the draw target on the card it made, so the mark lands on card_marked, not on
  // card_price.
  k.card_marked = make_card(k);
  plat::draw_image(18, 14, tools.card_mark, true);

  plat::set_draw_target(plat::kScreen);
  plat::delete_image(file);
  // normal takes the handle glow_bake returns. strong was already derived from the earlier
  // picture.
  k.normal = glow_bake(k.normal);
}

}  // namespace

void parse_garbage_file_name(const char16_t* stem, GarbageKind& kind) {
  const NameTokens t = split_name_tokens(stem, kTokens);
  const GarbageKind defaults;
  // The size token gates this parse: at 0 or less, all five fields keep their defaults whatever
  // the other tokens say.
  if (token_number(stem, t, 2) <= 0) {
    kind.price = defaults.price;
    kind.size = defaults.size;
    kind.buoyancy_class = defaults.buoyancy_class;
    kind.power = defaults.power;
    kind.knock_class = defaults.knock_class;
    return;
  }
  kind.price = clamp_token(token_number(stem, t, 1), 1, 99999, 99999);
  kind.size = clamp_token(token_number(stem, t, 2), 10, 200, 200);
  kind.buoyancy_class = clamp_token(token_number(stem, t, 3), 0, 9, 9);
  // Power and knock class above 9 become kNoClass rather than 9.
  kind.power = clamp_token(token_number(stem, t, 4), 0, 9, kNoClass);
  kind.knock_class = clamp_token(token_number(stem, t, 5), 0, 9, kNoClass);
}

int load_garbage_kinds(GarbageKinds& kinds, const char* folder, const GarbagePictureTools& tools) {
  const std::vector<std::u16string> names = list_pictures(folder, kMaxGarbageKinds);
  kinds.count = 0;
  for (const std::u16string& file : names) {
    GarbageKind& k = kinds.kinds[kinds.count++];
    k = GarbageKind{};
    const std::u16string stem = file.substr(0, file.size() >= 4 ? file.size() - 4 : 0);
    parse_garbage_file_name(stem.c_str(), k);
    if (!tools.make_pictures) continue;
    char name8[1024], path[1400];
    plat::utf16_to_utf8(file.c_str(), name8, sizeof name8);
    std::snprintf(path, sizeof path, "%s/%s", folder, name8);
    make_kind_pictures(k, path, tools);
  }
  if (kinds.count == 0) {
    kinds.kinds[0] = GarbageKind{};
    kinds.count = 1;
  }
  return kinds.count;
}

int garbage_kind_query(const GarbageKinds& kinds, int selector, int kind) {
  // Selector 1 returns the count and needs no valid kind. The other selectors need a kind in
  // range, and any unlisted selector gives 0.
  if (selector == 1) return kinds.count;
  if (kind < 0 || kind >= kinds.count) return 0;
  const GarbageKind& k = kinds.kinds[kind];
  switch (selector) {
    case 2: return k.normal;
    case 4: return k.buoyancy_class;
    case 5: return k.power;
    case 6: return k.strong;
    case 7: return k.knock_class;
    default: return 0;
  }
}

double garbage_buoyancy(RandomStream& random, int buoyancy_class) {
  // Class 0 draws 2 - 0.44 * (1 + draw), so a draw of 0 gives 1.56, the class 2 value, and each
  // further step is 0.44 lower. Classes above 9 read as 9.
  if (buoyancy_class <= 0) return 2 - 0.44 * (1 + up_to(random, 5));
  return kBuoyancy[std::min(buoyancy_class, 9)];
}

int knock_sound_of_class(int knock_class) {
  if (knock_class < 0 || knock_class > 9) return 0;
  return kKnockSounds[knock_class];
}

double garbage_impulse(int r) {
  // Bigger pieces take a smaller share: half size 42 gives 0.3, and 25 or less gives 0.5.
  if (r > 60) return 0.15;
  if (r > 55) return 0.2;
  if (r > 50) return 0.225;
  if (r > 45) return 0.25;
  if (r > 40) return 0.3;
  if (r > 35) return 0.35;
  if (r > 30) return 0.4;
  if (r > 25) return 0.45;
  return 0.5;
}

int random_garbage_kind(RandomStream& random, const int32_t* states, int state_count, int kinds) {
  const int walk = std::min(kinds, state_count);
  int in_use = 0;
  // Only states equal to 1 count, and only within the shorter of the kind count and the state
  // array.
  for (int k = 0; k < walk; ++k) in_use += states[k] == 1;
  // The draw is a zero-based index among the in-use kinds. With states 1,0,1,1 and r 1, the walk
  // returns kind 2.
  int r = up_to(random, in_use - 1);
  if (r < 0) r = 0;
  for (int k = 0; k < walk; ++k) {
    if (states[k] != 1) continue;
    if (--r < 0) return k;
  }
  // Reached only when the walk passes every in-use kind; the leftover count is clamped into the
  // kind range.
  return std::clamp(r, 0, std::max(kinds - 1, 0));
}

namespace {

// The fields every launch sets the same way.
void start_piece(GarbageRecord& g, int kind, int slot, double x, double y) {
  g.active = 1;
  g.x = x;
  g.y = y;
  g.vx = g.vy = g.spin = 0;
  g.age = 0;
  // surfaced 1 arms the surfacing sound, which update_garbage plays once.
  g.surfaced = 1;
  g.kind = kind;
  g.from_creature = 0;
  g.slot = slot;
  g.strong = 0;
}

// The piece's extent from its picture; without a picture, `size` when it is
// above 0.
void measure_piece(GarbageRecord& g, int size) {
  int w = 0, h = 0;
  plat::image_size(g.picture, &w, &h);
  // Without a picture, the extent falls back to `size`. Each side is at least 2, and half_size
  // comes from the height alone.
  if (size > 0 && (w <= 0 || h <= 0)) w = h = size;
  g.picture_w = std::max(w, 2);
  g.picture_h = std::max(h, 2);
  g.half_size = g.picture_h / 2;
}

void finish_launch(SeaState& sea, GarbageRecord& g) {
  g.impulse = garbage_impulse(g.half_size);
  // Strong pieces hit half again as hard, truncated, so power 5 becomes 7.
  if (g.strong) g.power = static_cast<int>(g.power * 1.5);
  sea.garbage_thrown += 1;
}

}  // namespace

int launch_garbage(SeaState& sea, GarbageRecord& g, int kind, int slot, int strong, double x,
                   double y) {
  // A busy record is left unchanged and reports 0. An unknown kind launches with a default
  // GarbageKind.
  if (g.active) return 0;
  const GarbageKinds& kinds = *sea.garbage_kinds;
  const bool known = kind >= 0 && kind < kinds.count;
  const GarbageKind fallback;
  const GarbageKind& k = known ? kinds.kinds[kind] : fallback;
  start_piece(g, kind, slot, x, y);
  if (strong == 1) {
    g.picture = k.strong;
    g.strong = 1;
  } else {
    g.picture = k.normal;
  }
  measure_piece(g, k.size);   // no picture: its size

  // The pattern cycles 0, 1, 2 over successive launches and sets the vertical spread below.
  sea.throw_pattern = (sea.throw_pattern + 1) % 3;
  const int p = sea.throw_pattern;
  const int h5 = sea.link.screen_h / 5;
  g.vx = 12 + up_to(sea.random, 5);   // two statements: one order of the draws everywhere
  // This extra speed shrinks toward x 960: it is full at x 0 and none at 960.
  g.vx += (11 + up_to(sea.random, 8)) * (960 - x) / 960;
  int m = -7;   // aim by fifth of the screen: down from the top, up from the bottom
  // On a 540-high screen the fifths are 108 each, so a launch at y 250 gets m 0, and one at y 500
  // keeps -7.
  if (y < h5) m = 7;
  else if (y < 2 * h5) m = 3;
  else if (y < 3 * h5) m = 0;
  else if (y < 4 * h5) m = -3;
  // Patterns 0 and 1 spread to either side of m + 2; pattern 2 falls below m - 2.
  if (p == 0) g.vy = m + 2 + up_to(sea.random, 4);
  else if (p == 1) g.vy = m + 2 - up_to(sea.random, 4);
  else g.vy = m - 2 - up_to(sea.random, 4);
  g.angle = 0.1 * up_to(sea.random, 20);
  g.spin = 10 + up_to(sea.random, 8);
  g.buoyancy = garbage_buoyancy(sea.random, k.buoyancy_class);
  g.power = k.power;
  // A kind without a knock of its own keeps the record's last one.
  const int sound = knock_sound_of_class(k.knock_class);
  if (sound > 0) g.knock_sound = sound;
  finish_launch(sea, g);
  return 1;
}

int launch_creature_garbage(SeaState& sea, GarbageRecord& g, int slot, int picture, double x,
                            double y) {
  if (g.active) return 0;
  // Creature pieces take kind -1 and fixed values. measure_piece gets no size here, so the extent
  // comes only from the picture.
  start_piece(g, -1, slot, x, y);
  g.from_creature = 1;
  g.picture = picture;
  measure_piece(g, 0);
  g.angle = 0;
  g.spin = 10 + up_to(sea.random, 8);
  g.power = 6;
  g.knock_sound = kCreatureKnockSound;
  g.buoyancy = -1.52;
  g.vx = 15;
  g.vy = -15;
  finish_launch(sea, g);
  return 1;
}

namespace {

// Drag toward 0, snapping within 0.1.
void drag(double& v) {
  // 10 becomes 8.6 in one frame. The 0.1 term carries small speeds into the snap.
  if (v > 0.1) v -= v * 0.03 + 0.1;
  else if (v < -0.1) v += 0.1 - v * 0.03;
  if (v > -0.1 && v < 0.1) v = 0;
}

}  // namespace

void update_garbage(SeaState& sea, GarbageRecord& g) {
  if (!g.active) return;
  drag(g.vx);
  drag(g.vy);
  // Spin decays the same way, but it stops changing inside ±0.5 instead of snapping to 0.
  if (g.spin > 0.5) g.spin -= g.spin * 0.03 + 0.1;
  else if (g.spin < -0.5) g.spin += 0.1 - g.spin * 0.03;

  // Positive buoyancy lifts the piece by its value plus a random share of it; negative buoyancy
  // sinks it the same way.
  g.y -= up_to(sea.random, 10) * g.buoyancy / 20 + g.buoyancy;
  if (g.y < sea.surface_y - 1) {
    // This flag lets the surfacing sound play once per launch; at the surface, spin slows by 0.04
    // a frame.
    if (g.surfaced) {
      sea_sound(sea, kSoundGarbageSurfaces);
      g.surfaced = 0;
    }
    g.y = sea.surface_y - 1;
    if (g.spin > 0.05) g.spin -= 0.04;
    else if (g.spin < -0.05) g.spin += 0.04;
  }
  g.x -= sea.link.sea_speed;
  // The exit test runs after the scroll but before this frame's velocity. It drops a piece once it
  // is past the left edge by half size + 30, or below the screen by its half size.
  if (g.x < -g.half_size - 30 || g.y > sea.link.screen_h + g.half_size) {
    g.active = 0;
    return;
  }
  g.x += g.vx;
  g.y += g.vy;
  // Strong pieces shed sparkles at random within 8 pixels: kind 1 when a 10 draw is 0, and kind 2
  // on a rarer 40 draw.
  if (g.strong) {
    if (up_to(sea.random, 10) == 0) {
      const double sy = g.y + 8 - up_to(sea.random, 16);
      spawn_sparkle(sea, 1, g.x + 8 - up_to(sea.random, 16), sy, 1.0);
    }
    if (up_to(sea.random, 40) == 0) {
      const double sy = g.y + 8 - up_to(sea.random, 16);
      spawn_sparkle(sea, 2, g.x + 8 - up_to(sea.random, 16), sy, 1.0);
    }
  }
  g.angle += g.spin * 0.02;
}

void garbage_hit(SeaState& sea, GarbageRecord& g) {
  int kind = 1;
  // The burst grows with the piece: half size 48 or more gives 5; strong, 40 or more, or power
  // above 5 gives 3; anything else gives 1. A strong piece's power already includes the 1.5
  // factor.
  if (g.half_size >= 48) kind = 5;
  else if (g.strong || g.half_size >= 40 || g.power > 5) kind = 3;
  spawn_burst(sea, kind, g.x, g.y);
  g.active = 0;
}

void age_garbage(GarbageRecord& g) {
  if (!g.active) return;
  g.age += 1;
  g.prev_x = g.x;
  g.prev_y = g.y;
}

void draw_garbage(const GarbageRecord& g) {
  // Nothing is drawn until the piece has been aged once, so the launch frame shows nothing.
  if (!g.active || g.age < 1) return;
  // The pivot is half_size in from the corner on both axes, taken from the height, so it is the
  // centre only for square pictures.
  plat::draw_rotated_pivot(static_cast<float>(g.x), static_cast<float>(g.y),
                           static_cast<float>(g.half_size), static_cast<float>(g.half_size), 1.0,
                           1.0, g.angle, g.picture, true);
}

}  // namespace zev2
