// The menus end to end through zev2-drive on the default content: the title's
// screens and back, every option page with the mouse, the keyboard's virtual
// cursor, a gamepad and touch, the quit dialog's two answers, the window's
// close button, and a setting that survives saving and a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/save_file.h"
#include "platform/platform.h"
#include "support/drive_run.h"
#include "support/pixels.h"

namespace zev2::testing {
namespace {

namespace fs = std::filesystem;

// Button centres on a 540-line screen.
constexpr const char* kNextButton = "29 29";       // options button on the title, next on the pages
constexpr const char* kControlsButton = "396 510";
constexpr const char* kWindowButton = "584 510";
constexpr const char* kFullScreenClose = "940 10";
constexpr const char* kSaveAndQuit = "380 320";
constexpr const char* kQuitWithoutSaving = "580 320";

std::string click(int frame, const char* where) { return click_at(frame, where); }
std::string dump(int frame) { return dump_at(frame); }

std::vector<int> states(const DriveResult& run) {
  std::vector<int> out;
  for (const std::string& line : run.dumps) out.push_back(dump_int(line, "state"));
  return out;
}

TEST(MenusDrive, TitleToFishBookShopAndRankingsAndBack) {
  const fs::path folder = fresh_game_folder("tour");
  std::string script;
  script += click(140, "480 361") + dump(165);        // fish book
  script += click(170, "480 300") + dump(175);        // second page
  script += click(200, "480 300") + dump(205);        // achievements
  script += click(230, "480 300") + dump(235);        // title
  script += click(260, "480 408") + dump(285);        // shop, garbage page
  script += click(290, "480 300") + dump(295);        // a click beside the cards stays
  script += click(300, kNextButton) + dump(325);      // the one garbage page leads to the parts
  script += click(330, kNextButton) + dump(355);      // title
  script += click(360, "480 186") + dump(385);        // rankings
  script += click(390, "480 300") + dump(395) + "396 end\n";
  const DriveResult run = run_drive(folder, script);
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 10u);
  EXPECT_EQ(states(run), (std::vector<int>{6, 6, 9, 0, 7, 7, 1, 0, 8, 0}));
  EXPECT_GT(dump_int(run.dumps[0], "fish_kinds"), 40) << "the sample fish fill two pages";
  EXPECT_EQ(dump_int(run.dumps[0], "fish_book_page"), 0);
  EXPECT_EQ(dump_int(run.dumps[1], "fish_book_page"), 1);
  EXPECT_EQ(dump_int(run.dumps[2], "fish_book_page"), 0);
  EXPECT_GT(dump_int(run.dumps[1], "click_cooldown"), 0);
  EXPECT_LE(dump_int(run.dumps[1], "click_cooldown"), 10);
  EXPECT_EQ(dump_int(run.dumps[1], "input_lockout"), 7);
}

TEST(MenusDrive, EveryOptionPageWithTheMouse) {
  const fs::path folder = fresh_game_folder("options");
  std::string script;
  script += click(140, kNextButton) + dump(180);
  script += click(185, kControlsButton) + dump(215);
  script += click(220, kNextButton) + dump(250);
  script += click(255, kNextButton) + dump(285);
  script += click(290, kNextButton) + dump(320);
  script += click(325, kNextButton) + dump(355) + "356 end\n";
  const DriveResult run = run_drive(folder, script);
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(states(run), (std::vector<int>{2, 3, 2, 4, 5, 0}));
  EXPECT_NE(run.dumps[0].find("\"option_page\""), std::string::npos);
  EXPECT_NE(run.dumps[0].find("\"theater_state\""), std::string::npos);
}

// Enter switches the virtual cursor on; the arrows move it five pixels a
// frame from the middle of the screen; 1 clicks where it stands.
TEST(MenusDrive, OptionsWithTheKeyboardCursor) {
  const fs::path folder = fresh_game_folder("keys");
  std::string script =
      "135 key RETURN down\n137 key RETURN up\n"
      "140 key LEFT down\n140 key UP down\n188 key UP up\n230 key LEFT up\n" + dump(231) +
      "235 key 1 down\n236 key 1 up\n" + dump(260) +
      "270 key 1 down\n271 key 1 up\n" + dump(300) +
      "310 key 1 down\n311 key 1 up\n" + dump(340) +
      "350 key 1 down\n351 key 1 up\n" + dump(380) + "381 end\n";
  const DriveResult run = run_drive(folder, script);
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 5u);
  EXPECT_EQ(dump_int_in(run.dumps[0], "virtual_cursor", "on"), 1);
  EXPECT_EQ(dump_int_in(run.dumps[0], "virtual_cursor", "x"), 30);
  EXPECT_EQ(dump_int_in(run.dumps[0], "virtual_cursor", "y"), 30);
  EXPECT_EQ(states(run), (std::vector<int>{0, 2, 4, 5, 0}));
}

