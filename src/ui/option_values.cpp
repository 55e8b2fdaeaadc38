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
  for (int i = 0; i < N; ++i) {
    if (table[i] == value) return i + 1;
  }
  return 1;
}

template <int N>
int choice_of_scale(const double (&table)[N], double value) {
  for (int i = 0; i < N; ++i) {
    if (std::fabs(table[i] - value) < 1e-6) return i + 1;
  }
  return 1;
}

// A stored index 0..last shown as choice index + 1; anything else as choice 1.
int choice_of_index(int stored, int last) { return stored >= 0 && stored <= last ? stored + 1 : 1; }

bool in_range(int choice, int count) { return choice >= 1 && choice <= count; }

// A scale as the theater uses it: the table's range, else 1.0.
double usable_theater_scale(double s) { return s >= 0.5 && s <= 1.0 ? s : 1.0; }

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
  if (choice == -1) return choice_of_index(stored, count - 1);
  if (!in_range(choice, count)) return 0;
  stored = choice - 1;
  return choice;
}

}  // namespace

void theater_offsets(double scale, int alignment, int screen_h, int* dx, int* dy) {
  const int x = static_cast<int>((1.0 - scale) * 480);
  const int y = static_cast<int>((screen_h / 2) * (1.0 - scale));
  // Horizontal and vertical sign per alignment: centre, top, bottom, left,
  // right, top-left, bottom-left, top-right, bottom-right.
  static constexpr int kSignX[9] = {0, 0, 0, -1, 1, -1, -1, 1, 1};
  static constexpr int kSignY[9] = {0, -1, 1, 0, 0, -1, 1, -1, 1};
  const int a = alignment >= 0 && alignment <= 8 ? alignment : 0;
  *dx = kSignX[a] * x;
  *dy = kSignY[a] * y;
}

int convert_effect_volume(OptionTargets& t, int choice) {
  int32_t& level = t.save->settings[kEffectVolumeSlot];
  if (choice == -1) return choice_of_index(level, 10);
  if (!in_range(choice, 11)) return 0;
  level = choice - 1;
  if (t.derived) t.derived->effect_volume = kEffectVolumes[level];
  if (t.apply_effect_volume) t.apply_effect_volume(level, t.user);
  return choice;
}

namespace {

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

int convert_background_colour(OptionTargets& t, int choice) {
  return convert_index(t.save->background_colour, 9, choice);
}

int convert_movie_scale(OptionTargets& t, int choice) {
  if (choice == -1) {
    if (t.save->theater_movie_scale == 0.0) t.save->theater_movie_scale = 1.0;
    return choice_of_scale(kTheaterScales, t.save->theater_movie_scale);
  }
  if (!in_range(choice, 11)) return 0;
  t.save->theater_movie_scale = kTheaterScales[choice - 1];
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

int convert_alignment(OptionTargets& t, int choice) {
  const int result = convert_index(t.save->theater_alignment, 9, choice);
  if (choice >= 1 && result) {
    recompute_movie_offsets(t);
    recompute_picture_offsets(t);
  }
  return result;
}

int convert_wrong_penalty(OptionTargets& t, int choice) {
  int32_t& seconds = t.save->wrong_penalty_s;
  if (choice == -1) return seconds >= 1 && seconds <= 10 ? seconds : 1;
  if (!in_range(choice, 10)) return 0;
  seconds = choice;
  return choice;
}

int convert_picture_timing(OptionTargets& t, int choice) {
  int32_t& timing = t.save->picture_change_timing;
  if (choice == -1) return timing >= 1 && timing <= 10 ? timing : 1;
  if (!in_range(choice, 10)) return 0;
  timing = choice;
  if (t.derived) {
    t.derived->interval_questions = kIntervalQuestions[choice - 1];
    t.derived->interval_seconds = kIntervalSeconds[choice - 1];
  }
  return choice;
}

int convert_arithmetic_kind(OptionTargets& t, int choice) {
  return convert_index(t.save->arithmetic_kind, kArithmeticKinds, choice);
}

int convert_arithmetic_share(OptionTargets& t, int choice) {
  return convert_index(t.save->arithmetic_share, 11, choice);
}

int convert_arithmetic_display(OptionTargets& t, int choice) {
  return convert_index(t.save->arithmetic_display_s, 11, choice);
}

int convert_shadow_level(OptionTargets& t, int choice) {
  return convert_index(t.save->shadow_density, 6, choice);
}

int convert_choice_width(OptionTargets& t, int choice) {
  const int result = convert_index(t.save->choice_width, 5, choice);
  if (choice >= 1 && result && t.derived) {
    t.derived->choice_width_limit = kChoiceWidthLimits[choice - 1];
  }
  return result;
}

int convert_picture_question_scale(OptionTargets& t, int choice) {
  if (choice == -1) {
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
  if (!t.derived) return;
  const int level = effect_volume_level(*t.save);
  t.derived->effect_volume = kEffectVolumes[level];
  if (t.apply_effect_volume) t.apply_effect_volume(level, t.user);
  t.derived->choice_width_limit = kChoiceWidthLimits[choice_width_index(*t.save)];
  const int timing = picture_change_timing(*t.save);
  t.derived->interval_questions = kIntervalQuestions[timing - 1];
  t.derived->interval_seconds = kIntervalSeconds[timing - 1];
  recompute_movie_offsets(t);
  recompute_picture_offsets(t);
}

}  // namespace zev2
