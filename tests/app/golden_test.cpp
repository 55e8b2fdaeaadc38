// The determinism guard: one scripted run of the real game loop through
// zev2-drive on the default content whose state dumps hash to a stored value.
// The run: the title, practice with right and wrong answers, the option pages
// and back, then a whole dive (answers throw garbage, fish are knocked out and
// eaten, a flush boost, a question registered for review) to its result
// screen, then the shop (a garbage kind bought, another taken out of use and
// back) and back to the title. Any change of game logic changes the hash.
//
// Beside the hash, tests/app/golden/golden_run.txt keeps what the run must
// give dump by dump (a short hash of every top-level key that changed since
// the dump before), so that a failing run names the first frame and key that
// differ. It also keeps the dive's answer keys, found from the run itself.
//
// When the logic changes on purpose, refresh both with one command (see
// docs/testing.md):
//   ZEV2_GOLDEN_REFRESH=1 build/test_app --gtest_filter='Golden.*'
// which finds the dive's answers again, writes the fixture and puts the new
// hash into kGoldenHash below; commit both with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "build_paths.h"
#include "content/save_file.h"
#include "support/drive_run.h"

namespace zev2::testing {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kGoldenHash = 0xe2a7e4bf7fbcf07a;

// The money the run starts with: enough for the garbage kind it buys
// whatever the dive earns.
constexpr int kStartMoney = 1000;
constexpr int kBoughtKindPrice = 800;     // kind 8, the first a new save does not own

constexpr uint64_t kFnvBasis = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t fnv(uint64_t hash, const std::string& text) {
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return hash;
}

// FNV-1a over every dump line, each ended by a line feed.
uint64_t hash_lines(const std::vector<std::string>& lines) {
  uint64_t hash = kFnvBasis;
  for (const std::string& line : lines) hash = fnv(fnv(hash, line), "\n");
  return hash;
}

std::string hex(uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
  return text;
}

std::string source_dir() {
  const char* dir = std::getenv("ZEV2_SOURCE_DIR");
  return dir != nullptr && *dir != 0 ? dir : ZEV2_SOURCE_DIR;
}

fs::path fixture_path() { return fs::path(source_dir()) / "tests" / "app" / "golden" / "golden_run.txt"; }

// What the run depends on that was found from the run itself: the answer
// key of each question of the dive (every third one wrong on purpose), the
// answer whose question the register button keeps, and a frame by which the
// result screen shows.
struct DivePlan {
  std::vector<int> answers;
  int registered = -1;
  int result_frame = -1;
};

// --- The script -------------------------------------------------------------

// The title at frame 140, practice from its button, forty answers by the keys
// 1..4 in a fixed pattern (some right, some wrong with their penalty), the
// option pages from the options button and their next buttons back to the
// title. Returns the frame of the dive's start.
int practice_and_options(std::string& script) {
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
  return frame + 520;
}

// The frame of the dive's answer i.
int answer_frame(int dive_start, int i) { return dive_start + 40 + i * 45; }

// The dive from the start button: the swimmer swims down and up, the flush
// key starts a boost, and the answers of the plan come one every 45 frames;
// the registered question's answer waits 15 frames after the register button.
std::string dive(int start, const DivePlan& plan, int answers) {
  std::string script = std::to_string(start) + " click 480 270\n";
  script += std::to_string(start + 60) + " key DOWN down\n" + std::to_string(start + 400) + " key DOWN up\n";
  script += std::to_string(start + 700) + " key UP down\n" + std::to_string(start + 900) + " key UP up\n";
  script += std::to_string(start + 250) + " key 5 tap\n";   // flush
  for (int i = 0; i < answers; ++i) {
    const int t = answer_frame(start, i);
    const std::string key = std::to_string(plan.answers[i]);
    if (i == plan.registered) {
      script += click_at(t, "129 29");   // the register button
      script += key_press(t + 15, key);
    } else {
      script += key_press(t, key);
    }
  }
  return script;
}

// After the result screen: a click back to the title, the shop, the first
// unowned garbage kind bought, kind 0 taken out of use (nine are in use
// now) and put back, the next button clicked while kind 0's cell still
// moves (not taken) and again, the parts page and back to the title.
// Returns the last frame.
int shop_visit(std::string& script, int result) {
  script += click_at(result + 60, "480 270");    // the result screen's click
  script += click_at(result + 100, "480 408");   // the shop button
  script += click_at(result + 130, "75 495");    // kind 8: column 0, row 8
  script += click_at(result + 160, "75 95");     // kind 0 out of use
  script += click_at(result + 185, "75 95");     // kind 0 back into use
  script += click_at(result + 190, "29 29");     // next, while the cell moves
  script += click_at(result + 220, "29 29");     // next: the parts page
  script += click_at(result + 260, "29 29");     // next: the title
  return result + 320;
}

// The whole run, a dump every fifth frame, and every frame in the shop
// (its sounds and presses last a frame).
std::string golden_script(const DivePlan& plan) {
  std::string script;
  const int start = practice_and_options(script);
  script += dive(start, plan, static_cast<int>(plan.answers.size()));
  const int last = shop_visit(script, plan.result_frame);
  const int shop = plan.result_frame + 100;
  for (int f = 0; f < shop; f += 5) script += dump_at(f);
  for (int f = shop; f <= last; ++f) script += dump_at(f);
  return in_frame_order(script) + std::to_string(last) + " end\n";
}

// --- Running ----------------------------------------------------------------

fs::path golden_folder() {
  const fs::path folder = fresh_game_folder("golden");
  auto save = std::make_unique<SaveFile>();
  set_save_defaults(*save, 540);
  save->money = kStartMoney;
  EXPECT_TRUE(save_save_file(*save, (folder / kSaveFilePath).string().c_str())) << "the run's save file";
  return folder;
}

DriveResult run_golden(const fs::path& folder, const std::string& script) {
  return run_drive(folder, script, "--video none --seed 8");
}

// The lines of an ordered script up to the frame last.
std::string lines_until(const std::string& script, int last) {
  std::istringstream in(script);
  std::string out;
  for (std::string line; std::getline(in, line) && std::atoi(line.c_str()) <= last;) out += line + "\n";
  return out;
}

// Finds the dive's answers from the run itself: runs the script up to each
// answer and reads the question on the frame before it.
DivePlan find_dive_plan(const fs::path& folder) {
  DivePlan plan;
  std::string base;
  const int start = practice_and_options(base);
  for (int i = 0; i < 400; ++i) {
    const int t = answer_frame(start, i);
    const std::string script =
        lines_until(in_frame_order(base + dive(start, plan, i) + dump_at(t - 1)), t - 1) + std::to_string(t - 1) +
        " end\n";
    const DriveResult run = run_golden(folder, script);
    if (run.dumps.size() != 1) break;
    const std::string& d = run.dumps[0];
    const int s = dump_int(d, "state");
    if (s == 16) {
      plan.result_frame = t - 1;
      break;
    }
    const int correct = dump_int_in(d, "question", "correct_choice");
    plan.answers.push_back(i % 3 == 2 ? correct % 4 + 1 : correct);
    if (plan.registered < 0 && i >= 5 && s == 11 && dump_int_in(d, "question", "is_review") == 0 &&
        dump_int_in(d, "question", "is_reask") == 0) {
      plan.registered = i;
    }
  }
  return plan;
}

// --- The fixture --------------------------------------------------------------

// The top-level "key":value pairs of a dump line, values as their text.
std::vector<std::pair<std::string, std::string>> top_level(const std::string& line) {
  std::vector<std::pair<std::string, std::string>> pairs;
  size_t i = 1;   // past '{'
  while (i < line.size() && line[i] == '"') {
    const size_t key_end = line.find('"', i + 1);
    if (key_end == std::string::npos) break;
    const std::string key = line.substr(i + 1, key_end - i - 1);
    size_t v = key_end + 2;   // past '":'
    const size_t value_start = v;
    int depth = 0;
    bool in_string = false;
    for (; v < line.size(); ++v) {
      const char c = line[v];
      if (in_string) {
        if (c == '\\') ++v;
        else if (c == '"') in_string = false;
        continue;
      }
      if (c == '"') in_string = true;
      else if (c == '{' || c == '[') ++depth;
      else if (c == '}' || c == ']') {
        if (depth == 0) break;
        --depth;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
    pairs.emplace_back(key, line.substr(value_start, v - value_start));
    i = v + 1;
  }
  return pairs;
}

// A top-level integer of a dump (the first "key" of the line may be one
// inside an object).
int top_level_int(const std::string& line, const std::string& key) {
  for (const auto& [k, value] : top_level(line)) {
    if (k == key) return std::atoi(value.c_str());
  }
  return -9999;
}

// One fixture line per dump: the frame, then "key=hash" for every top-level
// key whose value changed since the dump before (all of them in the first),
// the hash being the low 32 bits of FNV-1a of the value's text.
std::vector<std::string> fixture_lines(const std::vector<std::string>& dumps) {
  std::vector<std::string> lines;
  std::vector<std::pair<std::string, std::string>> before;
  for (const std::string& d : dumps) {
    const auto now = top_level(d);
    std::string line = std::to_string(dump_int(d, "frame"));
    for (const auto& entry : now) {
      const std::string& key = entry.first;   // named, not bound: clang 14 lambdas cannot capture a binding
      const std::string& value = entry.second;
      const auto old = std::find_if(before.begin(), before.end(), [&](const auto& p) { return p.first == key; });
      if (old != before.end() && old->second == value) continue;
      line += " " + key + "=" + hex(fnv(kFnvBasis, value) & 0xffffffffu, 8);
    }
    lines.push_back(line);
    before = now;
  }
  return lines;
}

struct Fixture {
  uint64_t hash = 0;
  DivePlan plan;
  std::vector<std::string> dumps;   // fixture lines, one per dump
};

bool read_fixture(Fixture& f) {
  std::ifstream in(fixture_path(), std::ios::binary);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "hash") {
      words >> word;
      f.hash = std::strtoull(word.c_str(), nullptr, 16);
    } else if (word == "answers") {
      for (int k; words >> k;) f.plan.answers.push_back(k);
    } else if (word == "registered") {
      words >> f.plan.registered;
    } else if (word == "result") {
      words >> f.plan.result_frame;
    } else if (word == "dump") {
      f.dumps.push_back(line.substr(5));
    }
  }
  return f.hash != 0 && !f.plan.answers.empty() && f.plan.result_frame > 0;
}

void write_fixture(const Fixture& f) {
  fs::create_directories(fixture_path().parent_path());
  std::ofstream out(fixture_path(), std::ios::binary);
  out << "# The golden run of tests/app/golden_test.cpp: written by\n"
         "#   ZEV2_GOLDEN_REFRESH=1 build/test_app --gtest_filter='Golden.*'\n"
         "# hash: FNV-1a of every dump line; answers: the dive's answer keys;\n"
         "# registered: the answer whose question is registered for review;\n"
         "# result: a frame on the result screen; then per dump its frame and\n"
         "# key=hash of every top-level key that changed since the dump before.\n";
  out << "hash " << hex(f.hash, 16) << "\nanswers";
  for (const int k : f.plan.answers) out << " " << k;
  out << "\nregistered " << f.plan.registered << "\nresult " << f.plan.result_frame << "\n";
  for (const std::string& d : f.dumps) out << "dump " << d << "\n";
}

// Puts the new hash into the kGoldenHash line of this file.
bool write_source_hash(uint64_t hash) {
  const fs::path source = fs::path(source_dir()) / "tests" / "app" / "golden_test.cpp";
  std::ifstream in(source, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  const std::string marker = "constexpr uint64_t kGoldenHash = 0x";
  const size_t at = s.find(marker);
  if (!in || at == std::string::npos) return false;
  s.replace(at + marker.size(), 16, hex(hash, 16));
  in.close();
  std::ofstream(source, std::ios::binary) << s;
  return true;
}

// The first dump and key where the run parts from the fixture, with the
// value the run has there (cut short).
std::string first_difference(const std::vector<std::string>& expected, const std::vector<std::string>& dumps) {
  const std::vector<std::string> actual = fixture_lines(dumps);
  for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
    if (expected[i] == actual[i]) continue;
    std::istringstream e(expected[i]), a(actual[i]);
    std::string ew, aw;
    e >> ew;
    a >> aw;
    if (ew != aw) return "dump " + std::to_string(i) + ": frame " + aw + " where the fixture has frame " + ew;
    std::vector<std::string> ekeys, akeys;
    while (e >> ew) ekeys.push_back(ew);
    while (a >> aw) akeys.push_back(aw);
    // The first key of the dump's order that is in one list and not the other.
    for (const auto& entry : top_level(dumps[i])) {
      const std::string& key = entry.first;   // named, not bound: clang 14 lambdas cannot capture a binding
      const std::string& value = entry.second;
      auto has = [&](const std::vector<std::string>& list) {
        const std::string prefix = key + "=";
        for (const std::string& w : list) {
          if (w.compare(0, prefix.size(), prefix) == 0) return w;
        }
        return std::string();
      };
      if (has(ekeys) == has(akeys)) continue;
      return "frame " + std::to_string(dump_int(dumps[i], "frame")) + ", key \"" + key + "\": the run has " +
             value.substr(0, 300) + (value.size() > 300 ? "..." : "") + " (" +
             (has(akeys).empty() ? "unchanged since the dump before" : has(akeys)) + "), the fixture " +
             (has(ekeys).empty() ? "has it unchanged since the dump before" : has(ekeys));
    }
    return "frame " + std::to_string(dump_int(dumps[i], "frame")) + ": a key of the fixture is missing from the run (" +
           expected[i].substr(0, 300) + ")";
  }
  if (expected.size() != actual.size()) {
    return "the run has " + std::to_string(actual.size()) + " dumps, the fixture " + std::to_string(expected.size());
  }
  return "";
}

// --- What the run must hold, whatever its hash --------------------------------

void expect_the_run_covers_the_game(const std::vector<std::string>& dumps) {
  ASSERT_GT(dumps.size(), 1000u);
  int fish = 0, shots = 0, bursts = 0, smoke = 0, thrown = 0, eaten = 0, boost = 0, score = 0;
  int review_in_dive = 0, result_screen = 0;
  for (const std::string& d : dumps) {
    const int s = dump_int(d, "state");
    if (s == 16) result_screen = 1;
    if (s < 10 || s > 16) continue;
    fish = std::max(fish, dump_int_in(d, "pools", "fish"));
    shots = std::max(shots, dump_int_in(d, "pools", "shots"));
    bursts = std::max(bursts, dump_int_in(d, "effects", "bursts"));
    smoke = std::max(smoke, dump_int_in(d, "effects", "smoke"));
    thrown = std::max(thrown, dump_int(d, "garbage_thrown"));
    boost = std::max(boost, dump_int_in(d, "flush", "boost"));
    score = std::max(score, dump_int_in(d, "dive", "score"));
    review_in_dive = std::max(review_in_dive, top_level_int(d, "review_count"));
    if (d.find("\"eaten\":1") != std::string::npos) eaten = 1;
  }
  EXPECT_GT(thrown, 0);
  EXPECT_GT(fish, 0);
  EXPECT_GT(shots, 0);
  EXPECT_GT(bursts, 0);
  EXPECT_GT(smoke, 0);
  EXPECT_EQ(eaten, 1) << "no fish was eaten in the dive";
  EXPECT_GT(score, 0) << "the dive earned nothing";
  EXPECT_GT(boost, 0) << "no flush boost ran";
  EXPECT_EQ(review_in_dive, 1) << "the register button kept no question";
  EXPECT_EQ(result_screen, 1) << "the dive did not reach its result screen";
  // The shop: kind 8 bought, kind 0 out of use and back, the buying sound,
  // the title at the end.
  const std::string& last = dumps.back();
  EXPECT_EQ(dump_int(last, "state"), 0);
  EXPECT_NE(last.find("\"garbage_states\":[1,1,1,1,1,1,1,1,1,0"), std::string::npos);
  bool stored = false, buy_sound = false;
  for (const std::string& d : dumps) {
    stored = stored || d.find("\"garbage_states\":[2,1,1,1,1,1,1,1,1,0") != std::string::npos;
    buy_sound = buy_sound || (dump_int(d, "state") == 7 && d.find("\"sounds_started\":[29]") != std::string::npos);
  }
  EXPECT_TRUE(stored) << "kind 0 was never out of use";
  EXPECT_TRUE(buy_sound) << "the purchase made no sound";
  int money_before = -1;
  for (const std::string& d : dumps) {
    if (dump_int(d, "state") == 7) {
      money_before = dump_int(d, "money");
      break;
    }
  }
  EXPECT_EQ(dump_int(last, "money"), money_before - kBoughtKindPrice);
  EXPECT_EQ(money_before, kStartMoney + score) << "the result screen pays the dive score";
}

TEST(Golden, AScriptedRunHashesToItsStoredValue) {
  const fs::path folder = golden_folder();
  const char* refresh = std::getenv("ZEV2_GOLDEN_REFRESH");
  if (refresh != nullptr && *refresh != 0 && *refresh != '0') {
    Fixture f;
    f.plan = find_dive_plan(folder);
    ASSERT_FALSE(f.plan.answers.empty()) << "the dive was not found";
    ASSERT_GT(f.plan.result_frame, 0) << "the dive did not end";
    const DriveResult run = run_golden(folder, golden_script(f.plan));
    REQUIRE_PLATFORM(run);
    ASSERT_EQ(run.exit_code, 0);
    expect_the_run_covers_the_game(run.dumps);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the run no longer covers the game: change the script";
    f.hash = hash_lines(run.dumps);
    f.dumps = fixture_lines(run.dumps);
    write_fixture(f);
    ASSERT_TRUE(write_source_hash(f.hash));
    std::printf("golden run refreshed: hash 0x%s, %zu answers, fixture %s\n", hex(f.hash, 16).c_str(),
                f.plan.answers.size(), fixture_path().string().c_str());
    return;
  }

  Fixture f;
  ASSERT_TRUE(read_fixture(f)) << "no golden fixture at " << fixture_path().string()
                               << "; make it with ZEV2_GOLDEN_REFRESH=1 (docs/testing.md)";
  const std::string script = golden_script(f.plan);
  const DriveResult run = run_golden(folder, script);
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_EQ(f.hash, kGoldenHash) << "the fixture and kGoldenHash were not refreshed together";
  const uint64_t hash = hash_lines(run.dumps);
  EXPECT_EQ(hash, kGoldenHash) << "the game's logic changed: the run now hashes to 0x" << hex(hash, 16)
                               << "; first difference: " << first_difference(f.dumps, run.dumps)
                               << "\n(the script is " << (folder / "script.txt").string()
                               << "; refresh with ZEV2_GOLDEN_REFRESH=1 when the change is meant)";
  expect_the_run_covers_the_game(run.dumps);
}

}  // namespace
}  // namespace zev2::testing
