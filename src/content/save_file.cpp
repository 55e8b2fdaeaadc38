// The save record: its layout table, defaults, loading over the defaults,
// saving the whole record, and the guarded reads of index-like values.
#include "content/save_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cmath>
#include <cstring>

#include "assets/sound_registry.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

// The size of one ranking table inside SaveFile. The three ranking fields step from the one
// rankings member by this many bytes.
constexpr int kRankingTableBytes = kRankingRowsStored * static_cast<int>(sizeof(RankingRow));

// The record is little-endian. On a little-endian machine its integers and
// texts are the game's own values byte for byte, and a field is one copy (the
// two review texts alone are 259,200 bytes); elsewhere each value is put
// together from its bytes.
constexpr bool kLittleEndianHost = std::endian::native == std::endian::little;

// member is the byte offset of the SaveFile field, so the load and save loops can reach every
// field without naming it.
#define ZEV2_FIELD(name, offset, type, count, units, member, kind) \
  SaveField{name, offset, SaveType::type, count, units, static_cast<int>(offsetof(SaveFile, member)), SaveKind::kind}

// The saved rows of the option pages (content/settings_rows.h).
#define ZEV2_SAVED_ROW(Name, key, label, texts, x, y, one_way, convert, field, offset, min, max, def, outside, then) \
  SavedOptionRow{#field, static_cast<int>(offsetof(SaveFile, field)), offset, min, max, def, SavedOutside::outside},
// The row lists expand into one SavedOptionRow per saved row, holding the SaveFile member offset,
// the record offset, min, max, the default and the rule for values outside the range;
// ZEV2_SKIP_ROW entries add nothing.
constexpr SavedOptionRow kSavedRows[kSavedOptionCount] = {
    ZEV2_FIRST_PAGE_ROWS(ZEV2_SAVED_ROW, ZEV2_SKIP_ROW)
    ZEV2_SECOND_PAGE_ROWS(ZEV2_SAVED_ROW, ZEV2_SKIP_ROW)
};
#undef ZEV2_SAVED_ROW

// The record but the saved rows, in offset order.
constexpr SaveField kFixedFields[] = {
    ZEV2_FIELD("reserved_00000", 0x00000, kBytes, 128, 0, reserved_00000, kReserved),
    SaveField{"reserved_00080", 0x00080, SaveType::kZero, 12, 0, -1, SaveKind::kReserved},
    ZEV2_FIELD("reserved_0008c", 0x0008C, kBytes, 20, 0, reserved_0008c, kReserved),
    ZEV2_FIELD("settings", 0x000A0, kInt32, kSettingsSlots, 0, settings, kSetting),
    ZEV2_FIELD("reserved_00118", 0x00118, kBytes, 4, 0, reserved_00118, kReserved),
    ZEV2_FIELD("category_weights", 0x0011C, kInt32, kWeightSlots, 0, category_weights, kSetting),
    ZEV2_FIELD("unused_table", 0x00194, kInt32, 1500, 0, unused_table, kUnused),
    ZEV2_FIELD("unused_values", 0x01904, kInt32, 15, 0, unused_values, kUnused),
    ZEV2_FIELD("review_questions", 0x01940, kText, kReviewSlots, kReviewUnits, review_questions, kProgress),
    ZEV2_FIELD("review_answers", 0x21380, kText, kReviewSlots, kReviewUnits, review_answers, kProgress),
    ZEV2_FIELD("review_count", 0x40DC0, kInt32, 1, 0, review_count, kProgress),
    ZEV2_FIELD("reserved_40dc4", 0x40DC4, kBytes, 4, 0, reserved_40dc4, kReserved),
    ZEV2_FIELD("strong_throw_extra_ms", 0x40DC8, kInt32, 1, 0, strong_throw_extra_ms, kSetting),
    ZEV2_FIELD("weak_item_time_ms", 0x40DCC, kInt32, 1, 0, weak_item_time_ms, kSetting),
    ZEV2_FIELD("reserved_40dd0", 0x40DD0, kBytes, 68, 0, reserved_40dd0, kReserved),
    ZEV2_FIELD("button_assignment", 0x40E14, kInt32, kButtonSlots, 0, button_assignment, kSetting),
    ZEV2_FIELD("fish_eaten", 0x40E3C, kInt32, kFishKinds, 0, fish_eaten, kProgress),
    ZEV2_FIELD("garbage_state", 0x41E04, kInt32, kGarbageKinds, 0, garbage_state, kProgress),
    ZEV2_FIELD("money", 0x42DCC, kInt32, 1, 0, money, kProgress),
    ZEV2_FIELD("start_display", 0x42DD0, kInt32, 1, 0, start_display, kSetting),
    ZEV2_FIELD("theater_movie_scale", 0x42DD8, kFloat64, 1, 0, theater_movie_scale, kSetting),
    ZEV2_FIELD("reserved_42de4", 0x42DE4, kBytes, 4, 0, reserved_42de4, kReserved),
    ZEV2_FIELD("picture_question_scale", 0x42DE8, kFloat64, 1, 0, picture_question_scale, kSetting),
    ZEV2_FIELD("theater_picture_scale", 0x42DF0, kFloat64, 1, 0, theater_picture_scale, kSetting),
    ZEV2_FIELD("question_x", 0x42DF8, kInt32, 1, 0, question_x, kSetting),
    ZEV2_FIELD("question_y", 0x42DFC, kInt32, 1, 0, question_y, kSetting),
    ZEV2_FIELD("choice_x", 0x42E00, kInt32, 1, 0, choice_x, kSetting),
    ZEV2_FIELD("choice_y", 0x42E04, kInt32, 1, 0, choice_y, kSetting),
    ZEV2_FIELD("picture_x", 0x42E08, kInt32, 1, 0, picture_x, kSetting),
    ZEV2_FIELD("picture_y", 0x42E0C, kInt32, 1, 0, picture_y, kSetting),
    ZEV2_FIELD("pad_size", 0x42E14, kInt32, 1, 0, pad_size, kSetting),
    ZEV2_FIELD("pad_diagonal_percent", 0x42E18, kInt32, 1, 0, pad_diagonal_percent, kSetting),
    ZEV2_FIELD("pad_dead_zone_percent", 0x42E1C, kInt32, 1, 0, pad_dead_zone_percent, kSetting),
    ZEV2_FIELD("pad_x", 0x42E20, kInt32, 1, 0, pad_x, kSetting),
    ZEV2_FIELD("pad_y", 0x42E24, kInt32, 1, 0, pad_y, kSetting),
    SaveField{"ranking_score", 0x42E30, SaveType::kInt32, kRankingRowsStored * 10, 0,
              static_cast<int>(offsetof(SaveFile, rankings)), SaveKind::kProgress},
    SaveField{"ranking_distance", 0x432E0, SaveType::kInt32, kRankingRowsStored * 10, 0,
              static_cast<int>(offsetof(SaveFile, rankings)) + kRankingTableBytes, SaveKind::kProgress},
    SaveField{"ranking_catch", 0x43790, SaveType::kInt32, kRankingRowsStored * 10, 0,
              static_cast<int>(offsetof(SaveFile, rankings)) + 2 * kRankingTableBytes, SaveKind::kProgress},
    ZEV2_FIELD("ranking_unused", 0x43C40, kInt32, 600, 0, ranking_unused, kUnused),
    ZEV2_FIELD("achievements", 0x445A8, kInt32, kAchievementSlots, 0, achievements, kProgress),
    ZEV2_FIELD("body_part_selected", 0x44678, kInt32, kBodyPartRows, 0, body_part_selected, kProgress),
    ZEV2_FIELD("body_part_owned", 0x44688, kInt32, kBodyPartFlags, 0, body_part_owned, kProgress),
};
#undef ZEV2_FIELD

constexpr int kFixedFieldCount = static_cast<int>(sizeof kFixedFields / sizeof kFixedFields[0]);
constexpr int kSaveFieldCount = kFixedFieldCount + kSavedOptionCount;

// The whole record in offset order: the fixed fields with a saved row's field
// put in at its offset.
constexpr std::array<SaveField, kSaveFieldCount> all_save_fields() {
  // Fixed fields come first, then one int32 setting per saved row; the sort then merges them into
  // offset order.
  std::array<SaveField, kSaveFieldCount> fields{};
  for (int i = 0; i < kFixedFieldCount; ++i) fields[i] = kFixedFields[i];
  for (int i = 0; i < kSavedOptionCount; ++i) {
    const SavedOptionRow& row = kSavedRows[i];
    fields[kFixedFieldCount + i] =
        SaveField{row.name, row.offset, SaveType::kInt32, 1, 0, row.member, SaveKind::kSetting};
  }
  // Runs at compile time. fields_cover_the_record and both record loops depend on this order.
  std::sort(fields.begin(), fields.end(), [](const SaveField& a, const SaveField& b) { return a.offset < b.offset; });
  return fields;
}
// The single table that save_fields, write_save_record and read_save_record walk.
constexpr std::array<SaveField, kSaveFieldCount> kSaveFields = all_save_fields();

// A saved row's offset must fall where the fixed fields leave four bytes.
constexpr bool fields_cover_the_record() {
  // next is where the following field must start, so any gap or overlap fails. Example:
  // reserved_00000 is 128 bytes and ends at 0x80, reserved_00080 (12) ends at 0x8C, and
  // reserved_0008c (20) ends at 0xA0, where settings begins.
  int next = 0;
  for (const SaveField& field : kSaveFields) {
    if (field.offset != next) return false;
    const int size = field.type == SaveType::kInt32     ? 4
                     : field.type == SaveType::kFloat64 ? 8
                     : field.type == SaveType::kText    ? 2 * field.units
                                                        : 1;
    next = field.offset + size * field.count;
  }
  // The last field must also end exactly at the record's size.
  return next == kSaveFileBytes;
}
// A saved row at a wrong offset, or a resized member, stops the build.
static_assert(fields_cover_the_record(), "the save record's fields must cover it in order, without overlaps");

// Ranges of the int32 settings the game uses as indices or choices.
struct SaveRange {
  const char* name;
  int member;   // byte offset in SaveFile of element 0
  // first..last are the element indices checked, and min..max the accepted values, both inclusive.
  int first, last;
  int min, max;
};

// The record offset of the field at a SaveFile member.
constexpr int record_offset_of(int member) {
  // A linear search; a member without a field gives -1, which would sort first.
  for (const SaveField& field : kSaveFields) {
    if (field.member == member) return field.offset;
  }
  return -1;
}

#define ZEV2_RANGE(name, member, first, last, min, max) \
  SaveRange{name, static_cast<int>(offsetof(SaveFile, member)), first, last, min, max}
// Only some elements are checked: of settings, only the effect volume slot, and of
// category_weights, slots 1..25 (slot 0 is not).
constexpr SaveRange kFixedRanges[] = {
    ZEV2_RANGE("settings", settings, kEffectVolumeSlot, kEffectVolumeSlot, 0, 10),
    ZEV2_RANGE("category_weights", category_weights, 1, 25, kMinWeight, kMaxWeight),
    ZEV2_RANGE("review_count", review_count, 0, 0, 0, kReviewListMax),
    ZEV2_RANGE("button_assignment", button_assignment, 1, 6, 1, kGamepadButtons),
    ZEV2_RANGE("garbage_state", garbage_state, 0, kGarbageKinds - 1, 0, 2),
    ZEV2_RANGE("start_display", start_display, 0, 0, 0, 1),
    ZEV2_RANGE("question_x", question_x, 0, 0, 0, 750),
    ZEV2_RANGE("question_y", question_y, 0, 0, 0, 600),
    ZEV2_RANGE("choice_x", choice_x, 0, 0, 0, 750),
    ZEV2_RANGE("choice_y", choice_y, 0, 0, 0, 600),
    ZEV2_RANGE("picture_x", picture_x, 0, 0, 0, 750),
    ZEV2_RANGE("picture_y", picture_y, 0, 0, 0, 600),
    ZEV2_RANGE("pad_size", pad_size, 0, 0, 50, 200),
    ZEV2_RANGE("pad_diagonal_percent", pad_diagonal_percent, 0, 0, 10, 95),
    ZEV2_RANGE("pad_dead_zone_percent", pad_dead_zone_percent, 0, 0, 5, 90),
    ZEV2_RANGE("pad_x", pad_x, 0, 0, 0, 960),
    ZEV2_RANGE("pad_y", pad_y, 0, 0, 0, 720),
    ZEV2_RANGE("achievements", achievements, 0, kAchievementSlots - 1, 0, 1),
    ZEV2_RANGE("body_part_selected", body_part_selected, 0, kBodyPartRows - 1, 0, kBodyPartsPerRow - 1),
    ZEV2_RANGE("body_part_owned", body_part_owned, 0, kBodyPartFlags - 1, 0, 1),
};
#undef ZEV2_RANGE

constexpr int kFixedRangeCount = static_cast<int>(sizeof kFixedRanges / sizeof kFixedRanges[0]);

// Every range, the saved rows' included, in record order.
constexpr std::array<SaveRange, kFixedRangeCount + kSavedOptionCount> all_save_ranges() {
  std::array<SaveRange, kFixedRangeCount + kSavedOptionCount> ranges{};
  for (int i = 0; i < kFixedRangeCount; ++i) ranges[i] = kFixedRanges[i];
  for (int i = 0; i < kSavedOptionCount; ++i) {
    const SavedOptionRow& row = kSavedRows[i];
    ranges[kFixedRangeCount + i] = SaveRange{row.name, row.member, 0, 0, row.min, row.max};
  }
  // Orders ranges by their fields' record offsets, so find_out_of_range reports in record order.
  std::sort(ranges.begin(), ranges.end(), [](const SaveRange& a, const SaveRange& b) {
    return record_offset_of(a.member) < record_offset_of(b.member);
  });
  return ranges;
}
constexpr auto kSaveRanges = all_save_ranges();

// Slots 1..6 are the ones assigned_button reads, and their values are its fallbacks; the other
// slots default to 0.
constexpr int kDefaultButtons[kButtonSlots] = {0, 4, 3, 2, 1, 5, 6, 0, 0, 0};

// The record image load and save go through; zero before the first read.
uint8_t g_record[kSaveFileBytes];

// Little-endian on every host: 0x11223344 is stored as 44 33 22 11.
void put_u32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// The inverse of put_u32.
uint32_t get_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// An out-of-range value takes the fallback, not the nearest bound: (12, 0, 10, 7) gives 7.
int clamp_or(int value, int min, int max, int fallback) {
  return value < min || value > max ? fallback : value;
}

// An out-of-range value takes the nearest bound: (12, 0, 10) gives 10.
int clamp_to(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }

int32_t& saved_value(SaveFile& save, const SavedOptionRow& row) {
  // row.member is a byte offset into SaveFile; the reference lets callers both read and set the
  // row's value.
  return *reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(&save) + row.member);
}

}  // namespace

