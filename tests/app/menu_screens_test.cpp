// The menu screens' own rules: the fish book's pages and the pad settings
// taken from a save record.
#include "app/menu_screens.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/save_file.h"

namespace zev2 {
namespace {

TEST(FishBook, FortyKindsAPage) {
  // Each case pairs a kind count with its zero-based last page: 40 kinds fit page 0, 41 spill onto
  // page 1, 1001 reach page 25, and 0 kinds still give page 0.
  const struct {
    int kinds, last_page;
  } cases[] = {{0, 0}, {1, 0}, {40, 0}, {41, 1}, {45, 1}, {80, 1}, {81, 2}, {1001, 25}};
  for (const auto& c : cases) EXPECT_EQ(fish_book_last_page(c.kinds), c.last_page) << c.kinds;
}

TEST(PadSettingsFromSave, KeepsValuesInRangeAndBringsOthersIntoIt) {
  auto save = std::make_unique<SaveFile>();
  set_save_defaults(*save, 540);
  PadSettings pad = pad_settings_from_save(*save);
  EXPECT_EQ(pad.x, save->pad_x);
  EXPECT_EQ(pad.y, 440);
  EXPECT_EQ(pad.size, 100);

  // Every value here lies outside its range, so each comes back at its nearest bound.
  save->pad_x = -5;
  save->pad_y = 9000;
  save->pad_size = 0;
  save->pad_diagonal_percent = 0;
  save->pad_dead_zone_percent = 100;
  pad = pad_settings_from_save(*save);
  EXPECT_EQ(pad.x, 0);
  EXPECT_EQ(pad.y, 720);
  EXPECT_EQ(pad.size, 50);
  EXPECT_EQ(pad.diagonal, 10);
  EXPECT_EQ(pad.dead, 90);
  // The clamped size is written back into the save record as well as returned.
  EXPECT_EQ(save->pad_size, 50) << "the record holds what the rows show";
}

}  // namespace
}  // namespace zev2
