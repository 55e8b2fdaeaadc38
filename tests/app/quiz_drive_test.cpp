// End to end through zev2-drive: practice and session questions on a small
// question library, answered by keyboard, with the pointer, by digit entry;
// pause and the options button in the middle of a question.
//
// Runs are repeatable frame for frame, so a test first runs a script to read
// the question on screen, then runs it again with the answer it read.
#include <gtest/gtest.h>

#include "content/save_file.h"
#include "quiz/quiz_text.h"
#include "support/drive_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A working folder with one question file and the default pictures and
// sounds (linked, not copied).
fs::path library_folder(const std::string& name, const std::string& file, const std::string& text) {
  const fs::path folder = zev2::testing::test_folder("quiz_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder / "questions");
  std::ofstream(folder / "questions" / file, std::ios::binary) << text;
  zev2::testing::link_default_system(folder);
  return folder;
}

// Six plain-text pairs, question line then answer line.
constexpr const char* kSpanish =
    "one\r\nuno\r\ntwo\r\ndos\r\nthree\r\ntres\r\nfour\r\ncuatro\r\nfive\r\ncinco\r\nsix\r\nseis\r\n";
// Answers of digits only: digit entry.
constexpr const char* kTimesSeven =
    "7x3\r\n21\r\n7x5\r\n35\r\n7x8\r\n56\r\n7x9\r\n63\r\n7x10\r\n70\r\n7x12\r\n84\r\n";

struct DriveRun {
  int exit_code = -1;
  std::vector<std::string> dumps;
};

using zev2::testing::dump_at;
using zev2::testing::in_frame_order;

DriveRun drive(const fs::path& folder, const std::string& script, const std::string& options = "") {
  const zev2::testing::DriveOutput output = zev2::testing::run_drive_output(
      folder, in_frame_order(script), "--video none --frames 2000 " + options);
  DriveRun run;
  run.exit_code = output.exit_code;
  std::istringstream lines(output.out);
  for (std::string l; std::getline(lines, l);) run.dumps.push_back(l);
  return run;
}

// The raw value after a path of keys, each searched after the one before
// ("counters", "correct" reads the correct count of the counters object;
// "weak_queue", "review_count" the quiz's review count, not the option page's).
std::string raw(const std::string& dump, std::initializer_list<const char*> path) {
  size_t at = 0;
  for (const char* key : path) {
    at = dump.find(std::string("\"") + key + "\":", at);
    if (at == std::string::npos) return "";
    at += std::string(key).size() + 3;
  }
  if (at < dump.size() && dump[at] == '"') {
    const size_t end = dump.find('"', at + 1);
    return dump.substr(at + 1, end - at - 1);
  }
  const size_t end = dump.find_first_of(",}]", at);
  return dump.substr(at, end - at);
}

int number(const std::string& dump, std::initializer_list<const char*> path) {
  const std::string value = raw(dump, path);
  return value.empty() ? -9999 : std::atoi(value.c_str());
}

int state(const std::string& dump) { return number(dump, {"state"}); }
int correct_choice(const std::string& dump) { return number(dump, {"question", "correct_choice"}); }
int wrong_choice(const std::string& dump) { return correct_choice(dump) % 4 + 1; }

// A key held for three frames from `frame`.
std::string press(int frame, int key) { return zev2::testing::key_press(frame, std::to_string(key)); }


std::string dumps_from_to(int first, int last) {
  std::string lines;
  for (int f = first; f <= last; ++f) lines += dump_at(f);
  return lines;
}

// The dump written after `frame`, or "" when there is none.
std::string at(const DriveRun& run, int frame) {
  for (const std::string& d : run.dumps) {
    if (number(d, {"frame"}) == frame) return d;
  }
  return "";
}

// Every sound the pump started in frames first..last, in order.
std::vector<int> sounds_started(const DriveRun& run, int first, int last) {
  std::vector<int> ids;
  for (int f = first; f <= last; ++f) {
    const std::string d = at(run, f);
    const size_t open = d.find("\"sounds_started\":[");
    if (open == std::string::npos) continue;
    std::istringstream list(d.substr(open + 18, d.find(']', open) - open - 18));
    for (std::string id; std::getline(list, id, ',');) ids.push_back(std::atoi(id.c_str()));
  }
  return ids;
}

// The splash ends at frame 130; a button press completes 11 frames after its
// click and input stays locked for 12 frames more.
constexpr int kTitleClick = 140;
constexpr const char* kPracticeButton = "140 click 931 511\n";   // (906, H - 54), 50 x 50, H = 540
constexpr const char* kStartButton = "140 click 480 270\n";
constexpr int kFirstAnswer = 175;
constexpr int kPenaltyFrames = 3 * 60;   // the default wrong-answer penalty

TEST(QuizDrive, PracticeCountsRightAndWrongKeyAnswersInTheTally) {
  const fs::path folder = library_folder("keys", "spanish.txt", kSpanish);
  std::string script = std::string(kPracticeButton) + dump_at(170);
  const DriveRun first = drive(folder, script);
  REQUIRE_PLATFORM(first);
  ASSERT_EQ(first.dumps.size(), 1u);
  EXPECT_EQ(state(first.dumps[0]), 21);
  EXPECT_EQ(number(first.dumps[0], {"practice_flag"}), 1);
  EXPECT_EQ(number(first.dumps[0], {"session_flag"}), 0);
  EXPECT_EQ(raw(first.dumps[0], {"categories", "label"}), "spanis");   // six characters of a narrow name
  EXPECT_EQ(number(first.dumps[0], {"categories", "items"}), 6);

  // Right: the answer settles, sound 9 rings and the next question is up.
  script += press(kFirstAnswer, correct_choice(first.dumps[0])) +
            dumps_from_to(kFirstAnswer + 1, kFirstAnswer + 8) + dump_at(190);
  const DriveRun second = drive(folder, script);
  EXPECT_EQ(state(at(second, kFirstAnswer + 1)), 23);
  EXPECT_EQ(sounds_started(second, kFirstAnswer + 1, kFirstAnswer + 8), std::vector<int>{9});
  const std::string right = at(second, 190);
  EXPECT_EQ(state(right), 21);
  EXPECT_EQ(number(right, {"counters", "asked"}), 1);
  EXPECT_EQ(number(right, {"counters", "correct"}), 1);
  EXPECT_EQ(number(right, {"counters", "wrong"}), 0);
  EXPECT_EQ(number(right, {"answer_result_code"}), 2);   // answered fast: a strong throw
  EXPECT_EQ(number(right, {"tally", "questions"}), 1);
  EXPECT_EQ(number(right, {"tally", "correct"}), 1);
  EXPECT_EQ(number(right, {"tally", "percent"}), 100);

  // Wrong: the penalty with its sound, then the release wait, then the next
  // question; no sound 9.
  const int wrong_at = 200;
  const int next_at = wrong_at + kPenaltyFrames + 20;
  script += press(wrong_at, wrong_choice(right)) + dumps_from_to(wrong_at + 1, wrong_at + 4) +
            dumps_from_to(next_at - 20, next_at);
  const DriveRun third = drive(folder, script);
  EXPECT_EQ(state(at(third, wrong_at + 2)), 22);
  EXPECT_EQ(sounds_started(third, wrong_at + 1, wrong_at + 4), std::vector<int>{26});
  EXPECT_EQ(sounds_started(third, next_at - 20, next_at), std::vector<int>{});
  const std::string wrong = at(third, next_at);
  EXPECT_EQ(state(wrong), 21);
  EXPECT_EQ(number(wrong, {"counters", "asked"}), 2);
  EXPECT_EQ(number(wrong, {"counters", "correct"}), 1);
  EXPECT_EQ(number(wrong, {"counters", "wrong"}), 1);
  EXPECT_EQ(number(wrong, {"answer_result_code"}), 0);
  EXPECT_EQ(number(wrong, {"tally", "questions"}), 2);
  EXPECT_EQ(number(wrong, {"tally", "correct"}), 1);
  EXPECT_EQ(number(wrong, {"tally", "percent"}), 50);
}

// The first gamepad answers through its assigned buttons: by default button 4
// is answer 1, 3 answer 2, 2 answer 3 and 1 answer 4.
TEST(QuizDrive, TheGamepadAnswersThroughTheButtonAssignment) {
  const fs::path folder = library_folder("pad", "spanish.txt", kSpanish);
  std::string script = std::string(kPracticeButton) + dump_at(170);
  const DriveRun first = drive(folder, script, "--gamepad");
  REQUIRE_PLATFORM(first);
  ASSERT_EQ(first.dumps.size(), 1u);
  const std::string button = std::to_string(5 - correct_choice(first.dumps[0]));
  script += "175 pad " + button + " down\n178 pad " + button + " up\n" + dump_at(190);
  const DriveRun run = drive(folder, script, "--gamepad");
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(number(run.dumps[1], {"counters", "asked"}), 1);
  EXPECT_EQ(number(run.dumps[1], {"counters", "correct"}), 1);
}

// A click or a tap on a choice panel (its icon or its strip) answers with that
// choice when it is let go where it began; a press that slides onto a panel,
// or a click during digit entry, answers nothing. The pointer still works the
// buttons: the register button keeps the question for review.
std::string panel_point(int choice, bool icon) {
  const int y = 260 + 35 * (choice - 1) + 12;   // panels at (30, 260), 35 apart, 24 high
  return std::to_string(icon ? 18 : 60) + " " + std::to_string(y);
}

TEST(QuizDrive, AClickOrATapOnAChoicePanelAnswersIt) {
  const fs::path folder = library_folder("pointer", "spanish.txt", kSpanish);
  const DriveRun first = drive(folder, std::string(kPracticeButton) + dump_at(170));
  REQUIRE_PLATFORM(first);
  ASSERT_EQ(first.dumps.size(), 1u);
  const int right = correct_choice(first.dumps[0]);
  const int wrong = wrong_choice(first.dumps[0]);
  struct Case {
    const char* name;
    std::string input;
    int state;       // at frame 176, the one after the click
    int chosen;
    int later;       // at frame 178: 20 the next question is being built, 22 penalty, 21 still asked
  } cases[] = {
      {"a click on the right strip", "175 click " + panel_point(right, false) + "\n", 23, right, 20},
      {"a click on a wrong icon", "175 click " + panel_point(wrong, true) + "\n", 22, wrong, 22},
      {"a tap of a finger", "175 touch 1 tap " + panel_point(right, false) + "\n", 23, right, 20},
      {"a finger let go on frame 178", "175 touch 1 down " + panel_point(wrong, false) + "\n178 touch 1 up " +
                                           panel_point(wrong, false) + "\n", 21, 0, 22},
      {"a press that slides onto the panel", "174 mouse 500 500\n174 button down\n176 mouse " +
                                                 panel_point(right, false) + "\n177 button up\n", 21, 0, 21},
      {"a press that slides off the panel", "174 mouse " + panel_point(right, false) +
                                                "\n174 button down\n176 mouse 500 500\n177 button up\n", 21, 0, 21},
      {"beside the panels", "175 click 500 " + panel_point(right, false).substr(3) + "\n", 21, 0, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DriveRun run = drive(folder, std::string(kPracticeButton) + c.input + dump_at(176) + dump_at(178));
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(state(run.dumps[0]), c.state);
    EXPECT_EQ(number(run.dumps[0], {"question", "chosen_button"}), c.chosen);
    EXPECT_EQ(state(run.dumps[1]), c.later);
  }

  // Answered by a click, then the register button keeps the next question.
  const std::string script = std::string(kPracticeButton) + "175 click " + panel_point(right, true) + "\n" +
                             dump_at(200) + "210 click 129 29\n" + dump_at(240);
  const DriveRun run = drive(folder, script);
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(state(run.dumps[0]), 21);
  EXPECT_EQ(number(run.dumps[0], {"counters", "asked"}), 1);
  EXPECT_EQ(number(run.dumps[0], {"counters", "correct"}), 1);
  EXPECT_EQ(number(run.dumps[0], {"weak_queue", "review_count"}), 0);
  EXPECT_EQ(number(run.dumps[1], {"weak_queue", "review_count"}), 1);
}

// Digit entry has no choices to click: the digits come from the answer keys.
TEST(QuizDrive, AClickOnTheDigitEntryPanelAnswersNothing) {
  const fs::path folder = library_folder("pointer_digits", "times7.txt", kTimesSeven);
  const DriveRun run = drive(folder, std::string(kPracticeButton) + dump_at(170) + "175 click 60 272\n" +
                                         "185 touch 1 tap 60 272\n" + dump_at(200));
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.dumps.size(), 2u);
  ASSERT_EQ(number(run.dumps[0], {"question", "digit_entry"}), 1);
  EXPECT_EQ(state(run.dumps[1]), 21);
  EXPECT_EQ(number(run.dumps[1], {"question", "chosen_button"}), 0);
}

// The register button's press ends 11 frames after its click; an answer given
// meanwhile brings the next question, but the question kept is the one on
// screen when the button was clicked. Kept in the save file by "する".
TEST(QuizDrive, TheRegisterButtonKeepsTheQuestionItWasClickedOn) {
  const fs::path folder = library_folder("register_fast", "spanish.txt", kSpanish);
  std::string script = std::string(kPracticeButton) + dump_at(170);
  const DriveRun first = drive(folder, script);
  REQUIRE_PLATFORM(first);
  ASSERT_EQ(first.dumps.size(), 1u);
  const std::string asked = raw(first.dumps[0], {"question", "answer"});
  script += "175 click 129 29\n" + press(177, correct_choice(first.dumps[0])) + dump_at(184) +
            dump_at(190) + "200 click 940 10\n" + "230 click 380 320\n";   // close, "する"
  const DriveRun run = drive(folder, script);
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(number(run.dumps[1], {"counters", "asked"}), 1);
  EXPECT_NE(raw(run.dumps[1], {"question", "answer"}), asked) << "the next question is up";
  EXPECT_EQ(number(run.dumps[1], {"weak_queue", "review_count"}), 0) << "the press still runs";
  EXPECT_EQ(number(run.dumps[2], {"weak_queue", "review_count"}), 1);
  auto save = std::make_unique<zev2::SaveFile>();
  zev2::set_save_defaults(*save, 540);
  ASSERT_TRUE(zev2::load_save_file(*save, (folder / zev2::kSaveFilePath).string().c_str()).found);
  ASSERT_EQ(save->review_count, 1);
  char answer[64];
  zev2::text_to_utf8(save->review_answers[0], answer, sizeof answer);
  EXPECT_EQ(std::string(answer), asked);
}

TEST(QuizDrive, DigitEntryTakesTheAnswerDigitByDigit) {
  const fs::path folder = library_folder("digits", "times7.txt", kTimesSeven);
  std::string script = std::string(kPracticeButton) + dump_at(170);
  const DriveRun first = drive(folder, script);
  REQUIRE_PLATFORM(first);
  ASSERT_EQ(first.dumps.size(), 1u);
  EXPECT_EQ(number(first.dumps[0], {"question", "digit_entry"}), 1);
  const std::string answer = raw(first.dumps[0], {"question", "answer"});
  ASSERT_EQ(answer.size(), 2u);

  // Button 1 stands for 1-3, 2 for 4-6, 3 for 7-9, 4 for 0.
  int frame = kFirstAnswer;
  for (char digit : answer) {
    const int d = digit - '0';
    script += press(frame, d == 0 ? 4 : (d - 1) / 3 + 1) + dump_at(frame + 5);
    frame += 10;
  }
  script += dump_at(frame + 5);
  const DriveRun run = drive(folder, script);
  ASSERT_EQ(run.dumps.size(), 4u);
  EXPECT_EQ(state(run.dumps[1]), 21);   // one digit still to enter
  EXPECT_EQ(number(run.dumps[1], {"question", "next_digit"}), 0);
  EXPECT_EQ(number(run.dumps[1], {"counters", "asked"}), 0);
  EXPECT_EQ(number(run.dumps[3], {"counters", "asked"}), 1);
  EXPECT_EQ(number(run.dumps[3], {"counters", "correct"}), 1);
  EXPECT_NE(raw(run.dumps[3], {"question", "text"}), "");
}

TEST(QuizDrive, ASessionStartsFromTheTitleAndPauseKeepsThePenaltyCount) {
  const fs::path folder = library_folder("session", "spanish.txt", kSpanish);
  std::string script = std::string(kStartButton) + dump_at(170);
  const DriveRun first = drive(folder, script);
  REQUIRE_PLATFORM(first);
  ASSERT_EQ(first.dumps.size(), 1u);
  const std::string& asked = first.dumps[0];
  EXPECT_EQ(state(asked), 11);
  EXPECT_NE(raw(asked, {"question", "text"}), "");
  EXPECT_EQ(number(asked, {"session_flag"}), 1);
  EXPECT_EQ(number(asked, {"in_session"}), 1);
  EXPECT_EQ(number(asked, {"practice_flag"}), 0);

  // Wrong, then the pause button halfway through the penalty.
  script += press(kFirstAnswer, wrong_choice(asked)) + "200 click 79 29\n" + dump_at(230) +
            "260 click 480 300\n" + dump_at(280) + dump_at(300) + dump_at(kFirstAnswer + 420);
  const DriveRun run = drive(folder, script);
  ASSERT_EQ(run.dumps.size(), 5u);
  const std::string& paused = run.dumps[1];
  EXPECT_EQ(state(paused), 90);
  EXPECT_EQ(number(paused, {"resume_state"}), 12);
  const int penalty_at_pause = number(paused, {"penalty_frames"});
  EXPECT_GT(penalty_at_pause, 20);
  EXPECT_LT(penalty_at_pause, kPenaltyFrames);
  const std::string& resumed = run.dumps[2];
  const std::string& later = run.dumps[3];
  EXPECT_EQ(state(resumed), 12);
  EXPECT_EQ(state(later), 12);
  // The count goes on from where it stopped: one frame a frame since the resume.
  EXPECT_EQ(number(later, {"penalty_frames"}) - number(resumed, {"penalty_frames"}), 20);
  EXPECT_LT(number(resumed, {"penalty_frames"}), penalty_at_pause + 20);
  const std::string& after = run.dumps[4];
  EXPECT_EQ(state(after), 11);
  EXPECT_EQ(number(after, {"counters", "wrong"}), 1);
  EXPECT_EQ(number(after, {"session_flag"}), 1);   // the swimmer ends a session, not the quiz
}

// Answer action 1 presses the start button; the same key does not also
// answer the first question.
TEST(QuizDrive, KeyOneStartsASessionWithoutAnsweringItsFirstQuestion) {
  const fs::path folder = library_folder("key_start", "spanish.txt", kSpanish);
  const DriveRun run = drive(folder, press(kTitleClick, 1) + dump_at(180));
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(state(run.dumps[0]), 11);
  EXPECT_EQ(number(run.dumps[0], {"question", "chosen_button"}), 0);
  EXPECT_EQ(number(run.dumps[0], {"session_flag"}), 1);
}

// The options button leaves a question after one right answer; the pages'
// next buttons (2 -> 4 -> 5) lead back to a new question of the session, or
// to the title from practice. The session counters and the tally stay.
TEST(QuizDrive, TheOptionsButtonLeavesAQuestionAndThePagesLeadBack) {
  struct Case {
    const char* name;
    const char* title_button;
    int in_session;
    int back_state;
  };
  for (const Case& c : {Case{"options_practice", kPracticeButton, 0, 0},
                        Case{"options_session", kStartButton, 1, 11}}) {
    SCOPED_TRACE(c.name);
    const fs::path folder = library_folder(c.name, "spanish.txt", kSpanish);
    std::string script = std::string(c.title_button) + dump_at(170);
    const DriveRun first = drive(folder, script);
    REQUIRE_PLATFORM(first);
    ASSERT_EQ(first.dumps.size(), 1u);
    // A press completes 11 frames after its click and locks input for 12 more.
    script += press(kFirstAnswer, correct_choice(first.dumps[0]));
    for (int k = 0; k < 4; ++k) {
      script += std::to_string(200 + 35 * k) + " click 29 29\n" + dump_at(230 + 35 * k);
    }
    const DriveRun run = drive(folder, script);
    ASSERT_EQ(run.dumps.size(), 5u);
    const std::string& options = run.dumps[1];
    EXPECT_EQ(state(options), 2);
    EXPECT_EQ(number(options, {"practice_flag"}), 0);
    EXPECT_EQ(number(options, {"in_session"}), c.in_session);
    EXPECT_EQ(state(run.dumps[2]), 4);
    EXPECT_EQ(state(run.dumps[3]), 5);
    const std::string& back = run.dumps[4];
    EXPECT_EQ(state(back), c.back_state);
    EXPECT_EQ(number(back, {"counters", "asked"}), 1);
    EXPECT_EQ(number(back, {"tally", "questions"}), 1);
    if (c.in_session) {
      EXPECT_NE(raw(back, {"question", "text"}), "");
      EXPECT_EQ(number(back, {"counters", "correct"}), 1);
    }
  }
}

// The first options page shows the question just asked as past question 1;
// its register button keeps it for review and the clear-all button empties
// the list, both in the quiz's review list.
TEST(QuizDrive, TheFirstOptionsPageRegistersThePastQuestionAndClearsTheList) {
  const fs::path folder = library_folder("past", "spanish.txt", kSpanish);
  const std::string script = std::string(kPracticeButton) + press(kFirstAnswer, 1) +
                             "200 click 29 29\n" + dump_at(230) +
                             "240 click 416 35\n" + dump_at(270) +   // "復習登録"
                             "275 click 565 35\n" + dump_at(300);    // clear all
  const DriveRun run = drive(folder, script);
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(state(run.dumps[0]), 2);
  EXPECT_NE(raw(run.dumps[0], {"history", "line1"}), "N/A");
  EXPECT_EQ(number(run.dumps[0], {"weak_queue", "review_count"}), 0);
  EXPECT_EQ(number(run.dumps[1], {"weak_queue", "review_count"}), 1);
  EXPECT_EQ(number(run.dumps[2], {"weak_queue", "review_count"}), 0);
}

// Practice is darkened by the session overlay; leaving for the title lifts it.
TEST(QuizDrive, PracticeDarkensTheSeaAndCountsSinceStartUp) {
  const fs::path folder = library_folder("overlay", "spanish.txt", kSpanish);
  const DriveRun run = drive(folder, std::string(kPracticeButton) + dump_at(kTitleClick + 40));
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(number(run.dumps[0], {"session_overlay"}), 14);
  EXPECT_EQ(number(run.dumps[0], {"menu_overlay"}), 0);
}

}  // namespace
