// Fonts: the Japanese face behind "メイリオ", stable widths, text images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/pixels.h"

namespace {

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(zev2::test::start_hidden_platform(960, 540)); }
  void TearDown() override { zev2::test::stop_platform(); }
};

TEST_F(FontTest, JapaneseTextHasAStableWidthThatGrowsWithTheText) {
  int font = plat::make_font(u"メイリオ", 20, 7, plat::kFontAntialiasedEdge);
  ASSERT_GT(font, 0);
  int one = plat::text_width(u"あ", -1, font);
  int two = plat::text_width(u"ああ", -1, font);
  EXPECT_GT(one, 10);        // a full-width letter, not a missing-glyph box of 0
  EXPECT_NEAR(two, 2 * one, 1);
  EXPECT_EQ(plat::text_width(u"正解", -1, font), plat::text_width(u"正解", -1, font));
  EXPECT_EQ(plat::text_width(u"正解は", 2, font), plat::text_width(u"正解", -1, font));
  EXPECT_EQ(plat::text_width("正解", font), plat::text_width(u"正解", -1, font));
  EXPECT_EQ(plat::text_width(u"", -1, font), 0);
  // A line of the font fits the 24-row strips the widgets draw it into.
  EXPECT_GE(plat::font_height(font), 20);
  EXPECT_LE(plat::font_height(font), 24);
}

// Widths are kept per font and text once measured: a font made again in a
// freed slot at another size gets its own widths, and texts pushed out of the
// table by many others, or too long for it, are measured the same again.
TEST_F(FontTest, KeptWidthsBelongToTheirFontAndText) {
  const char16_t* text = u"Tokyo 正解 AVA";
  int small = plat::make_font(u"メイリオ", 20, 0, plat::kFontAntialiased);
  ASSERT_GT(small, 0);
  const int small_width = plat::text_width(text, -1, small);
  plat::delete_font(small);
  int large = plat::make_font(u"メイリオ", 40, 0, plat::kFontAntialiased);
  ASSERT_EQ(large, small);   // the freed slot is taken again
  const int large_width = plat::text_width(text, -1, large);
  EXPECT_NEAR(large_width, 2 * small_width, 4);

  std::vector<int> first;
  for (int i = 0; i < 3000; ++i) {
    const std::u16string t = u"問" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                             std::u16string(static_cast<size_t>(i % 7), u'x') + u"-" +
                             std::u16string(1, static_cast<char16_t>(0x4E00 + i));
    const int w = plat::text_width(t.c_str(), -1, large);
    if (i < 50) first.push_back(w);
  }
  for (int i = 0; i < 50; ++i) {
    const std::u16string t = u"問" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                             std::u16string(static_cast<size_t>(i % 7), u'x') + u"-" +
                             std::u16string(1, static_cast<char16_t>(0x4E00 + i));
    EXPECT_EQ(plat::text_width(t.c_str(), -1, large), first[static_cast<size_t>(i)]) << i;
  }
  const std::u16string long_text(200, u'長');   // 600 bytes of UTF-8
  const int long_width = plat::text_width(long_text.c_str(), -1, large);
  EXPECT_GT(long_width, 100 * 40);
  EXPECT_EQ(plat::text_width(long_text.c_str(), -1, large), long_width);
  EXPECT_EQ(plat::text_width(text, -1, large), large_width);
  plat::delete_font(large);
}

TEST_F(FontTest, UnknownFacesFallBackAndBadFontsAreHarmless) {
  int font = plat::make_font("No Such Face At All", 15, 0, plat::kFontAntialiased);
  EXPECT_GT(font, 0);
  EXPECT_GT(plat::text_width(u"漢字", -1, font), 0);
  EXPECT_EQ(plat::make_font("メイリオ", 0, 7, 2), -1);
  EXPECT_EQ(plat::text_width(u"漢字", -1, -1), 0);
  plat::draw_text(0, 0, u"漢字", 0xFFFFFF, -1);
  plat::draw_text(0, 0, u"漢字", 0xFFFFFF, 0);
  EXPECT_EQ(plat::make_text_image(u"漢字", 0xFFFFFF, -1), -1);
}

TEST_F(FontTest, TextIsDrawnPremultipliedWithItsOutline) {
  int font = plat::make_font(u"メイリオ", 20, 7, plat::kFontAntialiasedEdge);
  int label = plat::make_text_image(u"国", plat::colour(255, 255, 255), font, plat::colour(0, 0, 0));
  ASSERT_GT(label, 0);
  auto pic = zev2::test::read_picture(label);
  int white = 0, dark = 0;
  for (int y = 0; y < pic.h; ++y) {
    for (int x = 0; x < pic.w; ++x) {
      auto p = pic.at(x, y);
      ASSERT_LE(p.r, p.a);      // premultiplied
      if (p.a == 255 && p.r > 240) ++white;
      if (p.a == 255 && p.r < 16) ++dark;
    }
  }
  EXPECT_GT(white, 10);
  EXPECT_GT(dark, 10);
  // Drawing the same text every frame reuses its picture and stays the same.
  int target = plat::make_image(60, 30);
  plat::set_draw_target(target);
  for (int frame = 0; frame < 3; ++frame) {
    plat::clear_draw_target();
    plat::draw_text(2, 1, u"国", plat::colour(255, 255, 255), font, plat::colour(0, 0, 0));
  }
  auto drawn = zev2::test::read_picture(target);
  int lit = 0;
  for (int y = 0; y < drawn.h; ++y)
    for (int x = 0; x < drawn.w; ++x) lit += drawn.at(x, y).r > 240;
  EXPECT_EQ(lit, white);
}

}  // namespace