const SaveField* save_fields(int* count) {
  // count is optional; the table is in record-offset order.
  if (count != nullptr) *count = kSaveFieldCount;
  return kSaveFields.data();
}

// Uses the same sizes as fields_cover_the_record: 4 per int32, 8 per double, 2 per text unit, and
// 1 per byte.
int save_field_bytes(const SaveField& field) {
  switch (field.type) {
    case SaveType::kInt32: return field.count * 4;
    case SaveType::kFloat64: return field.count * 8;
    case SaveType::kText: return field.count * field.units * 2;
    case SaveType::kBytes:
    case SaveType::kZero: return field.count;
  }
  // Only a value outside the enum gets here.
  return 0;
}

const void* save_field_data(const SaveFile& save, const SaveField& field) {
  // Only the zero field has member -1, so it has no data.
  if (field.member < 0) return nullptr;
  return reinterpret_cast<const uint8_t*>(&save) + field.member;
}

void write_save_record(const SaveFile& save, uint8_t* record) {
  // The fields cover the record, so every byte of it is rewritten on each save.
  for (const SaveField& field : kSaveFields) {
    uint8_t* out = record + field.offset;
    const uint8_t* data = static_cast<const uint8_t*>(save_field_data(save, field));
    switch (field.type) {
      case SaveType::kZero:
        std::memset(out, 0, static_cast<size_t>(field.count));
        break;
      case SaveType::kBytes:
        std::memcpy(out, data, static_cast<size_t>(field.count));
        break;
      case SaveType::kInt32: {
        const int32_t* values = reinterpret_cast<const int32_t*>(data);
        // On a little-endian host the int32 values already are the record's bytes.
        if constexpr (kLittleEndianHost) {
          std::memcpy(out, values, 4 * static_cast<size_t>(field.count));
        } else {
          for (int i = 0; i < field.count; ++i) put_u32(out + 4 * i, static_cast<uint32_t>(values[i]));
        }
        break;
      }
      case SaveType::kFloat64: {
        const double* values = reinterpret_cast<const double*>(data);
        // Each double is stored as its low 32 bits, then its high 32 bits, on any host.
        for (int i = 0; i < field.count; ++i) {
          uint64_t bits;
          std::memcpy(&bits, &values[i], 8);
          put_u32(out + 8 * i, static_cast<uint32_t>(bits));
          put_u32(out + 8 * i + 4, static_cast<uint32_t>(bits >> 32));
        }
        break;
      }
      case SaveType::kText: {
        // Each unit is written low byte first, on any host.
        const char16_t* units = reinterpret_cast<const char16_t*>(data);
        if constexpr (kLittleEndianHost) {
          std::memcpy(out, units, 2 * static_cast<size_t>(field.count) * static_cast<size_t>(field.units));
        } else {
          for (int i = 0; i < field.count * field.units; ++i) {
            out[2 * i] = static_cast<uint8_t>(units[i]);
            out[2 * i + 1] = static_cast<uint8_t>(units[i] >> 8);
          }
        }
        break;
      }
    }
  }
}

