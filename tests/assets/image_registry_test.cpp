// Image lookups, and the pictures loaded from the default content.
#include "assets/image_registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/platform.h"
#include "support/pixels.h"
#include "build_paths.h"

namespace zev2 {
namespace {

TEST(ImageRegistry, LookupReadsTheSlotOfIdAndVariant) {
  auto images = std::make_unique<ImageRegistry>();
  images->handles[3 * 100 + 7] = 42;
  images->handles[45 * 100 + 18] = 7;
  EXPECT_EQ(image(*images, 3, 7), 42);
  EXPECT_EQ(image(*images, 45, 18), 7);
  EXPECT_EQ(usable_image_count(*images), 2);
}

TEST(ImageRegistry, OutsideTheTableIsNoPicture) {
  auto images = std::make_unique<ImageRegistry>();
  for (int& h : images->handles) h = 5;
  EXPECT_EQ(image(*images, 0, 0), 0);
  EXPECT_EQ(image(*images, 46, 0), 0);
  EXPECT_EQ(image(*images, 3, 100), 0);
  EXPECT_EQ(image(*images, 3, -1), 0);
}

TEST(ImageRegistry, VariantTwoOfTheInterfaceIsNeverFilled) {
  auto images = std::make_unique<ImageRegistry>();
  load_all_images(*images);   // whatever loads, (19, 2) has no file
  EXPECT_EQ(image(*images, kImageInterface, 2), 0);
}

}  // namespace
}  // namespace zev2

// The default pictures loaded from a working folder whose 10-yen coin is
// missing: the coin's slot fails, everything else loads, and a sheet's
// variant is its cell.

namespace zev2 {
namespace {

namespace fs = std::filesystem;

class LoadedRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    const char* game = std::getenv("ZEV2_GAME_DIR");
    if (game == nullptr) game = ZEV2_GAME_DIR;
    folder_ = fs::temp_directory_path() / ("zev2_registry_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "system/plox_img");
    fs::copy(fs::path(game) / "system/plox_img/ktp", folder_ / "system/plox_img/ktp",
             fs::copy_options::recursive);
    fs::remove(folder_ / "system/plox_img/ktp/kozeni010.png");
    fs::current_path(folder_);
    ASSERT_TRUE(test::start_hidden_platform()) << "the platform cannot start here";
    load_all_images(*images_);
  }
  void TearDown() override {
    test::stop_platform();
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  fs::path folder_, previous_;
  std::unique_ptr<ImageRegistry> images_ = std::make_unique<ImageRegistry>();
};

TEST_F(LoadedRegistry, MissingCoinLeavesTheRestLoaded) {
  EXPECT_LE(image(*images_, kImageCoins, 2), 0);
  for (int coin : {0, 1, 3, 4, 5}) EXPECT_GT(image(*images_, kImageCoins, coin), 0) << coin;
  EXPECT_GT(image(*images_, 45, 18), 0);   // the last entry of the table
  EXPECT_EQ(image(*images_, kImageInterface, 2), 0);
}

TEST_F(LoadedRegistry, BubbleVariantSevenIsTheBottomCell) {
  // The whole sheet drawn 7 cells up must match variant 7 drawn at the origin.
  const int cell = plat::make_image(50, 40);
  const int shifted = plat::make_image(50, 40);
  const int sheet = plat::load_image("system/plox_img/ktp/spr_bubble1.png");
  ASSERT_GT(sheet, 0);
  plat::set_draw_target(cell);
  plat::clear_draw_target();
  plat::draw_image(0, 0, image(*images_, 3, 7), true);
  plat::set_draw_target(shifted);
  plat::clear_draw_target();
  plat::draw_image(0, -7 * 40, sheet, true);
  plat::set_draw_target(plat::kScreen);
  const test::Picture a = test::read_picture(cell);
  const test::Picture b = test::read_picture(shifted);
  ASSERT_EQ(a.rgba.size(), b.rgba.size());
  ASSERT_FALSE(a.rgba.empty());
  EXPECT_TRUE(a.rgba == b.rgba);
  int opaque = 0;
  for (size_t i = 3; i < a.rgba.size(); i += 4) opaque += a.rgba[i] > 0;
  EXPECT_GT(opaque, 0);   // the cell is not empty
}

// The player's program loads the splash's two pictures first, decoded ahead
// on the thread that makes the fonts, and the rest later, decoded ahead on
// worker threads: every slot ends as with the one load in table order (the
// missing coin fails in the same way).
TEST_F(LoadedRegistry, SplashFirstLoadWithPicturesDecodedAheadFillsTheSameSlots) {
  auto split = std::make_unique<ImageRegistry>();
  static char splash_paths[kImageTableSize][128];
  const char* splash_names[kImageTableSize];
  const int splash_count = splash_image_paths(splash_paths, kImageTableSize);
  EXPECT_EQ(splash_count, 2);
  for (int i = 0; i < splash_count; ++i) splash_names[i] = splash_paths[i];
  plat::decode_images_now(splash_names, splash_count);
  load_splash_images(*split);
  EXPECT_GT(image(*split, kImageInterface, kInterfaceSplashLogo), 0);
  for (int level = 0; level < 8; ++level) EXPECT_GT(image(*split, kImageOverlay, level), 0) << level;
  EXPECT_EQ(image(*split, kImageSurface, 0), 0);   // nothing else yet
  static char paths[kImageTableSize][128];
  const char* names[kImageTableSize];
  const int count = other_image_paths(paths, kImageTableSize);
  EXPECT_EQ(count, kImageTableSize - 2);
  for (int i = 0; i < count; ++i) names[i] = paths[i];
  plat::prefetch_images(names, count);
  load_other_images(*split);
  plat::end_prefetch();

  EXPECT_EQ(usable_image_count(*split), usable_image_count(*images_));
  for (int slot = 0; slot < kImageSlots; ++slot) {
    const int a = images_->handles[slot], b = split->handles[slot];
    ASSERT_EQ(a > 0, b > 0) << slot;
    ASSERT_EQ(a < 0, b < 0) << slot;
    if (a <= 0) continue;
    int aw = 0, ah = 0, bw = 0, bh = 0;
    plat::image_size(a, &aw, &ah);
    plat::image_size(b, &bw, &bh);
    EXPECT_EQ(aw, bw) << slot;
    EXPECT_EQ(ah, bh) << slot;
  }
  EXPECT_LE(image(*split, kImageCoins, 2), 0);
  // Decoded ahead or not, the pixels are the same: a picture, a sheet cell and
  // a glow-baked sea-bottom piece.
  const int samples[][2] = {{kImageInterface, kInterfaceSplashLogo}, {kImageOverlay, 5},
                            {kImageInterface, 0}, {3, 7}, {kImageBottom, 0}};
  for (const auto& s : samples) {
    const test::Picture a = test::read_picture(image(*images_, s[0], s[1]));
    const test::Picture b = test::read_picture(image(*split, s[0], s[1]));
    ASSERT_FALSE(a.rgba.empty()) << s[0] << "/" << s[1];
    EXPECT_TRUE(a.rgba == b.rgba) << s[0] << "/" << s[1];
  }
}

}  // namespace
}  // namespace zev2
