// The swimmer: taking answers, the throw volleys, the strong throw and the
// special move, swimming up to the surface, air and HP, the end of a dive.
#include "sea/swimmer.h"

#include <gtest/gtest.h>

#include "sea/sea_fixture.h"

namespace zev2 {
namespace {

using testing::TestSea;

// Frames until the swimmer is idle again (at most `limit`).
int run_until_idle(TestSea& t, int limit = 400) {
  for (int f = 1; f <= limit; ++f) {
    t.frame();
    if (t.swimmer().action == action::kSwim) return f;
  }
  return -1;
}

// Pieces thrown by one volley for the answer code.
long long volley(TestSea& t, int code) {
  const long long before = t.sea.garbage_thrown;
  t.sea.link.answer_result_code = code;
  EXPECT_GT(run_until_idle(t), 0);
  EXPECT_EQ(t.sea.link.answer_result_code, 0);
  return t.sea.garbage_thrown - before;
}

TEST(Swimmer, NormalThrowsAlternateThreeAndFourPieces) {
  TestSea t;
  t.place_swimmer(300, 300);
  EXPECT_EQ(volley(t, 1), 3);
  EXPECT_EQ(volley(t, 1), 4);
  EXPECT_EQ(volley(t, 1), 3);
  EXPECT_EQ(volley(t, 1), 4);
}

TEST(Swimmer, FastAnswerWithTheGaugeJustShortMakesTheStrongThrow) {
  TestSea t;
  t.place_swimmer(300, 300);
  t.swimmer().gauge = 99.9;
  t.sea.link.left = 1;
  t.sea.link.answer_result_code = 2;
  t.frame();
  EXPECT_EQ(t.swimmer().action, action::kWindUp);
  EXPECT_DOUBLE_EQ(t.swimmer().gauge, 99.9);
  EXPECT_EQ(t.sea.requests.banner, 1);
  EXPECT_GT(run_until_idle(t), 0);
  EXPECT_EQ(t.sea.garbage_thrown, 5);
  EXPECT_DOUBLE_EQ(t.swimmer().gauge, 99.9);
}

TEST(Swimmer, FullGaugeAndLeftMakeTheSpecialMove) {
  TestSea t;
  t.place_swimmer(600, 300);
  t.swimmer().gauge = 120;
  t.sea.link.left = 1;
  t.sea.link.answer_result_code = 2;
  t.frame();
  EXPECT_EQ(t.swimmer().action, action::kCrouch);   // 20 runs on its first frame
  EXPECT_DOUBLE_EQ(t.swimmer().gauge, 20);
  EXPECT_EQ(t.sea.requests.ready_notice, 2);
  t.sea.link.left = 0;
  EXPECT_GT(run_until_idle(t), 0);
  EXPECT_EQ(t.sea.garbage_thrown, 11);
  int strong = 0;
  for (const GarbageRecord& g : t.pools().garbage) strong += g.active && g.strong;
  EXPECT_GT(strong, 0);
  EXPECT_GE(t.swimmer().angles[pose::kBody], -3.141592);   // turned back after the roll
}

TEST(Swimmer, AnswerPostedDuringAThrowWaitsForIdle) {
  TestSea t;
  t.place_swimmer(300, 300);
  t.sea.link.answer_result_code = 1;
  t.frame();
  EXPECT_EQ(t.swimmer().action, action::kSwing1);
  t.sea.link.answer_result_code = 1;
  t.frame();
  EXPECT_EQ(t.sea.link.answer_result_code, 1);   // not taken yet
  EXPECT_GT(run_until_idle(t), 0);
  t.frame();
  EXPECT_EQ(t.sea.link.answer_result_code, 0);
  EXPECT_EQ(t.swimmer().action, action::kSwing1);
}

TEST(Swimmer, HoldingUpStopsBelowTheSurfaceButTheHeadBreaksIt) {
  TestSea t;
  t.place_swimmer(300, 50);   // just below the line where the up stroke stops
  t.swimmer().air = 50;
  t.swimmer().breath = breath::kUnder;
  t.sea.link.up = 1;
  double highest = 1e9;
  bool head_out = false;
  for (int f = 0; f < 600; ++f) {
    t.frame();
    const SwimmerRecord& s = t.swimmer();
    highest = std::min(highest, s.root_y - t.sea.surface_y);
    head_out |= s.head.y < t.sea.surface_y;
  }
  // The up stroke stops 30 below the surface; what is left is the slow
  // float-up that the surface line pulls back (0.5 x 15 = 7.5 at rest) and
  // the momentum of the last strokes.
  EXPECT_GE(highest, 30 - 7.5 - 3);
  EXPECT_TRUE(head_out);
  EXPECT_EQ(t.swimmer().breath, breath::kSurface);
  EXPECT_DOUBLE_EQ(t.swimmer().air, 100);
}

TEST(Swimmer, NoAirCostsOneHpEveryFifthFrame) {
  TestSea t;
  t.place_swimmer(300, 400);
  SwimmerRecord& s = t.swimmer();
  s.air = 0;
  s.breath = breath::kUnder;
  for (int f = 1; f <= 4; ++f) run_breathing(t.sea);
  EXPECT_EQ(s.hp, 100);
  run_breathing(t.sea);
  EXPECT_EQ(s.hp, 99);
  EXPECT_EQ(s.hit, 1);
  for (int f = 6; f <= 500; ++f) run_breathing(t.sea);
  EXPECT_EQ(s.hp, 0);
  EXPECT_EQ(t.sea.requests.bell, 1);
}

TEST(Swimmer, AirDrainsUnderWaterAndTheBellRingsBelowTwenty) {
  TestSea t;
  t.place_swimmer(300, 400);
  SwimmerRecord& s = t.swimmer();
  s.breath = breath::kUnder;
  s.air = 20.05;
  run_breathing(t.sea);
  EXPECT_NEAR(s.air, 19.95, 1e-9);
  EXPECT_EQ(t.sea.requests.bell, 1);
  EXPECT_EQ(t.sea.effects.air.raised, 1);
}

TEST(Swimmer, GiveUpEndsTheDiveAndClearsTheSessionFlag) {
  TestSea t;
  t.place_swimmer(300, 300);
  t.sea.link.give_up_request = 1;
  t.frame();
  EXPECT_EQ(t.sea.link.give_up_request, 0);
  EXPECT_EQ(t.swimmer().hp, 0);
  EXPECT_EQ(t.swimmer().dead, 1);
  t.frame();
  EXPECT_GE(t.swimmer().action, action::kDeathStart);
  EXPECT_EQ(t.sea.requests.flush_after_delay, 1);
  int frames = 2;
  while (t.sea.link.session_flag == 1 && frames < 3000) {
    t.frame();
    ++frames;
  }
  EXPECT_EQ(t.sea.link.session_flag, 0);
  const SwimmerRecord& s = t.swimmer();
  EXPECT_EQ(s.hp, 100);
  EXPECT_EQ(s.dead, 0);
  EXPECT_EQ(s.action, action::kSwim);
  EXPECT_DOUBLE_EQ(s.root_x, kSwimmerStartX);
  EXPECT_DOUBLE_EQ(s.root_y, kSwimmerStartY);
  EXPECT_DOUBLE_EQ(s.vy, kSwimmerDropSpeed);
  EXPECT_DOUBLE_EQ(s.gauge, 0);
  // Without the session flag nothing of the swimmer runs.
  t.frame();
  EXPECT_DOUBLE_EQ(t.swimmer().root_y, kSwimmerStartY);
}

TEST(Swimmer, TheDropInFallsIntoTheWater) {
  TestSea t;
  for (int f = 0; f < 60; ++f) t.frame();
  EXPECT_GT(t.swimmer().root_y, t.sea.surface_y + 30);
  EXPECT_LT(t.swimmer().root_y, 540 - 80);
}

TEST(Swimmer, ThePreviewLeavesTheSwimmerWhereItIs) {
  TestSea t;
  t.place_swimmer(300, 250);
  const SwimmerRecord before = t.swimmer();
  const int choice[4] = {0, 0, 0, 0};
  draw_world_swimmer_preview(t.sea, choice, 700, 120);
  EXPECT_EQ(t.swimmer().root_x, before.root_x);
  EXPECT_EQ(t.swimmer().head.y, before.head.y);
  EXPECT_EQ(t.swimmer().angles[pose::kUpperArm1], before.angles[pose::kUpperArm1]);
}

// The parts chosen in the shop reach the swimmer through the link on the
// next frame, so the next dive wears them.
TEST(Swimmer, TheChosenPartsAreWornFromTheNextFrame) {
  TestSea t;
  const int choice[4] = {1, 0, 2, 1};
  for (int row = 0; row < 4; ++row) t.sea.link.part_choice[row] = choice[row];
  t.frame();
  for (int row = 0; row < 4; ++row) EXPECT_EQ(t.swimmer().choice[row], choice[row]);
}

TEST(Swimmer, RigPlacesTheJointsFromTheRoot) {
  TestSea t;
  SwimmerRecord& s = t.swimmer();
  for (double& a : s.angles) a = 0;
  t.place_swimmer(100, 200);
  EXPECT_DOUBLE_EQ(s.head.x, 100);
  EXPECT_DOUBLE_EQ(s.head.y, 165);
  EXPECT_DOUBLE_EQ(s.mouth.x, 110);
  EXPECT_DOUBLE_EQ(s.mouth.y, 155);
  EXPECT_DOUBLE_EQ(s.elbow1.x, 89.5);
  EXPECT_DOUBLE_EQ(s.elbow1.y, 171 + 20.68);
  EXPECT_DOUBLE_EQ(s.knee2.y, 200 + 24.5 + 33.5);
  s.angles[pose::kBody] = 1.5707963267948966;   // lying on its back: the head to the right
  rig_swimmer(s);
  EXPECT_NEAR(s.head.x, 135, 1e-9);
  EXPECT_NEAR(s.head.y, 200, 1e-9);
}

}  // namespace
}  // namespace zev2
