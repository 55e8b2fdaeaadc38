// Conversions between the option rows' choices and the stored settings, and
// the derived values that follow a change.
#include "ui/option_values.h"

#include <cmath>

#include "content/media_library.h"
#include "content/save_file.h"

namespace zev2 {
namespace {

// The 1-based position of value in a table, or 1 when it is not there.
template <typename T, int N>
int choice_of(const T (&table)[N], T value) {
  // Linear scan with the first match winning. choice_of(kWeakItemTimes, 5000) returns 3; a value
  // in no entry returns 1.
  for (int i = 0; i < N; ++i) {
    if (table[i] == value) return i + 1;
  }
  return 1;
}

// Matches within 1e-6 instead of by ==, so a scale a rounding step away from a table entry still
// finds it; 0.55 gives choice 3.
template <int N>
int choice_of_scale(const double (&table)[N], double value) {
  for (int i = 0; i < N; ++i) {
    if (std::fabs(table[i] - value) < 1e-6) return i + 1;
  }
  return 1;
}

// A stored index 0..last shown as choice index + 1; anything else as choice 1.
int choice_of_index(int stored, int last) { return stored >= 0 && stored <= last ? stored + 1 : 1; }

// Choices are 1-based, so the idle value 0 and the query -1 both fail here and nothing is stored.
bool in_range(int choice, int count) { return choice >= 1 && choice <= count; }

// A scale as the theater uses it: the table's range, else 1.0.
double usable_theater_scale(double s) { return s >= 0.5 && s <= 1.0 ? s : 1.0; }

// Does nothing without a derived block. An out-of-range stored scale is computed as 1.0, which
// gives zero offsets.
void recompute_movie_offsets(OptionTargets& t) {
  if (!t.derived) return;
  theater_offsets(usable_theater_scale(t.save->theater_movie_scale), t.save->theater_alignment,
                  t.screen_h, &t.derived->movie_dx, &t.derived->movie_dy);
}

void recompute_picture_offsets(OptionTargets& t) {
  if (!t.derived) return;
  theater_offsets(usable_theater_scale(t.save->theater_picture_scale), t.save->theater_alignment,
                  t.screen_h, &t.derived->picture_dx, &t.derived->picture_dy);
}

void notify_theater_volumes(OptionTargets& t) {
  if (t.theater_volumes_changed) t.theater_volumes_changed(t.user);
}

// A plain "index := choice - 1" setting with `count` choices.
int convert_index(int& stored, int count, int choice) {
  // Query: stored 1 with count 2 shows choice 2; stored 5 shows choice 1. A choice of 0 or one
  // above count returns 0 and leaves stored as it was.
  if (choice == -1) return choice_of_index(stored, count - 1);
  if (!in_range(choice, count)) return 0;
  stored = choice - 1;
  return choice;
}

}  // namespace

void theater_offsets(double scale, int alignment, int screen_h, int* dx, int* dy) {
  // screen_h is halved in integer division before the multiply. Scale 0.5 at height 540 gives x =
  // 240 and y = 135; alignment 5 (top-left) then yields dx = -240, dy = -135.
  const int x = static_cast<int>((1.0 - scale) * 480);
  const int y = static_cast<int>((screen_h / 2) * (1.0 - scale));
  // Horizontal and vertical sign per alignment: centre, top, bottom, left,
  // right, top-left, bottom-left, top-right, bottom-right.
  static constexpr int kSignX[9] = {0, 0, 0, -1, 1, -1, -1, 1, 1};
  static constexpr int kSignY[9] = {0, -1, 1, 0, 0, -1, 1, -1, 1};
  // An alignment outside 0..8 counts as centre, so both offsets come out 0.
  const int a = alignment >= 0 && alignment <= 8 ? alignment : 0;
  *dx = kSignX[a] * x;
  *dy = kSignY[a] * y;
}

int convert_effect_volume(OptionTargets& t, int choice) {
  int32_t& level = t.save->settings[kEffectVolumeSlot];
  // Level 0..10 is choice - 1. Choice 8 stores level 7, sets effect_volume to 135, and hands the
  // hook the level rather than the 0..255 volume.
  if (choice == -1) return choice_of_index(level, 10);
  if (!in_range(choice, 11)) return 0;
  level = choice - 1;
  if (t.derived) t.derived->effect_volume = kEffectVolumes[level];
  if (t.apply_effect_volume) t.apply_effect_volume(level, t.user);
  return choice;
}

namespace {

// Query returns a 0-based option: choice_of(...) - 1, which is 0 both for the first entry and for
// a value not in the table. Option -2 builds a fresh TheaterState, applies its defaults and
// returns the raw default value, not an option. Every other call returns 0.
int set_volume(int32_t TheaterState::*value, const int (&table)[11], TheaterState& state, int option) {
  if (option == -1) return choice_of(table, static_cast<int>(state.*value)) - 1;
  if (option == -2) {
    TheaterState defaults{};
    set_theater_state_defaults(defaults);
    return defaults.*value;
  }
  if (in_range(option, 11)) state.*value = table[option - 1];
  return 0;
}

// The option row's choice is the theater's option.
int convert_volume(int (*set)(TheaterState&, int), OptionTargets& t, int choice) {
  // Adds back the 1 that set_volume took off. Music volume 180 is index 7, so set returns 7 and
  // the row shows choice 8. The volumes hook runs only after a store.
  if (choice == -1) return set(*t.theater, -1) + 1;
  if (!in_range(choice, 11)) return 0;
  set(*t.theater, choice);
  notify_theater_volumes(t);
  return choice;
}

}  // namespace

int set_music_volume(TheaterState& state, int option) {
  return set_volume(&TheaterState::music_volume, kMusicVolumes, state, option);
}

int set_movie_volume(TheaterState& state, int option) {
  return set_volume(&TheaterState::movie_volume, kMovieVolumes, state, option);
}

int convert_music_volume(OptionTargets& t, int choice) { return convert_volume(set_music_volume, t, choice); }

int convert_movie_volume(OptionTargets& t, int choice) { return convert_volume(set_movie_volume, t, choice); }

int convert_resume_from_stop(OptionTargets& t, int choice) {
  return convert_index(t.theater->resume_from_stop, 2, choice);
}

int convert_repeat_mode(OptionTargets& t, int choice) {
  return convert_index(t.theater->repeat_mode, 2, choice);
}

int convert_weak_item_time(OptionTargets& t, int choice) {
  // The stored milliseconds are looked up in the table: 99000 shows choice 11, and any value the
  // table lacks shows choice 1.
  if (choice == -1) return choice_of(kWeakItemTimes, static_cast<int>(t.save->weak_item_time_ms));
  if (!in_range(choice, 11)) return 0;
  t.save->weak_item_time_ms = kWeakItemTimes[choice - 1];
  return choice;
}

int convert_strong_throw_time(OptionTargets& t, int choice) {
  if (choice == -1) {
    return choice_of(kStrongThrowTimes, static_cast<int>(t.save->strong_throw_extra_ms));
  }
  if (!in_range(choice, 13)) return 0;
  t.save->strong_throw_extra_ms = kStrongThrowTimes[choice - 1];
  return choice;
}

int convert_movie_scale(OptionTargets& t, int choice) {
  if (choice == -1) {
    // The query also writes: a stored 0 becomes 1.0 and shows choice 1. apply_saved_settings
    // relies on this before computing offsets.
    if (t.save->theater_movie_scale == 0.0) t.save->theater_movie_scale = 1.0;
    return choice_of_scale(kTheaterScales, t.save->theater_movie_scale);
  }
  if (!in_range(choice, 11)) return 0;
  t.save->theater_movie_scale = kTheaterScales[choice - 1];
  // A movie scale change recomputes both offset pairs; a picture scale change recomputes only the
  // picture pair.
  recompute_movie_offsets(t);
  recompute_picture_offsets(t);
  return choice;
}

int convert_picture_scale(OptionTargets& t, int choice) {
  if (choice == -1) {
    if (t.save->theater_picture_scale == 0.0) t.save->theater_picture_scale = 1.0;
    return choice_of_scale(kTheaterScales, t.save->theater_picture_scale);
  }
  if (!in_range(choice, 11)) return 0;
  t.save->theater_picture_scale = kTheaterScales[choice - 1];
  recompute_picture_offsets(t);
  return choice;
}

// --- the saved rows ---------------------------------------------------------

namespace {

// What follows a saved row's change (the `then` column of its row).
void nothing_follows(OptionTargets&) {}

void recompute_theater_offsets(OptionTargets& t) {
  recompute_movie_offsets(t);
  recompute_picture_offsets(t);
}

void set_picture_intervals(OptionTargets& t) {
  if (!t.derived) return;
  // Indexes by timing - 1, so picture_change_timing must be 1..10. Timing 6 gives
  // interval_questions 0 and interval_seconds 5.
  t.derived->interval_questions = kIntervalQuestions[t.save->picture_change_timing - 1];
  t.derived->interval_seconds = kIntervalSeconds[t.save->picture_change_timing - 1];
}

void set_choice_width_limit(OptionTargets& t) {
  // choice_width indexes 0..4 directly; stored 0 gives 960.
  if (t.derived) t.derived->choice_width_limit = kChoiceWidthLimits[t.save->choice_width];
}

// A saved row: choice c stores min + c - 1 and runs the follow-up; a stored
// value outside min..max shows as choice 1.
int convert_saved(int32_t& stored, int min, int max, void (*then)(OptionTargets&), OptionTargets& t, int choice) {
  // With min 0 and max 4: stored 2 shows choice 3, and choice 3 stores 2. With min 1: choice 1
  // stores 1. The follow-up runs only after a store.
  if (choice == -1) return stored >= min && stored <= max ? stored - min + 1 : 1;
  if (!in_range(choice, max - min + 1)) return 0;
  stored = min + choice - 1;
  then(t);
  return choice;
}

}  // namespace

// Each saved row becomes a conversion named by its convert column. Only field, min, max and then
// are used; rows routed to ZEV2_SKIP_ROW get no definition here.
#define ZEV2_SAVED_CONVERSION(Name, key, label, texts, x, y, one_way, convert, field, offset, min, max, def, \
                              outside, then)                                                             \
  int convert(OptionTargets& t, int choice) { return convert_saved(t.save->field, min, max, then, t, choice); }
