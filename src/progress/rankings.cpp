// Entering a dive into the rankings, paying its score and earning the
// achievements of its result.
#include "progress/rankings.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace zev2 {
namespace {

constexpr double kKilogramsPerTonne = 1000.0;
constexpr int kDistanceAchievementMetres = 500;
constexpr int kScoreAchievementYen = 10000;
constexpr double kCatchAchievementTonnes = 1.0;

// Value and date: the four fields of a row that move.
void copy_row(RankingRow& to, const RankingRow& from) {
  // Only these four fields move down a row; any other field of the row stays where it was.
  to.value = from.value;
  to.year = from.year;
  to.month = from.month;
  to.day = from.day;
}

// Only ever sets a flag, so earning one twice changes nothing.
void earn(SaveFile& save, int flag) { save.achievements[flag] = 1; }

}  // namespace

int enter_into_table(RankingRow* table, double compared, int32_t stored, CalendarDate date) {
  int place = 0;
  // The scan climbs from the tenth row to the first and does not stop at a failed test. With rows
  // 100, 90, …, 10, the value 85 pushes 10 into the spare row, passes every row up to 80, and ends
  // at place 3. A value equal to a row goes above it.
  for (int n = kRankingRows; n >= 1; --n) {
    RankingRow& above = table[n - 1];
    // The negated test makes a NaN fail every row, so it is not placed.
    if (!(compared >= static_cast<double>(above.value))) continue;
    copy_row(table[n], above);
    above.value = stored;
    above.year = date.year;
    above.month = date.month;
    above.day = date.day;
    place = n;
  }
  return place;
}

int32_t catch_kilograms(double tonnes) {
  // Cuts toward zero: 3.7509 t becomes 3750 kg.
  const double kg = std::trunc(tonnes * kKilogramsPerTonne);
  if (std::isnan(kg)) return 0;
  // The value is clamped before the cast, because converting an out-of-range double to int32 is
  // undefined.
  if (kg >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (kg <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(kg);
}

void pay_dive_score(SaveFile& save, int score) {
  // The sum is widened to 64 bits so it cannot overflow before it is clamped.
  const int64_t money = static_cast<int64_t>(save.money) + score;
  if (money > INT32_MAX) save.money = INT32_MAX;
  else if (money < INT32_MIN) save.money = INT32_MIN;
  else save.money = static_cast<int32_t>(money);
}

void enter_dive(SaveFile& save, const DiveResult& dive, CalendarDate today,
                int places[kRankingTables]) {
  places[kRankingScore] =
      enter_into_table(save.rankings[kRankingScore], dive.score, dive.score, today);
  places[kRankingDistance] =
      enter_into_table(save.rankings[kRankingDistance], dive.distance, dive.distance, today);
  // The catch is compared as unrounded kilograms but stored truncated: 0.2507 t competes as 250.7
  // against the stored integers and is stored as 250.
  places[kRankingCatch] = enter_into_table(save.rankings[kRankingCatch],
                                           dive.catch_tonnes * kKilogramsPerTonne,
                                           catch_kilograms(dive.catch_tonnes), today);
}

void earn_result_achievements(SaveFile& save, const DiveResult& dive,
                              const int places[kRankingTables]) {
  // The first-place achievements read the places just entered; the three thresholds are inclusive.
  if (places[kRankingScore] == 1) earn(save, kAchievementTopScore);
  if (places[kRankingDistance] == 1) earn(save, kAchievementTopDistance);
  if (places[kRankingCatch] == 1) earn(save, kAchievementTopCatch);
  if (dive.distance >= kDistanceAchievementMetres) earn(save, kAchievementDistance500);
  if (dive.score >= kScoreAchievementYen) earn(save, kAchievementScore10000);
  if (dive.catch_tonnes >= kCatchAchievementTonnes) earn(save, kAchievementCatch1t);
}

void ranking_value_text(int table, int32_t value, char* out, int size) {
  if (size <= 0) return;
  switch (table) {
    case kRankingScore: std::snprintf(out, static_cast<size_t>(size), "￥%d", value); break;
    case kRankingDistance: std::snprintf(out, static_cast<size_t>(size), "%dm", value); break;
    // Any table other than score or distance prints as tonnes: 200 prints as "0.200t". snprintf
    // cuts a text that does not fit to size - 1 bytes.
    default: std::snprintf(out, static_cast<size_t>(size), "%.3ft", value * 0.001); break;
  }
}

void ranking_date_text(const RankingRow& row, char* out, int size) {
  if (size <= 0) return;
  std::snprintf(out, static_cast<size_t>(size), "（%d.%d.%d）", row.year % 100, row.month, row.day);
}

}  // namespace zev2
