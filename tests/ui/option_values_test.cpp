// Conversions between the option rows' choices and the stored settings, both
// ways, and the derived values they keep up to date.
#include "ui/option_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content/media_library.h"
#include "content/save_file.h"

namespace zev2 {
namespace {

// Builds one save file and theater state at defaults for screen height h and points every target
// at them, so each test starts from the stored defaults. The object must not be copied or moved
// after construction, because targets holds pointers into its own members and this.
struct Settings {
  std::unique_ptr<SaveFile> save = std::make_unique<SaveFile>();
  TheaterState theater{};
  OptionDerived derived;
  OptionTargets targets;
  // Stays -1 until the effect volume callback runs, so tests can tell "never applied" from an
  // applied level.
  int applied_level = -1;
  explicit Settings(int h = 540) {
    set_save_defaults(*save, h);
    set_theater_state_defaults(theater);
    targets.save = save.get();
    targets.theater = &theater;
    targets.derived = &derived;
    targets.screen_h = h;
    targets.user = this;
    // The lambda captures nothing so it converts to a plain function pointer; the Settings object
    // comes back through the user pointer instead.
    targets.apply_effect_volume = [](int level, void* user) {
      static_cast<Settings*>(user)->applied_level = level;
    };
  }
};

// A conversion, a choice, the value it stores and how to read it back.
struct Case {
  const char* name;
  OptionConversion convert;
  int choice;
  double stored;
  // Reads back as double so integer slots and fractional scales compare through one
  // EXPECT_DOUBLE_EQ.
  std::function<double(const Settings&)> read;
};

// Each conversion follows one protocol: 0 writes nothing and returns 0, a choice inside the table
// stores its value and returns the choice, -1 maps the stored value back to its choice, and a
// choice past the table returns 0 and leaves the store alone.
TEST(OptionValues, EveryTableBothWays) {
  // For example, "music volume" choice 3 stores 45, the same value the theater's own option 3
  // gives, and "effect volume" choice 8 stores level 7, so the level is the choice minus one.
  const Case cases[] = {
      {"effect volume", convert_effect_volume, 8, 7, [](const Settings& s) { return s.save->settings[kEffectVolumeSlot]; }},
      {"music volume", convert_music_volume, 3, 45, [](const Settings& s) { return s.theater.music_volume; }},
      {"movie volume", convert_movie_volume, 10, 9445, [](const Settings& s) { return s.theater.movie_volume; }},
      {"resume", convert_resume_from_stop, 1, 0, [](const Settings& s) { return s.theater.resume_from_stop; }},
      {"repeat", convert_repeat_mode, 2, 1, [](const Settings& s) { return s.theater.repeat_mode; }},
      {"weak item only wrong", convert_weak_item_time, 11, 99000, [](const Settings& s) { return s.save->weak_item_time_ms; }},
      {"weak item 3 s", convert_weak_item_time, 2, 3000, [](const Settings& s) { return s.save->weak_item_time_ms; }},
      {"strong throw +10", convert_strong_throw_time, 13, 12000, [](const Settings& s) { return s.save->strong_throw_extra_ms; }},
      {"strong throw +0.3", convert_strong_throw_time, 2, 300, [](const Settings& s) { return s.save->strong_throw_extra_ms; }},
      {"background", convert_background_colour, 9, 8, [](const Settings& s) { return s.save->background_colour; }},
      {"movie scale", convert_movie_scale, 2, 0.5, [](const Settings& s) { return s.save->theater_movie_scale; }},
      {"picture scale", convert_picture_scale, 11, 0.95, [](const Settings& s) { return s.save->theater_picture_scale; }},
      {"alignment", convert_alignment, 9, 8, [](const Settings& s) { return s.save->theater_alignment; }},
      {"penalty", convert_wrong_penalty, 10, 10, [](const Settings& s) { return s.save->wrong_penalty_s; }},
      {"picture timing", convert_picture_timing, 6, 6, [](const Settings& s) { return s.save->picture_change_timing; }},
      {"arithmetic kind", convert_arithmetic_kind, 14, 13, [](const Settings& s) { return s.save->arithmetic_kind; }},
      {"arithmetic share", convert_arithmetic_share, 11, 10, [](const Settings& s) { return s.save->arithmetic_share; }},
      {"arithmetic display", convert_arithmetic_display, 1, 0, [](const Settings& s) { return s.save->arithmetic_display_s; }},
      {"shadow", convert_shadow_level, 6, 5, [](const Settings& s) { return s.save->shadow_density; }},
      {"choice width", convert_choice_width, 1, 0, [](const Settings& s) { return s.save->choice_width; }},
      {"picture question scale", convert_picture_question_scale, 7, 0.25, [](const Settings& s) { return s.save->picture_question_scale; }},
  };
  for (const Case& c : cases) {
    // A fresh Settings per case keeps one conversion's write from changing the next case's
    // starting value.
    Settings s;
    const double before = c.read(s);
    EXPECT_EQ(c.convert(s.targets, 0), 0) << c.name;          // an idle frame changes nothing
    EXPECT_DOUBLE_EQ(c.read(s), before) << c.name;
    EXPECT_EQ(c.convert(s.targets, c.choice), c.choice) << c.name;
    EXPECT_DOUBLE_EQ(c.read(s), c.stored) << c.name;
    // Reading back with -1 must find the choice just stored, so each table's values have to be
    // distinct.
    EXPECT_EQ(c.convert(s.targets, -1), c.choice) << c.name;  // and back
    EXPECT_EQ(c.convert(s.targets, 99), 0) << c.name;         // past the table: ignored
    // Checked again after 99 to prove the rejected choice left the stored value untouched.
    EXPECT_DOUBLE_EQ(c.read(s), c.stored) << c.name;
  }
}

// Each stored default must be an entry of its table; for example, the default effect volume level
// 7 reads back as choice 8.
TEST(OptionValues, DefaultsShowTheirChoices) {
  Settings s;
  EXPECT_EQ(convert_effect_volume(s.targets, -1), 8);      // level 7
  EXPECT_EQ(convert_music_volume(s.targets, -1), 8);       // 180 is "70"
  EXPECT_EQ(convert_movie_volume(s.targets, -1), 8);       // 8976 is "70"
  EXPECT_EQ(convert_weak_item_time(s.targets, -1), 11);    // 99000 "不正解時のみ"
  EXPECT_EQ(convert_strong_throw_time(s.targets, -1), 5);  // 1200 "+1.2秒"
  EXPECT_EQ(convert_picture_timing(s.targets, -1), 7);     // "10秒毎"
  EXPECT_EQ(convert_choice_width(s.targets, -1), 3);       // "やや短め"
  EXPECT_EQ(convert_picture_question_scale(s.targets, -1), 10);   // 0.40
}

// A stored value matching no entry reads back as choice 1 instead of failing, so damaged or
// hand-edited saves still show a row.
TEST(OptionValues, UnmatchedStoredValuesShowTheFirstChoice) {
  Settings s;
  s.theater.music_volume = 181;
  s.theater.movie_volume = -5;
  s.save->strong_throw_extra_ms = 10000;   // "+10秒" stores 12000, not 10000
  s.save->background_colour = 42;
  s.save->theater_alignment = -3;
  s.save->picture_change_timing = 11;
  s.save->settings[kEffectVolumeSlot] = 1000;
  s.save->theater_movie_scale = 0.77;
  EXPECT_EQ(convert_music_volume(s.targets, -1), 1);
  EXPECT_EQ(convert_movie_volume(s.targets, -1), 1);
  EXPECT_EQ(convert_strong_throw_time(s.targets, -1), 1);
  EXPECT_EQ(convert_background_colour(s.targets, -1), 1);
  EXPECT_EQ(convert_alignment(s.targets, -1), 1);
  EXPECT_EQ(convert_picture_timing(s.targets, -1), 1);
  EXPECT_EQ(convert_effect_volume(s.targets, -1), 1);
  EXPECT_EQ(convert_movie_scale(s.targets, -1), 1);
  // With the movie scale at the unlisted 0.77 and the alignment at -3, the offsets come out 0
  // rather than computed from values outside the tables.
  apply_saved_settings(s.targets, false);   // derived values stay inside their tables
  EXPECT_EQ(s.derived.movie_dx, 0);
  EXPECT_EQ(s.derived.movie_dy, 0);
}

// The prologue's pass over a damaged effect volume level keeps the default
// volume 135 (and tells the sounds so) instead of the loudest 230.
TEST(OptionValues, AnEffectVolumeLevelOutsideItsRangeGivesTheDefaultVolume) {
  Settings s;
  // Cleared first so the 135 checked below must have been written by apply_saved_settings.
  s.derived.effect_volume = 0;
  s.save->settings[kEffectVolumeSlot] = 15;
  apply_saved_settings(s.targets, false);
  EXPECT_EQ(s.derived.effect_volume, 135);
  // The sounds are told the default level 7, not the stored 15, and not the top level 10.
  EXPECT_EQ(s.applied_level, 7);
  EXPECT_EQ(s.save->settings[kEffectVolumeSlot], 15);   // the stored value is left as it was
}

// A stored 0 is replaced before use: movie and picture scales become 1.0 and the picture question
// scale 0.5, and 0.5 is that row's first choice.
TEST(OptionValues, StoredZeroScalesReadAsOneAndOneHalf) {
  Settings s;
  s.save->theater_movie_scale = 0;
  s.save->theater_picture_scale = 0;
  s.save->picture_question_scale = 0;
  apply_saved_settings(s.targets, false);
  EXPECT_DOUBLE_EQ(s.save->theater_movie_scale, 1.0);
  EXPECT_DOUBLE_EQ(s.save->theater_picture_scale, 1.0);
  EXPECT_DOUBLE_EQ(s.save->picture_question_scale, 0.5);
  EXPECT_EQ(convert_picture_question_scale(s.targets, -1), 1);
}

// Choice 11 of effect volume gives level 10 and volume 230, and the two picture timing fields
// exclude each other: choice 2 sets a count of 3 questions with 0 seconds, and choice 10 sets 30
// seconds with 0 questions.
TEST(OptionValues, DerivedValuesFollowTheirRows) {
  Settings s;
  convert_effect_volume(s.targets, 11);
  EXPECT_EQ(s.derived.effect_volume, 230);
  EXPECT_EQ(s.applied_level, 10);
  convert_choice_width(s.targets, 5);
  EXPECT_EQ(s.derived.choice_width_limit, 576);
  convert_picture_timing(s.targets, 2);
  EXPECT_EQ(s.derived.interval_questions, 3);
  EXPECT_EQ(s.derived.interval_seconds, 0);
  convert_picture_timing(s.targets, 10);
  EXPECT_EQ(s.derived.interval_questions, 0);
  EXPECT_EQ(s.derived.interval_seconds, 30);
}

// The expected offsets are half of the space the scaled image leaves, with the sign taken from the
// alignment: at h 540 and scale 0.5, (960 - 480) / 2 = 240 across and (540 - 270) / 2 = 135 down;
// at h 720 and scale 0.75, 120 and 90.
TEST(OptionValues, TheaterOffsets) {
  struct OffsetCase {
    int h;
    int scale_choice;   // movie scale row
    int alignment_choice;
    int dx, dy;
  };
  // One scale choice drives both scale rows, so the picture and movie tables must give the same
  // scale for choices 1, 2 and 7.
  const OffsetCase cases[] = {
      {540, 2, 6, -240, -135},   // 0.50, "左上"
      {540, 2, 9, 240, 135},     // 0.50, "右下"
      {720, 7, 3, 0, 90},        // 0.75, "下"
      {720, 7, 5, 120, 0},       // 0.75, "右"
      {600, 1, 8, 0, 0},         // 1.00: no room to move
  };
  for (const OffsetCase& c : cases) {
    Settings s(c.h);
    convert_picture_scale(s.targets, c.scale_choice);
    convert_movie_scale(s.targets, c.scale_choice);
    // The alignment is set last, and the checks expect it to recompute both the movie and the
    // picture offsets from the scales already set.
    convert_alignment(s.targets, c.alignment_choice);
    EXPECT_EQ(s.derived.movie_dx, c.dx);
    EXPECT_EQ(s.derived.movie_dy, c.dy);
    EXPECT_EQ(s.derived.picture_dx, c.dx);
    EXPECT_EQ(s.derived.picture_dy, c.dy);
  }
  // Changing the picture scale moves only the picture.
  Settings s;
  // With the default scale of 1.0 this leaves both offsets at 0, so only the picture scale change
  // below can move anything.
  convert_alignment(s.targets, 4);   // "左"
  convert_picture_scale(s.targets, 2);
  EXPECT_EQ(s.derived.picture_dx, -240);
  EXPECT_EQ(s.derived.movie_dx, 0);
}

// Passing true forces the arithmetic share to 10 (choice 11) even though the default is otherwise
// kept, while the same pass still applies effect volume level 7 and the default 10-second picture
// interval.
TEST(OptionValues, NoQuestionsForcesAllArithmetic) {
  Settings s;
  apply_saved_settings(s.targets, true);
  EXPECT_EQ(s.save->arithmetic_share, 10);
  EXPECT_EQ(convert_arithmetic_share(s.targets, -1), 11);   // "100％"
  EXPECT_EQ(s.applied_level, 7);
  EXPECT_EQ(s.derived.interval_seconds, 10);
}

// The theater's volume interface: options 1..11 set the value and return 0;
// -1 gives the current option as 0..10, -2 the default value.
TEST(OptionValues, TheTheatersVolumeQueries) {
  const struct {
    const char* name;
    int (*set)(TheaterState&, int);
    // A pointer to member lets one loop check whichever field the case's setter writes.
    int32_t TheaterState::*value;
    int default_value;
    int third;   // the value of option 3
  } cases[] = {
      {"music", set_music_volume, &TheaterState::music_volume, 180, 45},
      {"movie", set_movie_volume, &TheaterState::movie_volume, 8976, 5991},
  };
  for (const auto& c : cases) {
    TheaterState state{};
    set_theater_state_defaults(state);
    EXPECT_EQ(c.set(state, -2), c.default_value) << c.name;
    EXPECT_EQ(c.set(state, -1), 7) << c.name;   // "70"
    EXPECT_EQ(c.set(state, 3), 0) << c.name;
    EXPECT_EQ(state.*c.value, c.third) << c.name;
    EXPECT_EQ(c.set(state, -1), 2) << c.name;
    EXPECT_EQ(c.set(state, 1), 0) << c.name;
    EXPECT_EQ(c.set(state, -1), 0) << c.name;   // "0"
    EXPECT_EQ(c.set(state, 11), 0) << c.name;
    EXPECT_EQ(c.set(state, -1), 10) << c.name;  // "100"
    // Both 12 and 0 return 0 and leave option 11 ("100") in place, and the default returned by -2
    // stays fixed whatever was set.
    EXPECT_EQ(c.set(state, 12), 0) << c.name;   // past the table: nothing changes
    EXPECT_EQ(c.set(state, 0), 0) << c.name;
    EXPECT_EQ(c.set(state, -1), 10) << c.name;
    EXPECT_EQ(c.set(state, -2), c.default_value) << c.name;
  }
}

}  // namespace
}  // namespace zev2