void read_save_record(SaveFile& save, const uint8_t* record) {
  // Every field overwrites its SaveFile member from the record image.
  for (const SaveField& field : kSaveFields) {
    if (field.type == SaveType::kZero) continue;   // never read
    const uint8_t* in = record + field.offset;
    uint8_t* data = reinterpret_cast<uint8_t*>(&save) + field.member;
    switch (field.type) {
      // Unreachable after the continue above; it only completes the switch.
      case SaveType::kZero:
        break;
      case SaveType::kBytes:
        std::memcpy(data, in, static_cast<size_t>(field.count));
        break;
      case SaveType::kInt32: {
        int32_t* values = reinterpret_cast<int32_t*>(data);
        if constexpr (kLittleEndianHost) {
          std::memcpy(values, in, 4 * static_cast<size_t>(field.count));
        } else {
          for (int i = 0; i < field.count; ++i) values[i] = static_cast<int32_t>(get_u32(in + 4 * i));
        }
        break;
      }
      case SaveType::kFloat64: {
        double* values = reinterpret_cast<double*>(data);
        for (int i = 0; i < field.count; ++i) {
          // Puts the low and high words back together, the inverse of the save loop.
          uint64_t bits = get_u32(in + 8 * i) | (static_cast<uint64_t>(get_u32(in + 8 * i + 4)) << 32);
          std::memcpy(&values[i], &bits, 8);
          // NaN and the infinities never enter the game: they read as 0, the
          // "not set" value every scale falls back from.
          if (!std::isfinite(values[i])) values[i] = 0.0;
        }
        break;
      }
      case SaveType::kText: {
        char16_t* units = reinterpret_cast<char16_t*>(data);
        if constexpr (kLittleEndianHost) {
          std::memcpy(units, in, 2 * static_cast<size_t>(field.count) * static_cast<size_t>(field.units));
        } else {
          for (int i = 0; i < field.count * field.units; ++i) {
            units[i] = static_cast<char16_t>(in[2 * i] | (in[2 * i + 1] << 8));
          }
        }
        // A foreign file may fill a slot to the end: every slot stays terminated.
        for (int slot = 0; slot < field.count; ++slot) units[slot * field.units + field.units - 1] = 0;
        break;
      }
    }
  }
}

