// The window's icon: on Windows the program file's icon resource, elsewhere
// the icon picture of the game folder, which the default content holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "support/drive_run.h"
#include "support/pixels.h"

namespace zev2 {
namespace {

namespace fs = std::filesystem;

// A game folder of its own, with or without the default content's icon
// picture, as the current folder while the test runs.
class WindowIcon : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    folder_ = testing::test_folder("window_icon_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "system/plox_sys");
    fs::current_path(folder_);
  }
  void TearDown() override {
    test::stop_platform();
    plat::set_window_icon(0);
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  void copy_default_icon() {
    fs::copy_file(fs::path(testing::game_dir()) / plat::kWindowIconPicture, folder_ / plat::kWindowIconPicture);
  }
  int icon_of_a_new_window(int resource) {
    plat::set_window_icon(resource);
    EXPECT_TRUE(test::start_hidden_platform(960, 540)) << "the platform cannot start here";
    const int size = plat::window_icon_size();
    test::stop_platform();
    return size;
  }
  fs::path folder_, previous_;
};

TEST_F(WindowIcon, TheWindowWearsTheGamesIcon) {
  copy_default_icon();
#ifdef _WIN32
  // Only the program's own resource counts on Windows, and a test program has
  // none: the loose picture is never taken instead.
  EXPECT_EQ(icon_of_a_new_window(101), 0);
#else
  EXPECT_EQ(icon_of_a_new_window(101), 64);
#endif
  EXPECT_EQ(plat::window_icon_size(), 0);   // no window, no icon
}

TEST_F(WindowIcon, NoIconAskedOrNoneThereLeavesTheSystemsOwn) {
  copy_default_icon();
  EXPECT_EQ(icon_of_a_new_window(0), 0);
  fs::remove(folder_ / plat::kWindowIconPicture);
  EXPECT_EQ(icon_of_a_new_window(101), 0);
  // A broken picture is no icon either.
  std::FILE* broken = std::fopen(plat::kWindowIconPicture, "wb");
  ASSERT_NE(broken, nullptr);
  std::fputs("\x89PNG not really", broken);
  std::fclose(broken);
  EXPECT_EQ(icon_of_a_new_window(101), 0);
}

}  // namespace
}  // namespace zev2
