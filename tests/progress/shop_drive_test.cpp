// The shop and the achievements end to end through zev2-drive: the last
// garbage kind and a second head bought and the head selected, the
// achievement of owning every kind announced by the banner and shown in the
// list after the fish book, the purchases worn into the next dive and kept
// through "する" and a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/save_file.h"
#include "support/drive_run.h"

namespace zev2::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kFolderKinds = 18;          // garbage kinds of the default content
constexpr const char* kShopButton = "480 400";
constexpr const char* kLastKindCell = "165 495";   // column 1, row 8: kind 17
constexpr int kLastKindPrice = 2500;
constexpr const char* kNextButton = "29 29";
constexpr const char* kSecondHead = "134 145";
constexpr const char* kFishBookButton = "480 361";
constexpr const char* kStartButton = "480 270";
constexpr const char* kFullScreenClose = "940 10";
constexpr const char* kSaveAndQuit = "380 320";

std::string at(int frame, const std::string& command) { return std::to_string(frame) + " " + command + "\n"; }
std::string click(int frame, const char* where) { return at(frame, std::string("click ") + where); }

// The text of the JSON array after "key": inside the object named object.
std::string array_in(const std::string& line, const std::string& object, const std::string& key) {
  const size_t o = line.find("\"" + object + "\":{");
  if (o == std::string::npos) return "";
  const size_t k = line.find("\"" + key + "\":[", o);
  if (k == std::string::npos) return "";
  const size_t start = line.find('[', k);
  return line.substr(start, line.find(']', start) - start + 1);
}

TEST(ShopDrive, PurchasesAreWornInTheNextDiveAndSurviveARestart) {
  const fs::path folder = fresh_game_folder("shop_drive");
  {
    auto save = std::make_unique<SaveFile>();
    set_save_defaults(*save, 540);
    save->money = 10000;
    for (int k = 0; k < kFolderKinds - 1; ++k) save->garbage_state[k] = kGarbageInUse;
    save->achievements[3] = 1;   // one earned achievement: heads 0 and 1 are offered
    ASSERT_TRUE(save_save_file(*save, (folder / kSaveFilePath).string().c_str()));
  }
  const std::string script = click(150, kShopButton) + at(175, "dump") + click(180, kLastKindCell) +
                             at(195, "dump") + click(230, kNextButton) + at(260, "dump") +
                             click(270, kSecondHead) + at(280, "dump") + click(290, kSecondHead) +
                             at(300, "dump") + click(320, kNextButton) + click(360, kFishBookButton) +
                             click(400, "480 300") + click(420, "480 300") + at(440, "dump") +
                             click(460, "480 300") + click(490, kStartButton) + at(560, "dump") +
                             click(600, kFullScreenClose) + click(630, kSaveAndQuit);
  const DriveResult run = run_drive(folder, script, "--video none --frames 800");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 7u);
  const std::string& garbage_page = run.dumps[0];
  EXPECT_EQ(dump_int(garbage_page, "state"), 7);
  EXPECT_EQ(dump_int_in(garbage_page, "shop", "owned_count"), kFolderKinds - 1);
  EXPECT_EQ(dump_int_in(garbage_page, "achievements", "earned_count"), 1);

  // The last kind is bought: the money goes, the achievement is set on that
  // frame and its banner starts.
  const std::string& bought = run.dumps[1];
  EXPECT_EQ(dump_int(bought, "money"), 10000 - kLastKindPrice);
  EXPECT_EQ(dump_int_in(bought, "shop", "owned_count"), kFolderKinds);
  EXPECT_EQ(dump_int_in(bought, "shop", "in_use_count"), kFolderKinds);
  EXPECT_EQ(array_in(bought, "achievements", "flags"), "[1,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(dump_int_in(bought, "achievements", "banner"), 0);
  EXPECT_EQ(dump_int_in(bought, "achievements", "earned_count"), 1) << "achievement 0 unlocks no part";

  EXPECT_EQ(dump_int(run.dumps[2], "state"), 1);   // the only garbage page leads to the parts page
  // A click buys the second head; the next click selects it.
  EXPECT_EQ(dump_int(run.dumps[3], "money"), 10000 - kLastKindPrice - 2980);
  EXPECT_EQ(array_in(run.dumps[3], "shop", "parts_selected"), "[0,0,0,0]");
  EXPECT_EQ(array_in(run.dumps[4], "shop", "parts_selected"), "[1,0,0,0]");
  EXPECT_EQ(dump_int(run.dumps[4], "money"), 10000 - kLastKindPrice - 2980);

  // After the fish book the list screen, with achievement 0 announced.
  EXPECT_EQ(dump_int(run.dumps[5], "state"), 9);
  EXPECT_EQ(array_in(run.dumps[5], "achievements", "announced"), "[1,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0]");

  // The dive goes on with the head chosen (the sea takes the choice from
  // the save record every frame).
  const std::string& dive = run.dumps[6];
  EXPECT_GE(dump_int(dive, "state"), 10);
  EXPECT_LE(dump_int(dive, "state"), 15);
  EXPECT_EQ(array_in(dive, "shop", "parts_selected"), "[1,0,0,0]");

  fs::remove(folder / "script.txt");
  const DriveResult again = run_drive(folder, at(135, "dump") + at(136, "end"));
  ASSERT_EQ(again.dumps.size(), 1u);
  const std::string& restarted = again.dumps[0];
  EXPECT_EQ(dump_int(restarted, "money"), 10000 - kLastKindPrice - 2980);
  EXPECT_EQ(dump_int_in(restarted, "shop", "owned_count"), kFolderKinds);
  EXPECT_EQ(array_in(restarted, "shop", "parts_selected"), "[1,0,0,0]");
  EXPECT_EQ(array_in(restarted, "achievements", "flags"), "[1,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(array_in(restarted, "achievements", "announced"), "[1,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0]");
  EXPECT_EQ(dump_int_in(restarted, "achievements", "banner"), -1) << "earlier achievements are not announced again";
}

// The button held down on a part for half a second buys it once; after the
// 12 frames of input lockout the hold is a new click, which chooses it.
TEST(ShopDrive, AHeldClickBuysOnePart) {
  const fs::path folder = fresh_game_folder("shop_held_click");
  {
    auto save = std::make_unique<SaveFile>();
    set_save_defaults(*save, 540);
    save->money = 10000;
    save->achievements[3] = 1;
    save->achievements[5] = 1;   // two earned: parts 0..2 offered
    ASSERT_TRUE(save_save_file(*save, (folder / kSaveFilePath).string().c_str()));
  }
  const std::string script = click(150, kShopButton) + click(180, kNextButton) + at(220, "mouse 134 145") +
                             at(221, "button down") + at(250, "button up") + at(255, "dump") +
                             at(256, "end");
  const DriveResult run = run_drive(folder, script, "--video none --frames 400");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(dump_int(run.dumps[0], "state"), 1);
  EXPECT_EQ(dump_int(run.dumps[0], "money"), 10000 - 2980);
  EXPECT_EQ(array_in(run.dumps[0], "shop", "parts_selected"), "[1,0,0,0]");
  EXPECT_EQ(array_in(run.dumps[0], "shop", "parts_owned").substr(0, 9), "[1,1,0,0,");
  EXPECT_EQ(dump_int_in(run.dumps[0], "achievements", "earned_count"), 2);
}

}  // namespace
}  // namespace zev2::testing
