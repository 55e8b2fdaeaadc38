// The rankings screen's row pictures: 300 x 30, the value at the left and
// the date further right, made afresh (and the old ones released) each time
// the screen opens.
#include "progress/rankings_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/platform.h"
#include "support/pixels.h"

namespace zev2 {
namespace {

// Columns of a row picture holding any visible pixel, from x1 to x2.
int inked_columns(const test::Picture& picture, int x1, int x2) {
  int columns = 0;
  for (int x = x1; x < x2; ++x) {
    for (int y = 0; y < picture.h; ++y) {
      if (picture.at(x, y).a > 60) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}

TEST(RankingsScreen, RowPicturesAreMadeAfreshEachTimeTheScreenOpens) {
  ASSERT_TRUE(test::start_hidden_platform());
  RankingRowLook look;
  look.list_font = plat::make_font("メイリオ", 20, 7, plat::kFontAntialiasedEdge);
  look.small_font = plat::make_font("メイリオ", 15, 7, plat::kFontAntialiasedEdge);
  ASSERT_GT(look.list_font, 0);
  ASSERT_GT(look.small_font, 0);
  auto save = std::make_unique<SaveFile>();
  set_save_defaults(*save, 540);
  save->rankings[kRankingScore][0] = RankingRow{6000, 2024, 5, 3, {}};
  auto progress = std::make_unique<ProgressState>();

  make_ranking_rows(*progress, *save, look);
  const int first = progress->rows[kRankingScore].image[0];
  ASSERT_GT(first, 0);
  int w = 0, h = 0;
  ASSERT_TRUE(plat::image_size(first, &w, &h));
  EXPECT_EQ(w, kRankingRowW);
  EXPECT_EQ(h, kRankingRowH);
  const test::Picture score = test::read_picture(first);
  EXPECT_GT(inked_columns(score, 0, 80), 20) << "the value at the left";
  EXPECT_GT(inked_columns(score, 90, 200), 30) << "the date from x 90";
  EXPECT_EQ(inked_columns(score, 230, 300), 0);

  // Opened again: new pictures, the old ones gone.
  make_ranking_rows(*progress, *save, look);
  EXPECT_FALSE(plat::image_size(first, &w, &h)) << "the old picture is released";
  EXPECT_GT(progress->rows[kRankingScore].image[0], 0);
  release_ranking_rows(*progress);
  for (const RankingRowImages& table : progress->rows) {
    for (int picture : table.image) EXPECT_EQ(picture, -1);
  }
  test::stop_platform();
}

TEST(RankingsScreen, OnlyPlacesOneToTenHaveABadge) {
  auto images = std::make_unique<ImageRegistry>();
  for (int v = 0; v < 10; ++v) images->handles[kImageRankBadges * kImageVariants + v] = 100 + v;
  EXPECT_EQ(place_badge(*images, 1), 100);
  EXPECT_EQ(place_badge(*images, 10), 109);
  for (int place : {0, -1, 11, 1000}) EXPECT_EQ(place_badge(*images, place), 0) << place;
}

}  // namespace
}  // namespace zev2