// The same with the gamepad: button 5 is the cursor, the directions move it,
// button 4 is answer 1.
TEST(MenusDrive, OptionsWithTheGamepad) {
  const fs::path folder = fresh_game_folder("pad");
  std::string script =
      "135 pad 5 down\n137 pad 5 up\n"
      "140 pad LEFT down\n140 pad UP down\n188 pad UP up\n230 pad LEFT up\n"
      "235 pad 4 down\n236 pad 4 up\n" + dump(260) +
      "270 pad 4 down\n271 pad 4 up\n" + dump(300) + "301 end\n";
  const DriveResult run = run_drive(folder, script, "--video none --gamepad");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(states(run), (std::vector<int>{2, 4}));
}

TEST(MenusDrive, OptionsWithTouch) {
  const fs::path folder = fresh_game_folder("touch");
  std::string script =
      "140 touch 1 down 29 29\n141 touch 1 up 29 29\n" + dump(180) +
      "185 touch 1 down 396 510\n186 touch 1 up 396 510\n" + dump(215) +
      "220 touch 2 down 29 29\n221 touch 2 up 29 29\n" + dump(250) + "251 end\n";
  const DriveResult run = run_drive(folder, script);
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(states(run), (std::vector<int>{2, 3, 2}));
  EXPECT_EQ(dump_int(run.dumps[0], "touch_seen"), 1);
}

// The pause button beside the options button pauses the title; a click
// after the lockout resumes it.
TEST(MenusDrive, PauseOnTheTitleAndResume) {
  const fs::path folder = fresh_game_folder("pause");
  const std::string script = click(140, "79 29") + dump(170) + click(175, "480 300") + dump(180) +
                             "181 end\n";
  const DriveResult run = run_drive(folder, script);
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(dump_int(run.dumps[0], "state"), 90);
  EXPECT_EQ(dump_int(run.dumps[0], "resume_state"), 0);
  EXPECT_EQ(dump_int(run.dumps[1], "state"), 0);
}

// The text of the value after "key": (an object, an array or a number).
std::string value_of(const std::string& line, const std::string& key) {
  // A key may end in the quote, colon and bracket of its value, to tell a
  // top-level array from a count of the same name ("fish\":[").
  const bool whole = key.back() == '[';
  const size_t at = line.find("\"" + key + (whole ? "" : "\":"));
  if (at == std::string::npos) return "";
  const size_t start = at + key.size() + (whole ? 0 : 3);
  int depth = 0;
  size_t end = start;
  for (; end < line.size(); ++end) {
    const char c = line[end];
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') {
      if (depth == 0) break;
      --depth;
    }
    if (c == ',' && depth == 0) break;
  }
  return line.substr(start, end - start);
}

// The frame of the picture show's second pick (its history gains a second
// entry), -1 if none.
int second_pick_frame(const DriveResult& run) {
  for (const std::string& d : run.dumps) {
    const std::string history = value_of(value_of(d, "picture_show"), "history");
    if (history.size() > 3 && history.compare(0, 3, "[0,") != 0) {
      const size_t comma = history.find(',');
      if (comma != std::string::npos && history.compare(comma, 3, ",0,") != 0) return dump_int(d, "frame");
    }
  }
  return -1;
}

