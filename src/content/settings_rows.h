// The choice rows of the option pages, one row each, in the order a page
// creates and runs them. A row that the game keeps as one plain number of the
// save record (SAVED) says everything about that number here: the SaveFile
// field, its offset in the record, its range, its default, what a value from
// a file outside the range reads as, and the step that follows a change. The
// save record (content/save_file.cpp) takes the field, the layout, the
// defaults, the guarded read and the checker's range from these rows; the
// pages (ui/options_rows.h) take the row, its texts and its conversion.
//
// A row whose setting lives elsewhere or is stored through a table (OWN) names
// the conversion written for it in ui/option_values.cpp.
//
// Columns, both kinds:
//   Name     the row's name (kRow<Name> on its page)
//   key      its name in the state dump
//   label    the text on its plate
//   texts    the values it offers, in choice order (ui/option_texts.h)
//   x, y     where it sits, y below the page's vertical offset
//   one_way  a one-way row steps forward only
//   convert  the conversion between a choice and the setting
// SAVED rows go on:
//   field    the int32 member of SaveFile; choice c stores min + c - 1
//   offset   its byte offset in the save record
//   min, max its range: as many choices as texts
//   def      its default for a new installation
//   outside  what a value from a file outside min..max reads as:
//            kBackToDefault, kToNearestEnd, or kZeroReadsAsDefault (the
//            nearer end, and a loaded 0 or less becomes the default)
//   then     what follows a change (ui/option_values.cpp)
//
// This file includes nothing: each user expands the lists with the columns
// it needs.
#pragma once

// clang-format off
#define ZEV2_FIRST_PAGE_ROWS(SAVED, OWN) \
  OWN(EffectVolume, "effect_volume", u"音量(効果音)", kVolumes, 65, 370, false, convert_effect_volume) \
  OWN(MusicVolume, "music_volume", u"音量(音楽)", kVolumes, 65, 410, false, convert_music_volume) \
  OWN(MovieVolume, "movie_volume", u"音量(動画)", kVolumes, 65, 450, false, convert_movie_volume) \
  OWN(ResumeFromStop, "resume_from_stop", u"停止位置から再生", kOffOn, 640, 450, true, convert_resume_from_stop) \
  OWN(RepeatMode, "repeat_mode", u"リピート方法", kRepeat, 640, 490, true, convert_repeat_mode) \
  OWN(WeakItemTime, "weak_item_time", u"自動苦手登録される時間", kWeakItemTimes, 640, 10, false, \
      convert_weak_item_time) \
  OWN(StrongThrowTime, "strong_throw_time", u"強ゴミ投げ受付時間追加", kStrongThrowTimes, 353, 450, false, \
      convert_strong_throw_time) \
  OWN(PastQuestion, "past_question", u"過去問題", kPastQuestions, 65, 10, false, nullptr) \
  SAVED(Background, "background_colour", u"背景色", kBackgrounds, 353, 410, false, convert_background_colour, \
        background_colour, 0x42E10, 0, 8, 1, kBackToDefault, nothing_follows) \
  OWN(MovieScale, "movie_scale", u"劇場機能動画(倍率)", kTheaterScales, 640, 330, false, convert_movie_scale) \
  OWN(PictureScale, "picture_scale", u"劇場機能画像(倍率)", kTheaterScales, 640, 370, false, \
      convert_picture_scale) \
  SAVED(Alignment, "alignment", u"劇場機能(揃え)", kAlignments, 640, 410, false, convert_alignment, \
        theater_alignment, 0x42DD4, 0, 8, 0, kBackToDefault, recompute_theater_offsets) \
  SAVED(WrongPenalty, "wrong_penalty", u"不正解ペナルティ", kPenalties, 353, 370, false, convert_wrong_penalty, \
        wrong_penalty_s, 0x42E28, 1, 10, 3, kZeroReadsAsDefault, nothing_follows) \
  SAVED(PictureTiming, "picture_timing", u"画像変更タイミング", kPictureTimings, 640, 290, false, \
        convert_picture_timing, picture_change_timing, 0x42E2C, 1, 10, 7, kZeroReadsAsDefault, \
        set_picture_intervals) \
  SAVED(ArithmeticKind, "arithmetic_kind", u"計算問題種類", kArithmeticKinds, 640, 170, false, \
        convert_arithmetic_kind, arithmetic_kind, 0x445A0, 0, kArithmeticKinds - 1, 0, kBackToDefault, \
        nothing_follows) \
  SAVED(ArithmeticShare, "arithmetic_share", u"計算問題出題割合", kShares, 640, 210, false, \
        convert_arithmetic_share, arithmetic_share, 0x445A4, 0, 10, 0, kToNearestEnd, nothing_follows) \
  SAVED(ArithmeticDisplay, "arithmetic_display", u"計算問題表示時間", kDisplayTimes, 640, 250, false, \
        convert_arithmetic_display, arithmetic_display_s, 0x44670, 0, 10, 0, kToNearestEnd, nothing_follows) \
  SAVED(Shadow, "shadow_level", u"水中の影(濃さ)", kShadows, 65, 490, false, convert_shadow_level, \
        shadow_density, 0x44674, 0, 5, 3, kBackToDefault, nothing_follows)

#define ZEV2_SECOND_PAGE_ROWS(SAVED, OWN) \
  SAVED(ChoiceWidth, "choice_width", u"選択肢問題(幅)", kChoiceWidths, 558, 298, false, convert_choice_width, \
        choice_width, 0x42DE0, 0, 4, 2, kBackToDefault, set_choice_width_limit) \
  OWN(PictureQuestionScale, "picture_question_scale", u"画像問題(倍率)", kPictureQuestionScales, 558, 338, \
      false, convert_picture_question_scale)
// clang-format on

// Expands to nothing: for the rows a user of the lists skips.
#define ZEV2_SKIP_ROW(...)
