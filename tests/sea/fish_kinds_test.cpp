// Fish kinds from file names.
#include "sea/fish_kinds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "content/fixture.h"

namespace zev2 {
namespace {

TEST(FishKinds, FileNameCases) {
  struct Case {
    const char16_t* stem;
    int size, hp, behaviour, price, tier, rarity;
    const char16_t* name;
  } cases[] = {
      {u"001.60.20.3.120.4.10.タイ", 60, 20, 3, 120, 4, 10, u"タイ"},
      // Two tokens: the name stands for every field, reads 0, defaults.
      {u"002.イワシ", 50, 10, 1, 30, 3, 2, u"イワシ"},
      // Clamps: size 900 -> 800, hp 0 -> 1, class 150 -> 99, rarity 5000 -> 999.
      {u"003.900.0.150.50.200.5000.クジラ", 800, 1, 99, 50, 99, 999, u"クジラ"},
      // Non-digits read as 0; price 0 gives all defaults.
      {u"004.abc.12.2.0.1.1.エビ", 50, 10, 1, 30, 3, 2, u"エビ"},
      // Prefix conversion: "45px" is 45.
      {u"005.45px.7x.2.99.1.3.カニ", 45, 7, 2, 99, 1, 3, u"カニ"},
      // Missing tail tokens repeat the last one present (price 77 ... name 77).
      {u"006.40.5.4.77", 40, 5, 4, 77, 77, 77, u"77"},
  };
  for (const Case& c : cases) {
    FishKind k;
    parse_fish_file_name(c.stem, k);
    const std::u16string stem = c.stem;
    SCOPED_TRACE(std::string(stem.begin(), stem.end()));
    EXPECT_EQ(k.size, c.size);
    EXPECT_EQ(k.hp, c.hp);
    EXPECT_EQ(k.behaviour, c.behaviour);
    EXPECT_EQ(k.price, c.price);
    EXPECT_EQ(k.tier, c.tier);
    EXPECT_EQ(k.rarity, c.rarity);
    EXPECT_EQ(std::u16string(k.name), std::u16string(c.name));
  }
}

TEST(FishKinds, LongNameIsCutAtItsBuffer) {
  std::u16string stem = u"1.50.10.1.30.3.2.";
  stem.append(200, u'魚');
  FishKind k;
  parse_fish_file_name(stem.c_str(), k);
  EXPECT_EQ(std::u16string(k.name).size(), static_cast<size_t>(kFishNameUnits - 1));
}

TEST(FishKinds, QueryOutOfRangeGivesZero) {
  FishKinds fish;
  fish.count = 1;
  fish.kinds[0].price = 120;
  EXPECT_EQ(fish_kind_query(fish, FishKindField::kPrice, 0), 120);
  EXPECT_EQ(fish_kind_query(fish, FishKindField::kPrice, 1), 0);
  EXPECT_EQ(fish_kind_query(fish, FishKindField::kPrice, -1), 0);
  EXPECT_EQ(fish_kind_query(fish, static_cast<FishKindField>(3), 0), 0);
}

// Kind numbers from 100 on belong to coins, items and creatures: pictures past
// the hundredth are not fish kinds.
TEST(FishKinds, OnlyTheFirstHundredFilesAreFishKinds) {
  const test::TempFolder dir;
  for (int i = 0; i < 103; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "fish/%03d.50.10.1.30.3.2.F%d.png", i, i);
    dir.bytes(name, "");
  }
  auto fish = std::make_unique<FishKinds>();
  FishPictureTools tools;
  tools.make_pictures = false;
  EXPECT_EQ(load_fish_kinds(*fish, dir.str("fish").c_str(), tools), 100);
  EXPECT_EQ(fish->count, 100);
  EXPECT_EQ(std::u16string(fish->kinds[99].name), u"F99");
}

}  // namespace
}  // namespace zev2
