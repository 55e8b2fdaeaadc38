// The choice rows of the option pages as data: where each sits, what it
// offers and which conversion stores its choice. The pages run them, the
// prologue creates them and the state dump prints them from these tables.
#pragma once

#include "content/save_file.h"
#include "ui/option_texts.h"
#include "ui/option_values.h"
#include "ui/options_pages.h"

namespace zev2 {

struct ChoiceRowLayout {
  const char* key;                 // name in the state dump
  const char16_t* label;
  int x, y;                        // y below the vertical offset
  bool one_way;
  const char16_t* const* values;
  int count;
  OptionConversion convert;        // null: the row keeps its own selection
};

#define ZEV2_VALUES(table) option_texts::table, option_texts::count(option_texts::table)

// The choice rows of content/settings_rows.h as the pages lay them out. A
// saved row offers one text per value of its range.
#define ZEV2_LAYOUT(Name, key, label, texts, x, y, one_way, convert, ...) \
  {key, label, x, y, one_way, ZEV2_VALUES(texts), convert},
#define ZEV2_SAVED_LAYOUT(Name, key, label, texts, x, y, one_way, convert, field, offset, min, max, ...) \
  ZEV2_LAYOUT(Name, key, label, texts, x, y, one_way, convert)
#define ZEV2_TEXTS_FIT(Name, key, label, texts, x, y, one_way, convert, field, offset, min, max, ...) \
  static_assert(option_texts::count(option_texts::texts) == (max) - (min) + 1, "one text per value: " key);
ZEV2_FIRST_PAGE_ROWS(ZEV2_TEXTS_FIT, ZEV2_SKIP_ROW)
ZEV2_SECOND_PAGE_ROWS(ZEV2_TEXTS_FIT, ZEV2_SKIP_ROW)

inline constexpr ChoiceRowLayout kFirstRows[kFirstRowCount] = {
    ZEV2_FIRST_PAGE_ROWS(ZEV2_SAVED_LAYOUT, ZEV2_LAYOUT)};
inline constexpr ChoiceRowLayout kSecondRows[kSecondRowCount] = {
    ZEV2_SECOND_PAGE_ROWS(ZEV2_SAVED_LAYOUT, ZEV2_LAYOUT)};

#undef ZEV2_TEXTS_FIT
#undef ZEV2_SAVED_LAYOUT
#undef ZEV2_LAYOUT
#undef ZEV2_VALUES

inline OptionRow* first_row(FirstPage& page, int row) { return &page.rows[row]; }
inline const OptionRow* first_row(const FirstPage& page, int row) { return &page.rows[row]; }
inline OptionRow* second_row(SecondPage& page, int row) { return &page.choices[row]; }
inline const OptionRow* second_row(const SecondPage& page, int row) { return &page.choices[row]; }

// Number rows: label, x, y below the offset, step, minimum, maximum.
struct NumberRowLayout {
  const char* key;
  const char16_t* label;
  int x, y, step, minimum, maximum;
};

// Control settings page, in the order the page runs them.
inline constexpr NumberRowLayout kPadRows[5] = {
    {"pad_y", u"パッド位置(y)", 65, 240, 5, 0, 720},
    {"pad_x", u"パッド位置(x)", 65, 200, 5, 0, 960},
    {"dead_zone", u"入力無効域(％)", 65, 160, 5, 5, 90},
    {"diagonal_zone", u"斜め入力域(％)", 65, 120, 5, 10, 95},
    {"pad_size", u"パッドサイズ", 65, 80, 5, 50, 200},
};

// The six key-assignment rows: label and y below the offset, action 1..6.
struct KeyRowLayout {
  const char16_t* label;
  int y;
};
inline constexpr KeyRowLayout kKeyRows[kAssignableActions] = {
    {u"▲ボタン", 80}, {u"Ｘボタン", 120}, {u"■ボタン", 160},
    {u"●ボタン", 200}, {u"カーソル表示", 280}, {u"水洗ボタン", 240},
};

// Second page layout rows (no label): x, y below the offset, maximum.
inline constexpr NumberRowLayout kLayoutRows[6] = {
    {"question_x", u"", 488, 401, 10, 0, 750}, {"question_y", u"", 658, 401, 10, 0, 600},
    {"choice_x", u"", 488, 441, 10, 0, 750},   {"choice_y", u"", 658, 441, 10, 0, 600},
    {"picture_x", u"", 488, 481, 10, 0, 750},  {"picture_y", u"", 658, 481, 10, 0, 600},
};

}  // namespace zev2
