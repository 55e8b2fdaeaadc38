// The determinism guard: one scripted run of the real game loop through
// zev2-drive on the default content (the title, practice with right and wrong
// answers, the option pages and back) whose state dumps hash to a stored
// value. Any change of game logic changes the hash. When logic changes on
// purpose, update kGoldenHash in the same commit and say why; the test prints
// the new value.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/drive_run.h"

namespace zev2::testing {
namespace {

constexpr uint64_t kGoldenHash = 0xbb1266e98cc177a0;

// FNV-1a over every dump line, each ended by a line feed.
uint64_t hash_lines(const std::vector<std::string>& lines) {
  uint64_t hash = 1469598103934665603ull;
  for (const std::string& line : lines) {
    for (const char c : line + "\n") {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

// The title at frame 140, practice from its button, forty answers by the keys
// 1..4 in a fixed pattern (some right, some wrong with their penalty), the
// option pages from the options button and their next buttons back to the
// title, then a dive from the start button: answers throw garbage while the
// swimmer swims down and up, and the dive goes on for another 1500 frames so
// that fish swim, shoot and are knocked out, with their bursts and smoke.
// A dump every fifth frame.
std::string golden_script() {
  std::string script;
  script += "140 click 931 511\n";                  // practice
  const char* keys[] = {"1", "2", "3", "4", "2", "1", "4", "3"};
  int frame = 175;
  for (int i = 0; i < 40; ++i) {
    script += key_press(frame, keys[i % 8]);
    frame += 30 + (i % 5) * 17;
  }
  script += std::to_string(frame + 300) + " click 29 29\n";   // options
  for (int page = 0; page < 3; ++page) {
    script += std::to_string(frame + 340 + page * 40) + " click 29 29\n";   // next
  }
  frame += 520;
  script += std::to_string(frame) + " click 480 270\n";   // start: a dive
  script += std::to_string(frame + 60) + " key DOWN down\n" + std::to_string(frame + 400) + " key DOWN up\n";
  script += std::to_string(frame + 700) + " key UP down\n" + std::to_string(frame + 900) + " key UP up\n";
  // Found once from the run itself: every third answer is wrong on purpose,
  // the others right; presses that fall into a penalty do nothing.
  const char* dive_keys[30] = {"1", "1", "3", "2", "2", "3", "2", "4", "1", "4",
                               "4", "1", "4", "2", "1", "4", "4", "1", "4", "1",
                               "4", "3", "3", "4", "3", "4", "2", "1", "1", "2"};
  for (int i = 0; i < 30; ++i) script += key_press(frame + 40 + i * 45, dive_keys[i]);
  frame += 40 + 30 * 45;
  std::string dumps;
  const int last = frame + 1500;
  for (int f = 0; f <= last; f += 5) dumps += std::to_string(f) + " dump\n";
  std::string merged = in_frame_order(script + dumps);
  merged += std::to_string(last) + " end\n";
  return merged;
}

TEST(Golden, AScriptedRunHashesToItsStoredValue) {
  const auto folder = fresh_game_folder("golden");
  const DriveResult run = run_drive(folder, golden_script(), "--video none --seed 7");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_GT(run.dumps.size(), 500u);
  // The dive has the living sea in it: fish, shots, bursts and smoke.
  int fish = 0, shots = 0, bursts = 0, smoke = 0, thrown = 0;
  for (const std::string& d : run.dumps) {
    if (dump_int(d, "state") < 10 || dump_int(d, "state") > 16) continue;
    fish = std::max(fish, dump_int_in(d, "pools", "fish"));
    shots = std::max(shots, dump_int_in(d, "pools", "shots"));
    bursts = std::max(bursts, dump_int_in(d, "effects", "bursts"));
    smoke = std::max(smoke, dump_int_in(d, "effects", "smoke"));
    thrown = std::max(thrown, dump_int(d, "garbage_thrown"));
  }
  EXPECT_GT(thrown, 0);
  EXPECT_GT(fish, 0);
  EXPECT_GT(shots, 0);
  EXPECT_GT(bursts, 0);
  EXPECT_GT(smoke, 0);
  const uint64_t hash = hash_lines(run.dumps);
  char shown[32];
  std::snprintf(shown, sizeof shown, "0x%016llx", static_cast<unsigned long long>(hash));
  EXPECT_EQ(hash, kGoldenHash) << "the game's logic changed: the run now hashes to " << shown;
}

}  // namespace
}  // namespace zev2::testing
