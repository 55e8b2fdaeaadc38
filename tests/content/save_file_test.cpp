// The save record: defaults, loading over them, saving back byte for byte,
// the layout of every field, and the guarded reads.
#include "content/save_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "content/fixture.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

using test::TempFolder;

// The buffer is 16 bytes larger than a record so that an overlong file shows up as a size above
// kSaveFileBytes. A negative read result gives an empty string.
std::string file_bytes(const std::string& path) {
  std::string data(kSaveFileBytes + 16, '\0');
  int n = plat::read_file(path.c_str(), data.data(), static_cast<int>(data.size()));
  data.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return data;
}

// memcpy reads a possibly unaligned 32-bit value in host byte order.
int32_t int_at(const std::string& record, int offset) {
  int32_t v;
  std::memcpy(&v, record.data() + offset, 4);
  return v;
}

// The screen height goes into the defaults; 540 unless a test needs another.
std::unique_ptr<SaveFile> fresh(int screen_h = 540) {
  auto save = std::make_unique<SaveFile>();
  set_save_defaults(*save, screen_h);
  return save;
}

// A missing file reports found = false and leaves every default from set_save_defaults in place;
// the defaults themselves pass the range check with no findings.
TEST(SaveFileDefaults, NewInstallation) {
  TempFolder dir;
  auto save = fresh(603);
  SaveLoad load = load_save_file(*save, dir.str("system/save_zev2.dat").c_str());
  EXPECT_FALSE(load.found);
  EXPECT_EQ(save->money, 500);
  EXPECT_EQ(effect_volume_level(*save), 7);
  EXPECT_EQ(save->start_display, 1);
  EXPECT_EQ(save->wrong_penalty_s, 3);
  EXPECT_EQ(save->picture_change_timing, 7);
  EXPECT_EQ(save->pad_y, 500);
  EXPECT_EQ(save->button_assignment[1], 4);
  EXPECT_EQ(save->garbage_state[7], kGarbageInUse);
  EXPECT_EQ(save->garbage_state[8], kGarbageNotOwned);
  EXPECT_EQ(save->rankings[0][9].value, 500);
  EXPECT_EQ(save->rankings[1][0].value, 300);
  EXPECT_EQ(save->rankings[2][9].value, 20);
  EXPECT_EQ(save->rankings[0][10].value, 0);
  EXPECT_DOUBLE_EQ(save->picture_question_scale, 0.40);
  EXPECT_TRUE(body_part_owned(*save, 3, 0));
  EXPECT_EQ(find_out_of_range(*save, nullptr, nullptr), 0);
}

// Bytes past the file's end read as zero (money 0, reserved byte 100 is 0, while byte 99 holds the
// file's 0x01). The wrong-answer penalty and the picture timing still come out as 3 and 7.
TEST(SaveFileLoad, AHundredByteFile) {
  TempFolder dir;
  dir.bytes("save.dat", std::string(100, '\x01'));
  auto save = fresh();
  SaveLoad load = load_save_file(*save, dir.str("save.dat").c_str());
  EXPECT_TRUE(load.found);
  EXPECT_TRUE(load.short_file);
  EXPECT_EQ(load.size, 100);
  EXPECT_EQ(save->money, 0);
  EXPECT_EQ(save->wrong_penalty_s, 3);
  EXPECT_EQ(save->picture_change_timing, 7);
  for (int n = 1; n <= 25; ++n) EXPECT_EQ(save->category_weights[n], 0);
  EXPECT_EQ(save->reserved_00000[99], 1);
  EXPECT_EQ(save->reserved_00000[100], 0);
}

TEST(SaveFileSave, TwoSavesWriteTheSameBytesKeepingForeignReservedBytes) {
  TempFolder dir;
  std::string foreign(kSaveFileBytes, '\0');
  // A position-dependent pattern: byte 0 is 3, byte 1 is 10, and byte 37 is (262 & 0xFF) = 6. It
  // fills reserved areas with recognizable bytes and puts many fields out of range.
  for (int i = 0; i < kSaveFileBytes; ++i) foreign[static_cast<size_t>(i)] = static_cast<char>((i * 7 + 3) & 0xFF);
  dir.bytes("in.dat", foreign);
  auto save = fresh();
  load_save_file(*save, dir.str("in.dat").c_str());
  ASSERT_TRUE(save_save_file(*save, dir.str("one.dat").c_str()));
  ASSERT_TRUE(save_save_file(*save, dir.str("two.dat").c_str()));
  std::string one = file_bytes(dir.str("one.dat"));
  ASSERT_EQ(one.size(), static_cast<size_t>(kSaveFileBytes));
  EXPECT_EQ(one, file_bytes(dir.str("two.dat")));
  // Two saves must give identical bytes. The 12 bytes at 0x80 come out zero, and the other checked
  // reserved ranges keep the loaded foreign bytes exactly.
  EXPECT_EQ(one.substr(0, 0x80), foreign.substr(0, 0x80));
  EXPECT_EQ(one.substr(0x80, 12), std::string(12, '\0'));
  EXPECT_EQ(one.substr(0x8C, 20), foreign.substr(0x8C, 20));
  EXPECT_EQ(one.substr(0x40DD0, 68), foreign.substr(0x40DD0, 68));
  EXPECT_EQ(one.substr(0x42E30, 6000), foreign.substr(0x42E30, 6000));
  EXPECT_EQ(one.substr(0x445A0), foreign.substr(0x445A0));
  EXPECT_GT(find_out_of_range(*save, nullptr, nullptr), 0);
}

