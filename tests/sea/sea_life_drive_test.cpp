// The living sea through zev2-drive: event pictures and the four event
// creatures come at their distances with coins and fish around them, and the
// fish the swimmer eats are in the fish book after saving and a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "support/drive_run.h"

namespace {

namespace fs = std::filesystem;
using zev2::testing::dump_int;
using zev2::testing::dump_int_in;
using zev2::testing::DriveResult;
using zev2::testing::fresh_game_folder;
using zev2::testing::run_drive;

void add_questions(const fs::path& folder) {
  fs::create_directories(folder / "questions");
  std::ofstream(folder / "questions" / "spanish.txt", std::ios::binary)
      << "one\r\nuno\r\ntwo\r\ndos\r\nthree\r\ntres\r\nfour\r\ncuatro\r\nfive\r\ncinco\r\nsix\r\nseis\r\n";
}

// The start button, the swimmer held to the right, and the four answer keys
// tried in turn every 45 frames (one of them is right).
std::string dive_script(int last_frame) {
  std::string s = "140 click 480 270\n141 key RIGHT down\n";
  int k = 0;
  for (int f = 175; f < last_frame; f += 45, ++k) {
    const std::string key = std::to_string(1 + k % 4);
    s += std::to_string(f) + " key " + key + " down\n" + std::to_string(f + 3) + " key " + key + " up\n";
  }
  return s;
}

// Dumps every `step` frames from `from` to `to`, merged into a script in
// frame order by the driver's rule (lines must not go back in time).
std::string with_dumps(const std::string& script, int from, int to, int step) {
  std::string merged;
  std::istringstream in(script);
  std::string line;
  int next = from;
  while (std::getline(in, line)) {
    const int frame = std::stoi(line);
    for (; next <= to && next < frame; next += step) merged += std::to_string(next) + " dump\n";
    merged += line + "\n";
  }
  for (; next <= to; next += step) merged += std::to_string(next) + " dump\n";
  return merged;
}

// Kinds of the fish pool seen in a dump.
void collect_kinds(const std::string& dump, std::set<int>& kinds) {
  size_t at = dump.find("\"fish\":[");
  if (at == std::string::npos) return;
  const size_t end = dump.find(']', at);
  for (size_t k = dump.find("\"kind\":", at); k != std::string::npos && k < end;
       k = dump.find("\"kind\":", k + 1)) {
    kinds.insert(std::stoi(dump.substr(k + 7)));
  }
}

// The eaten counts of a dump, as the text of its array.
std::string eaten_counts(const std::string& dump) {
  const size_t at = dump.find("\"eaten_counts\":[");
  if (at == std::string::npos) return "";
  return dump.substr(at, dump.find(']', at) - at + 1);
}

TEST(SeaLifeDrive, EventPicturesCreaturesAndCoinsComeAtTheirDistances) {
  const fs::path folder = fresh_game_folder("sea_events");
  add_questions(folder);
  // The default events, moved nearer and to the front of the list so that one
  // short dive meets them all.
  const fs::path fono = folder / "system/plox_img/fono";
  const std::pair<const char*, const char*> moves[] = {
      {"012.30.0.png", "001.3.0.png"},         {"020.120.1.海賊船.png", "002.6.1.海賊船.png"},
      {"030.100.0.png", "003.9.0.png"},        {"014.40.2.カニ.png", "004.12.2.カニ.png"},
      {"010.25.3.タコ.png", "005.15.3.タコ.png"}, {"055.550.4.カメ.png", "006.18.4.カメ.png"},
      {"040.200.0.png", "007.21.0.png"}};
  for (const auto& [from, to] : moves) {
    ASSERT_TRUE(fs::exists(fono / fs::u8path(from))) << from;
    fs::rename(fono / fs::u8path(from), fono / fs::u8path(to));
  }
  const DriveResult run =
      run_drive(folder, with_dumps(dive_script(3000), 200, 3000, 25), "--video none --frames 3001");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  std::set<int> kinds;
  int events = 0, distance = 0;
  for (const std::string& d : run.dumps) {
    collect_kinds(d, kinds);
    events = std::max(events, dump_int(d, "event_index"));
    distance = std::max(distance, dump_int_in(d, "dive", "distance"));
  }
  EXPECT_GE(distance, 22);
  EXPECT_EQ(events, 7);   // three pictures and four creatures, in file-name order
  for (int creature = 110; creature <= 113; ++creature) EXPECT_EQ(kinds.count(creature), 1u) << creature;
  int coins = 0, fish = 0;
  for (int k : kinds) {
    coins += k >= 100 && k <= 105;
    fish += k < 100;
  }
  EXPECT_GE(coins, 1);
  EXPECT_GE(fish, 3);
}

// Seed 3 is a run in which the scripted swimmer eats a fish; if a
// change of the sea's rules makes it miss, pick another seed with the same
// script (the dumps show the eaten counts).
TEST(SeaLifeDrive, FishEatenInADiveAreInTheFishBookAfterSavingAndARestart) {
  const fs::path folder = fresh_game_folder("sea_book");
  add_questions(folder);
  const std::string dive = with_dumps(dive_script(1900), 200, 1900, 50);
  const DriveResult run = run_drive(folder,
                                    dive + "1905 click 940 10\n1950 click 380 320\n",
                                    "--video none --seed 3 --frames 2200");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_FALSE(run.dumps.empty());
  const std::string before = eaten_counts(run.dumps.back());
  ASSERT_NE(before, "");
  EXPECT_NE(before.find_first_of("123456789"), std::string::npos) << "no fish eaten: " << before;
  ASSERT_TRUE(fs::exists(folder / "system/save_zev2.dat"));

  const DriveResult restart = run_drive(folder, "150 dump\n150 end\n", "--video none --frames 200");
  ASSERT_EQ(restart.dumps.size(), 1u);
  EXPECT_EQ(eaten_counts(restart.dumps[0]), before);
}

}  // namespace
