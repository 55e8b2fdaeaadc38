// Typing a number as players type, through zev2-drive: every question's
// answer is 20 (answer 1 for the 2, answer 4 for the 0). A second key pressed
// while the first is still down is the next digit, on the keyboard and on the
// touch pad, whose keys stay down two frames after the finger leaves; the
// start key of a dive, let go while input is locked, is no digit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/drive_run.h"

namespace zev2::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTwenty = "5 x 4\r\n20\r\n4 x 5\r\n20\r\n2 x 10\r\n20\r\n10 x 2\r\n20\r\n";

fs::path twenty_folder() {
  const fs::path folder = test_folder("digits_twenty");
  fs::remove_all(folder);
  fs::create_directories(folder / "questions");
  std::ofstream(folder / "questions" / "twenty.txt", std::ios::binary) << kTwenty;
  link_default_system(folder);
  return folder;
}

std::string line(int frame, const std::string& command) { return std::to_string(frame) + " " + command + "\n"; }
std::string key(int frame, char name, const char* how) {
  return line(frame, std::string("key ") + name + " " + how);
}
// A finger on the right pad's key of answer 1 (top) or 4 (bottom), centre (860, 440).
std::string finger(int frame, int id, int answer, const char* how) {
  return line(frame, "touch " + std::to_string(id) + " " + how + (answer == 1 ? " 860 390" : " 860 490"));
}

constexpr int kTyping = 175;   // the first question waits for its answer
constexpr int kCheck = kTyping + 40;

struct Case {
  const char* name;
  std::string start;       // how the quiz is started at frame 140
  std::string typing;
  int state;               // at kCheck: 21 practice / 11 dive with the next question, 22 / 12 in the penalty
  int correct;
};

TEST(DigitEntryDrive, FastAndOverlappingDigitsAreAllTaken) {
  const std::string practice_by_mouse = line(140, "click 931 511");
  const std::string practice_by_finger = line(140, "touch 1 tap 931 511");
  const Case cases[] = {
      {"keys apart", practice_by_mouse,
       key(kTyping, '1', "down") + key(kTyping + 3, '1', "up") + key(kTyping + 10, '4', "down") +
           key(kTyping + 13, '4', "up"),
       21, 1},
      {"the 0 pressed 0.1 s after the 2, the 2 still down", practice_by_mouse,
       key(kTyping, '1', "down") + key(kTyping + 6, '4', "down") + key(kTyping + 8, '1', "up") +
           key(kTyping + 10, '4', "up"),
       21, 1},
      {"the 0 let go before the 2", practice_by_mouse,
       key(kTyping, '1', "down") + key(kTyping + 6, '4', "down") + key(kTyping + 8, '4', "up") +
           key(kTyping + 12, '1', "up"),
       21, 1},
      {"both down on one frame", practice_by_mouse,
       key(kTyping, '1', "down") + key(kTyping, '4', "down") + key(kTyping + 4, '1', "up") +
           key(kTyping + 4, '4', "up"),
       21, 1},
      {"pad taps of 4 then 2 frames", practice_by_finger,
       finger(kTyping, 2, 1, "down") + finger(kTyping + 4, 2, 1, "up") + finger(kTyping + 5, 3, 4, "down") +
           finger(kTyping + 7, 3, 4, "up"),
       21, 1},
      {"pad taps of 2 then 4 frames", practice_by_finger,
       finger(kTyping, 2, 1, "down") + finger(kTyping + 2, 2, 1, "up") + finger(kTyping + 3, 3, 4, "down") +
           finger(kTyping + 7, 3, 4, "up"),
       21, 1},
      {"pad taps apart", practice_by_finger,
       finger(kTyping, 2, 1, "down") + finger(kTyping + 4, 2, 1, "up") + finger(kTyping + 15, 3, 4, "down") +
           finger(kTyping + 19, 3, 4, "up"),
       21, 1},
      {"a dive started by key 1, typed after the start's lockout", key(140, '1', "tap"),
       key(kTyping, '1', "down") + key(kTyping + 4, '4', "down") + key(kTyping + 8, '1', "up") +
           key(kTyping + 8, '4', "up"),
       11, 1},
      {"the start key let go in the lockout is no digit", key(140, '1', "down") + key(158, '1', "up"),
       key(kTyping, '4', "down") + key(kTyping + 3, '4', "up"), 12, 0},
  };
  const fs::path folder = twenty_folder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DriveResult run = run_drive(folder, in_frame_order(c.start + c.typing + dump_at(kTyping - 1) + dump_at(kCheck)),
                                      "--video none --frames " + std::to_string(kCheck + 1));
    REQUIRE_PLATFORM(run);
    ASSERT_EQ(run.dumps.size(), 2u);
    const std::string& before = run.dumps[0];
    ASSERT_EQ(dump_int(before, "state") % 10, 1) << "the question waits for its answer";
    ASSERT_EQ(dump_int_in(before, "question", "digit_entry"), 1);
    EXPECT_EQ(dump_int_in(before, "question", "chosen_button"), 0);
    const std::string& after = run.dumps[1];
    EXPECT_EQ(dump_int(after, "state"), c.state);
    EXPECT_EQ(dump_int_in(after, "counters", "correct"), c.correct);
    EXPECT_EQ(dump_int_in(after, "counters", "asked"), c.correct);   // a wrong one is still in its penalty
  }
}

}  // namespace
}  // namespace zev2::testing
