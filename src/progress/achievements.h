// The sixteen achievements: the collection conditions worked out from the
// saved counts, the earned count that unlocks body parts in the shop, the
// banner that slides in over any screen when a flag changes, and the list
// screen (state 9). The flags themselves live in the save record
// (SaveFile::achievements) and are set by the sea game, the result screen,
// the shop and the fish book; this module only announces and lists them.
//
// Banner timing (frame 1 = the frame a difference is found):
//   frames 1..15    slides in from x -300 by 20 a frame, then holds at 0
//   frames 16..200  holds
//   frames 201..215 slides out by 20 a frame, reaching x -300
//   frame 216       the banner is over
//   frame 217       the next difference, if any, starts its banner (216
//                   frames after the first)
#pragma once

#include <cstdint>

#include "content/save_file.h"

namespace zev2 {

constexpr int kAchievements = 16;            // flags 0..15 are used
constexpr int kAchievementAllGarbage = 0;
constexpr int kAchievementAllFish = 1;
constexpr int kAchievementEat1000 = 4;
constexpr int kAchievementFiveOfEach = 6;
constexpr int kBannerHoldFrames = 200;       // the banner slides out after this frame
constexpr int kBannerHiddenX = -300;
constexpr int kBannerSlide = 20;             // pixels a frame

// The names in list order.
extern const char16_t* const kAchievementTexts[kAchievements];

struct AchievementState {
  int made = 0;                              // the text pictures and the announced copy exist
  int32_t announced[kAchievementSlots] = {}; // the flags as last announced
  int earned_count = 0;                      // flags 1..49 set (flag 0 does not count)
  int banner_x = kBannerHiddenX;             // slide position, pixels
  int banner_counter = 0;                    // frames shown; 0 = no banner
  int banner_index = -1;                     // the achievement shown, -1 none
  int earned_image[kAchievements] = {};      // name at opacity 190
  int unearned_image[kAchievements] = {};    // name at opacity 100
  int title_image = -1;                      // "実績一覧"
};

// Flags 1..49 equal to 1.
int count_earned(const int32_t* flags);

// Flags 1, 4 and 6 from the eaten counts of fish kinds 0..fish_kinds-1 and
// flag 0 from whether every garbage kind is owned.
void evaluate_eaten_achievements(SaveFile& save, int fish_kinds);
void evaluate_collection_achievements(SaveFile& save, int fish_kinds, int garbage_kinds);

// The announced copy taken from the flags (start-up: earlier achievements
// are not announced again) and the earned count.
void take_announced_copy(AchievementState& a, const int32_t* flags);

// One frame of the banner's logic: moves a showing banner, or starts the
// banner of the lowest flag that differs from the announced copy. Returns
// the index of a banner started this frame (its sound is due), else -1.
int step_achievement_banner(AchievementState& a, const int32_t* flags);

}  // namespace zev2
