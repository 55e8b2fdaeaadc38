// The box test and the impulse exchange on hand-worked cases.
#include "sea/contact_physics.h"

#include <gtest/gtest.h>

namespace zev2 {
namespace {

EntityHeader body(double x, double y, double vx, double vy, double impulse = 0.5) {
  EntityHeader e;
  e.x = x;
  e.y = y;
  e.vx = vx;
  e.vy = vy;
  e.impulse = impulse;
  return e;
}

TEST(BoxOverlap, TouchingCountsAndAGapDoesNot) {
  struct Case {
    double ax, ay;
    int ra;
    double bx, by;
    int rb;
    bool meet;
  } cases[] = {
      {0, 0, 5, 10, 0, 5, true},      // edges touch
      {0, 0, 5, 10.5, 0, 5, false},   // half a pixel apart
      {0, 0, 3, 0, 7, 3, false},      // below, one pixel apart
      {0, 0, 3, 0, -6, 3, true},      // above, touching
      {0, 0, 14, 5, 5, 0, true},      // a point inside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box_overlap(c.ax, c.ay, c.ra, c.bx, c.by, c.rb), c.meet) << c.bx << "," << c.by;
    EXPECT_EQ(box_overlap(c.bx, c.by, c.rb, c.ax, c.ay, c.ra), c.meet);
  }
}

TEST(Exchange, HeadOnPushSharesTheImpulseAndSpins) {
  // dv = (2, 0), no gate closed, d = 10, n = 10: spin term (2 - 0) x 10 / 10 = 2.
  const Exchange ex = exchange(body(0, 0, 2, 0), body(10, 0, 0, 0), 10);
  EXPECT_EQ(ex.strength, 2);
  EXPECT_DOUBLE_EQ(ex.avx, -1.5);
  EXPECT_DOUBLE_EQ(ex.avy, 0);
  EXPECT_DOUBLE_EQ(ex.aspin, 0.5);
  EXPECT_DOUBLE_EQ(ex.bvx, 1.5);
  EXPECT_DOUBLE_EQ(ex.bspin, 0.5);
}

TEST(Exchange, RestingContactReturnsNothing) {
  const Exchange ex = exchange(body(0, 0, 1.1, -0.5), body(5, 5, 1.0, -0.35), 10);
  EXPECT_EQ(ex.strength, 0);
  EXPECT_EQ(ex.avx, 0);
  EXPECT_EQ(ex.bvy, 0);
  EXPECT_EQ(ex.aspin, 0);
}

TEST(Exchange, SeparatingHorizontallyGatesXAndSpin) {
  // A is left of B and moving away from it, not closing in fast vertically:
  // only the vertical impulse is exchanged.
  const Exchange ex = exchange(body(0, 0, -1, 2), body(10, 5, 1, 0), 10);
  EXPECT_EQ(ex.strength, 4);
  EXPECT_DOUBLE_EQ(ex.avx, 0);
  EXPECT_DOUBLE_EQ(ex.bvx, 0);
  EXPECT_DOUBLE_EQ(ex.avy, -1.5);
  EXPECT_DOUBLE_EQ(ex.bvy, 1.5);
  EXPECT_DOUBLE_EQ(ex.aspin, 0);
  EXPECT_DOUBLE_EQ(ex.bspin, 0);
}

TEST(Exchange, SeparatingVerticallyGatesYAndSpin) {
  const Exchange ex = exchange(body(0, 0, 2, -1), body(5, 10, 0, 1), 10);
  EXPECT_EQ(ex.strength, 4);
  EXPECT_DOUBLE_EQ(ex.avy, 0);
  EXPECT_DOUBLE_EQ(ex.bvy, 0);
  EXPECT_DOUBLE_EQ(ex.avx, -1.5);
  EXPECT_DOUBLE_EQ(ex.bvx, 1.5);
  EXPECT_DOUBLE_EQ(ex.aspin, 0);
}

TEST(Exchange, SpinTermTurnsWithTheSideOfTheContact) {
  // B up and to the right of A: spin term (|dvy| - |dvx|) x d / n =
  // (1 - 3) x 15 / 5 = -6; A takes 0.5 of it, B (the swimmer's 0.2) less.
  const Exchange ex = exchange(body(0, 5, 3, 1), body(10, 0, 0, 0, 0.2), 5);
  EXPECT_EQ(ex.strength, 4);
  EXPECT_DOUBLE_EQ(ex.avx, -2.25);
  EXPECT_DOUBLE_EQ(ex.avy, -0.75);
  EXPECT_DOUBLE_EQ(ex.aspin, -1.5);
  EXPECT_NEAR(ex.bvx, 0.9, 1e-12);
  EXPECT_NEAR(ex.bvy, 0.3, 1e-12);
  EXPECT_NEAR(ex.bspin, -0.6, 1e-12);
}

TEST(Exchange, ZeroScaleDoesNotDivideByZero) {
  const Exchange ex = exchange(body(0, 0, 2, 0), body(3, 0, 0, 0), 0);
  EXPECT_EQ(ex.strength, 2);
  EXPECT_DOUBLE_EQ(ex.aspin, 0.5 * 0.5 * 2 * 3);   // scale taken as 1
}

TEST(Exchange, ApplyAddsTheIncrements) {
  EntityHeader a = body(0, 0, 2, 0), b = body(10, 0, 0, 0);
  apply_exchange(exchange(a, b, 10), a, b);
  EXPECT_DOUBLE_EQ(a.vx, 0.5);
  EXPECT_DOUBLE_EQ(b.vx, 1.5);
  EXPECT_DOUBLE_EQ(a.spin, 0.5);
}

}  // namespace
}  // namespace zev2