// Each field must start where the one before it ended, and the last must end at kSaveFileBytes, so
// the table leaves no gaps or overlaps.
TEST(SaveFileLayout, TheTableCoversTheRecordInOrder) {
  int count = 0;
  const SaveField* fields = save_fields(&count);
  int next = 0;
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(fields[i].offset, next) << fields[i].name;
    next = fields[i].offset + save_field_bytes(fields[i]);
  }
  EXPECT_EQ(next, kSaveFileBytes);
}

// Each field gets a distinct value, the record is written, and each value is looked up at its
// offset. settings uses 4-byte slots from 0xA0, so index 9 sits at 0xA0 + 36. A review answer row
// holds 1080 char16_t units, which puts [59][1078] at 0x21380 + 2 × (59 × 1080 + 1078). The reread
// struct must then match the original byte for byte.
TEST(SaveFileLayout, NamedFieldsLandAtTheirOffsets) {
  auto save = fresh();
  save->settings[9] = 0x0A0A0A09;
  save->category_weights[25] = -10;
  save->unused_values[14] = 0x1904;
  save->review_questions[0][0] = u'問';
  save->review_answers[59][1078] = u'答';
  save->review_count = 50;
  save->strong_throw_extra_ms = 12000;
  save->weak_item_time_ms = 20000;
  save->button_assignment[6] = 12;
  save->fish_eaten[1009] = 77;
  save->garbage_state[0] = 2;
  save->money = 0x12345678;
  save->theater_movie_scale = 2.5;
  save->picture_question_scale = 0.25;
  save->pad_y = 640;
  save->picture_change_timing = 10;
  save->rankings[1][0].value = 999;
  save->rankings[2][10].day = 31;
  save->arithmetic_kind = 13;
  save->achievements[15] = 1;
  save->shadow_density = 5;
  save->body_part_selected[3] = 49;
  save->body_part_owned[299] = 1;
  std::string record(kSaveFileBytes, '\0');
  write_save_record(*save, reinterpret_cast<uint8_t*>(record.data()));
  struct Case {
    int offset;
    int32_t value;
  };
  for (Case c : {Case{0xA0 + 36, 0x0A0A0A09}, Case{0x11C + 100, -10}, Case{0x1904 + 56, 0x1904},
                 Case{0x40DC0, 50}, Case{0x40DC8, 12000}, Case{0x40DCC, 20000}, Case{0x40E14 + 24, 12},
                 Case{0x40E3C + 4 * 1009, 77}, Case{0x41E04, 2}, Case{0x42DCC, 0x12345678},
                 Case{0x42E24, 640}, Case{0x42E2C, 10}, Case{0x432E0, 999}, Case{0x43790 + 400 + 12, 31},
                 Case{0x445A0, 13}, Case{0x445A8 + 60, 1}, Case{0x44674, 5}, Case{0x44678 + 12, 49},
                 Case{0x44688 + 1196, 1}, Case{0x42DE0, 2}, Case{0x42E10, 1}}) {
    EXPECT_EQ(int_at(record, c.offset), c.value) << std::hex << c.offset;
  }
  double d;
  std::memcpy(&d, record.data() + 0x42DD8, 8);
  EXPECT_DOUBLE_EQ(d, 2.5);
  std::memcpy(&d, record.data() + 0x42DE8, 8);
  EXPECT_DOUBLE_EQ(d, 0.25);
  EXPECT_EQ(static_cast<uint8_t>(record[0x1940]), 0x4F);   // 問 = U+554F, little-endian
  EXPECT_EQ(static_cast<uint8_t>(record[0x1941]), 0x55);
  EXPECT_EQ(static_cast<uint8_t>(record[0x21380 + 2 * (59 * 1080 + 1078)]), 0x54);   // 答 = U+7B54

  auto back = std::make_unique<SaveFile>();
  read_save_record(*back, reinterpret_cast<const uint8_t*>(record.data()));
  EXPECT_EQ(std::memcmp(back.get(), save.get(), sizeof(SaveFile)), 0);
}