void set_save_defaults(SaveFile& save, int screen_h) {
  // Clearing the whole struct first leaves 0 in every field not set below.
  std::memset(&save, 0, sizeof save);
  for (int slot = 1; slot <= 6; ++slot) save.settings[slot] = 1;
  save.settings[7] = 0;
  save.settings[8] = 7;
  save.settings[kEffectVolumeSlot] = kDefaultEffectVolumeLevel;
  for (int32_t& weight : save.category_weights) weight = 1;
  // Only the first entry of each of 13 groups of 100 is set.
  for (int group = 0; group < 13; ++group) save.unused_table[group * 100] = 1;
  save.strong_throw_extra_ms = 1200;
  save.weak_item_time_ms = 99000;
  for (int slot = 0; slot < kButtonSlots; ++slot) save.button_assignment[slot] = kDefaultButtons[slot];
  // Kinds 0..7 start in use; every other kind stays 0.
  for (int kind = 0; kind <= 7; ++kind) save.garbage_state[kind] = kGarbageInUse;
  save.money = 500;
  save.start_display = 1;
  save.theater_movie_scale = 1.0;
  save.picture_question_scale = 0.40;
  save.theater_picture_scale = 1.0;
  save.question_x = 30;
  save.question_y = 180;
  save.choice_x = 30;
  save.choice_y = 260;
  save.picture_x = 210;
  save.picture_y = 160;
  save.pad_size = 100;
  save.pad_diagonal_percent = 30;
  save.pad_dead_zone_percent = 5;
  save.pad_x = 100;
  // Rounds down to a multiple of 5: a height of 720 gives 620, and 543 gives 88 * 5 = 440.
  save.pad_y = (screen_h - 100) / 5 * 5;
  for (int row = 0; row < kRankingRows; ++row) {
    // Descending defaults: row 0 scores 5000, row 1 4500, and so on.
    save.rankings[0][row].value = 5000 - 500 * row;
    save.rankings[1][row].value = 300 - 30 * row;
    save.rankings[2][row].value = 200 - 20 * row;
  }
  // Only the first part of each row starts owned.
  for (int row = 0; row < kBodyPartRows; ++row) save.body_part_owned[row * kBodyPartsPerRow] = 1;
  // Saved rows are set last, so their defaults override anything written above.
  for (const SavedOptionRow& row : kSavedRows) saved_value(save, row) = row.fallback;
}

