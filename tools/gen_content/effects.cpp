// The effect and sea-layer pictures: water surface, light rays, bubbles,
// explosions, smoke, shots, gauges, markers, sparkles, fade levels and the
// shadow overlays.
#include <functional>
#include <string>

#include "pictures.h"
#include "style.h"

namespace gen {
namespace {

// Quadratic ease-out: 0 at t = 0 and 1 at t = 1, fast at first and flat at the end. For example, t
// = 0.5 gives 1 - 0.25 = 0.75. The splash ring and the explosion's shock ring and puffs grow with
// it.
float ease_out(float t) { return 1 - (1 - t) * (1 - t); }

// Both wave periods divide the width exactly (w/5 and w/2), so the crest height at x = 0 and x = w
// is the same and the strip tiles sideways.
void surface(Canvas& c) {
  const float period = float(c.w());
  for (int x = 0; x < c.w(); ++x) {
    const float fx = x + 0.5f;
    // The crest sits near y = 30 and moves at most 4.5 pixels either way: 3 at five cycles per
    // width plus 1.5 at two cycles with a phase of 1 radian.
    const float wave = 30 + 3.0f * std::sin(2 * kPi * fx / (period / 5)) +
                       1.5f * std::sin(2 * kPi * fx / (period / 2) + 1.0f);
    for (int y = 0; y < c.h(); ++y) {
      const float fy = y + 0.5f;
      // d is the signed depth below the crest: negative above the water line, positive below it.
      const float d = fy - wave;
      // Nothing is drawn more than 6 pixels above the crest, so the top of the picture stays
      // empty.
      if (d < -6) continue;
      // Foam line on the crest, then bright water fading down.
      const float foam = clamp01(1 - std::fabs(d) / 2.2f);
      // The body of the water starts at alpha 0.55 just under the crest and reaches 0 at 33 pixels
      // down (0.55 × 60).
      const float water = d > 0 ? clamp01(0.55f - d / 60.0f) : 0;
      // Ripples start 4 pixels down and run at ten cycles per width. The + d·0.5 term shifts their
      // phase with depth, so they slant. They die out linearly by 26 pixels down.
      const float ripple = d > 4 ? 0.18f * std::max(0.0f, std::sin(2 * kPi * fx / (period / 10) + d * 0.5f)) *
                                       clamp01(1 - d / 26.0f)
                                 : 0;
      // The colour runs from aqua at the crest to sea blue 30 pixels below it.
      if (water > 0) c.blend(x, y, mix(pal::kAqua, pal::kSea, clamp01(d / 30)), water);
      if (ripple > 0) c.blend(x, y, pal::kFoam, ripple);
      // Foam goes on last of the three layers, so the crest line lies over the water and the
      // ripples. It peaks at d = 0 and is gone 2.2 pixels to either side.
      if (foam > 0) c.blend(x, y, pal::kFoam, foam * 0.95f);
      // A faint haze above the crest: 0.25 at the line, fading to 0 at 6 pixels up, which is where
      // the loop's cut-off stops drawing.
      if (d < 0 && d > -6) c.blend(x, y, pal::kFoam, clamp01(1 + d / 6) * 0.25f);
    }
  }
}

// The seed fixes the lean and also shifts the streak phase, so each variant looks different. The
// same seed always gives the same picture.
void light_ray(Canvas& c, int seed) {
  Rng rng(seed);
  const float w = float(c.w()), h = float(c.h());
  // The half-width grows from a quarter of the width at the top to 0.48 at the bottom. The lean
  // moves the top and the bottom in opposite directions, with the middle row staying centred.
  const float top = w * 0.25f, bottom = w * 0.48f, lean = rng.uniform(-0.12f, 0.12f) * w;
  for (int y = 0; y < c.h(); ++y) {
    const float t = (y + 0.5f) / h;
    const float half = top + (bottom - top) * t;
    const float centre = w / 2 + lean * (t - 0.5f);
    // Peaks at 0.32 near the top, is gated over the first 6% of the height by smooth(0, 0.06, t),
    // and falls as (1 - t)² to zero at the bottom row.
    const float strength = 0.32f * (1 - t) * (1 - t) * smooth(0, 0.06f, t);
    for (int x = 0; x < c.w(); ++x) {
      // u is the distance from the ray's centre in half-widths. k falls linearly to 0 at the ray's
      // side, and squaring it below softens the edge.
      const float u = std::fabs(x + 0.5f - centre) / half;
      const float k = clamp01(1 - u);
      // Streaks vary the brightness between 0.6 and 1.0 across the ray.
      const float streak = 0.8f + 0.2f * std::sin((x + 0.5f - centre) * 0.35f + seed);
      if (k > 0) c.blend(x, y, hex(0xeaffff), strength * k * k * streak);
    }
  }
}

// k is the frame. Eight frames make one wobble cycle, with rx and ry changing in opposite
// directions by up to 7%, so the bubble squashes and stretches around a radius of 0.42 of the
// smaller side.
void bubble(Canvas& c, int k) {
  const float w = float(c.w()), h = float(c.h());
  const float phase = k * 2 * kPi / 8;
  const float r = std::min(w, h) * 0.42f;
  const float rx = r * (1 + 0.07f * std::sin(phase)), ry = r * (1 - 0.07f * std::sin(phase));
  const Ellipse e{w / 2, h / 2, rx, ry, 0.3f * std::sin(phase * 2) * 0.2f};
  // The fill runs from almost clear aqua in the middle to half-transparent foam at radius r, so
  // the bubble looks brighter toward its rim.
  fill(c, e, Radial{w / 2, h / 2, r, with_alpha(pal::kAqua, 0.08f), with_alpha(pal::kFoam, 0.35f)});
  // The rim is at least 1.2 pixels wide, so small bubbles still keep a visible outline.
  fill(c, stroke(e, std::max(1.2f, r * 0.12f)), with_alpha(pal::kFoam, 0.85f));
  fill(c, Ellipse{w / 2 - rx * 0.35f, h / 2 - ry * 0.4f, rx * 0.28f, ry * 0.17f, -0.6f}, with_alpha(pal::kWhite, 0.9f));
  fill(c, Circle{w / 2 + rx * 0.42f, h / 2 + ry * 0.4f, r * 0.08f}, with_alpha(pal::kWhite, 0.7f));
}

// A splash ring rising and scattering droplets.
void splash(Canvas& c, int k, int n) {
  // t runs from 0 on the first frame to 1 on the last, so n must be at least 2.
  const float t = k / float(n - 1);
  const float w = float(c.w()), cx = w / 2, cy = c.h() * 0.62f;
  // Example: at t = 0.5 the ring radius is 6 + 26 × 0.75 = 25.5 and fade is 0.75. The ring ends at
  // a radius of 32 with fade 0.
  const float r = 6 + 26 * ease_out(t), fade = 1 - t * t;
  fill(c, stroke(Ellipse{cx, cy, r, r * 0.35f}, 3.0f * (1 - t) + 1), with_alpha(pal::kFoam, 0.9f * fade));
  // Re-seeding with the same value on every frame gives each droplet the same speed in every
  // frame, so droplets follow one path across the sheet.
  Rng rng(7);
  for (int i = 0; i < 9; ++i) {
    // Nine angles from -0.1π to -0.9π: all in the upper half, since y grows downward.
    const float a = -kPi * (0.1f + 0.8f * i / 8.0f);
    const float v = rng.uniform(18, 30);
    // Droplets travel outward in proportion to t, with the vertical motion stretched by 1.4. The
    // 40t² term pulls them back down over time.
    const float px = cx + std::cos(a) * v * t, py = cy + std::sin(a) * v * t * 1.4f + 40 * t * t;
    fill(c, Circle{px, py, 3.2f * (1 - t) + 0.8f}, with_alpha(pal::kAqua, fade));
  }
}

// A cartoon explosion: flash, growing fireball puffs, then grey smoke fading.
void explosion(Canvas& c, int k, bool water) {
  // t = k/29, so the sheet is laid out for 30 frames with t = 1 on the last. s scales coordinates
  // designed for a 200-pixel picture. The fixed seed per kind keeps the puffs in the same places
  // on every frame.
  const float t = k / 29.0f;
  const float w = float(c.w()), cx = w / 2, cy = w / 2, s = w / 200.0f;
  Rng rng(water ? 21 : 11);
  const Color hot = water ? hex(0xffffff) : hex(0xfff6c0);
  const Color mid = water ? hex(0x7fe6ff) : hex(0xffa21f);
  const Color cool = water ? hex(0x2a9be0) : hex(0xe0452b);
  const Color smoke = water ? hex(0xcff4ff) : hex(0x6a6470);
  // Fully opaque until t = 0.55, then fading linearly to 0 at t = 1.
  const float alpha = t < 0.55f ? 1.0f : clamp01(1 - (t - 0.55f) / 0.45f);
  // Flash and shock ring on the first frames.
  if (t < 0.2f) glow(c, Circle{cx, cy, (10 + 120 * t) * s}, 30 * s, with_alpha(hot, 0.8f * (1 - t / 0.2f)));
  // A shock ring over the first half of the animation. Its radius grows from 20 to 190 design
  // pixels, its width shrinks from 5 to 1, and its alpha drops from 0.7 to 0.
  if (t < 0.5f)
    fill(c, stroke(Circle{cx, cy, (20 + 170 * ease_out(t * 2)) * s}, (5 - 8 * t) * s),
         with_alpha(lighten(mid, 0.5f), 0.7f * (1 - t * 2)));
  // The random values are drawn in the same order on every frame. Changing the puff count or the
  // order of the rng calls reshuffles every puff.
  for (int i = 0; i < 11; ++i) {
    const float a = rng.uniform(0, 2 * kPi), dist = rng.uniform(0, 45) * s;
    // Each puff grows from 35% to 125% of its random base size and reaches full size at t = 0.625
    // (t × 1.6 = 1).
    const float grow = (22 + rng.uniform(0, 22)) * s * (0.35f + 0.9f * ease_out(std::min(1.0f, t * 1.6f)));
    // Puffs drift outward by dist × (0.4 + t) and rise by 18 design pixels by the end.
    const float px = cx + std::cos(a) * dist * (0.4f + t), py = cy + std::sin(a) * dist * (0.4f + t) - 18 * s * t;
    // Later puffs lag by 0.03 each. At t = 0.3, puff 0 has a heat of 0.66 and is cooling, while
    // puff 10 has 0.36 and is still mid-coloured.
    const float heat = clamp01(t * 2.2f - i * 0.03f);
    // A three-stage ramp: hot to mid to cool to smoke, with each third of heat stretched back to
    // 0..1 for the mix.
    const Color col = heat < 0.33f ? mix(hot, mid, heat * 3)
                    : heat < 0.66f ? mix(mid, cool, (heat - 0.33f) * 3)
                                   : mix(cool, smoke, (heat - 0.66f) * 3);
    const Circle puff{px, py, grow};
    fill(c, puff, Radial{px - grow * 0.3f, py - grow * 0.3f, grow * 1.3f, lighten(col, 0.3f), darken(col, 0.15f)},
         alpha);
  }
  // Sparks flying out early on.
  if (t < 0.4f)
    for (int i = 0; i < 10; ++i) {
      // Ten sparks spaced evenly from 0.3 radians, each a 16-design-pixel streak moving out from
      // radius 30 + 150t. Their alpha of 1 - 2.5t reaches 0 just as the t < 0.4 gate closes.
      const float a = i * 2 * kPi / 10 + 0.3f, r0 = (30 + 150 * t) * s, r1 = r0 + 16 * s;
      fill(c, Capsule{cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * r1, cy + std::sin(a) * r1,
                      2.2f * s * (1 - t * 2)},
           hot, 1 - t * 2.5f);
    }
}

void smoke(Canvas& c, int k, bool white) {
  // Like the explosion, the sheet is laid out for 30 frames, and sizes are in units of w/60.
  const float t = k / 29.0f, w = float(c.w()), cx = w / 2, cy = w / 2;
  Rng rng(white ? 5 : 3);
  const Color base = white ? hex(0xf0fbff) : hex(0x9a98a8);
  // Alpha peaks near 0.85 after a short rise over the first frames, then falls linearly to 0 at
  // the last frame.
  const float alpha = 0.85f * (1 - t) * smooth(0, 0.08f, t + 0.02f);
  // The fixed seed keeps the six puffs at the same angles on every frame. Each one swells by 8
  // units and drifts out by the factor (1 + t).
  for (int i = 0; i < 6; ++i) {
    const float a = rng.uniform(0, 2 * kPi), d = rng.uniform(3, 10) * w / 60;
    const float r = (rng.uniform(7, 11) + 8 * t) * w / 60;
    const float px = cx + std::cos(a) * d * (1 + t), py = cy + std::sin(a) * d * (1 + t);
    fill(c, Circle{px, py, r}, Radial{px - r * 0.4f, py - r * 0.4f, r * 1.6f, lighten(base, 0.4f), darken(base, 0.2f)},
         alpha);
  }
}

// A glowing shot ball spinning: core, halo and rotating highlights.
void ball(Canvas& c, int k, Color color) {
  const float w = float(c.w()), cx = w / 2, cy = w / 2, r = w * 0.26f;
  // One full turn takes 19 frames.
  const float spin = k * 2 * kPi / 19;
  glow(c, Circle{cx, cy, r}, w * 0.22f, with_alpha(color, 0.5f));
  fill(c, Circle{cx, cy, r}, Radial{cx - r * 0.3f, cy - r * 0.3f, r * 1.4f, lighten(color, 0.85f), color});
  // Three highlights 120° apart circle at 0.55r, each with its long axis along its path (a + π/2).
  for (int i = 0; i < 3; ++i) {
    const float a = spin + i * 2 * kPi / 3;
    fill(c, Ellipse{cx + std::cos(a) * r * 0.55f, cy + std::sin(a) * r * 0.55f, r * 0.32f, r * 0.14f, a + kPi / 2},
         with_alpha(pal::kWhite, 0.55f));
  }
  // The outer ring pulses twice per turn, between 1.17r and 1.33r.
  fill(c, stroke(Circle{cx, cy, r * (1.25f + 0.08f * std::sin(spin * 2))}, 1.6f), with_alpha(lighten(color, 0.5f), 0.6f));
  fill(c, Circle{cx - r * 0.35f, cy - r * 0.35f, r * 0.2f}, pal::kWhite);
}

void gauge_bar(Canvas& c, int stage, bool red) {
  // Stage 0 is the full bar; higher stages are earlier steps of its pop-in.
  const float t = 1 - stage / 10.0f;
  const Color base = red ? hex(0xff5a4a) : hex(0x2c4f9e);
  const float h = float(c.h());
  const float thick = h * (0.35f + 0.65f * t);
  // The bar is centred vertically, so it grows in both directions at once.
  const RoundRect bar{0, (h - thick) / 2, float(c.w()), (h + thick) / 2, 1.5f};
  fill(c, bar, Linear{0, bar.y0, 0, bar.y1, lighten(base, red ? 0.45f : 0.2f), darken(base, 0.2f)}, 0.3f + 0.7f * t);
}

void marker(Canvas& c, int k) {
  const float w = float(c.w());
  if (k == 0) {
    // Air marker: a bubble with a tail pointing down at the swimmer's head.
    Polygon tail{{w / 2 - 8, w * 0.62f, w / 2 + 8, w * 0.62f, w / 2, w - 3}};
    // Each outline is filled before its shape, so the shape's fill is drawn over it. The body goes
    // on after the tail, which hides the tail's top joint.
    fill(c, stroke(tail, 3), pal::kDeep);
    fill(c, tail, pal::kFoam);
    const Circle body{w / 2, w * 0.42f, w * 0.36f};
    fill(c, stroke(body, 3), pal::kDeep);
    fill(c, body, Radial{w * 0.4f, w * 0.3f, w * 0.45f, pal::kFoam, pal::kAqua});
    label(c, "空気", w / 2, w * 0.42f, 17, w * 0.62f, pal::kWhite, pal::kDeep, 2);
  } else {
    // Beside a knocked-out fish: a badge pointing right, "eat me".
    Polygon p{{6, 12, w - 24, 12, w - 3, w / 2, w - 24, w - 12, 6, w - 12}};
    fill(c, stroke(p, 3), darken(pal::kSun, 0.55f));
    fill(c, p, Linear{0, 12, 0, w - 12, lighten(pal::kSun, 0.3f), hex(0xff9d2e)});
    label(c, "食べて", w / 2 - 7, w / 2, 15, w - 30, pal::kWhite, hex(0xa04a00), 2);
  }
}

void sparkle(Canvas& c, int k, int n, bool ring) {
  // Needs n of at least 2. size = sin(tπ) is 0 on the first and last frames and 1 in the middle.
  // The small added constants keep the radii above zero.
  const float t = k / float(n - 1), w = float(c.w()), cx = w / 2, cy = w / 2;
  const float size = std::sin(t * kPi);
  const Color col = ring ? hex(0xfff3a0) : pal::kWhite;
  glow(c, Circle{cx, cy, w * 0.08f * size + 0.5f}, w * 0.3f * size + 1, with_alpha(col, 0.55f));
  // The ring variant also turns the star by up to a quarter turn over the sheet.
  icon_star(c, cx, cy, w * 0.48f * size + 0.5f, w * 0.07f * size + 0.3f, 4, ring ? t * kPi / 2 : 0, col);
  // After t = 0.2 the ring variant adds a ring expanding to 0.42w, which thins and fades out as t
  // reaches 1.
  if (ring && t > 0.2f)
    fill(c, stroke(Circle{cx, cy, w * 0.42f * t}, 2.0f * (1 - t) + 0.3f), with_alpha(col, 1 - t));
}

void fade_level(Canvas& c, int k) {
  // Eight darkness levels, and k indexes them, so it must stay within 0..7. The last level covers
  // the picture fully.
  static const float kAlpha[8] = {0.10f, 0.22f, 0.36f, 0.50f, 0.64f, 0.78f, 0.90f, 1.0f};
  const Color deep = hex(0x020a1c);
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x) c.blend(x, y, deep, kAlpha[k]);
}

void shadow_overlay(Canvas& c, float strength) {
  const float w = float(c.w()), h = float(c.h());
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x) {
      // The centre sits at mid-width and 35% down. dx is measured in half-widths and dy in units
      // of 0.75h, and the edge term is clamped to 1 outside that ellipse.
      const float dx = (x + 0.5f - w / 2) / (w / 2), dy = (y + 0.5f - h * 0.35f) / (h * 0.75f);
      const float edge = clamp01(std::sqrt(dx * dx + dy * dy));
      const float depth = clamp01((y + 0.5f) / h);
      // Alpha is strength × (0.18 + 0.32·depth + 0.4·edge²), at most 0.9 × strength. At the
      // centre, depth is 0.35, giving 0.292 × strength.
      c.blend(x, y, hex(0x03142e), strength * (0.18f + 0.32f * depth + 0.4f * edge * edge));
    }
}

