// Shots: kinds, directions and their life.
#include "sea/shots.h"

#include <gtest/gtest.h>

#include "sea/sea_fixture.h"

namespace zev2 {
namespace {

using testing::TestSea;

ShotRecord& fire(TestSea& t, ShotKind kind, double x, double y) {
  spawn_shot(t.sea, kind, x, y);
  for (ShotRecord& s : t.pools().shots) {
    if (s.active && s.age == 0 && s.kind == kind) return s;
  }
  ADD_FAILURE() << "no shot";
  return t.pools().shots[0];
}

TEST(Shots, TheInvisibleShotNeverMovesRightAndIsGoneAfter14Frames) {
  TestSea t;
  t.swimmer().px = 900;   // the swimmer to the right: the aim is clamped
  t.swimmer().py = 300;
  ShotRecord& s = fire(t, ShotKind::kInvisibleDash, 500, 200);
  EXPECT_EQ(s.vx, 0);
  EXPECT_GT(s.vy, 0);
  EXPECT_EQ(s.damage, 15);
  int frames = 0;
  while (s.active && frames < 100) {
    update_shot(t.sea, s);
    if (!s.active) break;
    age_shot(s);
    EXPECT_LE(s.vx, 0);
    ++frames;
  }
  EXPECT_EQ(frames, 15);   // ages 0..14 fly, the update after age 14 frees it
  // Aimed left it flies at 9 pixels a frame.
  t.swimmer().px = 100;
  t.swimmer().py = 200;
  ShotRecord& left = fire(t, ShotKind::kInvisibleDash, 500, 200);
  EXPECT_DOUBLE_EQ(left.vx, -9);
}

TEST(Shots, KindsByTheirTable) {
  struct Case {
    ShotKind kind;
    int damage;
    double vx, vy;   // swimmer at (100, 200), shot from (500, 200), speed excess 0.12
  };
  using K = ShotKind;
  const Case cases[] = {{K::kLeftSmall, 15, -3.87, 0}, {K::kLeft, 20, -3.62, 0},
                        {K::kAimedSmall, 15, -3.5, 0}, {K::kAimed, 20, -3.5, 0},
                        {K::kRingSmall0, 15, 3, 0},    {K::kRingSmall4, 15, -3, 0},
                        {K::kRing0, 20, 3, 0},         {K::kRing2, 20, 0, 3},
                        {K::kAimedLarge, 25, -3.5, 0}};
  for (const Case& c : cases) {
    TestSea t;
    t.sea.link.speed_excess = 0.12;
    t.swimmer().px = 100;
    t.swimmer().py = 200;
    ShotRecord& s = fire(t, c.kind, 500, 200);
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(s.damage, c.damage);
    EXPECT_NEAR(s.vx, c.vx, 1e-5);
    EXPECT_NEAR(s.vy, c.vy, 1e-5);
  }
}

TEST(Shots, LeavingTheScreenFreesAShot) {
  TestSea t;
  ShotRecord& s = fire(t, ShotKind::kLeftSmall, -126, 200);   // left of -100 - half size
  update_shot(t.sea, s);
  EXPECT_EQ(s.active, 0);
}

}  // namespace
}  // namespace zev2