SaveLoad load_save_file(SaveFile& save, const char* path) {
  SaveLoad load;
  // Clearing the image first makes the missing tail of a short file read as zeros.
  std::memset(g_record, 0, sizeof g_record);
  int got = plat::read_file(path, g_record, kSaveFileBytes);
  // With no readable file, the struct is left as the caller had it and load.found stays false.
  if (got < 0) return load;
  load.found = true;
  load.size = plat::file_size(path);
  load.short_file = got < kSaveFileBytes;
  read_save_record(save, g_record);
  for (const SavedOptionRow& row : kSavedRows) {
    int32_t& value = saved_value(save, row);
    // Only rows with this rule are fixed here: 0 or less becomes the default. Other rows keep what
    // was read, and saved_option bounds them when read.
    if (row.outside == SavedOutside::kZeroReadsAsDefault && value <= 0) value = row.fallback;
  }
  return load;
}

bool save_save_file(const SaveFile& save, const char* path) {
  // The whole image is rebuilt from the struct before the write; the result is the atomic write's.
  write_save_record(save, g_record);
  return plat::write_file_atomic(path, g_record, kSaveFileBytes);
}

// --- guarded reads ---

// A level outside 0..10 leaves the effect volume at its default (level 7, 135).
int effect_volume_level(const SaveFile& save) {
  return clamp_or(save.settings[kEffectVolumeSlot], 0, kEffectVolumeLevels - 1, kDefaultEffectVolumeLevel);
}