// While paused the sea stands still (fish, the surface, the depth) and the
// picture show's timer stops: the next picture (every 10 seconds by default)
// comes exactly as many frames later as the pause lasted.
TEST(MenusDrive, PauseFreezesTheSeaAndThePictureTimer) {
  std::string dumps;
  for (int f = 130; f <= 1400; ++f) dumps += dump(f);
  const fs::path plain_folder = fresh_game_folder("pause_timer_plain");
  const DriveResult plain = run_drive(plain_folder, dumps + "1401 end\n");
  REQUIRE_PLATFORM(plain);
  const fs::path paused_folder = fresh_game_folder("pause_timer_paused");
  const DriveResult paused = run_drive(
      paused_folder, in_frame_order(click(200, "79 29") + click(500, "480 300") + dumps) + "1401 end\n");
  ASSERT_EQ(plain.exit_code, 0);
  ASSERT_EQ(paused.exit_code, 0);
  const int plain_pick = second_pick_frame(plain);
  ASSERT_GT(plain_pick, 600) << "the second picture comes 600 frames after the first";

  int paused_frames = 0;
  std::string frozen;
  for (const std::string& d : paused.dumps) {
    if (dump_int(d, "state") != 90) continue;
    ++paused_frames;
    const std::string sea = value_of(d, "fish\":[") + value_of(d, "surface_line") + value_of(d, "depth_offset") +
                            value_of(d, "effects") + value_of(d, "fish_spawned");
    if (frozen.empty()) frozen = sea;
    EXPECT_EQ(sea, frozen) << "the sea moved in the pause at frame " << dump_int(d, "frame");
  }
  EXPECT_GT(paused_frames, 250);
  // The pause button acts late in its frame, after the timer has counted
  // it; the click that resumes acts before, so that frame counts again.
  EXPECT_EQ(second_pick_frame(paused), plain_pick + paused_frames - 1);
  // Outside the pause the same sea moves.
  EXPECT_NE(value_of(plain.dumps[100], "fish\":["), value_of(plain.dumps[130], "fish\":["));
}

TEST(MenusDrive, QuitDialogSavesBothFilesOnlyWithSave) {
  for (bool save : {true, false}) {
    const fs::path folder = fresh_game_folder(save ? "quit_save" : "quit_nosave");
    const std::string script =
        click(140, kFullScreenClose) + dump(170) + click(190, save ? kSaveAndQuit : kQuitWithoutSaving);
    const DriveResult run = run_drive(folder, script, "--video none --frames 400");
    REQUIRE_PLATFORM(run);
    ASSERT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.dumps.size(), 1u) << "the game ends before the frame limit";
    EXPECT_EQ(dump_int(run.dumps[0], "state"), 99);
    EXPECT_EQ(fs::exists(folder / "system/save_zev2.dat"), save);
    EXPECT_EQ(fs::exists(folder / "system/save_gk.dat"), save);
    if (save) {
      EXPECT_EQ(fs::file_size(folder / "system/save_zev2.dat"), 281400u);
      EXPECT_EQ(fs::file_size(folder / "system/save_gk.dat"), 244u);
    }
  }
}

// "ウィンドウ化" switches to a window, whose own close button then opens the
// dialog.
TEST(MenusDrive, WindowCloseButtonOpensTheDialog) {
  const fs::path folder = fresh_game_folder("window_close");
  const std::string script = click(140, kNextButton) + click(180, kWindowButton) + dump(210) +
                             "215 close\n" + dump(220) + "221 end\n";
  const DriveResult run = run_drive(folder, script);
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(dump_int(run.dumps[0], "display_state"), 0);
  EXPECT_EQ(dump_int_in(run.dumps[0], "settings", "start_display"), 0);
  EXPECT_EQ(dump_int(run.dumps[1], "state"), 99);
}

// Background colour one step on, effect volume one step down, saved with
// "する"; a second run on the same folder starts with both.
TEST(MenusDrive, ChangedSettingsSurviveSavingAndARestart) {
  const fs::path folder = fresh_game_folder("restart");
  const std::string first = click(140, kNextButton) + click(180, "613 430") +
                            click(200, "190 390") + dump(220) + click(230, kFullScreenClose) +
                            click(260, kSaveAndQuit);
  const DriveResult run1 = run_drive(folder, first, "--video none --frames 400");
  REQUIRE_PLATFORM(run1);
  ASSERT_EQ(run1.exit_code, 0);
  ASSERT_EQ(run1.dumps.size(), 1u);
  EXPECT_EQ(dump_int_in(run1.dumps[0], "settings", "background_colour"), 2);
  EXPECT_EQ(dump_int(run1.dumps[0], "effect_volume"), 120);

  const DriveResult run2 = run_drive(folder, dump(135) + "136 end\n");
  ASSERT_EQ(run2.dumps.size(), 1u);
  EXPECT_EQ(dump_int_in(run2.dumps[0], "settings", "background_colour"), 2);
  EXPECT_EQ(dump_int(run2.dumps[0], "effect_volume"), 120);
}

// The text of the string after "key": inside the object named object.
std::string text_in(const std::string& line, const std::string& object, const std::string& key) {
  const size_t o = line.find("\"" + object + "\":{");
  if (o == std::string::npos) return "";
  const size_t k = line.find("\"" + key + "\":\"", o);
  if (k == std::string::npos) return "";
  const size_t start = k + key.size() + 4;
  return line.substr(start, line.find('"', start) - start);
}

