// Presses shorter than a frame: a tap of the mouse, a key, a pad button or a
// touch contact whose release comes before the frame's poll still acts.
#include <gtest/gtest.h>

#include <string>

#include "support/drive_run.h"

namespace {

using zev2::testing::dump_int;
using zev2::testing::fresh_game_folder;
using zev2::testing::run_drive;

// Three quick taps on the pause button (54..104, 4..54) of the title.
TEST(ShortPressDrive, TapsOnThePauseButtonPauseTheTitle) {
  const auto folder = fresh_game_folder("tap_pause");
  const auto run = run_drive(folder, "140 tap 79 29\n143 tap 79 29\n146 tap 79 29\n175 dump\n176 end\n");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(dump_int(run.dumps[0], "state"), 90);
  EXPECT_EQ(dump_int(run.dumps[0], "resume_state"), 0);
}

// A tap elsewhere does nothing, and the game sees the button up again on the
// next frame: a later tap on the pause button is a click of its own.
TEST(ShortPressDrive, ATapIsOneClickAndEndsWithTheFrame) {
  const auto folder = fresh_game_folder("tap_elsewhere");
  const auto run = run_drive(folder, "140 tap 800 500\n170 dump\n175 tap 79 29\n205 dump\n206 end\n");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(dump_int(run.dumps[0], "state"), 0);
  EXPECT_EQ(dump_int(run.dumps[1], "state"), 90);
}

// The same with touch: contacts put down and lifted within one frame, by
// `touch ID tap` or by a down and an up on the same frame, pause the title;
// a tap elsewhere first is one press only and leaves the title running.
TEST(ShortPressDrive, TouchTapsShorterThanAFramePauseTheTitle) {
  const auto folder = fresh_game_folder("touch_tap_pause");
  const char* scripts[] = {
      "140 touch 1 tap 79 29\n143 touch 1 tap 79 29\n146 touch 1 tap 79 29\n175 dump\n176 end\n",
      "140 touch 2 down 79 29\n140 touch 2 up 79 29\n143 touch 2 down 79 29\n143 touch 2 up 79 29\n"
      "175 dump\n176 end\n",
      "140 touch 3 tap 800 500\n170 dump\n175 touch 3 tap 79 29\n205 dump\n206 end\n",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    const auto run = run_drive(folder, script);
    REQUIRE_PLATFORM(run);
    ASSERT_EQ(run.exit_code, 0);
    ASSERT_GE(run.dumps.size(), 1u);
    EXPECT_EQ(dump_int(run.dumps[0], "touch_seen"), 1);
    if (run.dumps.size() == 2) {
      EXPECT_EQ(dump_int(run.dumps[0], "state"), 0);
      EXPECT_EQ(dump_int(run.dumps[1], "state"), 90);
    } else {
      EXPECT_EQ(dump_int(run.dumps[0], "state"), 90);
    }
  }
}

TEST(ShortPressDrive, BadTapLinesAreNamed) {
  const auto folder = fresh_game_folder("tap_bad");
  for (const char* line : {"10 tap 5\n", "10 key A tapp\n", "10 tap x y\n", "10 touch 1 tapp 5 5\n",
                           "10 touch 1 tap 5\n"}) {
    const auto run = zev2::testing::run_drive_output(folder, line, "--video none", true);
    REQUIRE_PLATFORM(run);
    EXPECT_EQ(run.exit_code, 1) << line;
  }
}

}  // namespace
