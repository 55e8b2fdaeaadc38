// The shop's rules: buying garbage, taking kinds out of use and putting them
// back, the pages of garbage, the money's slide, and the body parts offered,
// bought and selected.
#include "progress/shop.h"

#include <gtest/gtest.h>

#include <memory>

#include "progress/achievements.h"
#include "progress/progress_fixture.h"

namespace zev2 {
namespace {

using testing::new_save;

// Builds a shop with the given number of kinds and fills its owned and in-use counts from the save
// through recount_garbage, so each test starts from counts that match the save.
std::unique_ptr<ShopState> shop_of(int kinds, const SaveFile& save) {
  auto shop = std::make_unique<ShopState>();
  shop->kinds = kinds;
  recount_garbage(*shop, save);
  return shop;
}

TEST(Shop, ANewSaveOwnsAndUsesKindsZeroToSeven) {
  auto save = new_save();
  auto shop = shop_of(20, *save);
  EXPECT_EQ(shop->owned_count, 8);
  EXPECT_EQ(shop->in_use_count, 8);
  EXPECT_EQ(save->money, 500);
}

// Every case presses kind 3 while it is in use, with 50 yen: with eight of twenty kinds in use the
// press is refused and kind 3 stays in use, while a ninth kind in use, or owning every kind, lets
// it be stored.
TEST(Shop, TakingAKindOutOfUseKeepsEightInUseUnlessEveryKindIsOwned) {
  struct Case {
    const char* name;
    int kinds;
    int extra_owned;   // kinds 8.. bought and in use
    GarbagePress expected;
    int in_use_after;
  };
  const Case cases[] = {
      {"8 in use of 20: refused", 20, 0, GarbagePress::kRefused, 8},
      {"9 in use of 20: taken out", 20, 1, GarbagePress::kTakenOut, 8},
      {"every kind owned (8 of 8): taken out", 8, 0, GarbagePress::kTakenOut, 7},
  };
  for (const Case& c : cases) {
    auto save = new_save();
    // An extra_owned of 1 puts kind 8 in use as well, so nine kinds are in use before the press.
    for (int k = 8; k < 8 + c.extra_owned; ++k) save->garbage_state[k] = kGarbageInUse;
    auto shop = shop_of(c.kinds, *save);
    EXPECT_EQ(press_garbage(*shop, *save, 3, kGarbageInUse, 50), c.expected) << c.name;
    EXPECT_EQ(shop->in_use_count, c.in_use_after) << c.name;
    EXPECT_EQ(save->garbage_state[3], c.expected == GarbagePress::kRefused ? kGarbageInUse : kGarbageStored)
        << c.name;
  }
}

TEST(Shop, WithEveryKindOwnedAnyNumberOfKindsMayBeTakenOut) {
  auto save = new_save();
  for (int k = 0; k < 10; ++k) save->garbage_state[k] = kGarbageInUse;
  auto shop = shop_of(10, *save);
  // Each press takes one more kind out, down to none in use; pressing a stored kind afterwards
  // puts it back.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(press_garbage(*shop, *save, k, kGarbageInUse, 50), GarbagePress::kTakenOut);
  EXPECT_EQ(shop->in_use_count, 0);
  EXPECT_EQ(shop->owned_count, 10);
  EXPECT_EQ(press_garbage(*shop, *save, 4, kGarbageStored, 50), GarbagePress::kPutBack);
  EXPECT_EQ(shop->in_use_count, 1);
}

TEST(Shop, BuyingTakesTheMoneyOnlyWhenThereIsEnough) {
  auto save = new_save();
  auto shop = shop_of(20, *save);
  // The price is checked against the money: 501 against 500 does nothing, while exactly 500 buys,
  // leaves 0 and puts kind 12 straight into use, so both counts go from 8 to 9.
  EXPECT_EQ(press_garbage(*shop, *save, 12, kGarbageNotOwned, 501), GarbagePress::kNothing);
  EXPECT_EQ(save->money, 500);
  EXPECT_EQ(save->garbage_state[12], kGarbageNotOwned);
  EXPECT_EQ(press_garbage(*shop, *save, 12, kGarbageNotOwned, 500), GarbagePress::kBought);
  EXPECT_EQ(save->money, 0);
  EXPECT_EQ(save->garbage_state[12], kGarbageInUse);
  EXPECT_EQ(shop->owned_count, 9);
  EXPECT_EQ(shop->in_use_count, 9);
}

TEST(Shop, BuyingTheLastKindMakesEveryKindOwned) {
  auto save = new_save();
  auto shop = shop_of(9, *save);
  // recount_garbage returns 1 only once every kind is owned: 8 of 9 gives 0, and buying kind 8
  // makes 9 of 9 and gives 1.
  EXPECT_EQ(recount_garbage(*shop, *save), 0);
  press_garbage(*shop, *save, 8, kGarbageNotOwned, 100);
  EXPECT_EQ(recount_garbage(*shop, *save), 1);
  EXPECT_EQ(shop->owned_count, 9);
}

TEST(Shop, GarbagePagesHoldNinetyKindsEach) {
  // Pairs of kind count and last page index; each matches (kinds - 1) / 90, e.g. 91 kinds give 90
  // / 90 = 1 and 1001 give 1000 / 90 = 11.
  const int cases[][2] = {{1, 0}, {90, 0}, {91, 1}, {95, 1}, {180, 1}, {181, 2}, {1001, 11}};
  for (const auto& c : cases) EXPECT_EQ(last_garbage_page(c[0]), c[1]) << c[0] << " kinds";
  ShopState shop;
  shop.kinds = 95;
  EXPECT_TRUE(next_garbage_page(shop));
  EXPECT_EQ(shop.page, 1);
  // From page 1 of 95 kinds there is no further garbage page, so the call returns false and the
  // page goes back to 0.
  EXPECT_FALSE(next_garbage_page(shop));   // the last page leads to the parts page
  EXPECT_EQ(shop.page, 0);
}

TEST(Shop, TheMoneySlidesInOverSixFrames) {
  ShopState shop;
  // The slide grows by 30 a frame and is held at 130: after 120, the next step would make 150.
  const int expected[] = {30, 60, 90, 120, 130, 130};
  for (int v : expected) {
    slide_money(shop);
    EXPECT_EQ(shop.money_slide, v);
  }
}

TEST(Shop, TwoEarnedAchievementsOfferPartsZeroToTwo) {
  for (int part = 0; part < 12; ++part) {
    // With two achievements earned, parts 0 to 2 are offered, i.e. part <= earned.
    EXPECT_EQ(part_offered(part, 2, 12), part <= 2) << part;
  }
  EXPECT_FALSE(part_offered(2, 2, 2));      // a row of two parts has no part 2
  EXPECT_FALSE(part_offered(12, 20, 30));   // only the first twelve are offered
  EXPECT_TRUE(part_offered(0, 0, 1));
}

TEST(Shop, PartSlotsAreFoundByTheirClickZones) {
  struct Case {
    int row, x, y, top, slot;
  };
  const Case cases[] = {
      {0, 38, 121, 0, 0},  {0, 101, 169, 0, 0}, {0, 37, 140, 0, -1},   // bounds are exclusive
      {0, 103, 140, 0, 1}, {0, 60, 120, 0, -1}, {0, 60, 170, 0, -1},
      {1, 60, 230, 0, 0},  {2, 60, 330, 0, 0},  {3, 60, 430, 0, 0},
      {3, 60, 430, 30, -1}, {3, 60, 460, 30, 0}, {0, 37 + 65 * 11 + 10, 140, 0, 11},
      {0, 37 + 65 * 12 + 10, 140, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(part_slot_at(c.row, c.x, c.y, c.top), c.slot) << c.row << " " << c.x << "," << c.y;
  }
}

TEST(Shop, AClickBuysAPartNotOwnedAndSelectsAnOwnedOne) {
  auto save = new_save();
  save->money = 5000;
  // Returns 1 for a purchase, 2 for a selection and 0 when refused; owned parts are indexed row ×
  // 50 + slot, so row 3 slot 2 is 152, and money goes 5000 − 2980 = 2020, then 2020 − 980 = 1040.
  EXPECT_EQ(click_part(*save, 0, 1), 1);   // a head for 2980
  EXPECT_EQ(save->money, 2020);
  EXPECT_EQ(save->body_part_owned[1], 1);
  EXPECT_EQ(save->body_part_selected[0], 0);
  EXPECT_EQ(click_part(*save, 0, 1), 2);
  EXPECT_EQ(save->body_part_selected[0], 1);
  EXPECT_EQ(click_part(*save, 1, 1), 0);   // a torso for 3980 is too dear now
  EXPECT_EQ(save->body_part_owned[51], 0);
  EXPECT_EQ(click_part(*save, 3, 2), 1);   // a leg for 980
  EXPECT_EQ(save->body_part_owned[152], 1);
  EXPECT_EQ(save->money, 1040);
}

}  // namespace
}  // namespace zev2
