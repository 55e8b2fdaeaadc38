// The keyboard's virtual cursor on the title, through zev2-drive: Enter
// switches it on, the arrow keys move it, Enter again switches it off, and
// the arrow is drawn once more, by the input poll, on the frame it goes off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "support/drive_run.h"
#include "support/pixels.h"

namespace zev2::testing {
namespace {

namespace fs = std::filesystem;

zev2::test::Picture load_shot(const fs::path& file) {
  const int image = plat::load_image(file.string().c_str());
  zev2::test::Picture picture = zev2::test::read_picture(image);
  plat::delete_image(image);
  return picture;
}

// Pixels of the 32 x 32 box at (x, y) that differ clearly between a and b.
int changed_pixels(const zev2::test::Picture& a, const zev2::test::Picture& b, int x, int y) {
  int changed = 0;
  for (int py = y; py < y + 32; ++py) {
    for (int px = x; px < x + 32; ++px) {
      const zev2::test::Rgba p = a.at(px, py), q = b.at(px, py);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90) ++changed;
    }
  }
  return changed;
}

TEST(VirtualCursorDrive, SwitchedOffItIsDrawnOnceMore) {
  const fs::path folder = fresh_game_folder("virtual_cursor");
  // On at (480, 270); 30 frames right and 40 down: (630, 470), off the buttons.
  const std::string script =
      "140 key RETURN tap\n145 key RIGHT down\n145 key DOWN down\n175 key RIGHT up\n"
      "185 key DOWN up\n199 shot on.png\n200 key RETURN tap\n200 shot off.png\n200 dump\n"
      "201 shot gone.png\n201 end\n";
  const DriveResult run = run_drive(folder, script, "--video hidden");
  REQUIRE_PLATFORM(run);
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(dump_int_in(run.dumps[0], "virtual_cursor", "on"), 0);
  EXPECT_EQ(dump_int_in(run.dumps[0], "virtual_cursor", "x"), 630);
  EXPECT_EQ(dump_int_in(run.dumps[0], "virtual_cursor", "y"), 470);

  ASSERT_TRUE(zev2::test::start_hidden_platform()) << "no platform to read the pictures";
  const zev2::test::Picture on = load_shot(folder / "on.png");
  const zev2::test::Picture off = load_shot(folder / "off.png");
  const zev2::test::Picture gone = load_shot(folder / "gone.png");
  zev2::test::stop_platform();
  ASSERT_EQ(off.w, 960);
  ASSERT_EQ(gone.w, 960);
  const int arrow_x = 630 - 3, arrow_y = 470 - 3;   // the arrow's top-left corner
  EXPECT_GT(changed_pixels(on, gone, arrow_x, arrow_y), 40) << "the arrow while on";
  // Drawn by the poll, under the sea's shadow overlay, so a little darker.
  EXPECT_GT(changed_pixels(off, gone, arrow_x, arrow_y), 40) << "the arrow's last frame";
}

}  // namespace
}  // namespace zev2::testing
