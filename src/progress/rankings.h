// The three top-ten rankings (score in yen, distance in metres, catch in
// kilograms) and what a finished dive does to the save record: its score is
// paid into the money, it is entered into the tables, and the achievements
// that follow from its figures are earned. Pure table work, no drawing.
//
// A table has ten rows and a spare row below them. A dive's value climbs from
// the bottom past every row it equals or beats; the rows it passes move down
// one, and the last of the ten falls into the spare row.
#pragma once

#include <cstdint>

#include "content/save_file.h"
#include "progress/progress_state.h"

namespace zev2 {

// Achievements earned by a dive's result (flags of the save record).
constexpr int kAchievementDistance500 = 2;    // swam 500 m or more
constexpr int kAchievementTopScore = 7;       // first place in the score table
constexpr int kAchievementScore10000 = 8;     // 10000 yen or more in one dive
constexpr int kAchievementCatch1t = 9;        // 1 t or more eaten in one dive
constexpr int kAchievementTopDistance = 11;   // first place in the distance table
constexpr int kAchievementTopCatch = 12;      // first place in the catch table

// Enters a value into one table of 11 rows. `compared` is what is measured
// against each row's value; `stored` is what the row then holds. Only the
// first four fields of a row move. Returns the place 1..10, or 0.
int enter_into_table(RankingRow* table, double compared, int32_t stored, CalendarDate date);

// The catch as a table stores it: kilograms, cut toward zero and kept inside
// the int32 range (a value that is not a number stores 0).
int32_t catch_kilograms(double tonnes);

// Money + score, kept inside the int32 range the record can hold.
void pay_dive_score(SaveFile& save, int score);

// Enters the dive into the three tables; places[t] gets its place in table t.
void enter_dive(SaveFile& save, const DiveResult& dive, CalendarDate today,
                int places[kRankingTables]);

// Earns the achievements of a dive's result and places (never clears one).
void earn_result_achievements(SaveFile& save, const DiveResult& dive,
                              const int places[kRankingTables]);

// Texts of a ranking row as the rankings screen draws them (UTF-8):
// "￥5000", "300m", "0.200t"; the date "（24.5.3）" with the year's last two
// digits.
void ranking_value_text(int table, int32_t value, char* out, int size);
void ranking_date_text(const RankingRow& row, char* out, int size);

}  // namespace zev2
