// The interface pictures: title buttons, option plates, marks, touch-pad
// keys, rank badges, coins, sea-bottom tiles, shop tags, items, the flush
// lever badge and the splash logo.
#include <functional>
#include <string>

#include "pictures.h"
#include "output.h"
#include "style.h"

namespace gen {
namespace {

// Float width and height shorthands, used by every drawer below for layout.
float W(const Canvas& c) { return float(c.w()); }
float H(const Canvas& c) { return float(c.h()); }

void text_button(Canvas& c, const std::string& text, Color base, int size) {
  // The corner radius is 35% of the height, capped at 18. The label keeps 7 pixels clear on each
  // side, with its outline in a darkened base colour.
  plate(c, 0, 0, W(c), H(c), std::min(H(c) * 0.35f, 18.0f), base);
  label(c, text, W(c) / 2, H(c) / 2 - 1, size, W(c) - 14, pal::kWhite, darken(base, 0.6f), 2);
}

void round_button(Canvas& c, Color base) {
  // The radius comes from the width alone, so the picture is taken as square.
  const float r = W(c) / 2 - 2;
  // The shadow circle sits 1.5 pixels lower and the body is 1 pixel smaller, so the shadow shows
  // as a dark rim along the bottom.
  fill(c, Circle{W(c) / 2, H(c) / 2 + 1.5f, r}, with_alpha(pal::kInk, 0.35f));
  const Circle body{W(c) / 2, H(c) / 2, r - 1};
  fill(c, body, Linear{0, 2, 0, H(c) - 2, lighten(base, 0.3f), darken(base, 0.2f)});
  fill(c, stroke(body, 1.6f), darken(base, 0.5f));
  fill(c, Ellipse{W(c) / 2, H(c) * 0.3f, r * 0.7f, r * 0.35f}, with_alpha(pal::kWhite, 0.3f));
}

void start_button(Canvas& c) {
  plate(c, 4, 4, W(c) - 4, H(c) - 4, 40, hex(0xff8a3d));
  // Six bubble outlines 78 pixels apart from x = 40, alternating between y = 22 and y = 82, with
  // radii cycling through 6, 8 and 10.
  for (int i = 0; i < 6; ++i) {
    const float x = 40.0f + i * 78, y = 22 + (i % 2) * 60;
    fill(c, stroke(Circle{x, y, 6.0f + (i % 3) * 2}, 2), with_alpha(pal::kWhite, 0.45f));
  }
  icon_fish(c, 64, H(c) / 2 + 4, 70, pal::kSun);
  // The text is centred 24 pixels right of the middle, and its width limit of W - 150 keeps it
  // clear of the fish at x = 64.
  label(c, "スタート", W(c) / 2 + 24, H(c) / 2 - 2, 58, W(c) - 150, pal::kWhite, hex(0x8a2c00), 4);
}

void pause_button(Canvas& c) {
  round_button(c, hex(0x5a7fd6));
  // Two 6-pixel bars at fixed pixel positions, drawn over the round button.
  fill(c, RoundRect{16, 14, 22, 36, 2}, pal::kWhite);
  fill(c, RoundRect{28, 14, 34, 36, 2}, pal::kWhite);
}

void next_button(Canvas& c) {
  round_button(c, pal::kLeaf);
  icon_arrow(c, W(c) / 2 + 1, H(c) / 2, 30, 0, pal::kWhite);
}

void practice_button(Canvas& c) {
  round_button(c, pal::kPlum);
  label(c, "練習", W(c) / 2, H(c) / 2, 17, W(c) - 8, pal::kWhite, darken(pal::kPlum, 0.6f), 2);
}

void options_button(Canvas& c) {
  round_button(c, hex(0x6a7a90));
  icon_gear(c, W(c) / 2, H(c) / 2, 32, hex(0xe8eef8));
}

void close_button(Canvas& c, bool window) {
  // The window button is blue with a window outline. The close button is red with a cross.
  plate(c, 0, 0, W(c), H(c), 5, window ? hex(0x5a7fd6) : hex(0xe04848));
  if (window) {
    fill(c, stroke(RoundRect{9, 5, 21, 14, 1}, 1.8f), pal::kWhite);
  } else {
    icon_cross(c, W(c) / 2, H(c) / 2 - 1, 8, 2.6f, pal::kWhite);
  }
}

void question_mark(Canvas& c) {
  fill(c, RoundRect{3, 3, W(c) - 3, H(c) - 3, 10}, with_alpha(pal::kDeep, 0.55f));
  fill(c, stroke(RoundRect{3, 3, W(c) - 3, H(c) - 3, 10}, 2), with_alpha(pal::kAqua, 0.8f));
  label(c, "？", W(c) / 2, H(c) / 2, 32, W(c) - 8, pal::kAqua, pal::kDeep, 2);
}

void yen_sign(Canvas& c, float size, bool big) {
  TextStyle s;
  s.size = int(size);
  // The large sign is white with no outline and sits higher, at 42% of the height. The small one
  // is pale yellow with a 1-pixel ink outline.
  s.color = big ? pal::kWhite : hex(0xfff0a0);
  s.outline = big ? 0 : 1;
  s.outline_color = pal::kInk;
  s.max_w = W(c);
  draw_text(c, "¥", W(c) / 2, big ? H(c) * 0.42f : H(c) / 2, s);
}

void cursor_arrow(Canvas& c) {
  Polygon p{{3, 3, 3, 26, 9, 20, 14, 30, 19, 28, 14, 18, 22, 18}};
  fill(c, stroke(p, 3), pal::kInk);
  fill(c, p, Linear{0, 3, 0, 30, pal::kWhite, hex(0xcfe8ff)});
}

void strip(Canvas& c, int part) {
  // Dark translucent strip behind question texts; the caps round its ends.
  const Color body = with_alpha(hex(0x0c2b55), 0.82f);
  if (part == 0) {
    // The middle piece runs 4 pixels past both sides, so its ends are cut by the picture edge
    // rather than softened.
    fill(c, RoundRect{-4, 0, W(c) + 4, H(c), 0}, Linear{0, 0, 0, H(c), lighten(body, 0.15f), body});
    fill(c, RoundRect{-4, 0.5f, W(c) + 4, 1.8f, 0}, with_alpha(pal::kAqua, 0.6f));
  } else {
    // The left cap spans x 0..24 and the right cap spans -12..12. The right cap's left end lies
    // outside the picture, so only its right end shows rounded.
    const float x0 = part == 1 ? 0 : -12, x1 = part == 1 ? 24 : 12;
    fill(c, RoundRect{x0, 0, x1, H(c), 10}, Linear{0, 0, 0, H(c), lighten(body, 0.15f), body});
  }
}

void balloon(Canvas& c) {
  const RoundRect r{2, 2, W(c) - 2, H(c) - 8, 14};
  Polygon tail{{24, H(c) - 12, 40, H(c) - 12, 20, H(c) - 1}};
  // Both outlines go down before either fill, so the tail's fill covers the body's outline where
  // they meet and the two read as one shape.
  fill(c, stroke(r, 2.5f), pal::kDeep);
  fill(c, stroke(tail, 2.5f), pal::kDeep);
  fill(c, r, Linear{0, 0, 0, H(c), hex(0xffffff), hex(0xd8f2ff)});
  fill(c, tail, hex(0xd8f2ff));
  fill(c, RoundRect{12, 6, W(c) - 12, 14, 4}, with_alpha(pal::kAqua, 0.25f));
  // The notice text is drawn over it in white, so the middle is darkened.
  fill(c, RoundRect{12, 10, W(c) - 12, H(c) - 12, 10}, with_alpha(hex(0x1b5a9a), 0.9f));
}

void banner(Canvas& c) {
  // A star sits at x = 28 with a dark inset panel to its right. The small label under the star
  // sits at the bottom edge.
  plate(c, 0, 2, W(c), H(c) - 2, 18, hex(0xffb52e));
  icon_star(c, 28, H(c) / 2, 20, 9, 5, 0, hex(0xfff7c0));
  fill(c, RoundRect{50, 12, W(c) - 10, H(c) - 12, 8}, with_alpha(hex(0x7a3a00), 0.55f));
  label(c, "実績", 28, H(c) - 10, 11, 40, pal::kWhite, hex(0x7a3a00), 1);
}

void splash_logo(Canvas& c) {
  fill(c, Ellipse{W(c) / 2, H(c) / 2, W(c) * 0.47f, H(c) * 0.44f}, Radial{W(c) / 2, H(c) / 2, W(c) * 0.47f,
       with_alpha(pal::kAqua, 0.55f), with_alpha(pal::kSea, 0.0f)});
  // A fixed seed, so the nine bubbles land in the same places on every build.
  Rng rng(3);
  for (int i = 0; i < 9; ++i) {
    const float x = rng.uniform(30, W(c) - 30), y = rng.uniform(20, H(c) - 20), r = rng.uniform(4, 10);
    fill(c, stroke(Circle{x, y, r}, 1.8f), with_alpha(pal::kFoam, 0.7f));
  }
  icon_fish(c, 110, 105, 150, hex(0xff8a3d));
  label(c, "zev2", 300, 88, 104, 260, pal::kWhite, pal::kDeep, 6);
  label(c, "うみのクイズ", 300, 158, 30, 240, pal::kSun, pal::kDeep, 3);
}

// The plates of the option rows, the category weights and the media folders.
// Each click zone of a plate carries its mark, centred where the row draws its
// hover highlight; where a click does nothing the plate stays blank, and a
// plate drawn for an empty category or folder (no zone live) has no mark.
enum class PlateKind {
  kBlank,          // nothing to click: a dimmed plain plate
  kChoice,         // option row kRowPlateTwoWay: back at 0..49, on at 135..184
  kOneWay,         // option row kRowPlateOneWay and key rows: switch at 0..49
  kNumber,         // option row kRowPlateNumber: minus at 0..49, plus at 120..169
  kWeight,         // category weight (kImageButton): minus at 1..50, plus at 101..149
  kMediaFolder,    // media folder (kImageWideButton): minus at 1..50, on/off in the middle, plus at 136..184
};

// A faint groove between a plate's click zones.
void zone_divider(Canvas& c, float x, float shift) {
  // The groove runs from y = 9 to H - 12 and moves down with the pressed offset, like the marks.
  fill(c, Capsule{x, 9 + shift, x, H(c) - 12 + shift, 0.8f}, with_alpha(pal::kWhite, 0.45f));
}

void sign_marks(Canvas& c, float minus_x, float plus_x, float y, int size) {
  // The label uses its default colours here, with each sign limited to 30 pixels wide.
  label(c, "－", minus_x, y, size, 30);
  label(c, "＋", plus_x, y, size, 30);
}

void plate_button(Canvas& c, int state, Color base, PlateKind kind) {
  // A blank plate ignores state, so its sheet frame looks the same pressed or not.
  if (kind == PlateKind::kBlank) {
    // Greyed and see-through, like the "Ｎ／Ａ" beside it.
    plate(c, 0, 0, W(c), H(c), H(c) * 0.3f, mix(base, hex(0x5a6270), 0.65f));
    // Fading every pixel by 0.45 makes the whole plate see-through.
    for (int y = 0; y < c.h(); ++y)
      for (int x = 0; x < c.w(); ++x) c.fade(x, y, 0.45f);
    return;
  }
  // A number row's zones end 15 pixels before the picture does, where the
  // next row's plate may start: its plate ends with its plus zone.
  const float right = kind == PlateKind::kNumber ? 170.0f : W(c);
  plate(c, 0, 0, right, H(c), H(c) * 0.3f, base, state);
  // State 2 is pressed: every groove and mark moves down 1.5 pixels.
  const float shift = state == 2 ? 1.5f : 0;
  const float y = H(c) / 2 + shift - 1;
  switch (kind) {
    case PlateKind::kChoice:
      // Grooves at 50 and 135 border the zones 0..49 and 135..184. The arrows are centred at 25
      // and 160, the middle of each zone.
      zone_divider(c, 50, shift);
      zone_divider(c, 135, shift);
      icon_arrow(c, 25, y, 16, kPi, pal::kWhite);
      icon_arrow(c, 160, y, 16, 0, pal::kWhite);
      break;
    case PlateKind::kOneWay:
      zone_divider(c, 50, shift);
      icon_cycle(c, 25, y, 22, pal::kWhite);
      break;
    case PlateKind::kNumber:
      // Minus is centred at 25 in zone 0..49, and plus at 145 in zone 120..169, matching the
      // 170-pixel plate.
      zone_divider(c, 50, shift);
      zone_divider(c, 120, shift);
      sign_marks(c, 25, 145, y, 22);
      break;
    case PlateKind::kWeight:
      // The grooves sit on half pixels because these zones start at 1 and 101. Plus at 125 is the
      // middle of 101..149.
      zone_divider(c, 50.5f, shift);
      zone_divider(c, 100.5f, shift);
      sign_marks(c, 25, 125, y, 22);
      break;
    case PlateKind::kMediaFolder:
      // The grooves and marks are placed from the width, so the plus mark lands in the right zone
      // only if the picture width matches the zones listed for this kind.
      zone_divider(c, 50, shift);
      zone_divider(c, W(c) - 50, shift);
      sign_marks(c, 25, W(c) - 25, y, 22);
      break;
    // Already returned above; listed so the switch names every kind.
    case PlateKind::kBlank:
      break;
  }
}

// The sheets of plates: variant 0 is the plate in use, 1 the plate of an
// empty category or folder, 2 the same pressed.
Frames plate_sheet(const PictureEntry& e, Color base, PlateKind kind) {
  // Frame 0 is the plate in use, 1 is blank, and 2 is pressed. each_frame runs at once, so
  // capturing base and kind by reference is safe.
  return each_frame(e, [&](Canvas& c, int k) {
    plate_button(c, k == 2 ? 2 : 0, base, k == 1 ? PlateKind::kBlank : kind);
  });
}

void pad_mark(Canvas& c, int k, bool coloured) {
  // k indexes both four-entry tables, so it must stay within 0..3. The drawing is laid out for a
  // 24-pixel picture centred at 12.
  static const char* kLetters[4] = {"X", "Y", "A", "B"};
  static const uint32_t kColours[4] = {0x3c7cff, 0xffc61a, 0x2fbf4f, 0xff4a4a};
  const Color base = coloured ? hex(kColours[k]) : hex(0x50607a);
  const Circle body{12, 12, 10.5f};
  fill(c, body, Linear{0, 1, 0, 23, lighten(base, 0.3f), darken(base, 0.15f)});
  fill(c, stroke(body, 1.4f), darken(base, 0.55f));
  // The coloured set shows the letters. The grey set shows a different symbol for each k instead.
  if (coloured) {
    label(c, kLetters[k], 12, 12, 14, 18, pal::kWhite, darken(base, 0.6f), 1);
  } else if (k == 0) {
    label(c, "…", 12, 11, 14, 18, pal::kWhite, pal::kInk, 1);
  } else if (k == 1) {
    fill(c, stroke(Circle{12, 12, 5.5f}, 2.6f), hex(0xffe0e0));
  } else if (k == 2) {
    icon_cross(c, 12, 12, 9, 2.6f, hex(0xd8e8ff));
  } else {
    label(c, "#", 12, 12, 14, 18, pal::kWhite, pal::kInk, 1);
  }
}

void right_wrong(Canvas& c, int k) {
  if (k == 0) {
    // A wide white stroke, then a narrower coloured one on top, gives the ring and the cross a
    // white outline. k = 0 is the ring and any other k is the cross.
    fill(c, stroke(Circle{15, 15, 10.5f}, 7.5f), pal::kWhite);
    fill(c, stroke(Circle{15, 15, 10.5f}, 4.5f), hex(0xff3b3b));
  } else {
    icon_cross(c, 15, 15, 18, 7.5f, pal::kWhite);
    icon_cross(c, 15, 15, 18, 4.5f, hex(0x2f6dff));
  }
}

void review_mark(Canvas& c, int k) {
  // k must stay within 0..2. The label centre at (25, 25) fits a 50-pixel round button.
  static const char* kText[3] = {"苦手", "削除", "登録"};
  static const uint32_t kBase[3] = {0xff8a3d, 0xe04848, 0x2fa5e0};
  round_button(c, hex(kBase[k]));
  label(c, kText[k], 25, 25, 16, 42, pal::kWhite, darken(hex(kBase[k]), 0.6f), 2);
}

void rank_badge(Canvas& c, int k) {
  // The first three ranks each get their own colour and a star. Any later rank is blue with no
  // star, and its label moves left from 60 to 50 to fill the space.
  const Color base = k == 0 ? hex(0xffc828) : k == 1 ? hex(0xc8d4e0) : k == 2 ? hex(0xd98a4a) : hex(0x3a8ad0);
  plate(c, 2, 4, W(c) - 2, H(c) - 4, 18, base);
  if (k < 3) icon_star(c, 22, H(c) / 2 - 1, 13, 6, 5, 0, lighten(base, 0.6f));
  label(c, std::to_string(k + 1) + "位", k < 3 ? 60 : 50, H(c) / 2 - 1, 26, 64, pal::kWhite, darken(base, 0.6f), 2);
}

void control_mark(Canvas& c, int k) {
  const Color ink = pal::kWhite;
  // Draws a triangle with its flat side at x and its tip 5.5 pixels away in direction dir: +1
  // points right, -1 points left.
  auto tri = [&](float x, float dir) {
    fill(c, Polygon{{x, 3, x, 11, x + 5.5f * dir, 7}}, ink);
  };
  // Frame 0 is two bars and 1 a right triangle. Frames 2 and 3 are one triangle with a bar, 4 and
  // 5 two triangles, and 6 and 7 two triangles with a bar. Any other frame is a square.
  switch (k) {
    case 0: fill(c, RoundRect{3, 2.5f, 6, 11.5f, 0.8f}, ink); fill(c, RoundRect{8, 2.5f, 11, 11.5f, 0.8f}, ink); break;
    case 1: fill(c, Polygon{{3.5f, 2, 3.5f, 12, 11.5f, 7}}, ink); break;
    case 2: tri(10, -1); fill(c, RoundRect{10.5f, 3, 12, 11, 0.5f}, ink); break;
    case 3: tri(4, 1); fill(c, RoundRect{2, 3, 3.5f, 11, 0.5f}, ink); break;
    case 4: tri(7, -1); tri(12.5f, -1); break;
    case 5: tri(1.5f, 1); tri(7, 1); break;
    case 6: fill(c, RoundRect{1.5f, 3, 3, 11, 0.5f}, ink); tri(8.5f, -1); tri(13, -1); break;
    case 7: tri(1, 1); tri(5.5f, 1); fill(c, RoundRect{11, 3, 12.5f, 11, 0.5f}, ink); break;
    default: fill(c, RoundRect{3, 3, 11, 11, 1}, ink); break;
  }
}

void ready_notice(Canvas& c, int k) {
  // Frame 0 shows the notice; frames 1..4 are its fade-out.
  const float a = 1 - k * 0.22f, s = 1 - k * 0.1f;
  // The notice is drawn full size on its own canvas, then scaled into c with an offset that keeps
  // it centred, so it shrinks about its middle.
  Canvas full(c.w(), c.h());
  plate(full, 2, 6, W(c) - 2, H(c) - 4, 12, hex(0xff4fa0));
  label(full, "READY", W(c) / 2, H(c) / 2, 15, W(c) - 8, pal::kWhite, hex(0x80104a), 2);
  c.draw_scaled(full, W(c) * (1 - s) / 2, H(c) * (1 - s) / 2, W(c) * s, H(c) * s, a);
}

void strong_banner(Canvas& c, int k) {
  // Frame 0 is at 80% size, frame 1 is full size with a glow, and frame 2 is full size at 60%
  // opacity.
  const float s = k == 0 ? 0.8f : 1.0f, a = k == 2 ? 0.6f : 1.0f;
  Canvas full(c.w(), c.h());
  Polygon burst;
  // 28 points alternating between the full radius and 0.75 of it make a 14-spike burst that fills
  // the picture less a 4/3-pixel margin.
  for (int i = 0; i < 28; ++i) {
    const float ang = i * kPi / 14, r = (i % 2) ? 0.75f : 1.0f;
    burst.pts.push_back(W(c) / 2 + std::cos(ang) * r * (W(c) / 2 - 4));
    burst.pts.push_back(H(c) / 2 + std::sin(ang) * r * (H(c) / 2 - 3));
  }
  fill(full, stroke(burst, 3), hex(0x8a1a00));
  fill(full, burst, Radial{W(c) / 2, H(c) / 2, W(c) / 2, hex(0xfff27a), hex(0xff7a1a)});
  label(full, "強投げ！", W(c) / 2, H(c) / 2, 40, W(c) * 0.7f, pal::kWhite, hex(0xc02000), 4);
  if (k == 1) glow(full, Circle{W(c) / 2, H(c) / 2, 10}, 60, with_alpha(pal::kWhite, 0.5f), true);
  c.draw_scaled(full, W(c) * (1 - s) / 2, H(c) * (1 - s) / 2, W(c) * s, H(c) * s, a);
}

void pad_key(Canvas& c, const std::string& text, float arrow_angle, Color base) {
  // The key is laid out for an 80-pixel picture, with the body a radius-36 circle at (40, 40). The
  // fill is part transparent.
  const Circle body{40, 40, 36};
  fill(c, body, Radial{32, 30, 44, with_alpha(lighten(base, 0.35f), 0.75f), with_alpha(base, 0.6f)});
  fill(c, stroke(body, 2.5f), with_alpha(pal::kWhite, 0.8f));
  // With no text the key shows an arrow at arrow_angle, and the angle is ignored when text is
  // given.
  if (text.empty())
    icon_arrow(c, 40, 40, 40, arrow_angle, with_alpha(pal::kWhite, 0.95f));
  else
    label(c, text, 40, 40, 34, 60, pal::kWhite, darken(base, 0.6f), 2);
}

void layout_tile(Canvas& c, int k) {
  // k indexes the four colours, so it must stay within 0..3.
  static const uint32_t kBase[4] = {0x39b6ff, 0xffb13a, 0x6fe07a, 0xff6f9a};
  const RoundRect r{1, 1, W(c) - 1, H(c) - 1, 6};
  fill(c, r, with_alpha(hex(kBase[k]), 0.35f));
  fill(c, stroke(r, 2), with_alpha(hex(kBase[k]), 0.9f));
}

void sea_bottom(Canvas& c, int variant) {
  const float w = W(c), h = H(c);
  // The rng draws run in order: wave amplitudes and phases, then pebbles, shells and grass.
  // Changing any count reshuffles everything drawn after it.
  Rng rng(40 + variant);
  float amp[3], ph[3];
  for (int i = 0; i < 3; ++i) {
    amp[i] = rng.uniform(2, 7);
    // ph[i] + i is a whole number of cycles per width, which makes top(0) and top(w) equal.
    ph[i] = float(rng.range(1, 3));
  }
  auto top = [&](float x) {
    // Periodic over the tile so any two tiles join, the same at both ends.
    float y = 30;
    for (int i = 0; i < 3; ++i) y += amp[i] * std::sin(2 * kPi * x / w * (ph[i] + i));
    return y;
  };
  for (int y = 0; y < c.h(); ++y)
    for (int x = 0; x < c.w(); ++x) {
      const float t = top(x + 0.5f), d = y + 0.5f - t;
      // Pixels more than 1 above the sand line are skipped. The alpha clamp01(d + 1) below then
      // gives a one-pixel soft edge.
      if (d < -1) continue;
      const float grain = noise((x % c.w()) * 0.25f, y * 0.25f, 9) * 0.12f;
      // The sand darkens with depth, reaching the dark tone 0.7 of the height below the line, with
      // noise adding grain. The top 3 pixels get up to 25% lighter.
      Color sand = mix(hex(0xf2d38e), hex(0xc89a5a), clamp01(d / h * 1.4f + grain));
      if (d < 3) sand = lighten(sand, 0.25f * (1 - d / 3));
      c.blend(x, y, sand, clamp01(d + 1));
    }
  // Pebbles, shells and sea grass, kept away from the joins.
  for (int i = 0; i < 10; ++i) {
    // Pebbles stay 25 pixels from each side. Their largest half-width is 8 × 1.4 = 11.2, so none
    // crosses the join.
    const float x = rng.uniform(25, w - 25), y = top(x) + rng.uniform(8, 50);
    const float r = rng.uniform(3, 8);
    fill(c, Ellipse{x, y, r * 1.4f, r, rng.uniform(-0.4f, 0.4f)},
         Linear{x, y - r, x, y + r, hex(0xb9b0a8), hex(0x7a7068)});
  }
  for (int i = 0; i < 3; ++i) {
    const float x = rng.uniform(40, w - 40), y = top(x) + rng.uniform(4, 20);
    Polygon shell;
    // Eleven points from angle π to 2π trace the upper half of an ellipse 9 wide and 8 high, since
    // y grows downward. Four ribs fan out from its middle.
    for (int j = 0; j <= 10; ++j) {
      const float a = kPi + j * kPi / 10;
      shell.pts.push_back(x + std::cos(a) * 9);
      shell.pts.push_back(y + std::sin(a) * 8);
    }
    fill(c, shell, Linear{x, y - 8, x, y, hex(0xffc2d0), hex(0xf08aa0)});
    for (int j = 1; j < 5; ++j)
      fill(c, Capsule{x, y, x + std::cos(kPi + j * kPi / 5) * 8, y + std::sin(kPi + j * kPi / 5) * 7, 0.6f},
           hex(0xc05a70));
  }
  // Higher variants get more grass clumps: 2 + variant, each of four blades 3 pixels apart with a
  // random height and lean.
  for (int i = 0; i < 2 + variant; ++i) {
    const float x = rng.uniform(40, w - 40), base = top(x) + 4;
    for (int b = 0; b < 4; ++b) {
      const float tall = rng.uniform(14, 28), lean = rng.uniform(-6, 6);
      fill(c, Capsule{x + b * 3.0f, base, x + b * 3.0f + lean, base - tall, 2.2f},
           Linear{0, base - tall, 0, base, hex(0x8ff07a), hex(0x2f9a4a)});
    }
  }
}

void coin(Canvas& c, int value) {
  const float r = W(c) / 2 - 1, cx = W(c) / 2, cy = H(c) / 2;
  // Values other than 1, 5, 10 and 500 take the last colour, which includes 50 and 100.
  const Color base = value == 1 ? hex(0xdfe6ee) : value == 5 ? hex(0xe8c24a) : value == 10 ? hex(0xc8743a)
                   : value == 500 ? hex(0xf2d04a) : hex(0xd6dde6);
  glow(c, Circle{cx, cy, r - 2}, 2.5f, with_alpha(pal::kWhite, 0.6f));
  const Circle body{cx, cy, r - 1.5f};
  fill(c, body, Linear{cx - r, cy - r, cx + r, cy + r, lighten(base, 0.45f), darken(base, 0.25f)});
  fill(c, stroke(body, 1.4f), darken(base, 0.5f));
  fill(c, stroke(Circle{cx, cy, r * 0.78f}, 1.0f), with_alpha(darken(base, 0.35f), 0.8f));
  if (value == 5 || value == 50) {
    // The colour here is given zero alpha, so this fill does not change the picture.
    fill(c, Circle{cx, cy, r * 0.22f}, hex(0x1a2a40, 0.0f));
    for (int y = 0; y < c.h(); ++y)
      for (int x = 0; x < c.w(); ++x) {
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r * 0.2f;
        // clamp01(0.5 + d) is 0 from half a pixel inside the hole's radius and 1 from half a pixel
        // outside it, giving a one-pixel edge to the hole.
        c.fade(x, y, clamp01(0.5f + d));
      }
    fill(c, stroke(Circle{cx, cy, r * 0.2f + 0.5f}, 1.0f), darken(base, 0.5f));
    // Coins with a hole print their number below the hole at cy + 0.5r. Other coins print it in
    // the middle, smaller for three-digit values, e.g. r = 15 gives size 16 rather than 13.
    label(c, std::to_string(value), cx, cy + r * 0.5f, int(r * 0.55f) + 4, r * 1.2f, pal::kWhite, darken(base, 0.6f), 1);
  } else {
    label(c, std::to_string(value), cx, cy, int(r * (value >= 100 ? 0.62f : 0.8f)) + 4, r * 1.5f, pal::kWhite,
          darken(base, 0.6f), 1);
  }
  fill(c, Ellipse{cx - r * 0.35f, cy - r * 0.45f, r * 0.35f, r * 0.15f, -0.5f}, with_alpha(pal::kWhite, 0.6f));
}

void price_tag(Canvas& c, int k) {
  static const char* kPrice[3] = {"2980", "3980", "980"};
  // k = 3 is the tag with no price. k 0..2 index the price table.
  if (k == 3) {
    const RoundRect r{8, 6, W(c) - 8, H(c) - 6, 8};
    fill(c, r, with_alpha(pal::kDeep, 0.35f));
    fill(c, stroke(r, 1.5f), with_alpha(pal::kFoam, 0.5f));
    label(c, "なし", W(c) / 2, H(c) / 2, 14, 50, with_alpha(pal::kFoam, 0.8f), pal::kInk, 1);
    return;
  }
  // A tag shape pointed at x = 4, with a string hole drawn at x = 13 just inside the point.
  Polygon tag{{14, 14, W(c) - 6, 14, W(c) - 6, H(c) - 14, 14, H(c) - 14, 4, H(c) / 2}};
  fill(c, stroke(tag, 2), hex(0x7a3a00));
  fill(c, tag, Linear{0, 14, 0, H(c) - 14, hex(0xffe37a), hex(0xffb52e)});
  fill(c, Circle{13, H(c) / 2, 2.5f}, hex(0x7a3a00));
  label(c, std::string(kPrice[k]) + "円", W(c) / 2 + 5, H(c) / 2, 15, W(c) - 26, pal::kWhite, hex(0x8a4000), 2);
}

void locked(Canvas& c) {
  const RoundRect r{2, 2, W(c) - 2, H(c) - 2, 8};
  fill(c, r, with_alpha(hex(0x0a1830), 0.7f));
  fill(c, stroke(r, 1.5f), with_alpha(pal::kFoam, 0.4f));
  const float cx = W(c) / 2, cy = H(c) / 2 + 4;
  // The shackle ring is drawn first, so the lock body covers its lower half.
  fill(c, stroke(Circle{cx, cy - 7, 6.5f}, 3), hex(0xc8d0dc));
  fill(c, RoundRect{cx - 10, cy - 6, cx + 10, cy + 9, 2.5f}, Linear{0, cy - 6, 0, cy + 9, hex(0xffd84a), hex(0xd89a20)});
  fill(c, Circle{cx, cy + 1, 2.2f}, hex(0x5a3a00));
}

void item(Canvas& c, int k) {
  const float cx = 35, cy = 33;
  if (k < 3) {
    // Food: rice balls growing with the HP they give.
    const float s = 0.7f + 0.15f * k;
    Polygon rice{{cx, cy - 24 * s, cx + 24 * s, cy + 16 * s, cx - 24 * s, cy + 16 * s}};
    glow(c, Circle{cx, cy, 20 * s}, 10, with_alpha(pal::kWhite, 0.5f));
    // A grey stroke 9s wide, then a white one 7s wide, then the fill, leaves a 1s grey border
    // around rounded white corners.
    fill(c, stroke(rice, 9 * s), hex(0x7a8aa0));
    fill(c, stroke(rice, 7 * s), hex(0xffffff));
    fill(c, rice, hex(0xffffff));
    fill(c, RoundRect{cx - 11 * s, cy + 3 * s, cx + 11 * s, cy + 20 * s, 2}, hex(0x1d3a2a));
  } else {
    // Gauge items: stars that fill the throw gauge.
    const float s = 0.7f + 0.15f * (k - 3);
    glow(c, Circle{cx, cy, 14 * s}, 14, with_alpha(hex(0xfff27a), 0.6f));
    icon_star(c, cx, cy, 27 * s, 12 * s, 5, 0, hex(0x8a5a00));
    icon_star(c, cx, cy, 24 * s, 10.5f * s, 5, 0, hex(0xffd23f));
  }
  static const char* kLabel[6] = {"+5", "+10", "+25", "+25", "+50", "+100"};
  label(c, kLabel[k], cx, 60, 14, 50, pal::kWhite, k < 3 ? hex(0xc02040) : hex(0x1a50c0), 2);
}

void lever_badge(Canvas& c, int k) {
  const float cx = 49 - 11, cy = 27 + 11;  // the drawing pivot sits at (49, 27)
  const Circle body{cx, cy, 32};
  const Color base = k == 6 ? hex(0x2fd0ff) : hex(0x2f8ad0);
  fill(c, body, Radial{cx - 8, cy - 10, 40, lighten(base, 0.4f), darken(base, 0.2f)});
  fill(c, stroke(body, 2.5f), pal::kWhite);
  // Lever angle: 5 up (armed), 6 pulled down, 0..4 on its way back up.
  const float angle = k == 5 ? -kPi / 2 : k == 6 ? kPi * 0.15f : kPi * 0.15f - (k + 1) * (kPi * 0.65f) / 6;
  const float ex = cx + std::cos(angle) * 22, ey = cy + std::sin(angle) * 22;
  fill(c, Capsule{cx, cy, ex, ey, 3.5f}, hex(0xe8eef8));
  fill(c, Circle{ex, ey, 6}, hex(0xff4a4a));
  fill(c, Circle{cx, cy, 5}, hex(0x40506a));
  label(c, "FLUSH", cx, cy + 20, 10, 44, pal::kWhite, pal::kInk, 1);
}

// The theater settings page's backdrop, drawn at (40, 30) behind the music
// list (left) and the picture list (right), ten rows each.
void theater_page_backdrop(Canvas& c) {
  const RoundRect panel{1, 1, W(c) - 1, H(c) - 1, 18};
  fill(c, panel, with_alpha(hex(0x0b2a4a), 0.45f));
  fill(c, stroke(panel, 2), with_alpha(pal::kWhite, 0.55f));
  const float middle = W(c) / 2.0f;
  // The divider starts at y = 40, below the two headings at y = 20.
  fill(c, Capsule{middle, 40, middle, H(c) - 20, 1.0f}, with_alpha(pal::kWhite, 0.35f));
  label(c, "音楽・動画", 110, 20, 16, 200, pal::kWhite, pal::kInk, 2);
  label(c, "画像", middle + 70, 20, 16, 200, pal::kWhite, pal::kInk, 2);
}

}  // namespace

bool make_interface_picture(const PictureEntry& e, std::vector<Canvas>& frames) {
  const std::string f = e.file;
  // Wraps a drawer that ignores the frame index. Capturing draw by reference is safe because
  // each_frame runs before one returns.
  auto one = [&](const std::function<void(Canvas&)>& draw) {
    frames = each_frame(e, [&](Canvas& c, int) { draw(c); });
  };
  // Exact names are tested first. The prefixes btm, kozeni and bb are tested near the end and pass
  // e.variant to their drawers.
  if (f == "komenco.png") one(start_button);
  else if (f == "konfigurado.png") one(options_button);
  else if (f == "opt02.png") one(theater_page_backdrop);
  else if (f == "mousescr.png")
    one([](Canvas& c) {
      const RoundRect r{1, 1, W(c) - 1, H(c) - 1, 10};
      fill(c, r, with_alpha(pal::kSun, 0.28f));
      fill(c, stroke(r, 2), with_alpha(pal::kSun, 0.9f));
    });
  else if (f == "HN.png") one([](Canvas& c) { text_button(c, "ヒント", hex(0x2fa5e0), 14); });
  else if (f == "btn03.png") one([](Canvas& c) { plate(c, 0, 0, W(c), H(c), 14, hex(0x2fa5e0)); });
  else if (f == "high.png") one([](Canvas& c) { text_button(c, "ランキング", hex(0x8a5cf0), 20); });
  else if (f == "report.png")
    one([](Canvas& c) {
      text_button(c, "", hex(0x2fbf8f), 22);
      icon_fish(c, 30, H(c) / 2, 36, pal::kSun);
      label(c, "図鑑", W(c) / 2 + 14, H(c) / 2 - 1, 24, 120, pal::kWhite, hex(0x0a5a40), 2);
    });
  else if (f == "shop.png") one([](Canvas& c) { text_button(c, "ショップ", hex(0xff5f7a), 20); });
  else if (f == "hatena.png") one(question_mark);
  else if (f == "yen.png") one([](Canvas& c) { yen_sign(c, 72, true); });
  else if (f == "yenmini.png") one([](Canvas& c) { yen_sign(c, 13, false); });
  else if (f == "x.png") one([](Canvas& c) { label(c, "×", W(c) / 2, H(c) / 2, 14, W(c), pal::kWhite, pal::kInk, 1); });
  else if (f == "hp.png") one([](Canvas& c) { text_button(c, "HP", hex(0xff5a4a), 14); });
  else if (f == "close.png") one([](Canvas& c) { close_button(c, false); });
  else if (f == "win.png") one([](Canvas& c) { close_button(c, true); });
  else if (f == "halto.png") one(pause_button);
  else if (f == "sago.png") one(cursor_arrow);
  else if (f == "QASCR.png") one([](Canvas& c) { strip(c, 0); });
  else if (f == "QASCR_l.png") one([](Canvas& c) { strip(c, 1); });
  else if (f == "QASCR_r.png") one([](Canvas& c) { strip(c, 2); });
  else if (f == "btn04.png") one([](Canvas& c) { plate(c, 0, 0, W(c), H(c), 12, hex(0x4a6a9a)); });
  else if (f == "Q.png") one(practice_button);
  else if (f == "nusi.png")
    // A garbage kind taken out of use: a grey badge "休み", crossed out in red.
    one([](Canvas& c) {
      plate(c, 0, 0, W(c), H(c), 8, hex(0x8a8e96));
      fill(c, Capsule{5, H(c) - 4.0f, W(c) - 5.0f, 4, 1.6f}, hex(0xe0242a));
      label(c, "休み", W(c) / 2, H(c) / 2 - 1, 13, W(c) - 6, pal::kWhite, hex(0x2a2d33), 1);
    });
  else if (f == "atd.png") one(balloon);
  else if (f == "NNDSP.png")
    one([](Canvas& c) {
      fill(c, RoundRect{0, 2, W(c), H(c) - 2, 12}, with_alpha(hex(0x0c2b55), 0.75f));
      label(c, "数字を順に入力してね", W(c) / 2, H(c) / 2, 18, W(c) - 16, pal::kSun, pal::kInk, 2);
    });
  else if (f == "FLS.png")
    one([](Canvas& c) {
      const Circle body{30, 30, 27};
      fill(c, body, with_alpha(hex(0x2fd0ff), 0.65f));
      fill(c, stroke(body, 2.5f), with_alpha(pal::kWhite, 0.85f));
      label(c, "流す", 30, 30, 18, 48, pal::kWhite, pal::kDeep, 2);
    });
  else if (f == "grat.png") one(banner);
  else if (f == "nxt.png") one(next_button);
  else if (f == "MRIV.png") one(splash_logo);
  else if (f == "btn02.png") frames = plate_sheet(e, hex(0x2f8ad0), PlateKind::kMediaFolder);
  else if (f == "btn01.png") frames = plate_sheet(e, hex(0xff8a3d), PlateKind::kWeight);
  else if (f == "kcf.png") {
    // Frames 0..2 are the two-way, one-way and number rows, so the sheet must not have more than
    // three.
    static const PlateKind kRow[3] = {PlateKind::kChoice, PlateKind::kOneWay, PlateKind::kNumber};
    frames = each_frame(e, [](Canvas& c, int k) { plate_button(c, 0, hex(0x3a6aa8), kRow[k]); });
  }
  else if (f == "XYAB_b.png") frames = each_frame(e, [](Canvas& c, int k) { pad_mark(c, k, true); });
  else if (f == "XYAB_n.png") frames = each_frame(e, [](Canvas& c, int k) { pad_mark(c, k, false); });
  else if (f == "OX.png") frames = each_frame(e, right_wrong);
  else if (f == "NF.png") frames = each_frame(e, review_mark);
  else if (f == "rank.png") frames = each_frame(e, rank_badge);
  else if (f == "GK_CTL_m.png") frames = each_frame(e, control_mark);
  else if (f == "UNK.png") frames = each_frame(e, ready_notice);
  else if (f == "stpika.png") frames = each_frame(e, strong_banner);
  else if (f == "jk.png") {
    // Frame order is up, down, left, right. The angle 0 points right, as on the next button.
    static const float kAngle[4] = {-kPi / 2, kPi / 2, kPi, 0};
    frames = each_frame(e, [](Canvas& c, int k) { pad_key(c, "", kAngle[k], hex(0x2f6ab0)); });
  } else if (f == "4k.png") {
    static const char* kNum[4] = {"1", "4", "2", "3"};
    frames = each_frame(e, [](Canvas& c, int k) { pad_key(c, kNum[k], 0, hex(0xff7a3a)); });
  } else if (f == "nk.png") {
    // Digit entry: answer 1 (top) takes 1..3, 2 (left) 4..6, 3 (right) 7..9, 4 (bottom) 0.
    static const char* kNum[4] = {"123", "0", "456", "789"};
    frames = each_frame(e, [](Canvas& c, int k) { pad_key(c, kNum[k], 0, hex(0x2fbf6f)); });
  } else if (f == "clrscrn.png") frames = each_frame(e, layout_tile);
  else if (f.rfind("btm", 0) == 0) one([&](Canvas& c) { sea_bottom(c, e.variant); });
  else if (f.rfind("kozeni", 0) == 0) {
    // The variant picks the coin value, so it must stay within 0..5.
    static const int kValue[6] = {1, 5, 10, 50, 100, 500};
    one([&](Canvas& c) { coin(c, kValue[e.variant]); });
  } else if (f == "hp2.png") frames = each_frame(e, price_tag);
  else if (f.rfind("bb", 0) == 0) one(locked);
  else if (f == "LFBL.png") frames = each_frame(e, item);
  else if (f == "SISLV.png") frames = each_frame(e, lever_badge);
  else return false;
  // A matched name returns true, with frames filled by the maker.
  return true;
}

void make_fixed_pictures() {
  // Effect makers are tried before interface makers, and the first match fills frames.
  for (const PictureEntry& e : kPictures) {
    std::vector<Canvas> frames;
    if (!make_effect_picture(e, frames) && !make_interface_picture(e, frames)) {
      // Every entry has a maker; a plain frame keeps the size right if not.
      for (int k = 0; k < e.frames; ++k) frames.emplace_back(e.w, e.h);
    }
    // Every picture is written under kPictureDir, at the entry's file name.
    const std::string path = std::string(kPictureDir) + e.file;
    // A one-frame entry is saved as a plain picture and any other as a sheet of its frames.
    if (e.frames == 1)
      save_picture(path, frames[0]);
    else
      save_sheet(path, frames);
  }
}

}  // namespace gen