// "system" is a file, so the folder cannot be made: the save fails and leaves that file's text
// unchanged. Next, "blocked.dat" is a non-empty folder, so that save fails too, while the earlier
// good.dat stays full size.
TEST(SaveFileSave, UnwritablePlaceLeavesNothingBehind) {
  TempFolder dir;
  dir.bytes("system", "a file where the folder should be");
  auto save = fresh();
  EXPECT_FALSE(save_save_file(*save, dir.str("system/save_zev2.dat").c_str()));
  EXPECT_EQ(file_bytes(dir.str("system")), "a file where the folder should be");
  // A good save followed by a failing one (a folder in the way) keeps the good file.
  ASSERT_TRUE(save_save_file(*save, dir.str("good.dat").c_str()));
  dir.folder("blocked.dat/inside");
  EXPECT_FALSE(save_save_file(*save, dir.str("blocked.dat").c_str()));
  EXPECT_EQ(file_bytes(dir.str("good.dat")).size(), static_cast<size_t>(kSaveFileBytes));
}

// A damaged effect volume level keeps the default level 7 (volume 135): it is
// neither pulled to the nearest end nor taken as silence.
TEST(SaveFileGuards, AnEffectVolumeLevelOutsideItsRangeKeepsTheDefault) {
  // Stored levels 0 to 10 are read as they are; anything else, including INT32_MIN, reads as the
  // default 7.
  struct Case {
    int32_t stored;
    int level;
  };
  for (const Case c : {Case{0, 0}, Case{10, 10}, Case{3, 3}, Case{11, 7}, Case{15, 7}, Case{-1, 7},
                       Case{std::numeric_limits<int32_t>::min(), 7}}) {
    auto save = fresh();
    save->settings[kEffectVolumeSlot] = c.stored;
    EXPECT_EQ(effect_volume_level(*save), c.level) << c.stored;
  }
}

// Every accessor bounds its value: indices and counts fall back to a default, while weights,
// review count and the button are pulled to an end, and an unowned or unknown garbage slot reads
// as not owned.
TEST(SaveFileGuards, OutOfRangeValuesNeverIndexPastATable) {
  auto save = fresh();
  save->settings[9] = 99;
  save->category_weights[3] = -50;
  save->button_assignment[2] = 40;
  save->arithmetic_kind = 14;
  save->choice_width = -1;
  save->background_colour = 9;
  save->shadow_density = 6;
  save->review_count = 60;
  save->body_part_selected[0] = 50;
  save->garbage_state[5] = 3;
  save->picture_question_scale = 0.0;
  EXPECT_EQ(effect_volume_level(*save), 7);    // the default level, not the loudest
  EXPECT_EQ(category_weight(*save, 3), -10);
  EXPECT_EQ(category_weight(*save, 26), 0);
  EXPECT_EQ(assigned_button(*save, 2), 3);
  EXPECT_EQ(assigned_button(*save, 7), 0);
  EXPECT_EQ(arithmetic_kind(*save), 0);
  EXPECT_EQ(choice_width_index(*save), 2);
  EXPECT_EQ(background_index(*save), 1);
  EXPECT_EQ(shadow_density(*save), 3);
  EXPECT_EQ(review_count(*save), 50);
  EXPECT_EQ(selected_body_part(*save, 0), 0);
  EXPECT_EQ(selected_body_part(*save, 4), 0);
  EXPECT_EQ(garbage_state(*save, 5), kGarbageNotOwned);
  EXPECT_EQ(garbage_state(*save, kGarbageKinds), kGarbageNotOwned);
  EXPECT_DOUBLE_EQ(picture_question_scale(*save), 0.50);
  EXPECT_FALSE(body_part_owned(*save, 0, 50));
}