// Categories outside 1..kWeightedCategories weigh 0; in range, the stored weight is bounded to
// kMinWeight..kMaxWeight.
int category_weight(const SaveFile& save, int category) {
  if (category < 1 || category > kWeightedCategories) return 0;
  return clamp_to(save.category_weights[category], kMinWeight, kMaxWeight);
}

int settle_category_weights(SaveFile& save, int category_count) {
  // Weights of categories above the count are set to 0, and the rest are bounded. The result is
  // the largest magnitude, taken before any reset.
  category_count = clamp_to(category_count, 0, kWeightedCategories);
  int maximum = 0;
  for (int n = 1; n < kWeightSlots; ++n) {
    int32_t& w = save.category_weights[n];
    w = n > category_count ? 0 : clamp_to(w, kMinWeight, kMaxWeight);
    const int magnitude = w < 0 ? -w : w;
    if (magnitude > maximum) maximum = magnitude;
  }
  // With every weight at 0, each loaded category is set to 1, while the function still returns 0.
  // Example: count 3 and weights 0, 0, 0 become 1, 1, 1, and the result is 0.
  if (maximum < 1) {
    for (int n = 1; n <= category_count; ++n) save.category_weights[n] = 1;
  }
  return maximum;
}

bool change_category_weight(SaveFile& save, int code, int category_count, int* weight_maximum) {
  // code is 1000 + 10 * category + action; action 1 lowers, 2 raises. Example: 1032 raises
  // category 3 by one.
  const int category = (code - 1000) / 10;
  const int action = code % 10;
  if (category < 1 || category > clamp_to(category_count, 0, kWeightedCategories)) return false;
  // A rejected code changes nothing.
  if (action != 1 && action != 2) return false;
  const int weight = category_weight(save, category) + (action == 1 ? -1 : 1);
  save.category_weights[category] = clamp_to(weight, kMinWeight, kMaxWeight);
  // Settling after every change keeps unloaded categories at 0 and gives the caller the new
  // maximum.
  const int maximum = settle_category_weights(save, category_count);
  if (weight_maximum != nullptr) *weight_maximum = maximum;
  return true;
}