// What the player changes in play reaches the save file through "する" and
// comes back after a restart: a question registered for review in practice,
// a category weight raised on the second options page, a garbage kind bought
// in the shop with the money it cost.
TEST(MenusDrive, ChangesMadeInPlaySurviveSavingAndARestart) {
  const fs::path folder = fresh_game_folder("play_restart");
  {
    auto save = std::make_unique<SaveFile>();
    set_save_defaults(*save, 540);
    save->money = 1000;
    ASSERT_TRUE(save_save_file(*save, (folder / kSaveFilePath).string().c_str()));
  }
  const std::string first = click(140, "931 511") +      // practice
                            click(200, "129 29") +        // the register button
                            dump(230) + click(240, kNextButton) +   // the options
                            click(280, kNextButton) +     // the second page
                            click(320, "260 44") +        // category 1, plus
                            dump(340) + click(360, kNextButton) + click(400, kNextButton) +   // the title
                            click(440, "480 408") +       // the shop
                            click(470, "75 495") +        // kind 8, 800 yen
                            dump(500) + click(510, kNextButton) + click(550, kNextButton) + dump(590) +
                            click(600, kFullScreenClose) + click(630, kSaveAndQuit);
  const DriveResult run1 = run_drive(folder, first, "--video none --frames 800");
  REQUIRE_PLATFORM(run1);
  ASSERT_EQ(run1.exit_code, 0);
  ASSERT_EQ(run1.dumps.size(), 4u);
  const std::string& registered = run1.dumps[0];
  EXPECT_EQ(dump_int(registered, "state"), 21);
  const std::string answer = text_in(registered, "question", "answer");
  ASSERT_FALSE(answer.empty());
  EXPECT_NE(run1.dumps[1].find("\"category_weights\":[1,2,1,1,1,1,1,1,0"), std::string::npos);
  EXPECT_EQ(dump_int(run1.dumps[2], "money"), 200);
  EXPECT_EQ(dump_int(run1.dumps[3], "state"), 0);

  const DriveResult run2 = run_drive(folder, dump(135) + "136 end\n");
  ASSERT_EQ(run2.dumps.size(), 1u);
  const std::string& restarted = run2.dumps[0];
  EXPECT_EQ(dump_int(restarted, "money"), 200);
  EXPECT_NE(restarted.find("\"garbage_states\":[1,1,1,1,1,1,1,1,1,0"), std::string::npos);
  EXPECT_NE(restarted.find("\"category_weights\":[1,2,1,1,1,1,1,1,0"), std::string::npos);
  EXPECT_NE(restarted.find(",\"review_count\":1,"), std::string::npos);
  auto save = std::make_unique<SaveFile>();
  set_save_defaults(*save, 540);
  ASSERT_TRUE(load_save_file(*save, (folder / kSaveFilePath).string().c_str()).found);
  ASSERT_EQ(save->review_count, 1);
  char kept[kReviewUnits * 3];
  plat::utf16_to_utf8(save->review_answers[0], kept, sizeof kept);
  EXPECT_EQ(std::string(kept), answer);
}

// Kind 1 was eaten 12 times, kind 0 never: the second row shows a count
// beside its card, the first row none.
TEST(MenusDrive, FishBookShowsTheCountOfEatenKindsOnly) {
  const fs::path folder = fresh_game_folder("fish_book");
  auto save = std::make_unique<SaveFile>();
  set_save_defaults(*save, 540);
  save->fish_eaten[1] = 12;
  ASSERT_TRUE(save_save_file(*save, (folder / kSaveFilePath).string().c_str()));
  const DriveResult run = run_drive(folder, click(140, "480 361") + "170 shot book.png\n171 end\n",
                                    "--video hidden");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_TRUE(zev2::test::start_hidden_platform()) << "no platform to read the picture";
  const int shot = plat::load_image((folder / "book.png").string().c_str());
  const zev2::test::Picture picture = zev2::test::read_picture(shot);
  zev2::test::stop_platform();
  ASSERT_EQ(picture.w, 960);
  constexpr int kCountX = 193, kRowHeight = 50, kCountY = 36;
  EXPECT_GT(zev2::test::light_pixels(picture, kCountX, kCountY + kRowHeight, kCountX + 40,
                         kCountY + kRowHeight + 26), 20);
  EXPECT_EQ(zev2::test::light_pixels(picture, kCountX, kCountY, kCountX + 40, kCountY + 26), 0);
}

}  // namespace
}  // namespace zev2::testing
