// The rankings screen (state 8).
#include "progress/rankings_screen.h"

#include "core/screen_state.h"
#include "platform/platform.h"
#include "progress/rankings.h"

namespace zev2 {
namespace {

constexpr int kValueOpacity = 220;
constexpr int kDateOpacity = 190;
constexpr int kTitleOpacity = 180;
// The date's x inside a row picture, after the value text.
constexpr int kScoreDateX = 90;    // the yen values are wider
constexpr int kOtherDateX = 75;
constexpr int kDateY = 3;
// Badges and rows share the 45 px pitch; each row sits 24 px below its badge.
constexpr int kRowPitch = 45;
constexpr int kTitleY = 28;
constexpr int kBadgeY = 50;
constexpr int kRowY = 74;

// Where each table stands: its title, its column of badges, its rows.
struct TableColumn {
  int title_x, badge_x, row_x;
  const char16_t* title;
};
// The title, badge and row x of each table, in RankingTable order.
constexpr TableColumn kColumns[kRankingTables] = {
    {137, 39, 137, u"得点順位"},
    {404, 344, 442, u"泳いだ距離順位"},
    {724, 639, 737, u"漁獲量順位"},
};

void make_titles(ProgressState& p, TextImages& text) {
  for (int t = 0; t < kRankingTables; ++t) p.titles[t] = make_text_image(text, kColumns[t].title, kTitleOpacity);
  // Nothing here clears titles_made, so the titles are made once and kept across visits.
  p.titles_made = 1;
}

void draw_tables(const ProgressScreen& screen) {
  const ProgressState& p = screen.progress;
  const int top = screen.top;
  for (int t = 0; t < kRankingTables; ++t) {
    const TableColumn& c = kColumns[t];
    plat::draw_image(c.title_x, top + kTitleY, p.titles[t], true);
    for (int i = 0; i < kRankingRows; ++i) {
      plat::draw_image(c.badge_x, top + kBadgeY + kRowPitch * i, place_badge(screen.images, i + 1), true);
      plat::draw_image(c.row_x, top + kRowY + kRowPitch * i, p.rows[t].image[i], true);
    }
  }
}

}  // namespace

int place_badge(const ImageRegistry& images, int place) {
  // Places outside 1..10 give picture 0.
  return valid_place(place) ? image(images, kImageRankBadges, place - 1) : 0;
}

void release_ranking_rows(ProgressState& progress) {
  for (RankingRowImages& table : progress.rows) {
    for (int& picture : table.image) {
      // Only pictures above 0 are deleted, and every slot becomes -1, so a second release does
      // nothing.
      if (picture > 0) plat::delete_image(picture);
      picture = -1;
    }
  }
}

void make_ranking_rows(ProgressState& progress, const SaveFile& save, const RankingRowLook& look) {
  // Releasing first means reopening the screen does not leave the previous visit's pictures
  // behind.
  release_ranking_rows(progress);
  char value[48];
  char date[64];
  for (int t = 0; t < kRankingTables; ++t) {
    const int date_x = t == kRankingScore ? kScoreDateX : kOtherDateX;
    for (int i = 0; i < kRankingRows; ++i) {
      const RankingRow& row = save.rankings[t][i];
      ranking_value_text(t, row.value, value, sizeof value);
      ranking_date_text(row, date, sizeof date);
      // Each row is drawn into its own 300 x 30 picture: the value at the left at opacity 220, the
      // date at date_x at 190.
      const int picture = plat::make_image(kRankingRowW, kRankingRowH);
      progress.rows[t].image[i] = picture;
      plat::set_draw_target(picture);
      plat::clear_draw_target();
      plat::set_blend(plat::kBlendPremultiplied, kValueOpacity);
      plat::draw_text(0, 0, value, look.white, look.list_font);
      plat::set_blend(plat::kBlendPremultiplied, kDateOpacity);
      plat::draw_text(date_x, kDateY, date, look.white, look.small_font);
    }
  }
  // After the loop the blend is back at full opacity and drawing goes to the screen again, so
  // later drawing does not land in the last row picture.
  plat::set_blend(plat::kBlendPremultiplied, 255);
  plat::set_draw_target(plat::kScreen);
}

int run_rankings_screen(const ProgressScreen& screen, const RankingRowLook& look) {
  ProgressState& p = screen.progress;
  if (!p.titles_made) make_titles(p, screen.text);
  // The rows are made once per visit from the save record, so entries added since the last visit
  // appear.
  if (!p.rankings_open) {
    make_ranking_rows(p, screen.save, look);
    p.rankings_open = 1;
  }
  draw_tables(screen);
  // The tables are drawn before the click is checked, so the leaving frame still draws. Clearing
  // rankings_open makes the next visit rebuild the rows; the old pictures are released at that
  // point.
  if (page_click(screen.pointer, screen.ui)) {
    p.rankings_open = 0;
    return state::kTitle;
  }
  return kStateNone;
}

}  // namespace zev2