int assigned_button(const SaveFile& save, int slot) {
  if (slot < 1 || slot > 6) return 0;
  // A value outside 1..kGamepadButtons reads as that slot's default, not as a bound.
  return clamp_or(save.button_assignment[slot], 1, kGamepadButtons, kDefaultButtons[slot]);
}

const SavedOptionRow& saved_option_row(SavedOption option) {
  // An out-of-range option falls back to row 0.
  return kSavedRows[option >= 0 && option < kSavedOptionCount ? option : 0];
}

int saved_option(const SaveFile& save, SavedOption option) {
  const SavedOptionRow& row = saved_option_row(option);
  const int32_t value = *reinterpret_cast<const int32_t*>(reinterpret_cast<const uint8_t*>(&save) + row.member);
  // kBackToDefault rows read an out-of-range value as their default, and other rows bound it. The
  // stored value is not changed.
  return row.outside == SavedOutside::kBackToDefault ? clamp_or(value, row.min, row.max, row.fallback)
                                                     : clamp_to(value, row.min, row.max);
}

// Each accessor below reads its saved row through saved_option; review_count instead bounds the
// field directly.
int arithmetic_kind(const SaveFile& save) { return saved_option(save, kSavedArithmeticKind); }
int arithmetic_share(const SaveFile& save) { return saved_option(save, kSavedArithmeticShare); }
int arithmetic_display_seconds(const SaveFile& save) { return saved_option(save, kSavedArithmeticDisplay); }
int choice_width_index(const SaveFile& save) { return saved_option(save, kSavedChoiceWidth); }
int background_index(const SaveFile& save) { return saved_option(save, kSavedBackground); }
int theater_alignment(const SaveFile& save) { return saved_option(save, kSavedAlignment); }
int shadow_density(const SaveFile& save) { return saved_option(save, kSavedShadow); }
int review_count(const SaveFile& save) { return clamp_to(save.review_count, 0, kReviewListMax); }
int wrong_penalty_seconds(const SaveFile& save) { return saved_option(save, kSavedWrongPenalty); }
int picture_change_timing(const SaveFile& save) { return saved_option(save, kSavedPictureTiming); }

