// Marks of the default interface pictures that must say what the game means
// by them: the shop's mark for a garbage kind the player took out of use, the
// minus and plus ends of the media page's folder buttons, and on every plate
// with click zones, a mark on each zone and no mark where a click does nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/pixels.h"

namespace {

using zev2::test::Picture;
using zev2::test::Rgba;

std::string game_dir() {
  const char* dir = std::getenv("ZEV2_GAME_DIR");
  return dir != nullptr ? dir : "game";
}

// The out-of-use mark (kInterfaceOutOfUse) is a grey badge crossed out in red: no
// trace of the green of a kind in use.
TEST(InterfaceMarks, TheOutOfUseMarkIsAGreyBadgeCrossedOut) {
  ASSERT_TRUE(zev2::test::start_hidden_platform());
  const int image = plat::load_image((game_dir() + "/system/plox_img/ktp/nusi.png").c_str());
  const Picture p = zev2::test::read_picture(image);
  ASSERT_EQ(p.w, 54);
  ASSERT_EQ(p.h, 22);
  int green = 0, red = 0, grey = 0;
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; ++x) {
      const Rgba c = p.at(x, y);
      if (c.a < 200) continue;
      green += c.g > c.r + 40 && c.g > c.b + 40;
      red += c.r > 150 && c.g < 90 && c.b < 90;
      grey += std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 24 && c.r > 60 && c.r < 200;
    }
  }
  EXPECT_EQ(green, 0);
  EXPECT_GE(red, 30);
  EXPECT_GE(grey, 300);
  plat::delete_image(image);
  zev2::test::stop_platform();
}

// The media page's folder button (image 20, 185 x 50, at x 265 or 715 of a
// row) takes minus clicks on its first 50 pixels and plus clicks on its last
// 50: both ends show their sign in light strokes, at rest and pressed. (The
// plate of an empty folder, variant 1, takes no click and shows no sign: see
// the zone table below.)
TEST(InterfaceMarks, TheMediaButtonShowsItsMinusAndPlusEnds) {
  ASSERT_TRUE(zev2::test::start_hidden_platform());
  int frames[3] = {-1, -1, -1};
  ASSERT_EQ(plat::load_image_sheet((game_dir() + "/system/plox_img/ktp/btn02.png").c_str(), 3, 1, 3, 185, 50, frames),
            0);
  for (int variant : {0, 2}) {
    SCOPED_TRACE(variant);
    const Picture p = zev2::test::read_picture(frames[variant]);
    ASSERT_EQ(p.w, 185);
    EXPECT_GE(zev2::test::light_pixels(p, 5, 8, 45, 42), 12);      // minus
    EXPECT_GE(zev2::test::light_pixels(p, 140, 8, 180, 42), 25);   // plus
    EXPECT_LT(zev2::test::light_pixels(p, 60, 8, 125, 42), 5);     // the middle is left to the value
  }
  for (int frame : frames) plat::delete_image(frame);
  zev2::test::stop_platform();
}

// --- marks and live zones -----------------------------------------------------

// A rectangle of picture pixels, both ends included.
struct Zone {
  int x1, y1, x2, y2;
  bool pictured;   // the picture marks it; otherwise the page draws its value there
};

// One picture of a sheet as a widget draws it, with the zones that take
// clicks, in the picture's own pixels.
struct ZonedPicture {
  const char* file;
  int frames, w, h;
  int variant;
  const char* use;
  std::vector<Zone> zones;
};

// Option row plates (image 28) are drawn at (row x + 100, row y): the left
// zone is row x + 100..149, the right zone of a two-way row x + 235..284, the
// plus zone of a number row x + 220..269, all over the row's 40 lines.
// Category weight plates (image 22) are drawn at (column x + 140, row top + 25)
// and take minus clicks over (column x + 140, + 190] and plus clicks over
// (column x + 240, + 290], for y over (base - 14, base + 36] with base = row
// top + 39. Media folder plates (image 20) are drawn at (265 or 715, y - 14) of
// a row at y = offset + 73 + 44 w, whose zones are (265, 315] minus, (315, 400]
// on or off, (400, 450] plus (+ 450 on the right list) over (base - 38, base +
// 12] with base = offset + 97 + 44 w. A plate drawn for an empty category or
// an empty folder has no live zone at all.
const std::vector<ZonedPicture>& zoned_pictures() {
  static const std::vector<ZonedPicture> table = {
      {"kcf.png", 3, 185, 40, 0, "two-way choice row", {{0, 0, 49, 39, true}, {135, 0, 184, 39, true}}},
      {"kcf.png", 3, 185, 40, 1, "one-way choice row and key-assignment row", {{0, 0, 49, 39, true}}},
      {"kcf.png", 3, 185, 40, 2, "number row", {{0, 0, 49, 39, true}, {120, 0, 169, 39, true}}},
      {"btn01.png", 3, 150, 50, 0, "category weight strip", {{1, 1, 50, 49, true}, {101, 1, 149, 49, true}}},
      {"btn01.png", 3, 150, 50, 1, "category weight strip without a category", {}},
      {"btn01.png", 3, 150, 50, 2, "category weight strip, pressed", {{1, 1, 50, 49, true}, {101, 1, 149, 49, true}}},
      {"btn02.png", 3, 185, 50, 0, "media folder plate",
       {{1, 1, 50, 49, true}, {51, 1, 135, 49, false}, {136, 1, 184, 49, true}}},
      {"btn02.png", 3, 185, 50, 1, "media folder plate of an empty folder", {}},
      {"btn02.png", 3, 185, 50, 2, "media folder plate, pressed",
       {{1, 1, 50, 49, true}, {51, 1, 135, 49, false}, {136, 1, 184, 49, true}}},
  };
  return table;
}

