// Sample sea content whose file names carry the data: fish kinds, garbage
// kinds, the swimmer's body parts, distance events and scenery.
#include <cstdio>
#include <string>

#include "output.h"
#include "samples.h"
#include "style.h"

namespace gen {
namespace {

// Draws the sample sea pictures and saves each one with save_picture under system/plox_img, with
// the game data written into the file name. The fish, garbage and outfit tables feed drawing
// functions. Each drawing function builds a fresh Canvas from signed-distance shapes using fill,
// stroke, clip and glow. Each make_* function walks its table in order, formats a numbered name
// from the entry's fields and saves the picture. The number in a name comes from the table
// position, so reordering a table renames the files. All random placement uses Rng with fixed
// seeds, so every run writes the same pixels.
enum class Shape { kFish, kTall, kLong, kPuffer, kShark, kShrimp, kShell, kRay };

struct FishKind {
  const char* name;
  // These six numbers go into the fish file name in this order, after the running number. size
  // also picks the canvas: above 199 the fish gets 200 px, otherwise 128. size and hp together
  // seed the spot pattern.
  int size, hp, behaviour, price, tier, rarity;
  Shape shape;
  // Colours are 0xRRGGBB values that are later passed through hex. The outline colour is not
  // stored; it is the body colour darkened by 55%.
  uint32_t body, accent;
  int pattern;  // 0 plain, 1 stripes, 2 spots, 3 belly band
};

// Sizes from small to one giant; behaviours 1..15; tiers 0..9; a few rare.
const FishKind kFishKinds[] = {
    {"マンボウ", 150, 3, 1, 60, 0, 1, Shape::kFish, 0xffb347, 0xfff0c0, 0},
    {"ハタ", 144, 3, 1, 50, 0, 1, Shape::kLong, 0x7fa8d8, 0xe8f4ff, 2},
    {"タラ", 110, 3, 1, 40, 0, 1, Shape::kFish, 0x8fb0c8, 0xf0f4f8, 3},
    {"クマノミ", 80, 4, 3, 80, 1, 2, Shape::kFish, 0xff7a1a, 0xffffff, 1},
    {"サバ", 96, 5, 1, 80, 1, 2, Shape::kLong, 0x3a7ab0, 0xd8ecff, 1},
    {"カワハギ", 84, 5, 3, 90, 1, 2, Shape::kTall, 0xc8b070, 0xf8ecc0, 2},
    {"チョウチョウウオ", 80, 8, 7, 120, 2, 3, Shape::kTall, 0xffe040, 0x202020, 1},
    {"ハリセンボン", 50, 15, 6, 320, 4, 4, Shape::kPuffer, 0xe8d8a0, 0x6a5030, 2},
    {"スズメダイ", 70, 6, 3, 100, 2, 2, Shape::kFish, 0x3fb8ff, 0x1a4aa0, 0},
    {"アマエビ", 44, 6, 13, 150, 3, 3, Shape::kShrimp, 0xff8a8a, 0xffd0d0, 1},
    {"アサリ", 40, 4, 14, 150, 1, 2, Shape::kShell, 0xc8b8a0, 0x6a5a48, 1},
    {"タイ", 100, 12, 2, 220, 3, 4, Shape::kTall, 0xff6a7a, 0xffd0d8, 2},
    {"カマス", 64, 18, 4, 400, 5, 5, Shape::kLong, 0x9aa8b8, 0xe8eef4, 3},
    {"ミノカサゴ", 62, 22, 8, 450, 5, 5, Shape::kTall, 0xd84a3a, 0xfff0e0, 1},
    {"クルマエビ", 48, 10, 13, 260, 3, 4, Shape::kShrimp, 0xe89a5a, 0x5a3a2a, 1},
    {"ハマグリ", 40, 12, 14, 180, 3, 4, Shape::kShell, 0xd8c0a0, 0x8a6a4a, 2},
    {"フグ", 56, 20, 10, 400, 4, 5, Shape::kPuffer, 0xf0e0b0, 0x4a5a3a, 2},
    {"ブリ", 80, 30, 1, 500, 4, 5, Shape::kLong, 0x4a8ac8, 0xffe070, 3},
    {"イシダイ", 66, 28, 3, 450, 4, 5, Shape::kTall, 0xd8d8c8, 0x303030, 1},
    {"ボタンエビ", 52, 14, 12, 600, 4, 6, Shape::kShrimp, 0xff6a4a, 0xfff0e0, 2},
    {"ホタテ", 54, 18, 14, 420, 4, 5, Shape::kShell, 0xf0a878, 0xfff0d8, 1},
    {"オニオコゼ", 60, 35, 9, 700, 5, 6, Shape::kFish, 0x8a6a4a, 0xd8b890, 2},
    {"マグロ", 96, 45, 2, 900, 5, 6, Shape::kLong, 0x2a4a8a, 0xd8e0f0, 3},
    {"カジキ", 110, 50, 15, 1200, 5, 7, Shape::kLong, 0x3a5ab0, 0xc8d8f8, 1},
    {"エイ", 100, 40, 5, 800, 5, 6, Shape::kRay, 0x8a7a6a, 0xf0e8e0, 2},
    {"イセエビ", 78, 40, 13, 1500, 6, 7, Shape::kShrimp, 0xc0402a, 0xffd080, 1},
    {"サザエ", 50, 30, 14, 650, 6, 6, Shape::kShell, 0x8a8a6a, 0xd8c8a0, 2},
    {"ウツボ", 90, 45, 4, 1000, 6, 7, Shape::kLong, 0x9a8a2a, 0x3a3010, 2},
    {"アンコウ", 84, 55, 11, 1300, 6, 8, Shape::kFish, 0x6a5a4a, 0xc8b8a0, 2},
    {"ウシマンボウ", 140, 80, 11, 2500, 7, 9, Shape::kTall, 0xa8b8c8, 0xe8f0f8, 0},
    {"シュモクザメ", 150, 90, 4, 3000, 7, 10, Shape::kShark, 0x7a8a9a, 0xe8eef4, 0},
    {"オオダコ", 120, 70, 8, 2200, 7, 9, Shape::kPuffer, 0xd85a4a, 0xffd0c0, 2},
    {"ナポレオンフィッシュ", 130, 85, 9, 2800, 8, 12, Shape::kTall, 0x3ab0a0, 0xa0f0e0, 2},
    {"ホホジロザメ", 180, 120, 4, 4000, 8, 15, Shape::kShark, 0x6a7a8a, 0xffffff, 0},
    {"マダイの王", 90, 60, 7, 3500, 8, 20, Shape::kTall, 0xff4a6a, 0xffd040, 2},
    {"ジンベエザメ", 420, 300, 11, 9000, 9, 30, Shape::kShark, 0x3a5a8a, 0xf0f4ff, 2},
    {"リュウグウノツカイ", 200, 150, 15, 6000, 9, 400, Shape::kLong, 0xe8eef8, 0xff3a5a, 1},
    {"シーラカンス", 150, 130, 6, 7000, 9, 500, Shape::kFish, 0x3a4a7a, 0xe8f0ff, 2},
    {"黄金のエビ", 60, 40, 13, 5000, 8, 360, Shape::kShrimp, 0xffc830, 0xfff8c0, 0},
    {"真珠貝", 48, 50, 14, 4500, 7, 380, Shape::kShell, 0xf0e8f8, 0xb8a8d8, 1},
    {"ニジマス", 90, 8, 10, 140, 2, 3, Shape::kFish, 0x8ab070, 0xff8aa0, 3},
    {"トビウオ", 80, 4, 10, 70, 1, 2, Shape::kLong, 0x3a6ad8, 0xd8f0ff, 0},
    {"ハコフグ", 42, 14, 12, 320, 4, 4, Shape::kPuffer, 0xffe060, 0x2a2a2a, 2},
};

// A fish facing left (the way fish swim), filling most of a square canvas.
Canvas draw_fish(const FishKind& f, int px) {
  Canvas c(px, px);
  // s scales a design laid out on 128 units to the real canvas. At px = 200, s = 1.5625, so the
  // default body half-width 44 * s becomes 68.75 px.
  const float s = px / 128.0f, cx = px / 2.0f, cy = px / 2.0f;
  const Color body = hex(f.body), accent = hex(f.accent), line = darken(body, 0.55f);
  // Drawing order inside the eye matters: white disc, outline ring, then the pupil shifted 0.2r to
  // the left (the facing side), then a small highlight on top.
  auto eye = [&](float x, float y, float r) {
    fill(c, Circle{x, y, r}, pal::kWhite);
    fill(c, stroke(Circle{x, y, r}, 1.2f * s), line);
    fill(c, Circle{x - r * 0.2f, y, r * 0.55f}, pal::kInk);
    fill(c, Circle{x - r * 0.35f, y - r * 0.3f, r * 0.2f}, pal::kWhite);
  };
  // Shells and shrimps are drawn completely and returned here. Every other shape falls through to
  // the shared body code after the switch.
  switch (f.shape) {
    case Shape::kShell: {
      const float r = 50 * s;
      Polygon shell;
      // 25 points sweep the angle from π to 2π. With y growing downward, this traces the upper
      // half of a circle centred at cy + 22s.
      for (int i = 0; i <= 24; ++i) {
        const float a = kPi + i * kPi / 24;
        const float rr = r * (1 + 0.05f * std::sin(i * kPi * 2));
        shell.pts.push_back(cx + std::cos(a) * rr);
        shell.pts.push_back(cy + 22 * s + std::sin(a) * rr * 0.95f);
      }
      // Two hinge points below the arc's ends close the polygon into a fan shape. The arc ends at
      // cx ± r, cy + 22s; the hinges sit at cx ± 12s, cy + 34s.
      shell.pts.push_back(cx + 12 * s); shell.pts.push_back(cy + 34 * s);
      shell.pts.push_back(cx - 12 * s); shell.pts.push_back(cy + 34 * s);
      // The stroke is drawn first, and the fill on top hides its inner half. About 1.5s of outline
      // stays visible outside the shell.
      fill(c, stroke(shell, 3 * s), line);
      fill(c, shell, Linear{cx, cy - r, cx, cy + 30 * s, lighten(body, 0.4f), body});
      // Seven ribs run from the hinge to points just inside the arc, at i·π/8 for i = 1..7. They
      // use the accent colour when pattern is nonzero, otherwise the outline colour, both at 70%
      // alpha.
      for (int i = 1; i < 8; ++i) {
        const float a = kPi + i * kPi / 8;
        fill(c, Capsule{cx, cy + 30 * s, cx + std::cos(a) * r * 0.9f, cy + 22 * s + std::sin(a) * r * 0.85f, 1.4f * s},
             with_alpha(f.pattern ? hex(f.accent) : line, 0.7f));
      }
      return c;
    }
    case Shape::kShrimp: {
      // A curled shrimp body of segments, head to the left.
      // The tail fans out under the last segment of the curl.
      const float tx = cx - 19 * s, ty = cy + 24 * s;
      // The tail is drawn before the segments so the curled body covers its joint. Its anchor (cx
      // - 19s, cy + 24s) matches where the last segment ends up.
      Polygon tail{{tx - 3 * s, ty, tx + 16 * s, ty + 20 * s, tx - 18 * s, ty + 22 * s}};
      fill(c, stroke(tail, 2 * s), line);
      fill(c, tail, darken(body, 0.1f));
      // Segments are drawn from i = 5 down to 0, so the head segment lands on top. Trace: i = 0
      // sits at (cx - 28s, cy - 6s) with r = 17s. i = 5 has a = 1.4, so x ≈ cx - 18.8s, y ≈ cy +
      // 19.6s and r = 8s, curling down toward the tail.
      for (int i = 5; i >= 0; --i) {
        const float a = -0.2f + i * 0.32f;
        const float x = cx - 28 * s + std::cos(a) * 30 * s * (i / 5.0f) * 1.8f;
        const float y = cy - 6 * s + std::sin(a) * 26 * s * (i / 5.0f);
        const float r = (17 - i * 1.8f) * s;
        fill(c, stroke(Ellipse{x, y, r * 1.1f, r}, 2 * s), line);
        fill(c, Ellipse{x, y, r * 1.1f, r}, Linear{x, y - r, x, y + r, lighten(body, 0.35f), body});
        // A nonzero pattern adds an inner ring to every segment in the accent colour.
        if (f.pattern) fill(c, stroke(Ellipse{x, y, r * 0.8f, r * 0.75f}, 1.5f * s), with_alpha(accent, 0.8f));
      }
      // Two antennae leave the head toward the upper left; the second ends 10s higher.
      for (int i = 0; i < 2; ++i)
        fill(c, Capsule{cx - 40 * s, cy - 14 * s, cx - 62 * s, cy - 40 * s - i * 10 * s, 1.2f * s}, line);
      // Four short legs hang below the body, spaced 10s apart.
      for (int i = 0; i < 4; ++i)
        fill(c, Capsule{cx - 20 * s + i * 10 * s, cy + 10 * s, cx - 24 * s + i * 10 * s, cy + 24 * s, 1.3f * s}, line);
      eye(cx - 38 * s, cy - 12 * s, 5 * s);
      return c;
    }
    default: break;
  }
  // These are the defaults for Shape::kFish. The lines below replace both radii for the other body
  // shapes; for example kShark becomes 54s by 20s.
  float rx = 44 * s, ry = 26 * s;
  if (f.shape == Shape::kTall) ry = 36 * s, rx = 38 * s;
  if (f.shape == Shape::kLong) rx = 52 * s, ry = 16 * s;
  if (f.shape == Shape::kPuffer) rx = 36 * s, ry = 34 * s;
  if (f.shape == Shape::kShark) rx = 54 * s, ry = 20 * s;
  if (f.shape == Shape::kRay) rx = 34 * s, ry = 46 * s;
  // The body centre is moved 6s left of the canvas centre to leave room for the tail on the right.
  const float bx = cx - 6 * s;
  // Tail, then fins, then the body.
  Polygon tail{{bx + rx * 0.8f, cy, bx + rx + 22 * s, cy - ry * 0.9f - 6 * s, bx + rx + 12 * s, cy,
                bx + rx + 22 * s, cy + ry * 0.9f + 6 * s}};
  // Rays get a thin spike instead of the forked tail.
  if (f.shape == Shape::kRay) tail = Polygon{{bx + rx * 0.5f, cy - 2 * s, bx + rx + 26 * s, cy, bx + rx * 0.5f, cy + 2 * s}};
  // Every part is drawn as outline first and then fill. The body ellipse comes last so it covers
  // the roots of the tail and dorsal fin.
  fill(c, stroke(tail, 2.5f * s), line);
  fill(c, tail, darken(body, 0.08f));
  // The dorsal fin's tip rises 12s above the body, or 24s for sharks.
  Polygon dorsal{{bx - rx * 0.3f, cy - ry * 0.8f, bx + rx * 0.1f, cy - ry - (f.shape == Shape::kShark ? 24 : 12) * s,
                  bx + rx * 0.45f, cy - ry * 0.7f}};
  if (f.shape != Shape::kRay) {
    fill(c, stroke(dorsal, 2.5f * s), line);
    fill(c, dorsal, darken(body, 0.05f));
  }
  // The body ellipse doubles as the clip for every pattern. Clipping takes the larger of the two
  // distances, so stripes, spots and band never spill past the outline.
  const Ellipse e{bx, cy, rx, ry};
  fill(c, stroke(e, 2.5f * s), line);
  // Vertical gradient from the body colour lightened 30% at the top to the body colour mixed 35%
  // toward the accent at the bottom.
  fill(c, e, Linear{bx, cy - ry, bx, cy + ry, lighten(body, 0.3f), mix(body, accent, 0.35f)});
  if (f.pattern == 1)
    for (int i = 0; i < 3; ++i) {
      // Three 8s-wide stripes at -0.45rx, 0 and +0.45rx from the body centre.
      const float x = bx - rx * 0.45f + i * rx * 0.45f;
      fill(c, clip(RoundRect{x - 4 * s, cy - ry, x + 4 * s, cy + ry, 3 * s}, e), accent);
    }
  if (f.pattern == 2) {
    // The seed is size * 7 + hp, so spots stay the same on every run. For example, ハタ gives 144 *
    // 7 + 3 = 1011.
    Rng rng(f.size * 7 + f.hp);
    for (int i = 0; i < 9; ++i) {
      // Spots fall between -0.6rx and 0.7rx across the body and within ±0.5ry vertically. The
      // third uniform draw sets each spot's radius, so nine spots use 27 draws in a fixed order.
      const float x = bx + rng.uniform(-0.6f, 0.7f) * rx, y = cy + rng.uniform(-0.5f, 0.5f) * ry;
      fill(c, clip(Circle{x, y, rng.uniform(2.5f, 5.0f) * s}, e), with_alpha(accent, 0.85f));
    }
  }
  // The belly band is an ellipse centred 0.7ry below the middle, clipped to the body so only its
  // upper part shows.
  if (f.pattern == 3) fill(c, clip(Ellipse{bx, cy + ry * 0.7f, rx, ry * 0.6f}, e), accent);
  // Fourteen spikes are spaced 2π/14 apart. Each runs from 0.95 of the radii to 7s beyond the
  // outline.
  if (f.shape == Shape::kPuffer)
    for (int i = 0; i < 14; ++i) {
      const float a = i * 2 * kPi / 14;
      fill(c, Capsule{bx + std::cos(a) * rx * 0.95f, cy + std::sin(a) * ry * 0.95f, bx + std::cos(a) * (rx + 7 * s),
                      cy + std::sin(a) * (ry + 7 * s), 1.3f * s},
           line);
    }
  // Three short gill slits, 5s apart, behind the shark's eye.
  if (f.shape == Shape::kShark)
    for (int i = 0; i < 3; ++i)
      fill(c, Capsule{bx - rx * 0.35f + i * 5 * s, cy - 6 * s, bx - rx * 0.38f + i * 5 * s, cy + 6 * s, 0.9f * s}, line);
  // Pectoral fin and a shine.
  fill(c, Ellipse{bx + 4 * s, cy + ry * 0.25f, 10 * s, 5 * s, 0.5f}, with_alpha(darken(body, 0.2f), 0.8f));
  // A translucent white shine across the upper body, tilted slightly.
  fill(c, Ellipse{bx - rx * 0.15f, cy - ry * 0.5f, rx * 0.45f, ry * 0.18f, -0.1f}, with_alpha(pal::kWhite, 0.35f));
  // The eye radius is at least 4.5s and grows with height. For kTall, ry = 36s gives 7.2s.
  eye(bx - rx * 0.62f, cy - ry * 0.2f, std::max(4.5f * s, ry * 0.2f));
  // The mouth is a short capsule at the front, just below the centre line.
  fill(c, Capsule{bx - rx * 0.96f, cy + ry * 0.22f, bx - rx * 0.82f, cy + ry * 0.28f, 1.2f * s}, line);
  return c;
}

void make_fish() {
  // Numbering starts at 1 and is padded to three digits. The first entry becomes
  // "001.150.3.1.60.0.1.マンボウ.png".
  int order = 1;
  for (const FishKind& f : kFishKinds) {
    char name[256];
    std::snprintf(name, sizeof name, "system/plox_img/fisxo/%03d.%d.%d.%d.%d.%d.%d.%s.png", order++, f.size, f.hp,
                  f.behaviour, f.price, f.tier, f.rarity, f.name);
    save_picture(name, draw_fish(f, f.size > 199 ? 200 : 128));
  }
}

// Only `what` selects the drawing. The five numbers go into the file name as
// price.size.buoyancy.power.knock.
struct GarbageKind {
  const char* what;
  int price, size, buoyancy, power, knock;
};

// Kinds 0..7 are cheap and useful (a new save owns them). The later ones
// follow what a dive pays (a newcomer's first dives pay 1000 to 2000 yen),
// so that nearly every dive buys one; each hits harder and wider than the
// starting kinds, and from 1400 yen on one hit (power 99) knocks out any
// fish up to tier 7 and the ship of 120 m that ends a newcomer's first dives.
const GarbageKind kGarbageKinds[] = {
    {"can", 1, 34, 3, 3, 1},        {"bottle", 5, 36, 4, 3, 2},    {"cup", 10, 30, 6, 2, 4},
    {"bag", 20, 40, 0, 2, 3},       {"boot", 40, 42, 7, 4, 0},     {"sock", 60, 30, 7, 2, 3},
    {"newspaper", 80, 38, 5, 3, 5}, {"tyre", 150, 50, 8, 4, 8},    {"teapot", 800, 48, 6, 7, 6},
    {"phone", 1100, 44, 7, 9, 4},   {"umbrella", 1400, 64, 5, 99, 5}, {"tv", 1800, 64, 7, 99, 9},
    {"wheel", 2200, 70, 6, 99, 7},  {"anchor", 3000, 64, 8, 99, 9}, {"fridge", 4000, 90, 9, 99, 9},
    {"toilet", 6000, 80, 9, 99, 6}, {"duck", 1000, 44, 4, 7, 3},   {"drum", 2500, 60, 6, 99, 7},
};

// Every kind is drawn at fixed coordinates on a 96 by 96 canvas. Any string that matches no branch
// falls through to the final branch and draws a drum.
Canvas draw_garbage(const std::string& what) {
  Canvas c(96, 96);
  const Color ink = hex(0x20304a);
  // A generic lambda, so it accepts any shape type. It draws a 3 px ink ring, then a vertical
  // gradient across the shape's bounding box, from 35% lighter at the top to 10% darker at the
  // bottom.
  auto outlined = [&](auto shape, Color col) {
    fill(c, stroke(shape, 3), ink);
    fill(c, shape, Linear{0, shape.box().y0, 0, shape.box().y1, lighten(col, 0.35f), darken(col, 0.1f)});
  };
  if (what == "can") {
    outlined(RoundRect{30, 16, 66, 80, 6}, hex(0xe83a3a));
    fill(c, RoundRect{30, 38, 66, 56, 0}, hex(0xffffff));
    label(c, "COLA", 48, 47, 10, 34, hex(0xe83a3a), pal::kWhite, 0);
  } else if (what == "bottle") {
    outlined(RoundRect{38, 8, 58, 30, 4}, hex(0x6ad0a0));
    outlined(RoundRect{28, 26, 68, 88, 12}, hex(0x6ad0a0));
    fill(c, RoundRect{32, 44, 64, 62, 2}, hex(0xfff0c0));
  } else if (what == "cup") {
    outlined(Polygon{{26, 22, 70, 22, 62, 82, 34, 82}}, hex(0xffffff));
    fill(c, RoundRect{28, 40, 68, 52, 0}, hex(0x3a9ae0));
  } else if (what == "bag") {
    outlined(Polygon{{22, 30, 74, 30, 80, 86, 16, 86}}, hex(0xe8f0f8));
    fill(c, stroke(Circle{36, 24, 9}, 3), ink);
    fill(c, stroke(Circle{60, 24, 9}, 3), ink);
  } else if (what == "boot") {
    outlined(Polygon{{30, 10, 56, 10, 56, 62, 84, 66, 84, 84, 26, 84}}, hex(0x6a4a2a));
  } else if (what == "sock") {
    outlined(Polygon{{36, 8, 58, 8, 58, 58, 76, 70, 70, 86, 40, 78, 36, 62}}, hex(0xff6aa0));
    fill(c, RoundRect{36, 8, 58, 18, 0}, hex(0xffffff));
  } else if (what == "newspaper") {
    outlined(Polygon{{14, 22, 80, 14, 84, 74, 18, 82}}, hex(0xeeeae0));
    for (int i = 0; i < 4; ++i) fill(c, Capsule{24, 34.0f + i * 10, 72, 28.0f + i * 10, 1.5f}, hex(0x9a9a9a));
  } else if (what == "tyre") {
    // The wide ink ring covers radii 20..40. The 15-wide grey ring on top covers 22.5..37.5,
    // leaving a 2.5 px ink rim on each side.
    fill(c, stroke(Circle{48, 48, 30}, 20), ink);
    fill(c, stroke(Circle{48, 48, 30}, 15), hex(0x3a3a40));
    // Twelve tread marks at 30° steps, from radius 34 to 38 on the tyre's outer edge.
    for (int i = 0; i < 12; ++i) {
      const float a = i * kPi / 6;
      fill(c, Capsule{48 + std::cos(a) * 34, 48 + std::sin(a) * 34, 48 + std::cos(a) * 38, 48 + std::sin(a) * 38, 1.5f},
           hex(0x6a6a70));
    }
  } else if (what == "teapot") {
    outlined(Ellipse{46, 56, 30, 24}, hex(0x5a8ad8));
    fill(c, stroke(Capsule{76, 50, 88, 34, 4}, 3), ink);
    fill(c, Capsule{76, 50, 88, 34, 4}, hex(0x5a8ad8));
    // The handle is a ring on the left side of the pot.
    fill(c, stroke(Circle{20, 54, 10}, 4), hex(0x5a8ad8));
    outlined(Ellipse{46, 32, 14, 6}, hex(0x5a8ad8));
  } else if (what == "phone") {
    outlined(RoundRect{30, 10, 66, 86, 8}, hex(0x303848));
    fill(c, RoundRect{35, 18, 61, 72, 2}, hex(0x6ad0ff));
  } else if (what == "umbrella") {
    // The canopy is the upper half of an ellipse: 17 points, 40 wide and 34 tall around (48, 50).
    Polygon top;
    for (int i = 0; i <= 16; ++i) {
      const float a = kPi + i * kPi / 16;
      top.pts.push_back(48 + std::cos(a) * 40);
      top.pts.push_back(50 + std::sin(a) * 34);
    }
    outlined(top, hex(0xffb020));
    fill(c, Capsule{48, 50, 48, 84, 2.5f}, ink);
    fill(c, stroke(Circle{54, 84, 6}, 3), ink);
  } else if (what == "tv") {
    outlined(RoundRect{12, 22, 84, 78, 8}, hex(0x8a6a4a));
    fill(c, RoundRect{20, 30, 66, 70, 6}, hex(0x2a3a4a));
    fill(c, Circle{74, 40, 4}, hex(0xe0e0e0));
    // Two antennae slant outward from the top of the set.
    fill(c, Capsule{36, 22, 26, 8, 1.5f}, ink);
    fill(c, Capsule{50, 22, 62, 8, 1.5f}, ink);
  } else if (what == "wheel") {
    // Ink ring 6 wide, then a silver ring 3 wide on top, so 1.5 px of ink shows on each side.
    fill(c, stroke(Circle{48, 48, 36}, 6), ink);
    fill(c, stroke(Circle{48, 48, 36}, 3), hex(0xc0c8d0));
    for (int i = 0; i < 8; ++i) {
      const float a = i * kPi / 4;
      fill(c, Capsule{48, 48, 48 + std::cos(a) * 34, 48 + std::sin(a) * 34, 1.2f}, hex(0x8a9aa8));
    }
    fill(c, Circle{48, 48, 6}, hex(0x8a9aa8));
  } else if (what == "anchor") {
    fill(c, stroke(Circle{48, 16, 8}, 4), hex(0x5a6270));
    fill(c, Capsule{48, 24, 48, 80, 5}, hex(0x5a6270));
    fill(c, Capsule{30, 36, 66, 36, 4}, hex(0x5a6270));
    // The outline of the part of the circle below y = 56. It draws the anchor's curved arms as an
    // 8 px band.
    fill(c, stroke(clip(Circle{48, 52, 32}, RoundRect{0, 56, 96, 96, 0}), 8), hex(0x5a6270));
  } else if (what == "fridge") {
    outlined(RoundRect{22, 6, 74, 90, 6}, hex(0xe8f0f4));
    // A thin dark band marks the gap between the two doors.
    fill(c, RoundRect{22, 36, 74, 38, 0}, ink);
    fill(c, RoundRect{64, 16, 68, 30, 1}, hex(0x8a9aa8));
    fill(c, RoundRect{64, 44, 68, 62, 1}, hex(0x8a9aa8));
  } else if (what == "toilet") {
    outlined(RoundRect{54, 10, 80, 50, 5}, hex(0xffffff));
    outlined(Ellipse{42, 56, 30, 12}, hex(0xffffff));
    outlined(Polygon{{26, 60, 58, 60, 52, 88, 32, 88}}, hex(0xffffff));
  } else if (what == "duck") {
    outlined(Ellipse{50, 62, 30, 20}, hex(0xffd23f));
    outlined(Circle{36, 36, 16}, hex(0xffd23f));
    fill(c, Polygon{{18, 36, 6, 42, 20, 44}}, hex(0xff7a1a));
    fill(c, Circle{32, 32, 3}, ink);
  } else {  // drum
    outlined(RoundRect{24, 14, 72, 86, 6}, hex(0x3a8ad8));
    for (int i = 0; i < 3; ++i) fill(c, RoundRect{24, 30.0f + i * 20, 72, 33.0f + i * 20, 0}, hex(0x1a4a8a));
  }
  return c;
}

void make_garbage() {
  // The number comes from table position, not price. The umbrella becomes
  // "011.1400.64.5.99.5.png", and the duck (1000 yen) comes 17th.
  int order = 1;
  for (const GarbageKind& g : kGarbageKinds) {
    char name[256];
    std::snprintf(name, sizeof name, "system/plox_img/rubajxo/%03d.%d.%d.%d.%d.%d.png", order++, g.price, g.size,
                  g.buoyancy, g.power, g.knock);
    save_picture(name, draw_garbage(g.what));
  }
}

// --- the swimmer's parts: the cut lines fall at the neck, elbow and knee ---
struct Outfit {
  uint32_t suit, trim, hair, skin;
  int head_style;  // 0 cap, 1 short hair, 2 long hair, 3 mask, 4 helmet, 5 ponytail
};
// The index becomes the two-digit file name, 00 to 05. The four parts of one outfit share the same
// name in their four folders.
const Outfit kOutfits[] = {
    {0x2f7ad8, 0xffd23f, 0x3a2a1a, 0xffd2b0, 0}, {0xff5a6a, 0xffffff, 0x1a1a1a, 0xf8c8a0, 1},
    {0x2fbf6f, 0x1a4a8a, 0xc07a2a, 0xffe0c8, 2}, {0x8a5cf0, 0xffb0f0, 0x2a2a2a, 0xe8b890, 3},
    {0xff9a2a, 0x2a2a2a, 0xffe07a, 0xffd8c0, 4}, {0x1a2a4a, 0x4fd8f0, 0x6a3a1a, 0xd8a080, 5},
};

Canvas draw_head(const Outfit& o) {
  Canvas c(150, 150);
  const Color skin = hex(o.skin), line = darken(skin, 0.6f), hair = hex(o.hair);
  // The neck stub reaches the bottom edge of the canvas, where the torso joins.
  fill(c, RoundRect{62, 120, 88, 150, 6}, darken(skin, 0.08f));
  // Long hair and ponytails are drawn before the face so the face covers their front.
  if (o.head_style == 2 || o.head_style == 5) fill(c, Ellipse{58, 92, 40, 46, 0.2f}, hair);
  const Circle face{78, 80, 48};
  fill(c, stroke(face, 3), line);
  fill(c, face, Linear{0, 32, 0, 128, lighten(skin, 0.2f), skin});
  if (o.head_style == 0) {
    // Cap (style 0): a circle slightly larger than the face, clipped to y < 66 so only its crown
    // shows.
    fill(c, clip(Circle{78, 80, 50}, RoundRect{0, 0, 150, 66, 0}), Linear{0, 30, 0, 66, lighten(hex(o.trim), 0.2f), hex(o.trim)});
  } else if (o.head_style == 4) {
    // Helmet (style 4): a pale ring and a faint translucent disc laid over the whole face.
    fill(c, stroke(Circle{78, 78, 56}, 6), with_alpha(hex(0xc8e8ff), 0.9f));
    fill(c, Circle{78, 78, 56}, with_alpha(hex(0xc8f0ff), 0.25f));
  } else if (o.head_style != 3) {
    // Styles 1, 2 and 5 get a hair cap clipped to y < 58 plus a side lock. Style 3 gets none,
    // because the mask covers the head.
    fill(c, clip(Circle{76, 76, 52}, RoundRect{0, 0, 150, 58, 0}), hair);
    fill(c, Ellipse{44, 70, 12, 26}, hair);
  }
  if (o.head_style == 5) fill(c, Ellipse{24, 70, 16, 10, 0.6f}, hair);
  // Face looking right: eye, cheek, mouth.
  if (o.head_style == 3) {
    // Mask (style 3): a translucent goggle lens, its trim-coloured frame, a strap to the back, and
    // a yellow snorkel rising from above.
    fill(c, RoundRect{70, 56, 128, 92, 14}, with_alpha(hex(0x9ae0ff), 0.7f));
    fill(c, stroke(RoundRect{70, 56, 128, 92, 14}, 5), hex(o.trim));
    fill(c, RoundRect{34, 64, 72, 72, 3}, hex(o.trim));
    fill(c, Capsule{60, 40, 60, 6, 5}, hex(0xffd23f));
  }
  fill(c, Ellipse{104, 76, 6, 8}, pal::kInk);
  fill(c, Circle{106, 73, 2}, pal::kWhite);
  fill(c, Circle{100, 98, 7}, with_alpha(hex(0xff8a8a), 0.5f));
  // The outline of the lower half of a small circle, drawn as the mouth.
  fill(c, stroke(clip(Circle{112, 100, 10}, RoundRect{0, 100, 150, 150, 0}), 2.5f), line);
  // The ear sits on the back of the head, opposite the eye.
  fill(c, Ellipse{46, 84, 8, 11}, darken(skin, 0.1f));
  return c;
}

Canvas draw_torso(const Outfit& o) {
  Canvas c(120, 200);
  const Color suit = hex(o.suit), skin = hex(o.skin);
  // The skin-coloured body is outlined and filled first. The suit, from y = 30 down, covers all of
  // it but the top strip.
  fill(c, stroke(RoundRect{22, 6, 98, 196, 30}, 3), darken(skin, 0.6f));
  fill(c, RoundRect{22, 6, 98, 196, 30}, Linear{22, 0, 98, 0, lighten(skin, 0.15f), skin});
  const RoundRect suit_shape{22, 30, 98, 196, 26};
  fill(c, suit_shape, Linear{22, 0, 98, 0, lighten(suit, 0.25f), darken(suit, 0.1f)});
  // The trim band runs from y = 100 to 112 and is clipped to the suit's rounded edges.
  fill(c, clip(RoundRect{22, 100, 98, 112, 0}, suit_shape), hex(o.trim));
  // Two shoulder straps rise from the suit into the skin strip.
  fill(c, RoundRect{40, 26, 50, 40, 4}, suit);
  fill(c, RoundRect{70, 26, 80, 40, 4}, suit);
  fill(c, Ellipse{44, 70, 10, 30}, with_alpha(pal::kWhite, 0.2f));
  return c;
}

Canvas draw_arm(const Outfit& o) {
  Canvas c(44, 112);
  const Color skin = hex(o.skin), line = darken(skin, 0.6f);
  // Both outline capsules are drawn wider (11.5 and 10.5) before the fills (10 and 9), leaving
  // about 1.5 px of outline. The cut at y = 41 is the elbow.
  fill(c, Capsule{22, 9, 22, 41, 11.5f}, line);
  fill(c, Capsule{22, 41, 22, 98, 10.5f}, line);
  // The forearm is filled before the sleeve so the sleeve's rounded end covers the elbow joint.
  fill(c, Capsule{22, 41, 22, 98, 9}, Linear{12, 0, 32, 0, lighten(skin, 0.15f), skin});
  fill(c, Capsule{22, 9, 22, 41, 10}, Linear{12, 0, 32, 0, lighten(hex(o.suit), 0.25f), hex(o.suit)});
  // The hand is a disc with its own outline, at the forearm's lower end.
  fill(c, Circle{22, 100, 11}, line);
  fill(c, Circle{22, 100, 9.5f}, skin);
  return c;
}

Canvas draw_leg(const Outfit& o) {
  Canvas c(40, 158);
  const Color skin = hex(o.skin), line = darken(skin, 0.6f);
  // Same outline-then-fill scheme as the arm. The knee cut is at y = 67, and the shin ends at 132
  // above the fin.
  fill(c, Capsule{20, 10, 20, 67, 11.5f}, line);
  fill(c, Capsule{20, 67, 20, 132, 10.5f}, line);
  fill(c, Capsule{20, 67, 20, 132, 9}, Linear{10, 0, 30, 0, lighten(skin, 0.15f), skin});
  fill(c, Capsule{20, 10, 20, 67, 10}, Linear{10, 0, 30, 0, lighten(skin, 0.15f), skin});
  // The swim trunks cover the top of the thigh.
  fill(c, RoundRect{8, 2, 32, 30, 8}, hex(o.suit));
  // A swim fin at the foot.
  Polygon fin{{10, 128, 30, 128, 38, 157, 2, 157}};
  // The fin outline is the trim colour darkened by half. The fin fill grades from trim down to
  // trim darkened 20%.
  fill(c, stroke(fin, 2.5f), darken(hex(o.trim), 0.5f));
  fill(c, fin, Linear{0, 128, 0, 157, hex(o.trim), darken(hex(o.trim), 0.2f)});
  return c;
}

void make_body_parts() {
  int n = 0;
  for (const Outfit& o : kOutfits) {
    char name[64];
    // Only the two-digit index is formatted here; each folder prefix is joined on when saving.
    std::snprintf(name, sizeof name, "%02d.png", n++);
    save_picture(std::string("system/plox_img/homo/kapo/") + name, draw_head(o));
    save_picture(std::string("system/plox_img/homo/torso/") + name, draw_torso(o));
    save_picture(std::string("system/plox_img/homo/brako/") + name, draw_arm(o));
    save_picture(std::string("system/plox_img/homo/kruro/") + name, draw_leg(o));
  }
}

// --- distance events and scenery ---------------------------------------------
Canvas sign_post(const std::string& text) {
  Canvas c(140, 160);
  fill(c, RoundRect{64, 50, 76, 160, 3}, hex(0x8a5a2a));
  // The plate sits above the post, and the text is centred on it.
  plate(c, 8, 14, 132, 70, 10, hex(0xd89a4a));
  label(c, text, 70, 41, 28, 110, pal::kWhite, hex(0x6a3a00), 2);
  // A flat sand patch at the foot of the post.
  fill(c, Ellipse{70, 158, 40, 8}, hex(0xc8a060));
  return c;
}

Canvas wreck_ship() {
  Canvas c(220, 140);
  Polygon hull{{10, 60, 210, 60, 180, 130, 40, 130}};
  // The hull is a trapezoid, wide at the deck and narrow at the keel, drawn outline first.
  fill(c, stroke(hull, 3), hex(0x2a1a10));
  fill(c, hull, Linear{0, 60, 0, 130, hex(0x9a5a2a), hex(0x5a3010)});
  fill(c, RoundRect{96, 6, 104, 62, 2}, hex(0x5a3010));
  // A dark flag on the mast, with the skull label drawn on top.
  fill(c, Polygon{{104, 10, 160, 30, 104, 50}}, hex(0x202020));
  label(c, "☠", 124, 30, 16, 30, pal::kWhite, hex(0x202020), 0);
  // Four portholes along the hull at 40 px steps.
  for (int i = 0; i < 4; ++i) fill(c, Circle{50.0f + i * 40, 90, 7}, hex(0x2a1a10));
  return c;
}

// Three stacked frames: the creature, the creature after the knockout, and
// the garbage it throws.
Canvas creature_frames(int type) {
  // The sheet is 140 wide and 420 tall. Frame k is drawn on its own 140 px canvas and pasted at y
  // = k * 140.
  const int s = 140;
  Canvas sheet(s, s * 3);
  for (int k = 0; k < 3; ++k) {
    Canvas c(s, s);
    // Type 2 is the crab and type 3 the octopus. Any other type, such as 4, draws the turtle in
    // green.
    const Color body = type == 2 ? hex(0xff5a3a) : type == 3 ? hex(0xc84a8a) : hex(0x3aa86a);
    // Frames 0 and 1 show the creature; frame 2 shows only the garbage it throws.
    if (k < 2) {
      if (type == 2) {  // crab
        fill(c, Ellipse{70, 96, 44, 28}, Linear{0, 68, 0, 124, lighten(body, 0.3f), body});
        for (int i = 0; i < 3; ++i) {
          fill(c, Capsule{34.0f - i * 4, 104.0f + i * 6, 14.0f - i * 2, 130, 3.5f}, body);
          fill(c, Capsule{106.0f + i * 4, 104.0f + i * 6, 126.0f + i * 2, 130, 3.5f}, body);
        }
        fill(c, Circle{58, 64, 7}, pal::kWhite);
        fill(c, Circle{82, 64, 7}, pal::kWhite);
        fill(c, Circle{58, 64, 3.5f}, pal::kInk);
        fill(c, Circle{82, 64, 3.5f}, pal::kInk);
        fill(c, Circle{24, 70, 14}, body);
        fill(c, Circle{116, 70, 14}, body);
      } else if (type == 3) {  // octopus on a treasure chest
        fill(c, RoundRect{28, 96, 112, 136, 5}, Linear{0, 96, 0, 136, hex(0xc88a3a), hex(0x7a4a1a)});
        fill(c, RoundRect{28, 110, 112, 114, 0}, hex(0xffd23f));
        // The octopus is drawn only in frame 0. In frame 1 the chest lid stands open with a golden
        // glow and the octopus is gone.
        if (k == 0) {
          fill(c, Ellipse{70, 58, 34, 32}, Linear{0, 26, 0, 90, lighten(body, 0.3f), body});
          for (int i = 0; i < 5; ++i) fill(c, Capsule{44.0f + i * 13, 80, 38.0f + i * 15, 104, 5}, body);
          fill(c, Circle{58, 58, 6}, pal::kWhite);
          fill(c, Circle{82, 58, 6}, pal::kWhite);
        } else {
          fill(c, Polygon{{28, 96, 112, 96, 104, 70, 36, 70}}, hex(0x9a5a2a));
          glow(c, Circle{70, 96, 10}, 30, with_alpha(hex(0xffe07a), 0.8f));
        }
      } else {  // turtle
        fill(c, Ellipse{66, 96, 46, 28}, Linear{0, 68, 0, 124, hex(0x8ac06a), hex(0x3a7a3a)});
        for (int i = 0; i < 3; ++i) fill(c, stroke(Circle{46.0f + i * 20, 94, 8}, 2), hex(0x2a5a2a));
        fill(c, Circle{118, 90, 12}, hex(0x9ad08a));
        fill(c, Circle{122, 86, 3}, pal::kInk);
        fill(c, Ellipse{34, 122, 12, 6}, hex(0x9ad08a));
        fill(c, Ellipse{100, 122, 12, 6}, hex(0x9ad08a));
      }
      // The crab and turtle hold a red can above them in frame 0.
      if (k == 0 && type != 3) {
        // Holding the garbage up.
        fill(c, RoundRect{58, 14, 82, 52, 4}, hex(0xe83a3a));
        fill(c, RoundRect{58, 26, 82, 36, 0}, pal::kWhite);
      }
      // The knockout mark sits on the turtle's head at (120, 88), otherwise at the centre of the
      // face at (70, 64).
      if (k == 1) label(c, "×", type == 4 ? 120 : 70, type == 4 ? 88 : 64, 18, 30, pal::kInk, pal::kWhite, 1);
    } else {
      if (type == 3) {
        // The octopus throws a boot; the other creatures throw the can.
        Polygon boot{{48, 20, 78, 20, 78, 84, 112, 90, 112, 116, 44, 116}};
        fill(c, stroke(boot, 3), pal::kInk);
        fill(c, boot, hex(0x6a4a2a));
      } else {
        fill(c, stroke(RoundRect{50, 30, 90, 110, 6}, 3), pal::kInk);
        fill(c, RoundRect{50, 30, 90, 110, 6}, hex(0xe83a3a));
        fill(c, RoundRect{50, 58, 90, 78, 0}, pal::kWhite);
      }
    }
    sheet.paste(c, 0, k * s);
  }
  return sheet;
}

Canvas scenery(int kind, int seed) {
  // The seed fixes every random draw, so each kind and seed always gives the same picture. Any
  // kind other than 0, 1 or 2 draws the wreck's bow.
  Rng rng(seed);
  if (kind == 0) {  // rocks
    Canvas c(260, 150);
    for (int i = 0; i < 3; ++i) {
      // Each rock is centred 0.6r above the bottom with a vertical radius of 0.8r, so it runs past
      // the canvas edge and is cut flat. With r = 50: centre at 120, lower edge at 160.
      const float x = 60.0f + i * 70 + rng.uniform(-10, 10), r = rng.uniform(40, 60);
      fill(c, Ellipse{x, 150 - r * 0.6f, r, r * 0.8f}, Linear{0, 150 - r * 1.4f, 0, 150, hex(0x8a98a8), hex(0x4a5868)});
    }
    return c;
  }
  if (kind == 1) {  // seaweed
    Canvas c(140, 260);
    for (int b = 0; b < 5; ++b) {
      // Each blade is a chain of 24 capsules rising from y = 258 by `tall`. It sways 12 px along a
      // sine wave with a random phase. Its radius tapers from 6.5 at the base to about 1.7 near
      // the tip, and its colour goes from dark to light green.
      const float x0 = 30.0f + b * 20, tall = rng.uniform(150, 250), ph = rng.uniform(0, 6);
      for (int i = 0; i < 24; ++i) {
        const float t0 = i / 24.0f, t1 = (i + 1) / 24.0f;
        fill(c, Capsule{x0 + 12 * std::sin(ph + t0 * 6), 258 - tall * t0, x0 + 12 * std::sin(ph + t1 * 6), 258 - tall * t1,
                        5 * (1 - t0) + 1.5f},
             mix(hex(0x2f8a3a), hex(0x8af07a), t0));
      }
    }
    return c;
  }
  if (kind == 2) {  // coral
    Canvas c(200, 180);
    // range(0, 1) returns 0 or 1, picking pink or orange.
    const Color col = rng.range(0, 1) ? hex(0xff7a9a) : hex(0xffa04a);
    std::vector<float> tips;
    for (int b = 0; b < 7; ++b) {
      const float x = 100 + rng.uniform(-70, 70), y = rng.uniform(30, 110);
      // Each branch starts at the base, 70% of the way toward x = 100, and ends at a random tip
      // that gets a lighter knob.
      fill(c, Capsule{100 + (x - 100) * 0.3f, 178, x, y, 7}, col);
      fill(c, Circle{x, y, 9}, lighten(col, 0.3f));
    }
    fill(c, Ellipse{100, 174, 60, 10}, darken(col, 0.3f));
    return c;
  }
  // A sunken wreck's bow on the floor.
  Canvas c(300, 170);
  // The bow rises from both bottom corners to a peak near the top left.
  Polygon hull{{10, 168, 40, 60, 200, 40, 290, 168}};
  fill(c, hull, Linear{0, 40, 0, 170, hex(0x6a5a4a), hex(0x2a2018)});
  for (int i = 0; i < 3; ++i) fill(c, Circle{90.0f + i * 50, 110, 10}, hex(0x101418));
  // A broken mast leans up from the deck.
  fill(c, Capsule{150, 44, 170, 4, 4}, hex(0x3a3028));
  return c;
}

void make_events_and_scenery() {
  // Names here are order.distance.type, with a creature name for creatures. The type is 0 on every
  // sign, 1 on both ships, and otherwise the value passed to creature_frames.
  save_picture("system/plox_img/fono/010.25.3.タコ.png", creature_frames(3));
  save_picture("system/plox_img/fono/012.30.0.png", sign_post("30m"));
  save_picture("system/plox_img/fono/014.40.2.カニ.png", creature_frames(2));
  save_picture("system/plox_img/fono/016.55.3.タコ.png", creature_frames(3));
  save_picture("system/plox_img/fono/018.85.3.タコ.png", creature_frames(3));
  save_picture("system/plox_img/fono/020.120.1.海賊船.png", wreck_ship());
  save_picture("system/plox_img/fono/030.100.0.png", sign_post("100m"));
  // Past the first dive's reach, something new every 25 to 40 m: a deeper
  // record always shows a creature or a sign not seen before.
  save_picture("system/plox_img/fono/032.150.3.タコ.png", creature_frames(3));
  save_picture("system/plox_img/fono/035.175.2.カニ.png", creature_frames(2));
  save_picture("system/plox_img/fono/040.200.0.png", sign_post("200m"));
  save_picture("system/plox_img/fono/042.225.3.タコ.png", creature_frames(3));
  save_picture("system/plox_img/fono/045.250.2.カニ.png", creature_frames(2));
  save_picture("system/plox_img/fono/047.280.4.カメ.png", creature_frames(4));
  save_picture("system/plox_img/fono/048.300.0.png", sign_post("300m"));
  save_picture("system/plox_img/fono/050.330.3.タコ.png", creature_frames(3));
  save_picture("system/plox_img/fono/052.360.2.カニ.png", creature_frames(2));
  save_picture("system/plox_img/fono/054.400.0.png", sign_post("400m"));
  save_picture("system/plox_img/fono/055.550.4.カメ.png", creature_frames(4));
  save_picture("system/plox_img/fono/070.700.0.png", sign_post("700m"));
  save_picture("system/plox_img/fono/080.900.1.幽霊船.png", wreck_ship());
  save_picture("system/plox_img/fono/090.1200.0.png", sign_post("1200m"));
  // Each fono2 name is the index and its weight. kKinds picks the scenery kind, and the seed is
  // 100 + i. For example, i = 6 writes "07.40.png": a wreck's bow drawn with seed 106.
  const int kWeights[8] = {1, 3, 2, 5, 10, 20, 40, 90};
  const int kKinds[8] = {0, 1, 0, 1, 2, 2, 3, 3};
  for (int i = 0; i < 8; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "system/plox_img/fono2/%02d.%d.png", i + 1, kWeights[i]);
    save_picture(name, scenery(kKinds[i], 100 + i));
  }
}

}  // namespace

void make_sea_samples() {
  // The four groups write to separate folders. Each picture depends only on its own table entry or
  // seed, so the order of these calls changes no picture.
  make_fish();
  make_garbage();
  make_body_parts();
  make_events_and_scenery();
}

}  // namespace gen