int selected_body_part(const SaveFile& save, int row) {
  if (row < 0 || row >= kBodyPartRows) return 0;
  // Out-of-range selections read as part 0.
  return clamp_or(save.body_part_selected[row], 0, kBodyPartsPerRow - 1, 0);
}

bool body_part_owned(const SaveFile& save, int row, int part) {
  if (row < 0 || row >= kBodyPartRows || part < 0 || part >= kBodyPartsPerRow) return false;
  // Flags are stored row by row, kBodyPartsPerRow per row; any nonzero value counts as owned.
  return save.body_part_owned[row * kBodyPartsPerRow + part] != 0;
}

int garbage_state(const SaveFile& save, int kind) {
  if (kind < 0 || kind >= kGarbageKinds) return kGarbageNotOwned;
  // An unknown kind, or a stored value outside 0..2, reads as not owned.
  return clamp_or(save.garbage_state[kind], 0, 2, kGarbageNotOwned);
}

double picture_question_scale(const SaveFile& save) {
  const double scale = save.picture_question_scale;
  // read_save_record turns non-finite values into 0, so an unset or broken scale reads as 0.50
  // (not the 0.40 default); others are bounded to the min and max scales.
  if (!std::isfinite(scale) || scale <= 0.0) return 0.50;
  return scale < kMinPictureQuestionScale ? kMinPictureQuestionScale
                                          : (scale > kMaxPictureQuestionScale ? kMaxPictureQuestionScale : scale);
}

int question_x(const SaveFile& save) { return clamp_to(save.question_x, 0, kLayoutMaxX); }
int question_y(const SaveFile& save) { return clamp_to(save.question_y, 0, kLayoutMaxY); }
int choice_x(const SaveFile& save) { return clamp_to(save.choice_x, 0, kLayoutMaxX); }
int choice_y(const SaveFile& save) { return clamp_to(save.choice_y, 0, kLayoutMaxY); }
int picture_x(const SaveFile& save) { return clamp_to(save.picture_x, 0, kLayoutMaxX); }
int picture_y(const SaveFile& save) { return clamp_to(save.picture_y, 0, kLayoutMaxY); }
int strong_throw_extra_ms(const SaveFile& save) { return clamp_to(save.strong_throw_extra_ms, 0, kMaxStrongThrowExtraMs); }
int weak_item_time_ms(const SaveFile& save) { return clamp_to(save.weak_item_time_ms, 0, kMaxWeakItemTimeMs); }

void settle_layout_positions(SaveFile& save) {
  // Writes the bounded values back, so the next save stores in-range positions.
  save.question_x = question_x(save);
  save.question_y = question_y(save);
  save.choice_x = choice_x(save);
  save.choice_y = choice_y(save);
  save.picture_x = picture_x(save);
  save.picture_y = picture_y(save);
}

int find_out_of_range(const SaveFile& save, SaveRangeVisitor visit, void* user) {
  int found = 0;
  for (const SaveRange& range : kSaveRanges) {
    const int32_t* values = reinterpret_cast<const int32_t*>(reinterpret_cast<const uint8_t*>(&save) + range.member);
    for (int i = range.first; i <= range.last; ++i) {
      if (values[i] >= range.min && values[i] <= range.max) continue;
      ++found;
      // Single-value ranges report index -1; found counts every value outside, with or without a
      // visitor, and nothing is changed.
      bool single = range.first == 0 && range.last == 0;
      if (visit != nullptr) visit(range.name, single ? -1 : i, values[i], range.min, range.max, user);
    }
  }
  return found;
}

}  // namespace zev2
