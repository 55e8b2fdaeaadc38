// The result screen (state 16) that closes a dive. On its first frame it
// pays the dive's score into the money, enters the dive into the three
// rankings and earns the achievements of the result; every frame it shows the
// place badges, the score in large digits and nine rows of the dive's figures
// and quiz statistics. After 50 frames a click or answer 1 goes to the title.
#pragma once

#include "content/save_file.h"
#include "progress/progress_state.h"
#include "ui/widgets.h"

namespace zev2 {

// The first frame's work: money, rankings, achievements; the result-entry
// flag goes to 0 and the dive is kept for the screen.
void take_in_dive(ProgressState& progress, SaveFile& save, const DiveResult& dive,
                  CalendarDate today);

// Counts a frame on the result screen. Returns true on the frame the player
// leaves it: more than 50 frames passed, a click or answer 1 given and the
// click cooldown at 0. Leaving sets the cooldown to 10, the result-entry flag
// to 1 and clears the frame count and the places. Otherwise the cooldown
// counts down.
bool count_result_frame(ProgressState& progress, bool click_or_answer, int& click_cooldown);

// The nine statistics rows over the dive's figures; top is the vertical
// offset of the screen.
void create_statistics_rows(ProgressState& progress, int top, const UiContext& ui);

// The kinds found in the fish and garbage folders, for the collection
// achievements.
struct KindCounts {
  int fish = 0, garbage = 0;
};

// One frame of state 16 with the dive's figures; asked_to_leave: a click or
// answer 1 this frame. The next screen state, or kStateNone to stay.
int run_result_screen(const ProgressScreen& screen, const DiveResult& dive, const KindCounts& kinds,
                      bool asked_to_leave, int& click_cooldown);

}  // namespace zev2
