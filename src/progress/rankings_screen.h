// The rankings screen (state 8): the three top-ten tables side by side, each
// row a picture of its value and the date it was entered, made afresh every
// time the screen is opened from the title. A click goes back to the title.
#pragma once

#include <cstdint>

#include "assets/image_registry.h"
#include "content/save_file.h"
#include "progress/progress_state.h"

namespace zev2 {

constexpr int kImageRankBadges = 26;   // variants 0..9: places 1..10
constexpr int kRankingRowW = 300;
constexpr int kRankingRowH = 30;

// Places 1..10 have a badge.
constexpr bool valid_place(int place) { return place >= 1 && place <= kRankingRows; }
// The badge picture of a place 1..10.
int place_badge(const ImageRegistry& images, int place);

// What the row pictures are drawn with.
struct RankingRowLook {
  int list_font = -1;     // the value
  int small_font = -1;    // the date
  uint32_t white = 0xFFFFFF;
};
// Makes the 30 row pictures from the tables of the save record, releasing
// the ones made before.
void make_ranking_rows(ProgressState& progress, const SaveFile& save, const RankingRowLook& look);
void release_ranking_rows(ProgressState& progress);

// One frame of state 8; the next screen state, or kStateNone to stay.
int run_rankings_screen(const ProgressScreen& screen, const RankingRowLook& look);

}  // namespace zev2
