// The world's pools, operations and contact pass.
#include "sea/world.h"

#include <gtest/gtest.h>

#include "sea/sea_fixture.h"

namespace zev2 {
namespace {

using testing::TestSea;

// A fish of kind 0 (50 pixels, 10 HP, class 0: it stays where it is put) at
// (x, y), already drawn once.
FishRecord& add_fish(TestSea& t, double x, double y, int kind = 0) {
  // Each call cuts the kind table to one entry with behaviour 0 before spawning, so calling it
  // twice leaves the table as the first call set it; kinds other than 0 are passed through
  // unchanged.
  t.sea.fish->count = 1;
  t.sea.fish->kinds[0].behaviour = 0;
  const int slot = spawn_fish(t.sea, kind, x, y);
  EXPECT_GE(slot, 0);
  FishRecord& f = t.pools().fish[slot];
  // Age 1 marks the fish as drawn once; the garbage case below shows that a record of age 0 is
  // left out of the contact pass.
  f.age = 1;
  return f;
}

// Writes straight into the given slot without throw_garbage, so garbage_thrown stays unchanged and
// the caller picks the slot; half size 20 and impulse 0.5 are the same for every piece.
GarbageRecord& add_garbage(TestSea& t, int slot, double x, double y, double vx, int power) {
  GarbageRecord& g = t.pools().garbage[slot];
  g.active = 1;
  g.x = x;
  g.y = y;
  g.vx = vx;
  g.vy = 0;
  g.age = 1;
  g.half_size = 20;
  g.power = power;
  g.impulse = 0.5;
  return g;
}

TEST(World, GarbageHittingTwoOverlappingLiveFishDamagesBoth) {
  TestSea t;
  FishRecord& first = add_fish(t, 500, 300);
  FishRecord& second = add_fish(t, 500, 300);
  // At x 495 with half size 20 the piece overlaps both fish at 500; power 3 takes each from 10 HP
  // to 7.
  GarbageRecord& g = add_garbage(t, 0, 495, 300, 10, 3);
  resolve_contacts(t.sea);
  // Both fish are still expected to lose HP, so the pass handles every fish the piece overlaps
  // before the piece stays inactive.
  EXPECT_EQ(g.active, 0);   // removed by the first hit
  EXPECT_EQ(first.hp, 7);
  EXPECT_EQ(second.hp, 7);
  EXPECT_EQ(first.hit, 1);
  EXPECT_EQ(second.hit, 1);
}

TEST(World, PowerNeverTakesHpBelowZero) {
  TestSea t;
  FishRecord& f = add_fish(t, 500, 300);
  add_garbage(t, 0, 495, 300, 10, 99);
  resolve_contacts(t.sea);
  // Power 99 against 10 HP stops at 0 rather than going negative.
  EXPECT_EQ(f.hp, 0);
}

TEST(World, GarbageWithoutAgeOrWithoutOverlapLeavesFishAlone) {
  TestSea t;
  FishRecord& f = add_fish(t, 500, 300);
  // Only the age-0 piece overlaps the fish; neither piece is freed, so a skipped or missed contact
  // costs no garbage.
  add_garbage(t, 0, 495, 300, 10, 3).age = 0;   // not drawn yet
  add_garbage(t, 1, 800, 300, 10, 3);           // far away
  resolve_contacts(t.sea);
  EXPECT_EQ(f.hp, 10);
  EXPECT_EQ(t.pools().garbage[0].active, 1);
  EXPECT_EQ(t.pools().garbage[1].active, 1);
}

TEST(World, HardKnocksBetweenOldPiecesSoundAndSoftOnesDoNot) {
  struct Case {
    double vx;
    int age;
    int sounds;
  } cases[] = {{6, 9, 1}, {6, 8, 0}, {4, 20, 0}};
  // The sound needs both conditions: vx 6 with age 9 sounds, age 8 does not, and vx 4 stays silent
  // even at age 20.
  for (const Case& c : cases) {
    TestSea t;
    GarbageRecord& a = add_garbage(t, 0, 500, 300, c.vx, 0);
    GarbageRecord& b = add_garbage(t, 1, 505, 300, 0, 0);
    a.age = c.age;
    a.knock_sound = 16;
    b.knock_sound = 16;
    resolve_contacts(t.sea);
    EXPECT_EQ(t.sounds.flags[16], c.sounds) << c.vx << " " << c.age;
    // The velocity exchange happens in all three cases, so the sound check has no effect on the
    // push.
    EXPECT_LT(a.vx, c.vx);   // the exchange happened either way
  }
}

TEST(World, CreaturesAreNeverEatenButADeadFishIs) {
  // Kinds 110 to 113 are creatures and must never be eaten; 0 is a fish, 100 a coin and 106 an
  // item, and all three are eaten once dead.
  for (int kind : {110, 111, 112, 113, 0, 100, 106}) {
    TestSea t;
    t.place_swimmer(400, 300);
    FishRecord& f = add_fish(t, t.swimmer().mouth.x, t.swimmer().mouth.y, kind);
    f.hp = 0;
    resolve_contacts(t.sea);
    const bool creature = kind >= 110 && kind <= 113;
    EXPECT_EQ(f.being_eaten, creature ? 0 : 1) << kind;
    EXPECT_EQ(t.swimmer().hit, creature ? 0 : 1) << kind;
  }
}

TEST(World, ALiveFishIsNotEaten) {
  TestSea t;
  t.place_swimmer(400, 300);
  FishRecord& f = add_fish(t, t.swimmer().mouth.x, t.swimmer().mouth.y);
  resolve_contacts(t.sea);
  EXPECT_EQ(f.being_eaten, 0);
}

TEST(World, ARestingDeadFishIsEatenOnlyOnceItMoves) {
  TestSea t;
  t.place_swimmer(400, 300);
  FishRecord& f = add_fish(t, t.swimmer().mouth.x, t.swimmer().mouth.y);
  f.hp = 0;
  // An older dead fish at rest is not eaten; once it has velocity it is.
  f.age = 5;   // old enough to push against the body
  resolve_contacts(t.sea);
  EXPECT_EQ(f.being_eaten, 0);
  f.vx = 2;   // no longer resting
  resolve_contacts(t.sea);
  EXPECT_EQ(f.being_eaten, 1);
}

TEST(World, EatingAFishFeedsHpAndGauge) {
  TestSea t;
  t.place_swimmer(400, 300);
  t.swimmer().hp = 50;
  FishRecord& f = add_fish(t, t.swimmer().mouth.x, t.swimmer().mouth.y);
  f.hp = 0;
  resolve_contacts(t.sea);
  // 25 x 0.5 = 12.5 becomes 12 HP, so the HP gain is a whole number; the gauge keeps the fraction:
  // 2.5 + 15 = 17.5.
  EXPECT_EQ(t.swimmer().hp, 50 + 12);                   // half size 25 x 0.5
  EXPECT_DOUBLE_EQ(t.swimmer().gauge, 25 * 0.1 + 15);
  // A second pass over the same fish gives nothing, because being_eaten is already set.
  resolve_contacts(t.sea);                              // already being eaten
  EXPECT_EQ(t.swimmer().hp, 62);
}

TEST(World, GaugeItemAtFullStartsTheReadyNotice) {
  TestSea t;
  t.place_swimmer(400, 300);
  FishRecord& f = add_fish(t, t.swimmer().mouth.x, t.swimmer().mouth.y, 118);
  f.hp = 0;
  resolve_contacts(t.sea);
  // Kind 118 adds 100 to an empty gauge, reaching full, which requests the ready notice with value
  // 1.
  EXPECT_DOUBLE_EQ(t.swimmer().gauge, 100);
  EXPECT_EQ(t.sea.requests.ready_notice, 1);
}

// Each item a swimmer can eat, from a swimmer at 50 HP with an empty gauge;
// coins give neither.
TEST(World, EatenItemsGiveTheirHpOrGauge) {
  struct Case {
    int kind, hp, gauge;
  };
  // Life items 106, 107 and 108 give 5, 10 and 25 HP; gauge items 116, 117 and 118 give 25, 50 and
  // 100; coins 100 and 105 give nothing.
  const Case cases[] = {{106, 55, 0},  {107, 60, 0},  {108, 75, 0},  {116, 50, 25},
                        {117, 50, 50}, {118, 50, 100}, {100, 50, 0}, {105, 50, 0}};
  for (const Case& c : cases) {
    TestSea t;
    t.place_swimmer(400, 300);
    t.swimmer().hp = 50;
    t.swimmer().gauge = 0;
    FishRecord& f = add_fish(t, t.swimmer().mouth.x, t.swimmer().mouth.y, c.kind);
    f.hp = 0;
    resolve_contacts(t.sea);
    EXPECT_EQ(f.being_eaten, 1) << "kind " << c.kind;
    EXPECT_EQ(t.swimmer().hp, c.hp) << "kind " << c.kind;
    EXPECT_DOUBLE_EQ(t.swimmer().gauge, c.gauge) << "kind " << c.kind;
  }
}

// A large life item never lifts HP above the maximum.
TEST(World, LifeItemStopsAtFullHp) {
  TestSea t;
  t.place_swimmer(400, 300);
  // 3 below the maximum plus the 25 of kind 108 stops at max_hp.
  t.swimmer().hp = t.swimmer().max_hp - 3;
  FishRecord& f = add_fish(t, t.swimmer().mouth.x, t.swimmer().mouth.y, 108);
  f.hp = 0;
  resolve_contacts(t.sea);
  EXPECT_EQ(t.swimmer().hp, t.swimmer().max_hp);
}

TEST(World, FullGarbagePoolDropsAThrow) {
  TestSea t;
  // With every slot taken, the throw is dropped silently and nothing is overwritten.
  for (int i = 0; i < kGarbagePoolSize; ++i) add_garbage(t, i, 100, 100, 0, 0);
  throw_garbage(t.sea, 300, 300, 0);
  EXPECT_EQ(t.sea.garbage_thrown, 0);
  EXPECT_EQ(active_garbage(t.pools()), kGarbagePoolSize);
  // Freeing slot 7 sends the next throw there, and the record stores its own index in slot.
  t.pools().garbage[7].active = 0;
  throw_garbage(t.sea, 300, 300, 0);
  EXPECT_EQ(t.sea.garbage_thrown, 1);
  EXPECT_EQ(t.pools().garbage[7].slot, 7);
  EXPECT_EQ(t.pools().garbage[7].x, 300);
}

TEST(World, SpawnFishWithEveryFishSlotBusyReturnsMinusOne) {
  TestSea t;
  t.sea.fish->count = 1;
  t.sea.fish->kinds[0].behaviour = 0;
  // Spawns fill the slots from 0 upward and return the slot index.
  for (int i = 0; i < kFishPoolSize; ++i) EXPECT_EQ(spawn_fish(t.sea, 0, 10.0 * i, 50), i);
  // With no free slot the result is -1, and the positions checked below show no existing fish was
  // overwritten.
  EXPECT_EQ(spawn_fish(t.sea, 0, 999, 999), -1);
  EXPECT_EQ(active_fish(t.pools()), kFishPoolSize);
  for (int i = 0; i < kFishPoolSize; ++i) EXPECT_EQ(t.pools().fish[i].x, 10.0 * i);
}

TEST(World, ThrowWithNoKindInUseThrowsKindZero) {
  TestSea t;
  // State 2 means owned but not in use, so no kind qualifies and the throw falls back to kind 0.
  t.states[0] = t.states[1] = t.states[2] = 2;   // owned, none in use
  throw_garbage(t.sea, 300, 300, 0);
  EXPECT_EQ(t.pools().garbage[0].kind, 0);
}

TEST(World, ThrownKindsAreOnlyThoseInUse) {
  TestSea t;
  // Kind 0 is excluded; each throw takes the next free slot of an empty pool, so throw i lands in
  // slot i.
  t.states[0] = 0;
  t.states[1] = 1;
  t.states[2] = 1;
  for (int i = 0; i < 40; ++i) {
    throw_garbage(t.sea, 300, 300, 0);
    const int kind = t.pools().garbage[i].kind;
    EXPECT_TRUE(kind == 1 || kind == 2) << kind;
  }
}

TEST(World, ShotsOnlyDuringADiveWithTheSwimmerAlive) {
  TestSea t;
  // Only the first shot counts: one spawn is made outside a dive and one with the swimmer at 0 HP,
  // and neither adds a shot.
  spawn_shot(t.sea, ShotKind::kLeftSmall, 500, 300);
  EXPECT_EQ(active_shots(t.pools()), 1);
  t.sea.link.in_session = 0;
  spawn_shot(t.sea, ShotKind::kLeftSmall, 500, 300);
  t.sea.link.in_session = 1;
  t.swimmer().hp = 0;
  spawn_shot(t.sea, ShotKind::kLeftSmall, 500, 300);
  EXPECT_EQ(active_shots(t.pools()), 1);
}

TEST(World, ShotHitsTheSwimmerAndIsGone) {
  TestSea t;
  t.place_swimmer(400, 300);
  // kAimedLarge does 25 damage, so HP goes from 100 to 75; age 5 lets the shot take part, and vx
  // -3 gives the knock-back checked on the swimmer's vx.
  spawn_shot(t.sea, ShotKind::kAimedLarge, 400, 300);
  ShotRecord& s = t.pools().shots[0];
  s.age = 5;
  s.vx = -3;
  resolve_contacts(t.sea);
  EXPECT_EQ(s.active, 0);
  EXPECT_EQ(t.swimmer().hp, 75);
  EXPECT_EQ(t.swimmer().hit, 1);
  EXPECT_NE(t.swimmer().vx, 0);
}

TEST(World, PushAddsToAFishAndIgnoresBadSlots) {
  TestSea t;
  FishRecord& f = add_fish(t, 500, 300);
  // A zero push changes nothing and slots 25 and -1 are ignored, so only the 2.5, -1 push reaches
  // the fish.
  push_fish(t.sea, 0, 0, 0);
  push_fish(t.sea, 0, 2.5, -1);
  push_fish(t.sea, 25, 9, 9);
  push_fish(t.sea, -1, 9, 9);
  EXPECT_DOUBLE_EQ(f.vx, 2.5);
  EXPECT_DOUBLE_EQ(f.vy, -1);
}

}  // namespace
}  // namespace zev2
