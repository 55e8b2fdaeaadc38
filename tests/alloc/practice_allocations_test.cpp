// A steady practice session allocates nothing per question: the game's real
// start-up and frame loop run in this process on a small question library
// (no pixels, virtual clock, scripted keys), an answerer presses the right
// key for every question, and the counting allocator linked into this program
// is read each time a new question comes up. After a warm-up in which every
// question and answer text has been met, further questions make no
// allocation at all, on any thread.
//
// The run has no pixels: with a window, the software GL driver allocates
// inside every present and every new texture (a question's strips are new
// pictures), which is the driver's business, not the game's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "alloc/counting_malloc.h"
#include "app/frame_hooks.h"
#include "app/game.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"
#include "support/drive_run.h"
#include "support/scripted_run.h"

namespace {

namespace fs = std::filesystem;

// Eight plain-text pairs, question line then answer line, Japanese and Latin.
constexpr const char* kQuestions =
    "one\r\nuno\r\ntwo\r\ndos\r\nthree\r\ntres\r\nfour\r\ncuatro\r\n"
    "\xE7\x8C\xAB\r\n\xE3\x81\xAD\xE3\x81\x93\r\n"                   // 猫 / ねこ
    "\xE7\x8A\xAC\r\n\xE3\x81\x84\xE3\x81\xAC\r\n"                   // 犬 / いぬ
    "\xE9\xB3\xA5\xE3\x81\xA8\xE9\xAD\x9A\r\n\xE3\x81\xA8\xE3\x82\x8A\xE3\x81\xA8"
    "\xE3\x81\x95\xE3\x81\x8B\xE3\x81\xAA\r\n"                       // 鳥と魚 / とりとさかな
    "Tokyo Station\r\nTOKYO\r\n";

constexpr int kPracticeState = 21;   // a question is up, waiting for its answer
constexpr int kClickFrame = 140;     // the title takes input from here
constexpr int kClickX = 931, kClickY = 511;   // the practice button at 1920 x 1080
constexpr int kWarmUpQuestions = 40;
constexpr int kMeasuredQuestions = 80;
constexpr int kFrameLimit = 20000;

struct Answerer {
  int key_codes[5] = {};
  int held_key = -1;        // the key being held, released at release_frame
  int release_frame = 0;
  int release_click_at = -1;
  int state_since = 0;      // frame the current screen state began
  int last_state = -1;
  int last_asked = -1;
  std::vector<long long> at_question;   // allocations when each new question came up
  bool done = false;
};

void on_begin_frame(zev2::Game& game, int frame, void* user) {
  Answerer& a = *static_cast<Answerer*>(user);
  zev2::testing::set_clock_to_frame(frame);
  if (frame == kClickFrame) {
    plat::inject_mouse_move(kClickX, kClickY);
    plat::inject_mouse_button(true);
    a.release_click_at = frame + 1;
  }
  if (frame == a.release_click_at) plat::inject_mouse_button(false);
  if (a.held_key >= 0 && frame >= a.release_frame) {
    plat::inject_key(a.held_key, false);
    a.held_key = -1;
  }
  const int state = game.app.screen_state;
  if (state != a.last_state) {
    a.last_state = state;
    a.state_since = frame;
  }
  const zev2::QuizState& quiz = game.quiz.state;
  if (state == kPracticeState && a.held_key < 0 && frame - a.state_since >= 6) {
    const int choice = quiz.question.correct_choice;
    if (choice >= 1 && choice <= 4) {
      a.held_key = a.key_codes[choice];
      a.release_frame = frame + 3;
      plat::inject_key(a.held_key, true);
    }
  }
}

bool on_end_frame(zev2::Game& game, int frame, void* user) {
  Answerer& a = *static_cast<Answerer*>(user);
  const int asked = game.quiz.state.counters.asked;
  if (game.app.screen_state == kPracticeState && asked != a.last_asked) {
    a.last_asked = asked;
    a.at_question.push_back(zev2::testing::allocations());
  }
  a.done = static_cast<int>(a.at_question.size()) > kWarmUpQuestions + kMeasuredQuestions;
  return !a.done && frame + 1 < kFrameLimit;
}

TEST(PracticeAllocations, ASteadyPracticeSessionAllocatesNothingPerQuestion) {
  const fs::path folder = zev2::testing::test_folder("alloc_practice");
  fs::remove_all(folder);
  fs::create_directories(folder / "questions");
  std::ofstream(folder / "questions" / "mixed.txt", std::ios::binary) << kQuestions;
  const fs::path system = fs::path(zev2::testing::game_dir()) / "system";
  ASSERT_TRUE(fs::exists(system)) << system;
  fs::create_directory_symlink(system, folder / "system");
  fs::current_path(folder);

  static Answerer answerer;
  answerer.at_question.reserve(kWarmUpQuestions + kMeasuredQuestions + 8);
  for (int k = 1; k <= 4; ++k) {
    answerer.key_codes[k] = plat::key_code_by_name(std::to_string(k).c_str());
    ASSERT_GE(answerer.key_codes[k], 0);
  }

  plat::configure(zev2::testing::scripted_run_options(plat::Video::kNone, true));
  plat::set_date(2024, 5, 3);
  plat::set_virtual_time_ms(0);

  zev2::FrameHooks hooks;
  hooks.begin_frame = on_begin_frame;
  hooks.end_frame = on_end_frame;
  hooks.user = &answerer;
  const int code = zev2::testing::run_game_with_hooks(hooks);
  ASSERT_NE(code, -1) << "the platform layer did not start";

  const std::vector<long long>& at = answerer.at_question;
  ASSERT_GT(static_cast<int>(at.size()), kWarmUpQuestions + kMeasuredQuestions)
      << "the practice session did not go on long enough";
  std::string per_question;
  for (size_t i = 1; i < at.size(); ++i) per_question += std::to_string(at[i] - at[i - 1]) + " ";
  EXPECT_EQ(at[kWarmUpQuestions + kMeasuredQuestions] - at[kWarmUpQuestions], 0)
      << "allocations between questions: " << per_question;
  // The warm-up itself did allocate: the counter is live.
  EXPECT_GT(at[0], 0);
}

}  // namespace