void edge_shadow(Canvas& c, int side) {
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x) {
      // Darkest at the picture edge the shadow hangs on.
      float d = 0;
      // Side 0 darkens toward the bottom, 1 toward the right, 2 toward the left, and any other
      // value toward the top.
      switch (side) {
        case 0: d = (y + 0.5f) / c.h(); break;
        case 1: d = (x + 0.5f) / c.w(); break;
        case 2: d = 1 - (x + 0.5f) / c.w(); break;
        default: d = 1 - (y + 0.5f) / c.h(); break;
      }
      // The alpha reaches 0.55 at the dark edge and falls off quadratically, so the far half stays
      // under 0.14.
      c.blend(x, y, hex(0x000814), 0.55f * d * d);
    }
}

}  // namespace

bool make_effect_picture(const PictureEntry& e, std::vector<Canvas>& frames) {
  const std::string f = e.file;
  // Exact names are tested first where given. rfind(prefix, 0) == 0 means the name starts with
  // that prefix. Variant sheets read e.variant: the ray seed is variant + 1, the vignette strength
  // is 1 - 0.2 × variant, and the edge side is the variant itself.
  if (f == "surfaco.png") frames = each_frame(e, [](Canvas& c, int) { surface(c); });
  else if (f.rfind("brilo/", 0) == 0) frames = each_frame(e, [&](Canvas& c, int) { light_ray(c, e.variant + 1); });
  else if (f.rfind("spr_bubble", 0) == 0) frames = each_frame(e, bubble);
  else if (f == "kero.png") frames = each_frame(e, [&](Canvas& c, int k) { splash(c, k, e.frames); });
  else if (f == "eksplodo01.png") frames = each_frame(e, [](Canvas& c, int k) { explosion(c, k, false); });
  else if (f == "eksplodo02.png") frames = each_frame(e, [](Canvas& c, int k) { explosion(c, k, true); });
  else if (f == "fumo01.png") frames = each_frame(e, [](Canvas& c, int k) { smoke(c, k, false); });
  else if (f == "fumo02.png") frames = each_frame(e, [](Canvas& c, int k) { smoke(c, k, true); });
  else if (f == "kuglo01.png") frames = each_frame(e, [](Canvas& c, int k) { ball(c, k, hex(0xff3f6c)); });
  else if (f == "kuglo02.png") frames = each_frame(e, [](Canvas& c, int k) { ball(c, k, hex(0x38d66b)); });
  else if (f == "kuglo03.png") frames = each_frame(e, [](Canvas& c, int k) { ball(c, k, hex(0xa25cff)); });
  else if (f == "gawgho_framo.png")
    frames = each_frame(e, [](Canvas& c, int) {
      const RoundRect r{0.5f, 0.5f, float(c.w()) - 0.5f, float(c.h()) - 0.5f, 4};
      fill(c, stroke(r, 2.0f), hex(0x0a1a33));
      fill(c, stroke(RoundRect{2, 2, float(c.w()) - 2, float(c.h()) - 2, 3}, 1.0f), with_alpha(pal::kWhite, 0.7f));
    });
  else if (f == "gawgho_r.png") frames = each_frame(e, [](Canvas& c, int k) { gauge_bar(c, k, true); });
  else if (f == "gawgho_b.png") frames = each_frame(e, [](Canvas& c, int k) { gauge_bar(c, k, false); });
  else if (f == "ordono.png") frames = each_frame(e, marker);
  else if (f == "brileto01.png") frames = each_frame(e, [&](Canvas& c, int k) { sparkle(c, k, e.frames, false); });
  else if (f == "brileto02.png") frames = each_frame(e, [&](Canvas& c, int k) { sparkle(c, k, e.frames, true); });
  else if (f == "bmt.png") frames = each_frame(e, fade_level);
  else if (f.rfind("ombrscl", 0) == 0)
    frames = each_frame(e, [&](Canvas& c, int) { shadow_overlay(c, 1.0f - 0.2f * e.variant); });
  else if (f.rfind("ombro_", 0) == 0) frames = each_frame(e, [&](Canvas& c, int) { edge_shadow(c, e.variant); });
  else return false;
  // Returning false means no effect maker matched, so the caller goes on to the interface makers.
  return true;
}

}  // namespace gen
