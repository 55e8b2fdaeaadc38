// Entering a dive into the three rankings, paying its score, the achievements
// of its result, and the texts of a ranking row.
#include "progress/rankings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "progress/progress_fixture.h"

namespace zev2 {
namespace {

using testing::kToday;
using testing::new_save;

// Only score, distance and catch are set; every other field keeps DiveResult's defaults.
DiveResult dive_of(int score, int distance, double catch_tonnes) {
  DiveResult dive;
  dive.score = score;
  dive.distance = distance;
  dive.catch_tonnes = catch_tonnes;
  return dive;
}

// Passing {} as the date expects an undated row, year, month and day all 0.
void expect_row(const RankingRow& row, int value, CalendarDate date, const std::string& where) {
  EXPECT_EQ(row.value, value) << where;
  EXPECT_EQ(row.year, date.year) << where;
  EXPECT_EQ(row.month, date.month) << where;
  EXPECT_EQ(row.day, date.day) << where;
}

// A new save counts down in ten rows: score 5000 by 500, distance 300 by 30, catch 200 by 20, with
// each table's spare row at 0.
TEST(Rankings, ANewSaveHoldsTheDefaultTablesWithoutDates) {
  auto save = new_save();
  for (int i = 0; i < kRankingRows; ++i) {
    expect_row(save->rankings[kRankingScore][i], 5000 - 500 * i, {}, "score " + std::to_string(i));
    expect_row(save->rankings[kRankingDistance][i], 300 - 30 * i, {}, "distance");
    expect_row(save->rankings[kRankingCatch][i], 200 - 20 * i, {}, "catch");
  }
  for (int t = 0; t < kRankingTables; ++t) expect_row(save->rankings[t][kRankingSpareRow], 0, {}, "spare");
}

// Equal to the tenth value: place 10, the old tenth row falls into the spare.
TEST(Rankings, EqualToTheTenthEntersAtPlaceTenAndPushesIntoTheSpareRow) {
  // 500 yen, 30 m and 0.020 t (20 kg) each equal a table's tenth value. A tie enters above the old
  // row, so the dive takes index 9 with today's date and the old tenth moves to the spare row.
  auto save = new_save();
  int places[kRankingTables] = {};
  enter_dive(*save, dive_of(500, 30, 0.020), kToday, places);
  EXPECT_EQ(places[kRankingScore], 10);
  EXPECT_EQ(places[kRankingDistance], 10);
  EXPECT_EQ(places[kRankingCatch], 10);
  expect_row(save->rankings[kRankingScore][9], 500, kToday, "new tenth");
  expect_row(save->rankings[kRankingScore][kRankingSpareRow], 500, {}, "old tenth in the spare");
  expect_row(save->rankings[kRankingScore][8], 1000, {}, "ninth untouched");
  expect_row(save->rankings[kRankingDistance][9], 30, kToday, "distance");
  expect_row(save->rankings[kRankingCatch][9], 20, kToday, "catch");
}

// 6000 yen beats the whole new-save table: every row moves down one and 500
// leaves the ten for the spare row.
TEST(Rankings, SixThousandTakesPlaceOneAndEveryRowMovesDown) {
  // 6000 exceeds 5000, so row i (1 to 10) now holds the old row i - 1, 5000 down to 500. Distance
  // 0 and catch 0 place nowhere, so only the top-score flag is earned.
  auto save = new_save();
  int places[kRankingTables] = {};
  const DiveResult dive = dive_of(6000, 0, 0.0);
  enter_dive(*save, dive, kToday, places);
  earn_result_achievements(*save, dive, places);
  EXPECT_EQ(places[kRankingScore], 1);
  expect_row(save->rankings[kRankingScore][0], 6000, kToday, "first");
  for (int i = 1; i <= kRankingRows; ++i) {
    expect_row(save->rankings[kRankingScore][i], 5000 - 500 * (i - 1), {}, "row " + std::to_string(i));
  }
  EXPECT_EQ(save->achievements[kAchievementTopScore], 1);
  EXPECT_EQ(save->achievements[kAchievementTopDistance], 0);
  EXPECT_EQ(save->achievements[kAchievementTopCatch], 0);
}

// 0.2 t is 200 kg, the first row's value: a tie climbs past it.
TEST(Rankings, ACatchTyingTheFirstRowTakesPlaceOne) {
  // The tie goes above the old first row, so every catch row shifts down and the old tenth, 20,
  // lands in the spare row.
  auto save = new_save();
  int places[kRankingTables] = {};
  const DiveResult dive = dive_of(0, 0, 0.2);
  enter_dive(*save, dive, kToday, places);
  earn_result_achievements(*save, dive, places);
  EXPECT_EQ(places[kRankingCatch], 1);
  expect_row(save->rankings[kRankingCatch][0], 200, kToday, "new first");
  expect_row(save->rankings[kRankingCatch][1], 200, {}, "old first");
  expect_row(save->rankings[kRankingCatch][kRankingSpareRow], 20, {}, "spare");
  EXPECT_EQ(save->achievements[kAchievementTopCatch], 1);
}

// Ties in the middle of a table, and the catch cut toward zero when stored.
TEST(Rankings, PlacesInTheMiddleOfTheTables) {
  // Traced for the first case. Score 3000 equals row index 4 (5000 − 4 × 500), giving place 5. 200
  // m beats 180 at index 4, also place 5. 0.1009 t is cut to 100 kg, which ties index 5 for place
  // 6. In the second case 0.0999 t becomes 99 kg, below 100, so it enters at place 7.
  struct Case {
    DiveResult dive;
    int score_place, distance_place, catch_place;
    int32_t stored_catch;
  };
  const Case cases[] = {
      {dive_of(3000, 200, 0.1009), 5, 5, 6, 100},   // 3000 ties row 5; 200 m beats 180; 100.9 kg
      {dive_of(2999, 180, 0.0999), 6, 5, 7, 99},    // one below each
      {dive_of(4999, 299, 0.1999), 2, 2, 2, 199},
  };
  for (const Case& c : cases) {
    auto save = new_save();
    int places[kRankingTables] = {};
    enter_dive(*save, c.dive, kToday, places);
    EXPECT_EQ(places[kRankingScore], c.score_place) << c.dive.score;
    EXPECT_EQ(places[kRankingDistance], c.distance_place) << c.dive.distance;
    EXPECT_EQ(places[kRankingCatch], c.catch_place) << c.dive.catch_tonnes;
    // Catch rows store kilograms after the cut toward zero, not tonnes.
    EXPECT_EQ(save->rankings[kRankingCatch][c.catch_place - 1].value, c.stored_catch);
    EXPECT_EQ(save->rankings[kRankingScore][c.score_place - 1].value, c.dive.score);
  }
}

// Places start at 7 to show that enter_dive writes 0 for each table not entered. The byte
// comparison shows the whole record, achievements included, is unchanged.
TEST(Rankings, ADiveThatBeatsNothingLeavesTheTablesAndShowsNoPlace) {
  auto save = new_save();
  auto before = std::make_unique<SaveFile>(*save);
  int places[kRankingTables] = {7, 7, 7};
  const DiveResult dive = dive_of(499, 29, 0.0199);
  enter_dive(*save, dive, kToday, places);
  earn_result_achievements(*save, dive, places);
  for (int place : places) EXPECT_EQ(place, 0);
  EXPECT_EQ(std::memcmp(save.get(), before.get(), sizeof(SaveFile)), 0);
}

// Rows keep their six unused fields; only value and date move.
TEST(Rankings, OnlyValueAndDateOfARowMove) {
  // Each row's unused[0] is tagged with its index. After 1000 takes place 1 the tags have not
  // moved, while value 300, the old first, now sits at index 1.
  auto save = new_save();
  RankingRow* table = save->rankings[kRankingDistance];
  for (int i = 0; i <= kRankingSpareRow; ++i) table[i].unused[0] = 100 + i;
  EXPECT_EQ(enter_into_table(table, 1000, 1000, kToday), 1);
  for (int i = 0; i <= kRankingSpareRow; ++i) EXPECT_EQ(table[i].unused[0], 100 + i);
  EXPECT_EQ(table[1].value, 300);
}

// Thresholds are inclusive: 500 m, 10000 yen and 1 t earn their flags, and one unit less does not.
// 301 m and 0.201 t (201 kg) beat the first rows, 300 and 200, earning the top-place flags.
TEST(Rankings, AchievementsOfTheDivesFigures) {
  struct Case {
    DiveResult dive;
    int flag;
    int earned;
  };
  const Case cases[] = {
      {dive_of(0, 500, 0.0), kAchievementDistance500, 1},
      {dive_of(0, 499, 0.0), kAchievementDistance500, 0},
      {dive_of(10000, 0, 0.0), kAchievementScore10000, 1},
      {dive_of(9999, 0, 0.0), kAchievementScore10000, 0},
      {dive_of(0, 0, 1.0), kAchievementCatch1t, 1},
      {dive_of(0, 0, 0.999), kAchievementCatch1t, 0},
      {dive_of(0, 301, 0.0), kAchievementTopDistance, 1},
      {dive_of(0, 0, 0.201), kAchievementTopCatch, 1},
  };
  for (const Case& c : cases) {
    auto save = new_save();
    int places[kRankingTables] = {};
    enter_dive(*save, c.dive, kToday, places);
    earn_result_achievements(*save, c.dive, places);
    EXPECT_EQ(save->achievements[c.flag], c.earned)
        << "flag " << c.flag << " score " << c.dive.score << " distance " << c.dive.distance
        << " catch " << c.dive.catch_tonnes;
  }
}

// A dive that places nowhere never clears a flag already earned.
TEST(Rankings, AnEarnedAchievementStaysEarned) {
  auto save = new_save();
  save->achievements[kAchievementTopScore] = 1;
  int places[kRankingTables] = {};
  earn_result_achievements(*save, dive_of(0, 0, 0.0), places);
  EXPECT_EQ(save->achievements[kAchievementTopScore], 1);
}

// The money of a damaged file may sit near the int32 limits; the catch may
// be anything the sea game left.
TEST(Rankings, MoneyAndCatchStayInsideTheRecordsRange) {
  // Payment adds the score to money and stops at the int32 limits rather than wrapping: INT32_MAX
  // − 10 + 6000 gives INT32_MAX.
  auto save = new_save();
  save->money = 500;
  pay_dive_score(*save, 6000);
  EXPECT_EQ(save->money, 6500);
  save->money = INT32_MAX - 10;
  pay_dive_score(*save, 6000);
  EXPECT_EQ(save->money, INT32_MAX);
  save->money = INT32_MIN + 10;
  pay_dive_score(*save, -6000);
  EXPECT_EQ(save->money, INT32_MIN);

  // Tonnes become kilograms cut toward zero: 0.0999 gives 99, and −0.0015 gives −1.5, then −1.
  // Results are clamped to int32; NaN gives 0 and infinity gives INT32_MAX.
  EXPECT_EQ(catch_kilograms(0.2), 200);
  EXPECT_EQ(catch_kilograms(0.0999), 99);
  EXPECT_EQ(catch_kilograms(-0.0015), -1);
  EXPECT_EQ(catch_kilograms(1e12), INT32_MAX);
  EXPECT_EQ(catch_kilograms(-1e12), INT32_MIN);
  EXPECT_EQ(catch_kilograms(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(catch_kilograms(std::numeric_limits<double>::infinity()), INT32_MAX);
}

// Score is written after a full-width yen sign and distance before an m. Catch kilograms are shown
// as tonnes with three decimals, so 20 becomes 0.020t.
TEST(Rankings, RowTexts) {
  char text[64];
  struct Case {
    int table;
    int32_t value;
    const char* shown;
  };
  const Case cases[] = {
      {kRankingScore, 5000, "￥5000"},   {kRankingDistance, 300, "300m"},
      {kRankingCatch, 200, "0.200t"},   {kRankingCatch, 20, "0.020t"},
      {kRankingCatch, 1234, "1.234t"},  {kRankingScore, -5, "￥-5"},
      {kRankingScore, INT32_MIN, "￥-2147483648"},
  };
  for (const Case& c : cases) {
    ranking_value_text(c.table, c.value, text, sizeof text);
    EXPECT_STREQ(text, c.shown);
  }
  // The date sits in full-width parentheses with month and day unpadded. The year shows only its
  // last two digits, so 2024 gives 24 and 2100 gives 0.
  RankingRow row{};
  row.year = 2024;
  row.month = 5;
  row.day = 3;
  ranking_date_text(row, text, sizeof text);
  EXPECT_STREQ(text, "（24.5.3）");
  row = RankingRow{};
  ranking_date_text(row, text, sizeof text);
  EXPECT_STREQ(text, "（0.0.0）");
  row.year = 2100;
  row.month = 12;
  row.day = 31;
  ranking_date_text(row, text, sizeof text);
  EXPECT_STREQ(text, "（0.12.31）");
}

// The date of the day the dive ends goes into every row it enters.
TEST(Rankings, TheDayOfTheDiveIsWrittenIntoItsRows) {
  // A dive first in all three tables writes kToday into row 0 of each one.
  auto save = new_save();
  int places[kRankingTables] = {};
  enter_dive(*save, dive_of(6000, 400, 0.5), kToday, places);
  char text[64];
  for (int t = 0; t < kRankingTables; ++t) {
    ranking_date_text(save->rankings[t][0], text, sizeof text);
    EXPECT_STREQ(text, "（24.5.3）") << t;
  }
}

}  // namespace
}  // namespace zev2
