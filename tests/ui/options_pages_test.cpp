// The option pages as logic, driven by scripted pointer input: the page order
// from the title and from a session, the buttons that only exist in some
// situations, rows writing their setting on the frame they change, the
// category weight list and the key-assignment rows.
#include "ui/options_pages.h"

#include <gtest/gtest.h>

#include "core/json_writer.h"

#include <memory>
#include <string>
#include <utility>

#include "content/media_library.h"
#include "content/save_file.h"

namespace zev2 {
namespace {

using PageStep = int (*)(OptionsPages&, OptionsContext&);

struct Options {
  std::unique_ptr<SaveFile> save = std::make_unique<SaveFile>();
  std::unique_ptr<MediaLibrary> media = std::make_unique<MediaLibrary>();
  OptionDerived derived;
  InputState input = make_input_state(540);
  int cooldown = 0;
  UiContext ui;
  TouchPad pad;
  PadSettings pad_settings;
  int assignment[kAssignableActions] = {4, 3, 2, 1, 5, 6};
  int display_state = 0;
  int give_up = 0;
  int weight_maximum = 0;
  OptionsPages pages;
  OptionsContext ctx;
  int offset = 0;

  explicit Options(int h = 540, int in_session = 0) {
    set_save_defaults(*save, h);
    reset_media_library(*media);
    ui.input = &input;
    ui.click_cooldown = &cooldown;
    ctx.ui = &ui;
    ctx.targets.save = save.get();
    ctx.targets.theater = &media->state;
    ctx.targets.derived = &derived;
    ctx.targets.screen_h = h;
    ctx.media = media.get();
    ctx.pad = &pad;
    ctx.pad_settings = &pad_settings;
    ctx.button_assignment = assignment;
    ctx.screen_h = h;
    ctx.offset = offset = (h - 540) / 2;
    ctx.in_session = in_session;
    ctx.display_state = &display_state;
    ctx.give_up_request = &give_up;
    ctx.weight_maximum = &weight_maximum;
    ctx.category_count = 3;
    apply_saved_settings(ctx.targets, false);
    create_option_widgets(pages, ctx);
  }

  // One frame with the pointer at (x, y); the poll clears the list code and
  // the hover rectangle first.
  int frame(PageStep step, int x, int y, int click) {
    input.list_action_code = 0;
    for (int& v : input.hover) v = 0;
    ctx.pointer = PointerInput{click, x, y};
    return step(pages, ctx);
  }