// A mark: light, opaque strokes joined into one shape.
struct Mark {
  int pixels = 0;
  int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
};

bool mark_pixel(const Picture& p, int x, int y) {
  const Rgba c = p.at(x, y);
  return c.a >= 200 && c.r >= 200 && c.g >= 200 && c.b >= 200;
}

// The marks of a picture: groups of touching light pixels, specks of fewer
// than 6 pixels left out.
std::vector<Mark> find_marks(const Picture& p) {
  std::vector<Mark> marks;
  std::vector<char> seen(size_t(p.w) * p.h, 0);
  std::vector<int> stack;
  for (int sy = 0; sy < p.h; ++sy) {
    for (int sx = 0; sx < p.w; ++sx) {
      if (seen[size_t(sy) * p.w + sx] || !mark_pixel(p, sx, sy)) continue;
      Mark m;
      stack.assign(1, sy * p.w + sx);
      seen[size_t(sy) * p.w + sx] = 1;
      while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int x = at % p.w, y = at / p.w;
        ++m.pixels;
        m.x1 = std::min(m.x1, x);
        m.y1 = std::min(m.y1, y);
        m.x2 = std::max(m.x2, x);
        m.y2 = std::max(m.y2, y);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= p.w || ny >= p.h) continue;
            if (seen[size_t(ny) * p.w + nx] || !mark_pixel(p, nx, ny)) continue;
            seen[size_t(ny) * p.w + nx] = 1;
            stack.push_back(ny * p.w + nx);
          }
        }
      }
      if (m.pixels >= 6) marks.push_back(m);
    }
  }
  return marks;
}

bool within(const Mark& m, const Zone& z) {
  return m.x1 >= z.x1 && m.x2 <= z.x2 && m.y1 >= z.y1 && m.y2 <= z.y2;
}

std::string describe(const Mark& m) {
  std::ostringstream s;
  s << "mark " << m.x1 << ".." << m.x2 << " x " << m.y1 << ".." << m.y2 << " (" << m.pixels << " px)";
  return s.str();
}

// Every mark a zoned picture draws lies inside one live zone, and every zone
// the picture is to mark holds a mark of at least 20 pixels: a player sees
// where to click, and a click on what they see does what it shows.
TEST(InterfaceMarks, EveryMarkLiesInALiveZoneAndEveryZoneHasOne) {
  ASSERT_TRUE(zev2::test::start_hidden_platform());
  for (const ZonedPicture& entry : zoned_pictures()) {
    SCOPED_TRACE(std::string(entry.file) + " variant " + std::to_string(entry.variant) + ": " + entry.use);
    std::vector<int> frames(size_t(entry.frames), -1);
    ASSERT_EQ(plat::load_image_sheet((game_dir() + "/system/plox_img/ktp/" + entry.file).c_str(), entry.frames, 1,
                                     entry.frames, entry.w, entry.h, frames.data()),
              0);
    const int image = frames[size_t(entry.variant)];
    const Picture p = zev2::test::read_picture(image);
    ASSERT_EQ(p.w, entry.w);
    ASSERT_EQ(p.h, entry.h);
    const std::vector<Mark> marks = find_marks(p);
    bool failed = false;
    for (const Mark& m : marks) {
      bool inside = false;
      for (const Zone& z : entry.zones) inside = inside || within(m, z);
      EXPECT_TRUE(inside) << describe(m) << " lies where no click is taken";
      failed = failed || !inside;
    }
    for (const Zone& z : entry.zones) {
      if (!z.pictured) continue;
      int marked = 0;
      for (const Mark& m : marks) marked += within(m, z) ? m.pixels : 0;
      EXPECT_GE(marked, 20) << "zone " << z.x1 << ".." << z.x2 << " has no mark";
      failed = failed || marked < 20;
    }
    if (failed) {
      const std::string name = std::string("marks_") + entry.file + "_" + std::to_string(entry.variant);
      plat::save_png(image, zev2::test::failure_picture_path(name).c_str());
    }
    for (int frame : frames) plat::delete_image(frame);
  }
  zev2::test::stop_platform();
}

}  // namespace
