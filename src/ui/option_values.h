// The settings the option rows edit, and the conversions between a row's
// 1-based choice and the stored setting. Every conversion has the same shape:
//
//   convert(targets, choice)   choice 1..n  stores the setting, returns choice
//                              choice 0     changes nothing (a row's idle frame)
//                              choice -1    returns the choice that shows the
//                                           stored setting (1 when none does)
//
// Derived values (choice width limit, theater offsets, picture-change
// intervals, effect volume) are recomputed by the conversion that changes
// them; apply_saved_settings runs them all once after the save file is read.
#pragma once

#include <cstdint>

#include "content/settings_rows.h"

namespace zev2 {

struct SaveFile;
struct TheaterState;

// Values other subsystems read, worked out from the stored settings.
struct OptionDerived {
  int effect_volume = 135;         // 0..255 from the effect volume level
  int choice_width_limit = 384;    // px of a choice panel
  int movie_dx = 0, movie_dy = 0;  // theater offsets from the screen centre
  int picture_dx = 0, picture_dy = 0;
  int interval_questions = 0;      // picture change every n questions (0: by time)
  int interval_seconds = 10;       // picture change every n seconds (0: by questions)
};

// Where the conversions write.
struct OptionTargets {
  SaveFile* save = nullptr;
  TheaterState* theater = nullptr;    // music and movie volume, resume, repeat
  OptionDerived* derived = nullptr;
  int screen_h = 540;                 // logical height H
  // Applies the effect volume to every registered sound (level 0..10).
  void (*apply_effect_volume)(int level, void* user) = nullptr;
  // The theater's volumes changed (applied to the playing item at once).
  void (*theater_volumes_changed)(void* user) = nullptr;
  void* user = nullptr;
};

using OptionConversion = int (*)(OptionTargets& t, int choice);

// The theater's volumes by option 1..11 ("0" .. "100"); they return 0. Option
// -1 returns the current value's option as 0..10 (0 for a value not in the
// table), -2 the default value (180 for music, 8976 for movies); anything
// else changes nothing.
int set_music_volume(TheaterState& state, int option);
int set_movie_volume(TheaterState& state, int option);

// The conversions of the rows with their own (content/settings_rows.h).
int convert_effect_volume(OptionTargets& t, int choice);
int convert_music_volume(OptionTargets& t, int choice);
int convert_movie_volume(OptionTargets& t, int choice);
int convert_resume_from_stop(OptionTargets& t, int choice);
int convert_repeat_mode(OptionTargets& t, int choice);
int convert_weak_item_time(OptionTargets& t, int choice);
int convert_strong_throw_time(OptionTargets& t, int choice);
int convert_movie_scale(OptionTargets& t, int choice);
int convert_picture_scale(OptionTargets& t, int choice);
int convert_picture_question_scale(OptionTargets& t, int choice);

// The saved rows' conversions, one each by the name its row gives
// (convert_shadow_level, convert_alignment, ...): choice c stores min + c - 1,
// then runs the row's follow-up step.
#define ZEV2_SAVED_CONVERSION(Name, key, label, texts, x, y, one_way, convert, ...) \
  int convert(OptionTargets& t, int choice);
ZEV2_FIRST_PAGE_ROWS(ZEV2_SAVED_CONVERSION, ZEV2_SKIP_ROW)
ZEV2_SECOND_PAGE_ROWS(ZEV2_SAVED_CONVERSION, ZEV2_SKIP_ROW)
#undef ZEV2_SAVED_CONVERSION

// The stored tables (index = choice - 1).
constexpr int kEffectVolumes[11] = {0, 20, 40, 60, 80, 100, 120, 135, 160, 195, 230};
constexpr int kMusicVolumes[11] = {0, 20, 45, 70, 95, 120, 155, 180, 205, 230, 255};
constexpr int kMovieVolumes[11] = {0, 5000, 5991, 6804, 7482, 8056, 8549, 8976, 9351, 9445, 10000};
constexpr int kWeakItemTimes[11] = {0, 3000, 5000, 7000, 9000, 11000, 13000, 15000, 17000, 20000, 99000};
constexpr int kStrongThrowTimes[13] = {0, 300, 600, 900, 1200, 1500, 2000, 2500, 3000, 4000, 6000, 8000, 12000};
constexpr double kTheaterScales[11] = {1.0, 0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95};
constexpr double kPictureQuestionScales[11] = {0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 0.25, 0.3, 0.35, 0.4, 0.45};
constexpr int kChoiceWidthLimits[5] = {960, 288, 384, 480, 576};
constexpr int kIntervalQuestions[10] = {1, 3, 5, 10, 15, 0, 0, 0, 0, 0};
constexpr int kIntervalSeconds[10] = {0, 0, 0, 0, 0, 5, 10, 15, 20, 30};

// Offsets from the screen centre for a theater scale and alignment 0..8.
void theater_offsets(double scale, int alignment, int screen_h, int* dx, int* dy);

// Runs every conversion once so the derived values match the loaded settings
// (theater and picture-question scales stored as 0 become 1.0 and 0.5). With
// no questions loaded the arithmetic share is forced to 100 %. Call after the
// save file and the theater state are read and before the widgets are made.
void apply_saved_settings(OptionTargets& t, bool no_questions);

}  // namespace zev2
