// A tablet player end to end: fingers only, through the touch slots. A dive is
// started by touching the start button, its question is answered on the right
// pad, the options make every question arithmetic, the arithmetic question is
// entered digit by digit on the pad, and the flush button starts a boost. The
// dump's touch_pad says which keys the pad drew and which it drew pressed; the
// screenshots show the choice keys (orange) and the digit keys (green).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/drive_run.h"
#include "support/pixels.h"

namespace zev2::testing {
namespace {

namespace fs = std::filesystem;

// Six plain-text pairs: the dive's first question is asked with choices.
constexpr const char* kSpanish =
    "one\r\nuno\r\ntwo\r\ndos\r\nthree\r\ntres\r\nfour\r\ncuatro\r\nfive\r\ncinco\r\nsix\r\nseis\r\n";

fs::path library_folder(const std::string& name) {
  const fs::path folder = test_folder("touch_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder / "questions");
  std::ofstream(folder / "questions" / "spanish.txt", std::ios::binary) << kSpanish;
  link_default_system(folder);
  return folder;
}

// The pads with the default settings on a 540-line screen: the right centre
// at (860, 440), size 100; the flush zone 100..160 above it.
constexpr int kRightX = 860, kRightY = 440;
std::string key_point(int answer) {
  const int dx[4] = {0, -50, 50, 0}, dy[4] = {-50, 0, 0, 50};
  return std::to_string(kRightX + dx[answer - 1]) + " " + std::to_string(kRightY + dy[answer - 1]);
}
constexpr const char* kFlushPoint = "860 310";

// A finger on the right pad's key of `answer` for `frames` frames.
std::string pad_touch(int frame, int answer, int frames = 4) {
  return std::to_string(frame) + " touch 1 down " + key_point(answer) + "\n" +
         std::to_string(frame + frames) + " touch 1 up " + key_point(answer) + "\n";
}
std::string touch_tap(int frame, const std::string& where) {
  return std::to_string(frame) + " touch 1 tap " + where + "\n";
}

// The list after "\"object\":{...\"key\":[" as written, e.g. "4,5,6,7,12".
std::string dump_list(const std::string& line, const std::string& object, const std::string& key) {
  const size_t in = line.find("\"" + object + "\":{");
  if (in == std::string::npos) return "?";
  const size_t at = line.find("\"" + key + "\":[", in);
  if (at == std::string::npos) return "?";
  const size_t open = at + key.size() + 4;
  return line.substr(open, line.find(']', open) - open);
}

// A list at the top level of the dump, e.g. "actions".
std::string top_list(const std::string& line, const std::string& key) {
  const size_t at = line.find("\"" + key + "\":[");
  if (at == std::string::npos) return "?";
  const size_t open = at + key.size() + 4;
  return line.substr(open, line.find(']', open) - open);
}

std::string text_of(const std::string& line, const std::string& key) {
  const std::string pattern = "\"" + key + "\":\"";
  const size_t at = line.find(pattern);
  if (at == std::string::npos) return "";
  const size_t open = at + pattern.size();
  return line.substr(open, line.find('"', open) - open);
}

const std::string* at_frame(const DriveResult& run, int frame) {
  for (const std::string& d : run.dumps) {
    if (dump_int(d, "frame") == frame) return &d;
  }
  return nullptr;
}

// The pad key's colour a little below its centre (under its label): the
// choice keys are orange, the digit keys green.
int red_minus_green(const zev2::test::Picture& shot, int answer) {
  const int dx[4] = {0, -70, 70, 0}, dy[4] = {-70, 0, 0, 70};
  const zev2::test::Rgba p = shot.at(kRightX + dx[answer - 1], kRightY + dy[answer - 1] + 20);
  return p.r - p.g;
}

zev2::test::Picture load_shot(const fs::path& file) {
  const int image = plat::load_image(file.string().c_str());
  zev2::test::Picture picture = zev2::test::read_picture(image);
  plat::delete_image(image);
  return picture;
}

constexpr int kStart = 140;          // the title is up after the splash
constexpr int kFirstAsked = 168;     // the dive's first question shows its choices
constexpr int kAnswer = 170;
constexpr int kOptions = 200;        // the options button (4, 4), 50 x 50
constexpr int kShareRow = 235;       // "計算問題出題割合" at (640, 210): its left arrow wraps 0 % to 100 %
constexpr int kNext = 270;           // the pages' next buttons, 35 frames apart
constexpr int kArithmetic = 360;     // back in the dive with an arithmetic question
constexpr int kDigits = 370;         // the digits, one touch every 12 frames

TEST(TouchDrive, ADiveAndAnArithmeticQuestionAnsweredOnThePad) {
  const fs::path folder = library_folder("pad_dive");
  std::string script = touch_tap(kStart, "480 270") + dump_at(kFirstAsked);
  const DriveResult first = run_drive(folder, in_frame_order(script), "--video none --frames 2000");
  REQUIRE_PLATFORM(first);
  ASSERT_EQ(first.dumps.size(), 1u);
  const std::string& asked = first.dumps[0];
  ASSERT_EQ(dump_int(asked, "state"), 11);
  EXPECT_EQ(dump_int(asked, "touch_seen"), 1);
  EXPECT_EQ(dump_int_in(asked, "question", "digit_entry"), 0);
  EXPECT_EQ(dump_list(asked, "touch_pad", "drawn"), "4,5,6,7,12,0,1,2,3");
  EXPECT_EQ(dump_list(asked, "touch_pad", "pressed"), "");
  const int choice = dump_int_in(asked, "question", "correct_choice");
  ASSERT_GE(choice, 1);
  ASSERT_LE(choice, 4);

  // The right key, then the options: every question arithmetic from now on.
  script += pad_touch(kAnswer, choice) + dump_at(kAnswer + 1) + touch_tap(kOptions, "29 29") +
            touch_tap(kShareRow, "765 230");
  for (int page = 0; page < 3; ++page) script += touch_tap(kNext + 35 * page, "29 29");
  script += dump_at(kArithmetic);
  const DriveResult second = run_drive(folder, in_frame_order(script), "--video none --frames 2000");
  ASSERT_EQ(second.dumps.size(), 3u);
  const std::string& pressed = second.dumps[1];
  EXPECT_EQ(dump_list(pressed, "touch_pad", "pressed"), std::to_string(3 + choice));
  const std::string& arithmetic = second.dumps[2];
  ASSERT_EQ(dump_int(arithmetic, "state"), 11);
  EXPECT_EQ(dump_int_in(arithmetic, "question", "is_arithmetic"), 1);
  ASSERT_EQ(dump_int_in(arithmetic, "question", "digit_entry"), 1);
  EXPECT_EQ(dump_int_in(arithmetic, "counters", "correct"), 1);
  EXPECT_EQ(dump_list(arithmetic, "touch_pad", "drawn"), "8,9,10,11,12,0,1,2,3");
  const std::string answer = text_of(arithmetic.substr(arithmetic.find("\"question\":")), "answer");
  ASSERT_FALSE(answer.empty());

  // The digits on the pad (1: 1-3, 2: 4-6, 3: 7-9, 4: 0), then the flush
  // button: pressed while the finger is on it and while its boost runs.
  int frame = kDigits;
  int first_key = 0;
  for (char digit : answer) {
    const int d = digit - '0';
    const int key = d == 0 ? 4 : (d - 1) / 3 + 1;
    if (first_key == 0) first_key = key;
    script += pad_touch(frame, key);
    frame += 12;
  }
  const int digits_shot = kDigits + 2;
  const int settled = frame + 10;
  const int flush = settled + 10;
  const int boosting = flush + 40;
  script += dump_at(digits_shot) + std::to_string(digits_shot) + " shot digits.png\n" +
            dump_at(settled) + touch_tap(flush, kFlushPoint) + dump_at(flush) + dump_at(boosting) +
            std::to_string(boosting) + " shot flush.png\n" + std::to_string(kFirstAsked) +
            " shot choices.png\n" + std::to_string(boosting) + " end\n";
  const DriveResult run = run_drive(folder, in_frame_order(script), "--video hidden --frames 2000");
  ASSERT_EQ(run.exit_code, 0);
  const std::string* typing = at_frame(run, digits_shot);
  const std::string* done = at_frame(run, settled);
  const std::string* flushed = at_frame(run, flush);
  const std::string* boost = at_frame(run, boosting);
  ASSERT_TRUE(typing && done && flushed && boost);
  EXPECT_EQ(dump_list(*typing, "touch_pad", "drawn"), "8,9,10,11,12,0,1,2,3");
  EXPECT_EQ(dump_list(*typing, "touch_pad", "pressed"), std::to_string(7 + first_key));
  EXPECT_EQ(dump_int_in(*done, "counters", "asked"), 2);
  EXPECT_EQ(dump_int_in(*done, "counters", "correct"), 2);
  EXPECT_EQ(dump_list(*flushed, "touch_pad", "pressed"), "12");
  EXPECT_GT(dump_int_in(*boost, "flush", "boost"), 0);
  EXPECT_EQ(top_list(*boost, "actions"), "0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(dump_list(*boost, "touch_pad", "pressed"), "12") << "a running boost keeps the flush button down";

  // The pictures: orange choice keys, green digit keys.
  ASSERT_TRUE(zev2::test::start_hidden_platform()) << "no platform to read the pictures";
  const zev2::test::Picture choices = load_shot(folder / "choices.png");
  const zev2::test::Picture digits = load_shot(folder / "digits.png");
  zev2::test::stop_platform();
  ASSERT_EQ(choices.w, 960);
  ASSERT_EQ(digits.w, 960);
  for (int key = 1; key <= 4; ++key) {
    EXPECT_GT(red_minus_green(choices, key), 20) << "choice key " << key;
    EXPECT_LT(red_minus_green(digits, key), -20) << "digit key " << key;
  }
}

// Panel 4 lies under the left pad's up key (the pad square reaches from
// (0, 340) to (200, 540)): in a dive a tap there moves the swimmer and
// answers nothing; in practice, without the left pad, it answers 4.
TEST(TouchDrive, WhereThePadLiesOverAChoicePanelATouchIsThePads) {
  const fs::path folder = library_folder("pad_over_panel");
  const std::string tap = touch_tap(kAnswer, "40 377") + dump_at(kAnswer) + dump_at(kAnswer + 1);
  const DriveResult dive = run_drive(folder, in_frame_order(touch_tap(kStart, "480 270") + tap),
                                     "--video none --frames 2000");
  REQUIRE_PLATFORM(dive);
  ASSERT_EQ(dive.dumps.size(), 2u);
  EXPECT_EQ(top_list(dive.dumps[0], "actions"), "1,0,1,0,0,0,0,0,0,0");   // up and left
  EXPECT_EQ(dump_int(dive.dumps[1], "state"), 11);
  EXPECT_EQ(dump_int_in(dive.dumps[1], "question", "chosen_button"), 0);

  const DriveResult practice = run_drive(folder, in_frame_order(touch_tap(kStart, "931 511") + tap),
                                         "--video none --frames 2000");
  ASSERT_EQ(practice.dumps.size(), 2u);
  EXPECT_EQ(dump_int_in(practice.dumps[1], "question", "chosen_button"), 4);
}

// A finger starts the practice and leaves it for the options; the player
// comes back with the mouse: the pad is gone and the quiz is as for keys.
TEST(TouchDrive, LeavingThePracticeForTheOptionsForgetsTheTouch) {
  const fs::path folder = library_folder("practice_options");
  std::string script = touch_tap(kStart, "931 511") + dump_at(kFirstAsked) +   // practice (906, H - 54)
                       touch_tap(kOptions, "29 29") + dump_at(kOptions + 30);
  for (int page = 0; page < 3; ++page) script += click_at(kOptions + 40 + 35 * page, "29 29");
  script += click_at(kOptions + 180, "931 511") + dump_at(kOptions + 220);
  const DriveResult run = run_drive(folder, in_frame_order(script), "--video none --frames 2000");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(dump_int(run.dumps[0], "state"), 21);
  EXPECT_EQ(dump_int(run.dumps[0], "touch_seen"), 1);
  EXPECT_EQ(dump_list(run.dumps[0], "touch_pad", "drawn"), "4,5,6,7,12");
  EXPECT_EQ(dump_int(run.dumps[1], "state"), 2);
  EXPECT_EQ(dump_int(run.dumps[1], "touch_seen"), 0);
  EXPECT_EQ(dump_int(run.dumps[2], "state"), 21);
  EXPECT_EQ(dump_int(run.dumps[2], "touch_seen"), 0);
  EXPECT_EQ(dump_list(run.dumps[2], "touch_pad", "drawn"), "");
}

}  // namespace
}  // namespace zev2::testing
