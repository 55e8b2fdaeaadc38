// The result screen of a dive (state 16).
#include "progress/result_screen.h"

#include "core/screen_state.h"
#include "platform/platform.h"
#include "progress/rankings.h"
#include "progress/rankings_screen.h"

namespace zev2 {
namespace {

// The score is drawn at scale 1.0, against the shop money's 0.5.
constexpr double kScoreScale = 1.0;
constexpr int kScoreX = 470;
constexpr int kScoreY = 100;
// Badge positions, like every y in this file, are offsets added to screen.top.
constexpr int kScoreBadgeX = 430, kScoreBadgeY = 50;
// The catch and distance badges are squeezed into 100 x 40 beside their rows.
constexpr int kSideBadgeX1 = 605, kSideBadgeX2 = 705;
// The catch badge spans y 196..236 and the distance badge 236..276, so the two 40-line boxes touch
// and sit level with the rows at y 198 and 238.
constexpr int kCatchBadgeY1 = 196, kCatchBadgeY2 = 236;
constexpr int kDistanceBadgeY1 = 236, kDistanceBadgeY2 = 276;
// On the frame the player leaves, this goes into the caller's click cooldown, which
// count_result_frame then counts down on later frames.
constexpr int kPageTurnCooldown = 10;

// One statistics row: where it stands on a 540-line screen, the figure it
// shows and its texts.
struct StatisticsLayout {
  int x, y;
  // In each table entry exactly one of value and amount is set; create_statistics_rows passes a
  // null pointer for the other.
  int DiveResult::*value;       // an integer figure, or
  double DiveResult::*amount;   // the catch, shown with three decimals
  const char16_t* label;
  const char16_t* unit;
};

// Entry i sets up progress.statistics[i]; figures sit at x 190, their rates at x 500, and the two
// top rows at x 333.
constexpr StatisticsLayout kStatisticsLayout[kStatisticsRows] = {
    {333, 198, nullptr, &DiveResult::catch_tonnes, u"漁獲量", u"ｔ"},
    {333, 238, &DiveResult::distance, nullptr, u"泳いだ距離", u"ｍ"},
    {190, 302, &DiveResult::asked, nullptr, u"出題数", u"問"},
    {190, 342, &DiveResult::correct, nullptr, u"正解数", u"問"},
    {500, 342, &DiveResult::correct_rate, nullptr, u"正解率", u"%"},
    {190, 382, &DiveResult::wrong, nullptr, u"不正解数", u"問"},
    {500, 382, &DiveResult::wrong_rate, nullptr, u"不正解率", u"%"},
    {190, 422, &DiveResult::strong, nullptr, u"強ゴミ投げ数", u"回"},
    {500, 422, &DiveResult::strong_rate, nullptr, u"強ゴミ投げ率", u"%"},
};

// A badge is drawn only for a ranking whose place is valid, so nothing shows once
// count_result_frame has cleared the places. The score badge keeps its own size; the other two are
// stretched into their boxes.
void draw_place_badges(const ProgressScreen& screen) {
  const ProgressState& p = screen.progress;
  const int top = screen.top;
  if (valid_place(p.places[kRankingScore])) {
    plat::draw_image(kScoreBadgeX, top + kScoreBadgeY, place_badge(screen.images, p.places[kRankingScore]),
                     true);
  }
  if (valid_place(p.places[kRankingCatch])) {
    plat::draw_stretched(kSideBadgeX1, top + kCatchBadgeY1, kSideBadgeX2, top + kCatchBadgeY2,
                         place_badge(screen.images, p.places[kRankingCatch]), true);
  }
  if (valid_place(p.places[kRankingDistance])) {
    plat::draw_stretched(kSideBadgeX1, top + kDistanceBadgeY1, kSideBadgeX2, top + kDistanceBadgeY2,
                         place_badge(screen.images, p.places[kRankingDistance]), true);
  }
}

}  // namespace

// The dive is copied first so later frames draw progress.dive. enter_dive must come before
// earn_result_achievements, because it fills progress.places, which that call and the badges read.
// Zeroing result_entry keeps run_result_screen from doing this again.
void take_in_dive(ProgressState& progress, SaveFile& save, const DiveResult& dive,
                  CalendarDate today) {
  progress.dive = dive;
  pay_dive_score(save, dive.score);
  progress.result_entry = 0;
  enter_dive(save, dive, today, progress.places);
  earn_result_achievements(save, dive, progress.places);
}

bool count_result_frame(ProgressState& progress, bool click_or_answer, int& click_cooldown) {
  // The count stops one past the wait; it only has to tell "more than 50".
  if (progress.result_frames <= kResultWaitFrames) ++progress.result_frames;
  // During the wait, or on a frame without a click, the cooldown left by the previous screen ticks
  // down: 10 frames after a leave it is 0.
  if (progress.result_frames <= kResultWaitFrames || !click_or_answer) {
    if (click_cooldown > 0) --click_cooldown;
    return false;
  }
  // A click after the wait is ignored while cooldown remains, and on that frame the cooldown is
  // not decremented.
  if (click_cooldown > 0) return false;
  click_cooldown = kPageTurnCooldown;
  // Setting result_entry back to 1 arms take_in_dive for the next result screen. Clearing frames
  // and places makes that screen wait again and show no stale badges.
  progress.result_entry = 1;
  progress.result_frames = 0;
  for (int& place : progress.places) place = 0;
  return true;
}

// Each row gets a pointer into progress.dive, not a value. The pointer is to the int or the double
// that the table entry names.
void create_statistics_rows(ProgressState& progress, int top, const UiContext& ui) {
  for (int i = 0; i < kStatisticsRows; ++i) {
    const StatisticsLayout& l = kStatisticsLayout[i];
    const int* value = l.value != nullptr ? &(progress.dive.*l.value) : nullptr;
    const double* amount = l.amount != nullptr ? &(progress.dive.*l.amount) : nullptr;
    setup_statistics_row(progress.statistics[i], l.x, top + l.y, value, amount, l.label, l.unit, ui);
  }
  // The flag keeps the rows from being set up again on later frames; nothing in this file clears
  // it.
  progress.statistics_ready = 1;
}

int run_result_screen(const ProgressScreen& screen, const DiveResult& dive, const KindCounts& kinds,
                      bool asked_to_leave, int& click_cooldown) {
  ProgressState& p = screen.progress;
  // On the first frame the rows are set up before take_in_dive copies the new dive into
  // progress.dive.
  if (!p.statistics_ready) create_statistics_rows(p, screen.top, screen.ui);
  if (p.result_entry == 1) {
    CalendarDate today;
    // Today's date comes from the platform and is handed to enter_dive.
    plat::local_date(&today.year, &today.month, &today.day);
    take_in_dive(p, screen.save, dive, today);
    evaluate_collection_achievements(screen.save, kinds.fish, kinds.garbage);
  }
  draw_place_badges(screen);
  // The score is read from progress.dive, the copy made on the first frame, not from the dive
  // argument.
  draw_amount(screen.text, p.dive.score, kScoreScale, 1, kScoreX, screen.top + kScoreY);
  for (const StatisticsRow& row : p.statistics) draw_statistics_row(row, screen.ui);
  return count_result_frame(p, asked_to_leave, click_cooldown) ? state::kTitle : kStateNone;
}

}  // namespace zev2
