// The save file "system/save_zev2.dat": the player's progress and nearly all
// settings in one flat 281,400-byte little-endian record. The game keeps the
// values in a plain struct of named fields; one table (save_fields) says where
// each field lives in the record, and the record is read and written through
// that table only.
//
// Values from a file are taken as they are, except the option pages' saved
// rows whose row says a loaded 0 or less reads as the default (the wrong-answer
// penalty, the picture change timing), and NaN or infinite scales, which read
// as 0 ("not set"). Code that uses a value as a table index, a position or a
// time reads it through the guarded accessors at the end of this header.
#pragma once

#include <cstdint>

#include "content/settings_rows.h"

namespace zev2 {

constexpr int kSaveFileBytes = 281400;
constexpr const char* kSaveFilePath = "system/save_zev2.dat";
constexpr int kSettingsSlots = 30;
constexpr int kEffectVolumeSlot = 9;
constexpr int kWeightSlots = 30;
constexpr int kMinWeight = -10;
constexpr int kMaxWeight = 10;
constexpr int kWeightedCategories = 25;   // categories 1..25 have a weight
constexpr int kReviewSlots = 60;          // the review list uses slots 0..49
constexpr int kReviewListMax = 50;
constexpr int kReviewUnits = 1080;
constexpr int kButtonSlots = 10;          // slots 1..6 are the six assignable actions
constexpr int kGamepadButtons = 12;
constexpr int kFishKinds = 1010;
constexpr int kGarbageKinds = 1010;
constexpr int kRankingTables = 3;         // score, distance, catch
constexpr int kRankingRows = 10;          // plus one spare row below them
constexpr int kRankingRowsStored = 30;    // 1,200 bytes a table
constexpr int kAchievementSlots = 50;
constexpr int kBodyPartRows = 4;          // head, torso, arm, leg
constexpr int kBodyPartsPerRow = 50;
constexpr int kBodyPartFlags = 300;
constexpr int kArithmeticKinds = 14;

// Garbage state of one kind.
enum GarbageState { kGarbageNotOwned = 0, kGarbageInUse = 1, kGarbageStored = 2 };

struct RankingRow {
  int32_t value;      // score in yen, distance in m, or catch in kg
  int32_t year, month, day;
  int32_t unused[6];
};

struct SaveFile {
  uint8_t reserved_00000[128];
  uint8_t reserved_0008c[20];
  int32_t settings[kSettingsSlots];         // slot 9: effect volume level 0..10
  uint8_t reserved_00118[4];
  int32_t category_weights[kWeightSlots];   // slot n for category number n, -10..10
  int32_t unused_table[15 * 100];
  int32_t unused_values[15];
  char16_t review_questions[kReviewSlots][kReviewUnits];
  char16_t review_answers[kReviewSlots][kReviewUnits];
  int32_t review_count;                     // 0..50
  uint8_t reserved_40dc4[4];
  int32_t strong_throw_extra_ms;            // extra strong-throw window, ms
  int32_t weak_item_time_ms;                // automatic weak-item time, ms (99000: wrong answers only)
  uint8_t reserved_40dd0[68];
  int32_t button_assignment[kButtonSlots];  // gamepad button number per action slot 1..6
  int32_t fish_eaten[kFishKinds];           // count per fish kind
  int32_t garbage_state[kGarbageKinds];     // GarbageState per kind
  int32_t money;                            // yen
  int32_t start_display;                    // 0 window, 1 full screen
  double theater_movie_scale;
  uint8_t reserved_42de4[4];
  double picture_question_scale;            // 0 reads as 0.50
  double theater_picture_scale;
  int32_t question_x, question_y;           // question box, 0..750 / 0..600
  int32_t choice_x, choice_y;               // choice box
  int32_t picture_x, picture_y;             // question picture
  int32_t pad_size;                         // touch pad size 50..200
  int32_t pad_diagonal_percent;             // 10..95
  int32_t pad_dead_zone_percent;            // 5..90
  int32_t pad_x, pad_y;                     // 0..960, 0..720
  RankingRow rankings[kRankingTables][kRankingRowsStored];
  int32_t ranking_unused[600];              // the rest of the 6,000-byte ranking block
  int32_t achievements[kAchievementSlots];  // 0 or 1; 0..15 used
  int32_t body_part_selected[kBodyPartRows];
  int32_t body_part_owned[kBodyPartFlags];  // row r part p at r * 50 + p
  // The settings of the option pages' saved rows, one int32 each, with their
  // place in the record and their range in content/settings_rows.h:
  // background_colour (palette index), theater_alignment, wrong_penalty_s
  // (seconds), picture_change_timing, arithmetic_kind, arithmetic_share (tens
  // of percent), arithmetic_display_s (seconds, 0 unlimited), shadow_density,
  // choice_width.
#define ZEV2_SAVED_MEMBER(Name, key, label, texts, x, y, one_way, convert, field, ...) int32_t field;
  ZEV2_FIRST_PAGE_ROWS(ZEV2_SAVED_MEMBER, ZEV2_SKIP_ROW)
  ZEV2_SECOND_PAGE_ROWS(ZEV2_SAVED_MEMBER, ZEV2_SKIP_ROW)
#undef ZEV2_SAVED_MEMBER
};

// The saved rows of content/settings_rows.h by name.
#define ZEV2_SAVED_ID(Name, ...) kSaved##Name,
enum SavedOption {
  ZEV2_FIRST_PAGE_ROWS(ZEV2_SAVED_ID, ZEV2_SKIP_ROW)
  ZEV2_SECOND_PAGE_ROWS(ZEV2_SAVED_ID, ZEV2_SKIP_ROW)
  kSavedOptionCount
};
#undef ZEV2_SAVED_ID

// What a value from a file outside a saved row's range reads as.
enum class SavedOutside { kBackToDefault, kToNearestEnd, kZeroReadsAsDefault };

struct SavedOptionRow {
  const char* name;   // the field's name
  int member;         // byte offset in SaveFile
  int offset;         // in the record
  int min, max;       // the range
  int fallback;       // the default
  SavedOutside outside;
};
const SavedOptionRow& saved_option_row(SavedOption option);
// A saved row's value, inside its range as the row says.
int saved_option(const SaveFile& save, SavedOption option);

// ---------------------------------------------------------------------------
// The record layout
// ---------------------------------------------------------------------------

enum class SaveType { kInt32, kFloat64, kText, kBytes, kZero };
enum class SaveKind { kSetting, kProgress, kUnused, kReserved };

struct SaveField {
  const char* name;   // snake_case, as the state dump prints it
  int offset;         // in the record
  SaveType type;
  int count;          // values (int32, float64, bytes) or text slots
  int units;          // kText: UTF-16 units per slot
  int member;         // byte offset in SaveFile (-1 for kZero)
  SaveKind kind;
};

// Every range of the record in offset order, covering all 281,400 bytes.
const SaveField* save_fields(int* count);
int save_field_bytes(const SaveField& field);
// The address of a field's first value in a SaveFile.
const void* save_field_data(const SaveFile& save, const SaveField& field);

// ---------------------------------------------------------------------------
// Set defaults, load, save
// ---------------------------------------------------------------------------

// screen_h: the logical screen height (the touch pad's default y follows it).
void set_save_defaults(SaveFile& save, int screen_h);

struct SaveLoad {
  bool found = false;      // the file could be opened
  int64_t size = -1;       // its size in bytes
  bool short_file = false; // fewer than 281,400 bytes: the missing tail reads as 0
};
// Reads the file over the values already set (call set_save_defaults first).
SaveLoad load_save_file(SaveFile& save, const char* path);
// Writes the whole record; the old file stays intact when that fails.
bool save_save_file(const SaveFile& save, const char* path);

// The record image and back (record: kSaveFileBytes bytes).
void write_save_record(const SaveFile& save, uint8_t* record);
void read_save_record(SaveFile& save, const uint8_t* record);

// ---------------------------------------------------------------------------
// Guarded reads for values used as indices or table choices
// ---------------------------------------------------------------------------

int effect_volume_level(const SaveFile& save);                 // 0..10; the default 7 outside
int category_weight(const SaveFile& save, int category);       // -10..10; 0 outside 1..25

// The category weights: every weight brought into -10..10, those of categories
// that did not load set to 0; returns the largest magnitude. When no weight is
// left, every loaded category gets weight 1.
int settle_category_weights(SaveFile& save, int category_count);
// A press of the weight list: code 1000 + 10 x category + 1 (minus) or 2
// (plus) changes a loaded category's weight by one within its range, then
// settles the weights and stores their maximum. False for any other code.
bool change_category_weight(SaveFile& save, int code, int category_count, int* weight_maximum);
int assigned_button(const SaveFile& save, int slot);           // 1..12, or the slot's default
int arithmetic_kind(const SaveFile& save);
int arithmetic_share(const SaveFile& save);
int arithmetic_display_seconds(const SaveFile& save);
// Saved rows by their old names (saved_option with their row).
int choice_width_index(const SaveFile& save);
int background_index(const SaveFile& save);
int theater_alignment(const SaveFile& save);
int shadow_density(const SaveFile& save);
int wrong_penalty_seconds(const SaveFile& save);
int picture_change_timing(const SaveFile& save);
int review_count(const SaveFile& save);                        // 0..50
int selected_body_part(const SaveFile& save, int row);         // 0..49
bool body_part_owned(const SaveFile& save, int row, int part);
int garbage_state(const SaveFile& save, int kind);             // GarbageState
constexpr double kMinPictureQuestionScale = 0.25;
constexpr double kMaxPictureQuestionScale = 1.0;
constexpr int kLayoutMaxX = 750;
constexpr int kLayoutMaxY = 600;
constexpr int kMaxStrongThrowExtraMs = 12000;
constexpr int kMaxWeakItemTimeMs = 99000;
double picture_question_scale(const SaveFile& save);           // 0.25..1.0; 0 or less reads as 0.50
int question_x(const SaveFile& save);                          // 0..750
int question_y(const SaveFile& save);                          // 0..600
int choice_x(const SaveFile& save);                            // 0..750
int choice_y(const SaveFile& save);                            // 0..600
int picture_x(const SaveFile& save);                           // 0..750
int picture_y(const SaveFile& save);                           // 0..600
int strong_throw_extra_ms(const SaveFile& save);               // 0..12000
int weak_item_time_ms(const SaveFile& save);                   // 0..99000
// Brings the six layout positions into their ranges in place (before the
// option rows step them).
void settle_layout_positions(SaveFile& save);

// Names every int32 value whose stored value lies outside its range (for the
// content checker); index is -1 for a single value. Returns how many.
using SaveRangeVisitor = void (*)(const char* name, int index, int value, int min, int max, void* user);
int find_out_of_range(const SaveFile& save, SaveRangeVisitor visit, void* user);

}  // namespace zev2