  // Clicks at (x, y) for one frame, then lets the press run out; the first
  // state the page returns, or -1.
  int click(PageStep step, int x, int y) {
    int next = frame(step, x, y, 1);
    for (int f = 0; f < 20 && next == kStateNone; ++f) next = frame(step, x, y, 0);
    for (int f = 0; f < 20; ++f) frame(step, 0, 0, 0);   // let every counter settle
    return next;
  }
};

// Button centres.
constexpr int kNextX = 29, kNextY = 29;

TEST(OptionPages, OrderFromTheTitle) {
  Options o;
  EXPECT_EQ(o.click(run_options_page_1, kNextX, kNextY), 4);
  EXPECT_EQ(o.click(run_options_page_2, kNextX, kNextY), 5);
  EXPECT_EQ(o.click(run_theater_settings_page, kNextX, kNextY), 0);
  EXPECT_EQ(o.click(run_options_page_1, 353 + 43, o.offset + 490 + 20), 3);   // "操作設定"
  EXPECT_EQ(o.click(run_control_settings_page, kNextX, kNextY), 2);
}

TEST(OptionPages, OrderFromASession) {
  Options o(720, 1);
  EXPECT_EQ(o.click(run_theater_settings_page, kNextX, kNextY), 10);
  EXPECT_EQ(o.give_up, 0);
  EXPECT_EQ(o.click(run_options_page_1, 447 + 43, o.offset + 490 + 20), 10);   // "スタートに戻る"
  EXPECT_EQ(o.give_up, 1);
}

TEST(OptionPages, SessionAndPracticeButtonsExcludeEachOther) {
  const int practice_x = 906 + 25;
  for (int in_session : {0, 1}) {
    Options o(600, in_session);
    const int practice_y = 600 - 54 + 25;
    const int give_up_y = o.offset + 490 + 20;
    EXPECT_EQ(o.click(run_options_page_1, practice_x, practice_y), in_session ? -1 : 20);
    EXPECT_EQ(o.click(run_options_page_1, 447 + 43, give_up_y), in_session ? 10 : -1);
    EXPECT_EQ(o.give_up, in_session);
  }
}

TEST(OptionPages, WindowButtonOnlyInFullScreen) {
  for (int display : {0, 3}) {
    Options o;
    o.display_state = display;
    EXPECT_EQ(o.click(run_options_page_1, 541 + 43, 490 + 20), -1);
    EXPECT_EQ(o.display_state, display > 0 ? -1 : display);
    o.display_state = display;
    JsonWriter dump;
    write_options_dump(o.pages, o.ctx, dump);
    EXPECT_EQ(dump.str().find("ウィンドウ化") != std::string::npos, display > 0);
  }
}

TEST(OptionPages, RowWritesItsSettingOnTheFrameItChanges) {
  Options o;
  int levels = 0;
  o.ctx.targets.user = &levels;
  o.ctx.targets.apply_effect_volume = [](int level, void* user) { *static_cast<int*>(user) = 100 + level; };
  // Left zone of "音量(効果音)" steps back from "70" to "60".
  o.frame(run_options_page_1, 65 + 110, 370 + 20, 1);
  EXPECT_EQ(o.save->settings[kEffectVolumeSlot], 6);
  EXPECT_EQ(levels, 106);
  EXPECT_EQ(o.derived.effect_volume, 120);
  // Right zone of "強ゴミ投げ受付時間追加", held: 1200 -> 1500 -> ... -> 12000 -> 0.
  for (int f = 0; f < 12 * 9; ++f) o.frame(run_options_page_1, 353 + 250, 450 + 20, 1);
  EXPECT_EQ(o.save->strong_throw_extra_ms, 0);
  for (int f = 0; f < 12; ++f) o.frame(run_options_page_1, 353 + 120, 450 + 20, 1);
  EXPECT_EQ(o.save->strong_throw_extra_ms, 12000);   // back one: "+10秒"
}

TEST(OptionPages, ClearAllEmptiesTheReviewList) {
  Options o;
  o.save->review_count = 2;
  o.save->review_questions[1][0] = u'Q';
  o.save->review_answers[0][0] = u'A';
  o.frame(run_options_page_1, 0, 0, 0);
  EXPECT_EQ(o.pages.first.review_count, 2);
  o.click(run_options_page_1, 515 + 50, 10 + 25);
  EXPECT_EQ(o.save->review_count, 0);
  EXPECT_EQ(o.save->review_questions[1][0], 0);
  EXPECT_EQ(o.save->review_answers[0][0], 0);
  EXPECT_EQ(o.pages.first.review_count, 0);
}

TEST(OptionPages, PastQuestionRowDrivesTheViewer) {
  Options o;
  struct Seen {
    int shown = -1, registered = -1;
  } seen;
  o.ctx.quiz.user = &seen;
  o.ctx.quiz.past_question_viewer = [](int s, void* u) {
    if (s) static_cast<Seen*>(u)->shown = s;
  };
  o.ctx.quiz.register_past_question = [](int r, void* u) { static_cast<Seen*>(u)->registered = r; };
  o.frame(run_options_page_1, 65 + 250, 10 + 20, 1);   // right zone: " 2/30"
  EXPECT_EQ(seen.shown, 2);
  o.click(run_options_page_1, 367 + 50, 10 + 25);       // "復習登録"
  EXPECT_EQ(seen.registered, 1);
  open_options(o.pages, o.ctx);
  EXPECT_EQ(o.pages.first.rows[kRowPastQuestion].selection, 1);
  EXPECT_EQ(seen.shown, 1);
}

TEST(WeightList, CodesClampAndMaximum) {
  auto save = std::make_unique<SaveFile>();
  set_save_defaults(*save, 540);
  int maximum = -1;
  change_category_weight(*save, 1011, 3, &maximum);    // category 1 minus: 1 -> 0
  EXPECT_EQ(save->category_weights[1], 0);
  EXPECT_EQ(maximum, 1);
  for (int i = 0; i < 15; ++i) change_category_weight(*save, 1012, 3, &maximum);
  EXPECT_EQ(save->category_weights[1], 10);
  for (int i = 0; i < 25; ++i) change_category_weight(*save, 1021, 3, &maximum);
  EXPECT_EQ(save->category_weights[2], -10);
  EXPECT_EQ(maximum, 10);
  change_category_weight(*save, 1052, 3, &maximum);    // category 5 is not loaded
  EXPECT_EQ(save->category_weights[5], 0);        // weights past the count are 0
  EXPECT_EQ(category_weight(*save, 5), 0);
  // Lowering the last non-zero weight to 0 sets every loaded weight back to 1.
  save->category_weights[1] = 0;
  save->category_weights[2] = 0;
  save->category_weights[3] = 1;
  change_category_weight(*save, 1031, 3, &maximum);
  EXPECT_EQ(maximum, 0);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(save->category_weights[n], 1);
}

TEST(WeightList, ChangeAppliedOnceWhenThePressEnds) {
  Options o;
  const int minus_x = 160, row0_y = 39 + 5;
  for (int f = 0; f < 5; ++f) o.frame(run_options_page_2, minus_x, row0_y, 1);
  EXPECT_EQ(o.save->category_weights[1], 1);   // still held
  o.frame(run_options_page_2, minus_x, row0_y, 0);
  EXPECT_EQ(o.save->category_weights[1], 0);
  o.frame(run_options_page_2, minus_x, row0_y, 0);
  EXPECT_EQ(o.save->category_weights[1], 0);   // once
  EXPECT_EQ(o.input.hover[0], 154);            // hovering the minus button
  EXPECT_EQ(o.input.hover[1], 39);
  // Second column (category 11) is beyond the three loaded categories.
  o.frame(run_options_page_2, 520, row0_y, 1);
  EXPECT_EQ(o.input.list_action_code, 0);
  o.frame(run_options_page_2, 520, row0_y, 0);
  EXPECT_EQ(o.save->category_weights[11], 0);
  // Third row, plus: category 3.
  o.frame(run_options_page_2, 260, 39 + 100, 1);
  EXPECT_EQ(o.input.list_action_code, 1032);
  o.frame(run_options_page_2, 0, 0, 0);
  EXPECT_EQ(o.save->category_weights[3], 2);
}

// The second page's rows driven through the page at 600 lines (offset 30):
// each zone of the six position rows (x at 488, y at 658; minus 100..150,
// plus 220..270 right of the row) steps its value by 10 within its limits,
// and the two choice rows write the choice width and the picture scale.
TEST(SecondPage, PositionAndChoiceRowsWriteTheirSettings) {
  Options o(600);
  SaveFile& save = *o.save;
  const struct {
    int x, y;
    int32_t* value;
    int before, after;
  } zones[] = {
      {488 + 100, 401, &save.question_x, 30, 20},  {488 + 269, 440, &save.question_x, 20, 30},
      {658 + 149, 401, &save.question_y, 180, 170}, {658 + 220, 420, &save.question_y, 170, 180},
      {488 + 120, 441, &save.choice_x, 30, 20},    {488 + 240, 441, &save.choice_x, 20, 30},
      {658 + 120, 441, &save.choice_y, 260, 250},  {658 + 240, 441, &save.choice_y, 250, 260},
      {488 + 120, 481, &save.picture_x, 210, 200}, {488 + 240, 481, &save.picture_x, 200, 210},
      {658 + 120, 481, &save.picture_y, 160, 150}, {658 + 240, 481, &save.picture_y, 150, 160},
  };
  for (const auto& z : zones) {
    EXPECT_EQ(*z.value, z.before) << z.x << "," << z.y;
    o.click(run_options_page_2, z.x, o.offset + z.y);
    EXPECT_EQ(*z.value, z.after) << z.x << "," << z.y;
  }
  // Outside the zones (the value between them, above and below the row)
  // nothing changes.
  for (const auto& [x, y] : {std::pair{488 + 185, 401 + 20}, std::pair{488 + 99, 401 + 20},
                             std::pair{658 + 271, 481 + 20}, std::pair{488 + 120, 521}}) {
    o.click(run_options_page_2, x, o.offset + y);
  }
  EXPECT_EQ(save.question_x, 30);
  EXPECT_EQ(save.picture_y, 160);
  // The limits: 0..750 across, 0..600 down.
  save.question_x = 745;
  o.click(run_options_page_2, 488 + 240, o.offset + 401 + 20);
  EXPECT_EQ(save.question_x, 750);
  save.choice_y = 5;
  o.click(run_options_page_2, 658 + 120, o.offset + 441 + 20);
  EXPECT_EQ(save.choice_y, 0);
  save.picture_y = 600;
  o.click(run_options_page_2, 658 + 240, o.offset + 481 + 20);
  EXPECT_EQ(save.picture_y, 600);

  // "選択肢問題(幅)" at 558: from "やや短め" (limit 384) right to "やや長め"
  // (480), then left twice to "短め" (288).
  EXPECT_EQ(save.choice_width, 2);
  o.click(run_options_page_2, 558 + 260, o.offset + 298 + 20);
  EXPECT_EQ(save.choice_width, 3);
  EXPECT_EQ(o.derived.choice_width_limit, 480);
  o.click(run_options_page_2, 558 + 125, o.offset + 298 + 20);
  o.click(run_options_page_2, 558 + 125, o.offset + 298 + 20);
  EXPECT_EQ(save.choice_width, 1);
  EXPECT_EQ(o.derived.choice_width_limit, 288);
  // "画像問題(倍率)": from "0.40" right to "0.45", right again wraps to "0.50".
  EXPECT_DOUBLE_EQ(save.picture_question_scale, 0.4);
  o.click(run_options_page_2, 558 + 260, o.offset + 338 + 20);
  EXPECT_DOUBLE_EQ(save.picture_question_scale, 0.45);
  o.click(run_options_page_2, 558 + 260, o.offset + 338 + 20);
  EXPECT_DOUBLE_EQ(save.picture_question_scale, 0.5);
  o.click(run_options_page_2, 558 + 125, o.offset + 338 + 20);
  EXPECT_DOUBLE_EQ(save.picture_question_scale, 0.45);
}

// The theater settings page: per folder row w (base y = offset + 97 + 44w,
// live for base - 38 < y <= base + 12) the sound folders' zones (265, 315],
// (315, 400], (400, 450] give 1001, 1000, 1002 + 10w and the picture
// folders' (715, 765], (765, 850], (850, 900] give 2001, 2000, 2002 + 10w,
// only on rows whose folder holds files.
TEST(TheaterPage, ZonesGiveTheirCodesOnRowsWithFiles) {
  Options o(600);
  MediaLibrary& media = *o.media;
  media.lists[kSoundList].scanned_count[0] = 3;
  media.lists[kSoundList].scanned_count[4] = 1;
  media.lists[kPictureList].scanned_count[2] = 5;
  auto code_at = [&](int x, int y) {
    o.frame(run_theater_settings_page, x, y, 1);
    const int code = o.input.list_action_code;
    for (int f = 0; f < 15; ++f) o.frame(run_theater_settings_page, 0, 0, 0);
    return code;
  };
  const int top = o.offset + 97;
  const struct {
    int x, y, code;
  } cases[] = {
      {266, top - 37, 1001}, {315, top + 12, 1001}, {316, top, 1000}, {400, top, 1000},
      {401, top, 1002},      {450, top, 1002},      {265, top, 0},    {451, top, 0},
      {300, top - 38, 0},    {300, top + 13, 0},    {300, top + 4 * 44, 1041},
      {350, top + 4 * 44 - 37, 1040}, {420, top + 4 * 44 + 12, 1042},
      {300, top + 44, 0},    // row 1 has no sound files
      {716, top + 2 * 44, 2021}, {765, top + 2 * 44, 2021}, {766, top + 2 * 44, 2020},
      {850, top + 2 * 44, 2020}, {851, top + 2 * 44, 2022}, {900, top + 2 * 44, 2022},
      {715, top + 2 * 44, 0},    {901, top + 2 * 44, 0},
      {800, top, 0},             // row 0 has no picture files
  };
  for (const auto& c : cases) EXPECT_EQ(code_at(c.x, c.y), c.code) << c.x << "," << c.y;
  // Hovering without a click marks the zone's small button.
  o.frame(run_theater_settings_page, 290, top, 0);
  EXPECT_EQ(o.input.hover[0], 279);
  EXPECT_EQ(o.input.hover[1], top - 26);
  EXPECT_EQ(o.input.hover[2], 301);
  EXPECT_EQ(o.input.hover[3], top);
  o.frame(run_theater_settings_page, 800, top + 2 * 44, 0);
  EXPECT_EQ(o.input.hover[0], 767);
  EXPECT_EQ(o.input.hover[1], top + 2 * 44 - 32);
  EXPECT_EQ(o.input.hover[2], 848);
  EXPECT_EQ(o.input.hover[3], top + 2 * 44 + 6);
}

TEST(ControlSettings, ListeningStopsWhenThePageIsLeft) {
  Options o;
  const int row_x = 640 + 110, row_y = 80 + 20;   // "▲ボタン"
  o.frame(run_control_settings_page, row_x, row_y, 1);
  EXPECT_EQ(o.pages.controls.keys[0].listening, 1);
  EXPECT_EQ(o.click(run_control_settings_page, kNextX, kNextY), 2);
  EXPECT_EQ(o.pages.controls.keys[0].listening, 0);
  // Listening again, a held button 7 is taken and saved.
  o.frame(run_control_settings_page, row_x, row_y, 1);
  for (int f = 0; f < 11; ++f) {
    o.ctx.raw_pad_bits = pad_button_bit(7);
    o.frame(run_control_settings_page, 0, 0, 0);
  }
  EXPECT_EQ(o.pages.controls.keys[0].listening, 0);
  EXPECT_EQ(o.assignment[0], 7);
  EXPECT_EQ(o.save->button_assignment[1], 7);
  // Leaving from the first page stops listening too.
  o.ctx.raw_pad_bits = 0;
  o.frame(run_control_settings_page, 640 + 110, 120 + 20, 1);
  EXPECT_EQ(o.pages.controls.keys[1].listening, 1);
  EXPECT_EQ(o.click(run_options_page_1, kNextX, kNextY), 4);
  EXPECT_EQ(o.pages.controls.keys[1].listening, 0);
}

TEST(ControlSettings, PadRowsLayThePadOutAgain) {
  Options o;
  o.frame(run_control_settings_page, 65 + 230, 80 + 20, 1);   // "パッドサイズ" plus
  EXPECT_EQ(o.save->pad_size, 105);
  EXPECT_EQ(o.pad_settings.size, 105);
  EXPECT_EQ(o.pad.size, 105);
  for (int f = 0; f < 13; ++f) o.frame(run_control_settings_page, 65 + 120, 200 + 20, 1);   // x minus
  EXPECT_EQ(o.save->pad_x, 90);
  EXPECT_EQ(o.pad.lx, 90);
  EXPECT_EQ(o.pad.rx, 870);
}

TEST(OptionsDump, RowsAsShown) {
  Options shown(540, 1);
  shown.save->strong_throw_extra_ms = 12000;
  create_option_widgets(shown.pages, shown.ctx);
  JsonWriter dump;
  write_options_dump(shown.pages, shown.ctx, dump);
  const std::string& text = dump.str();
  EXPECT_NE(text.find("\"key\":\"strong_throw_time\",\"label\":\"強ゴミ投げ受付時間追加\",\"value\":\"+10秒\""),
            std::string::npos);
  EXPECT_NE(text.find("\"key\":\"weak_item_time\",\"label\":\"自動苦手登録される時間\",\"value\":\"不正解時のみ\""),
            std::string::npos);
  EXPECT_NE(text.find("\"スタートに戻る\""), std::string::npos);
  EXPECT_EQ(text.find("\"practice\""), std::string::npos);
  EXPECT_NE(text.find("\"key_assignment\":{\"buttons\":[4,3,2,1,5,6]"), std::string::npos);
  EXPECT_NE(text.find("\"theater_state\":{"), std::string::npos);
  EXPECT_NE(text.find("\"music_volume\":180"), std::string::npos);
}

}  // namespace
}  // namespace zev2
