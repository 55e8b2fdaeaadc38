// The rankings screen end to end through zev2-drive: opened from the title
// with the rows of the save file, left with a click; rankings kept through
// "する" and a restart; a damaged save's rows shown without harm.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/save_file.h"
#include "platform/platform.h"
#include "progress/progress_state.h"
#include "support/drive_run.h"
#include "support/pixels.h"

namespace zev2::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRankingsButton = "480 186";
constexpr const char* kFullScreenClose = "940 10";
constexpr const char* kSaveAndQuit = "380 320";

std::string click(int frame, const char* where) { return click_at(frame, where); }
std::string dump(int frame) { return dump_at(frame); }

// A save file in the folder: the new-save defaults with changes.
void write_save(const fs::path& folder, void (*change)(SaveFile&)) {
  auto save = std::make_unique<SaveFile>();
  set_save_defaults(*save, 540);
  change(*save);
  ASSERT_TRUE(save_save_file(*save, (folder / kSaveFilePath).string().c_str()));
}

void set_row(RankingRow& row, int value, int year, int month, int day) {
  row.value = value;
  row.year = year;
  row.month = month;
  row.day = day;
}

TEST(RankingsDrive, OpenedFromTheTitleWithTheSavedRowsAndLeftWithAClick) {
  const fs::path folder = fresh_game_folder("rankings_screen");
  write_save(folder, [](SaveFile& save) {
    set_row(save.rankings[0][0], 6000, 2024, 5, 3);
    set_row(save.rankings[1][0], 321, 2024, 5, 3);
    set_row(save.rankings[2][0], 200, 2024, 5, 3);
  });
  const std::string script = click(140, kRankingsButton) + "175 shot rankings.png\n" + dump(175) +
                             click(180, "480 300") + dump(200) + "201 end\n";
  const DriveResult run = run_drive(folder, script, "--video hidden");
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(dump_int(run.dumps[0], "state"), 8);
  EXPECT_EQ(dump_int(run.dumps[1], "state"), 0);
  EXPECT_NE(run.dumps[0].find("\"score\":[[6000,2024,5,3],[4500,0,0,0]"), std::string::npos);
  EXPECT_EQ(dump_int(run.dumps[0], "result_entry"), 1);

  ASSERT_TRUE(zev2::test::start_hidden_platform());
  const int shot = plat::load_image((folder / "rankings.png").string().c_str());
  const zev2::test::Picture picture = zev2::test::read_picture(shot);
  zev2::test::stop_platform();
  ASSERT_EQ(picture.w, 960);
  ASSERT_EQ(picture.h, 540);
  // Each table's first and last row holds its value and date.
  const int row_x[kRankingTables] = {137, 442, 737};
  for (int t = 0; t < kRankingTables; ++t) {
    for (int row : {0, 9}) {
      const int y = 74 + 45 * row;
      EXPECT_GT(zev2::test::light_pixels(picture, row_x[t], y, row_x[t] + 200, y + 30), 40)
          << "table " << t << " row " << row;
    }
  }
  // Nothing is drawn between the rows of the first table.
  EXPECT_EQ(zev2::test::light_pixels(picture, 180, 74 + 30, 300, 74 + 45), 0);
}

// Rows changed in the file come back unchanged after saving and a restart.
TEST(RankingsDrive, RankingsSurviveSavingAndARestart) {
  const fs::path folder = fresh_game_folder("rankings_restart");
  write_save(folder, [](SaveFile& save) {
    set_row(save.rankings[0][3], 3600, 2023, 12, 24);
    set_row(save.rankings[2][kRankingSpareRow], 7, 2022, 1, 2);
  });
  const DriveResult run1 = run_drive(folder, click(140, kRankingsButton) + click(180, "480 300") +
                                                 click(200, kFullScreenClose) +
                                                 click(230, kSaveAndQuit),
                                     "--video none --frames 400");
  ASSERT_EQ(run1.exit_code, 0);
  fs::remove(folder / "script.txt");
  const DriveResult run2 = run_drive(folder, dump(135) + "136 end\n");
  ASSERT_EQ(run2.dumps.size(), 1u);
  const std::string& line = run2.dumps[0];
  EXPECT_NE(line.find("\"score\":[[5000,0,0,0],[4500,0,0,0],[4000,0,0,0],[3600,2023,12,24],"),
            std::string::npos);
  EXPECT_NE(line.find("[20,0,0,0],[7,2022,1,2]]}"), std::string::npos) << "the catch's spare row";
}

// A damaged file may hold any numbers in the rows: the screen shows them and
// the game goes on.
TEST(RankingsDrive, ADamagedSavesRowsAreShownWithoutHarm) {
  const fs::path folder = fresh_game_folder("rankings_damaged");
  write_save(folder, [](SaveFile& save) {
    set_row(save.rankings[0][0], INT_MIN, INT_MIN, INT_MAX, -1);
    set_row(save.rankings[1][9], INT_MAX, INT_MAX, INT_MIN, INT_MAX);
    set_row(save.rankings[2][5], INT_MIN, -99, 0, 0);
  });
  const DriveResult run = run_drive(folder, click(140, kRankingsButton) + dump(175) +
                                                click(180, "480 300") + dump(200) + "201 end\n",
                                    "--video hidden");
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(dump_int(run.dumps[0], "state"), 8);
  EXPECT_EQ(dump_int(run.dumps[1], "state"), 0);
  EXPECT_NE(run.dumps[0].find("[-2147483648,-2147483648,2147483647,-1]"), std::string::npos);
}

}  // namespace
}  // namespace zev2::testing