ZEV2_FIRST_PAGE_ROWS(ZEV2_SAVED_CONVERSION, ZEV2_SKIP_ROW)
ZEV2_SECOND_PAGE_ROWS(ZEV2_SAVED_CONVERSION, ZEV2_SKIP_ROW)
#undef ZEV2_SAVED_CONVERSION

int convert_picture_question_scale(OptionTargets& t, int choice) {
  if (choice == -1) {
    // A stored 0 becomes 0.5, the first table entry, so it shows choice 1.
    if (t.save->picture_question_scale == 0.0) t.save->picture_question_scale = 0.5;
    return choice_of_scale(kPictureQuestionScales, t.save->picture_question_scale);
  }
  if (!in_range(choice, 11)) return 0;
  t.save->picture_question_scale = kPictureQuestionScales[choice - 1];
  return choice;
}

void apply_saved_settings(OptionTargets& t, bool no_questions) {
  if (no_questions) t.save->arithmetic_share = 10;
  // Queries first (they turn stored 0 scales into 1.0 and 0.5), then the
  // derived values from the guarded settings.
  convert_movie_scale(t, -1);
  convert_picture_scale(t, -1);
  convert_picture_question_scale(t, -1);
  // Without a derived block only the scale fixes above take effect; the effect volume hook is not
  // called either.
  if (!t.derived) return;
  const int level = effect_volume_level(*t.save);
  t.derived->effect_volume = kEffectVolumes[level];
  if (t.apply_effect_volume) t.apply_effect_volume(level, t.user);
  t.derived->choice_width_limit = kChoiceWidthLimits[choice_width_index(*t.save)];
  const int timing = picture_change_timing(*t.save);
  t.derived->interval_questions = kIntervalQuestions[timing - 1];
  t.derived->interval_seconds = kIntervalSeconds[timing - 1];
  // The offsets are computed last, after the queries have replaced any stored zero scale.
  recompute_movie_offsets(t);
  recompute_picture_offsets(t);
}

}  // namespace zev2
