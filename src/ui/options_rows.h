// The choice rows of the option pages as data: where each sits, what it
// offers and which conversion stores its choice. The pages run them, the
// prologue creates them and the state dump prints them from these tables.
#pragma once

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

// First page, in the order the page runs them.
enum FirstRow {
  kRowEffectVolume, kRowMusicVolume, kRowMovieVolume, kRowResumeFromStop, kRowRepeatMode,
  kRowWeakItemTime, kRowStrongThrowTime, kRowPastQuestion, kRowBackground, kRowMovieScale,
  kRowPictureScale, kRowAlignment, kRowWrongPenalty, kRowPictureTiming, kRowArithmeticKind,
  kRowArithmeticShare, kRowArithmeticDisplay, kRowShadow, kFirstRowCount
};

inline constexpr ChoiceRowLayout kFirstRows[kFirstRowCount] = {
    {"effect_volume", u"音量(効果音)", 65, 370, false, ZEV2_VALUES(kVolumes), convert_effect_volume},
    {"music_volume", u"音量(音楽)", 65, 410, false, ZEV2_VALUES(kVolumes), convert_music_volume},
    {"movie_volume", u"音量(動画)", 65, 450, false, ZEV2_VALUES(kVolumes), convert_movie_volume},
    {"resume_from_stop", u"停止位置から再生", 640, 450, true, ZEV2_VALUES(kOffOn), convert_resume_from_stop},
    {"repeat_mode", u"リピート方法", 640, 490, true, ZEV2_VALUES(kRepeat), convert_repeat_mode},
    {"weak_item_time", u"自動苦手登録される時間", 640, 10, false, ZEV2_VALUES(kWeakItemTimes),
     convert_weak_item_time},
    {"strong_throw_time", u"強ゴミ投げ受付時間追加", 353, 450, false, ZEV2_VALUES(kStrongThrowTimes),
     convert_strong_throw_time},
    {"past_question", u"過去問題", 65, 10, false, ZEV2_VALUES(kPastQuestions), nullptr},
    {"background_colour", u"背景色", 353, 410, false, ZEV2_VALUES(kBackgrounds), convert_background_colour},
    {"movie_scale", u"劇場機能動画(倍率)", 640, 330, false, ZEV2_VALUES(kTheaterScales), convert_movie_scale},
    {"picture_scale", u"劇場機能画像(倍率)", 640, 370, false, ZEV2_VALUES(kTheaterScales),
     convert_picture_scale},
    {"alignment", u"劇場機能(揃え)", 640, 410, false, ZEV2_VALUES(kAlignments), convert_alignment},
    {"wrong_penalty", u"不正解ペナルティ", 353, 370, false, ZEV2_VALUES(kPenalties), convert_wrong_penalty},
    {"picture_timing", u"画像変更タイミング", 640, 290, false, ZEV2_VALUES(kPictureTimings),
     convert_picture_timing},
    {"arithmetic_kind", u"計算問題種類", 640, 170, false, ZEV2_VALUES(kArithmeticKinds),
     convert_arithmetic_kind},
    {"arithmetic_share", u"計算問題出題割合", 640, 210, false, ZEV2_VALUES(kShares),
     convert_arithmetic_share},
    {"arithmetic_display", u"計算問題表示時間", 640, 250, false, ZEV2_VALUES(kDisplayTimes),
     convert_arithmetic_display},
    {"shadow_level", u"水中の影(濃さ)", 65, 490, false, ZEV2_VALUES(kShadows), convert_shadow_level},
};

enum SecondRow { kRowChoiceWidth, kRowPictureQuestionScale, kSecondRowCount };

inline constexpr ChoiceRowLayout kSecondRows[kSecondRowCount] = {
    {"choice_width", u"選択肢問題(幅)", 558, 298, false, ZEV2_VALUES(kChoiceWidths), convert_choice_width},
    {"picture_question_scale", u"画像問題(倍率)", 558, 338, false, ZEV2_VALUES(kPictureQuestionScales),
     convert_picture_question_scale},
};

#undef ZEV2_VALUES

// The first page's rows by the table's order.
inline OptionRow* first_row(FirstPage& page, int row) {
  OptionRow* rows[kFirstRowCount] = {
      &page.effect_volume,   &page.music_volume,     &page.movie_volume,     &page.resume_from_stop,
      &page.repeat_mode,     &page.weak_item_time,   &page.strong_throw_time, &page.past_question,
      &page.background_colour, &page.movie_scale,    &page.picture_scale,    &page.alignment,
      &page.wrong_penalty,   &page.picture_timing,   &page.arithmetic_kind,  &page.arithmetic_share,
      &page.arithmetic_display, &page.shadow_level};
  return rows[row];
}
inline const OptionRow* first_row(const FirstPage& page, int row) {
  return first_row(const_cast<FirstPage&>(page), row);
}
inline OptionRow* second_row(SecondPage& page, int row) {
  return row == kRowChoiceWidth ? &page.choice_width : &page.picture_question_scale;
}
inline const OptionRow* second_row(const SecondPage& page, int row) {
  return row == kRowChoiceWidth ? &page.choice_width : &page.picture_question_scale;
}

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