// Each saved row of the option pages reads a value outside its range as its
// row says: back to the default, or to the nearer end.
TEST(SaveFileGuards, SavedRowsReadValuesOutsideTheirRangeAsTheirRowSays) {
  // saved_option_row gives the byte offset of the option's member in SaveFile, so the raw 4-byte
  // value is written there. Shadow, background, alignment, arithmetic kind and choice width fall
  // back to a default; share, display, penalty and timing are pulled to the nearer end.
  struct Case {
    SavedOption option;
    int32_t stored;
    int read;
  };
  const Case cases[] = {
      {kSavedShadow, 6, 3},          {kSavedShadow, -1, 3},          {kSavedShadow, 5, 5},
      {kSavedBackground, 9, 1},      {kSavedAlignment, -3, 0},       {kSavedChoiceWidth, 5, 2},
      {kSavedArithmeticKind, 14, 0}, {kSavedArithmeticShare, 11, 10}, {kSavedArithmeticShare, -5, 0},
      {kSavedArithmeticDisplay, 99, 10}, {kSavedWrongPenalty, 0, 1},  {kSavedWrongPenalty, 11, 10},
      {kSavedPictureTiming, -7, 1},  {kSavedPictureTiming, 10, 10},
  };
  for (const Case& c : cases) {
    auto save = fresh();
    const SavedOptionRow& row = saved_option_row(c.option);
    std::memcpy(reinterpret_cast<uint8_t*>(save.get()) + row.member, &c.stored, 4);
    EXPECT_EQ(saved_option(*save, c.option), c.read) << row.name << " " << c.stored;
  }
  auto save = fresh();
  save->shadow_density = 6;
  save->wrong_penalty_s = 0;
  EXPECT_EQ(shadow_density(*save), 3);
  EXPECT_EQ(wrong_penalty_seconds(*save), 1);
}

// A record whose scales hold NaN, the infinities and 1e300 reads them as "not
// set" or within range; the record positions and times likewise come out of
// their accessors in range.
TEST(SaveFile, NonFiniteAndHugeValuesNeverEnter) {
  // NaN and the infinities are stored as 0.0. The question scale reads a value at or below zero as
  // 0.50, caps high values at 1.0 (1e300 → 1.0), and raises small positive values to 0.25 (0.1 →
  // 0.25).
  struct Case {
    double stored;
    double question_scale;   // as the quiz reads it
    bool stored_as_zero;     // NaN and the infinities are dropped while reading
  };
  const Case cases[] = {{std::numeric_limits<double>::quiet_NaN(), 0.50, true},
                        {std::numeric_limits<double>::infinity(), 0.50, true},
                        {-std::numeric_limits<double>::infinity(), 0.50, true},
                        {1e300, 1.0, false},
                        {-1e300, 0.50, false},
                        {0.1, 0.25, false},
                        {0.7, 0.7, false}};
  // One SaveFile and one record buffer are reused across cases; set_save_defaults restores the
  // defaults at the start of each pass.
  auto save = std::make_unique<SaveFile>();
  auto record = std::make_unique<uint8_t[]>(kSaveFileBytes);
  for (const Case& c : cases) {
    set_save_defaults(*save, 540);
    save->picture_question_scale = c.stored;
    save->theater_movie_scale = c.stored;
    save->theater_picture_scale = c.stored;
    write_save_record(*save, record.get());
    read_save_record(*save, record.get());
    EXPECT_DOUBLE_EQ(picture_question_scale(*save), c.question_scale) << c.stored;
    for (double scale : {save->picture_question_scale, save->theater_movie_scale, save->theater_picture_scale}) {
      EXPECT_TRUE(std::isfinite(scale)) << c.stored;
      if (c.stored_as_zero) {
        EXPECT_EQ(scale, 0.0);
      }
    }
  }
  // A positive extreme reads as the top of each range (x 750, y 600, strong throw 12000, weak item
  // 99000), and a negative one as 0. settle_layout_positions then writes the bounded positions
  // back into the fields.
  for (int32_t v : {INT32_MIN, INT32_MAX, -1}) {
    save->question_x = save->choice_x = save->picture_x = v;
    save->question_y = save->choice_y = save->picture_y = v;
    save->strong_throw_extra_ms = save->weak_item_time_ms = v;
    const int want_x = v > 0 ? 750 : 0, want_y = v > 0 ? 600 : 0;
    EXPECT_EQ(question_x(*save), want_x);
    EXPECT_EQ(choice_x(*save), want_x);
    EXPECT_EQ(picture_x(*save), want_x);
    EXPECT_EQ(question_y(*save), want_y);
    EXPECT_EQ(choice_y(*save), want_y);
    EXPECT_EQ(picture_y(*save), want_y);
    EXPECT_EQ(strong_throw_extra_ms(*save), v > 0 ? 12000 : 0);
    EXPECT_EQ(weak_item_time_ms(*save), v > 0 ? 99000 : 0);
    settle_layout_positions(*save);
    EXPECT_EQ(save->question_x, want_x);
    EXPECT_EQ(save->picture_y, want_y);
  }
}

}  // namespace
}  // namespace zev2
