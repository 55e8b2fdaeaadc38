// Garbage kinds from file names, and launching and moving pieces.
#include "sea/garbage.h"

#include <gtest/gtest.h>

#include <string>

#include "sea/sea_fixture.h"

namespace zev2 {
namespace {

using testing::TestSea;

// The expected rows show the clamped ranges: price 1..99999, size 10..200 and buoyancy class 0..9.
// Power and knock class are clamped too; in case 4, knock 10 reads as 99. A size of 0 or an
// unreadable size makes every field take its default, whatever the other tokens say.
TEST(GarbageKinds, FileNameTokens) {
  struct Case {
    const char16_t* stem;
    int price, size, buoyancy, power, knock;
  } cases[] = {
      {u"001.80.30.3.12.5", 80, 30, 3, 99, 5},             // power 12: knocks out up to 99 HP
      {u"002.50.0.5.5.5", 50, 50, 3, 0, 3},                // size 0: every default
      {u"003.abc.x.1.1.1", 50, 50, 3, 0, 3},               // size unreadable: defaults
      {u"004.100000.300.10.-3.10", 99999, 200, 9, 0, 99},  // above and below the ranges
      {u"005.0.5.-1.9.0", 1, 10, 0, 9, 0},
      {u"006.120.40", 120, 40, 9, 99, 99},                 // missing tokens repeat "40"
      {u"007.300.44.8.3.6", 300, 44, 8, 3, 6},
  };
  for (const Case& c : cases) {
    GarbageKind k;
    parse_garbage_file_name(c.stem, k);
    const std::u16string stem = c.stem;
    // Each UTF-16 unit is narrowed to a char for the trace label; every stem here is ASCII, so the
    // label reads as written.
    SCOPED_TRACE(std::string(stem.begin(), stem.end()));
    EXPECT_EQ(k.price, c.price);
    EXPECT_EQ(k.size, c.size);
    EXPECT_EQ(k.buoyancy_class, c.buoyancy);
    EXPECT_EQ(k.power, c.power);
    EXPECT_EQ(k.knock_class, c.knock);
  }
}

// A folder that cannot be read still yields one kind, so the count is never zero. Field 7 of kind
// 0 reads 3, but the same field of kind 1 reads 0, because kind 1 is past the count of one.
TEST(GarbageKinds, EmptyFolderGivesOneDefaultKind) {
  GarbageKinds kinds;
  GarbagePictureTools tools;
  tools.make_pictures = false;
  EXPECT_EQ(load_garbage_kinds(kinds, "no/such/folder", tools), 1);
  EXPECT_EQ(kinds.kinds[0].power, 0);
  EXPECT_EQ(garbage_kind_query(kinds, 1, 0), 1);
  EXPECT_EQ(garbage_kind_query(kinds, 7, 0), 3);
  EXPECT_EQ(garbage_kind_query(kinds, 7, 1), 0);
}

TEST(GarbageKinds, ClassTables) {
  RandomStream random;
  // Classes 1 and 9 give fixed buoyancies. Class 0 draws one of six steps of 0.44 below 2, so it
  // lies between -0.64 and 1.56.
  EXPECT_DOUBLE_EQ(garbage_buoyancy(random, 1), 2.0);
  EXPECT_DOUBLE_EQ(garbage_buoyancy(random, 9), -1.52);
  for (int i = 0; i < 20; ++i) {
    const double b = garbage_buoyancy(random, 0);
    EXPECT_GE(b, 2 - 0.44 * 6 - 1e-9);
    EXPECT_LE(b, 2 - 0.44 + 1e-9);
  }
  EXPECT_EQ(knock_sound_of_class(0), 11);
  EXPECT_EQ(knock_sound_of_class(9), 23);
  // A class outside the table gives sound 0.
  EXPECT_EQ(knock_sound_of_class(99), 0);
  // Impulse falls as size grows: 25 gives 0.5, 26 gives 0.45 and 61 gives 0.15.
  EXPECT_DOUBLE_EQ(garbage_impulse(25), 0.5);
  EXPECT_DOUBLE_EQ(garbage_impulse(26), 0.45);
  EXPECT_DOUBLE_EQ(garbage_impulse(61), 0.15);
}

// Three throws from (x, y): each pattern once, in the order 1, 2, 0.
void expect_aim(double y, int m) {
  TestSea t;
  GarbageRecord g[3];
  // One fresh sea makes three launches, and the sea's pattern counter advances after each. So g[0]
  // gets pattern 1, g[1] gets pattern 2 and g[2] gets pattern 0. For y = 10 and m = 7, the ranges
  // are 5..9, 1..5 and 9..13.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(launch_garbage(t.sea, g[i], 0, i, 0, 960, y), 1);
  EXPECT_GE(g[0].vy, m - 2);   // pattern 1: m + 2 - 0..4
  EXPECT_LE(g[0].vy, m + 2);
  EXPECT_GE(g[1].vy, m - 6);   // pattern 2: m - 2 - 0..4
  EXPECT_LE(g[1].vy, m - 2);
  EXPECT_GE(g[2].vy, m + 2);   // pattern 0: m + 2 + 0..4
  EXPECT_LE(g[2].vy, m + 6);
  for (const GarbageRecord& r : g) {
    EXPECT_GE(r.vx, 12);       // from the right edge: 12 + 0..5
    EXPECT_LE(r.vx, 17);
  }
}

TEST(Garbage, AimByFifthOfTheScreen) {
  // The 540-high screen is cut into fifths of 108. Positive vy aims down, so rows 0..107 give m =
  // 7 and rows 432..539 give m = -7.
  expect_aim(10, 7);     // top fifth: aimed down
  expect_aim(150, 3);
  expect_aim(300, 0);
  expect_aim(400, -3);
  expect_aim(530, -7);   // bottom fifth: aimed up
}

TEST(Garbage, ThrowFromTheLeftEdgeFliesFarther) {
  TestSea t;
  GarbageRecord g;
  // When thrown from x = 0 instead of the right edge at 960, the piece starts about twice as fast
  // sideways.
  launch_garbage(t.sea, g, 0, 0, 0, 0, 300);
  EXPECT_GE(g.vx, 23);
  EXPECT_LE(g.vx, 36);
}

TEST(Garbage, CreatureThrowFliesUpAndRight) {
  TestSea t;
  GarbageRecord g;
  // The caller's picture is kept as given. The velocity is fixed at (15, -15), with no random
  // part.
  ASSERT_EQ(launch_creature_garbage(t.sea, g, 4, 1234, 500, 400), 1);
  EXPECT_EQ(g.from_creature, 1);
  EXPECT_EQ(g.picture, 1234);
  EXPECT_DOUBLE_EQ(g.vx, 15);
  EXPECT_DOUBLE_EQ(g.vy, -15);
  EXPECT_EQ(g.power, 6);
  EXPECT_EQ(g.knock_sound, 19);
  EXPECT_DOUBLE_EQ(g.buoyancy, -1.52);
  EXPECT_EQ(t.sea.throw_pattern, 0);   // creatures do not advance the pattern
}

// Kind 111 of a large garbage folder is the user's own garbage, not a
// creature's throw.
TEST(Garbage, TheHundredAndTwelfthKindIsThrownAsItsOwn) {
  TestSea t;
  t.sea.garbage_kinds->count = 112;
  GarbageKind& k = t.sea.garbage_kinds->kinds[111];
  k.normal = 777;
  k.power = 3;
  k.knock_class = 2;
  GarbageRecord g;
  // Index 111 is below the count of 112, so it reads the user's own kind. Its picture, power and
  // knock come from that kind, and it advances the throw pattern like any user throw.
  ASSERT_EQ(launch_garbage(t.sea, g, 111, 0, 0, 300, 300), 1);
  EXPECT_EQ(g.from_creature, 0);
  EXPECT_EQ(g.kind, 111);
  EXPECT_EQ(g.picture, 777);
  EXPECT_EQ(g.power, 3);
  EXPECT_EQ(g.knock_sound, 15);   // the knock of class 2
  EXPECT_EQ(t.sea.throw_pattern, 1);
}

TEST(Garbage, KindValuesAndTheStrongPiece) {
  TestSea t;
  GarbageKind& k = t.sea.garbage_kinds->kinds[1];
  k.power = 3;
  k.knock_class = 2;
  k.buoyancy_class = 6;
  k.size = 40;
  GarbageRecord normal, strong;
  launch_garbage(t.sea, normal, 1, 0, 0, 300, 300);
  launch_garbage(t.sea, strong, 1, 1, 1, 300, 300);
  EXPECT_EQ(normal.power, 3);
  // For the strong piece, 3 x 1.5 = 4.5, truncated to 4. Buoyancy class 6 gives -0.2, and size 40
  // gives half size 20.
  EXPECT_EQ(strong.power, 4);   // x 1.5, truncated
  EXPECT_EQ(strong.strong, 1);
  EXPECT_EQ(normal.knock_sound, 15);
  EXPECT_DOUBLE_EQ(normal.buoyancy, -0.2);
  EXPECT_EQ(normal.half_size, 20);
  EXPECT_DOUBLE_EQ(normal.impulse, 0.5);
  // Launching into a record that is still active fails and returns 0.
  EXPECT_EQ(launch_garbage(t.sea, normal, 1, 0, 0, 300, 300), 0);   // busy
}

TEST(Garbage, FloatingPieceStopsAtTheSurfaceAndSoundsOnce) {
  TestSea t;
  t.sea.surface_y = 20;
  GarbageRecord g;
  launch_garbage(t.sea, g, 0, 0, 0, 500, 20.5);
  g.vx = g.vy = 0;
  g.buoyancy = 2.0;
  // The piece rises from 20.5 and is held at surface - 1 = 19. Sound 25 is raised only on the
  // frame it reaches the line; later frames hold the piece without sounding again.
  update_garbage(t.sea, g);
  EXPECT_DOUBLE_EQ(g.y, 19);
  EXPECT_EQ(t.sounds.flags[25], 1);
  t.sounds.flags[25] = 0;
  for (int i = 0; i < 5; ++i) update_garbage(t.sea, g);
  EXPECT_DOUBLE_EQ(g.y, 19);
  EXPECT_EQ(t.sounds.flags[25], 0);
}

TEST(Garbage, LeavesTheSeaOnTheLeftOrBelow) {
  TestSea t;
  GarbageRecord g;
  launch_garbage(t.sea, g, 0, 0, 0, 500, 300);
  // The piece is 30 past its own half size beyond the left edge, with no motion, so a single
  // update frees it.
  g.x = -g.half_size - 30;
  g.vx = g.vy = 0;
  g.buoyancy = 0;
  update_garbage(t.sea, g);
  EXPECT_EQ(g.active, 0);
}

TEST(Garbage, HitRemovesThePiece) {
  TestSea t;
  GarbageRecord g;
  launch_garbage(t.sea, g, 0, 0, 0, 500, 300);
  garbage_hit(t.sea, g);
  EXPECT_EQ(g.active, 0);
}

}  // namespace
}  // namespace zev2
