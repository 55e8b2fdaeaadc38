// The shop's rules and its two pages.
#include "progress/shop.h"

#include "assets/asset_tables.h"
#include "assets/image_registry.h"
#include "assets/sound_registry.h"
#include "core/screen_state.h"
#include "platform/platform.h"
#include "progress/achievements.h"
#include "progress/progress_state.h"
#include "sea/sea_state.h"
#include "sea/world.h"

namespace zev2 {
namespace {

// A cell's x is column * 90 - page * 900 + 30, where the column is i / 9, so every page's ten
// columns start at x 30. For example, kind 95 on page 1 is column 10, which gives x 30; its row is
// 95 % 9 = 5, so y = top + 320.
constexpr int kCellWidth = 90, kCellHeight = 50;
constexpr int kPageWidth = 900;              // ten columns of cells
constexpr int kCellsLeft = 30, kCellsTop = 70;
constexpr int kMoneySlideStep = 30;
// slide_money goes 0, 30, 60, 90, 120; because 120 is at least 100, the next step is 130, where it
// stays.
constexpr int kMoneySlideHold = 100;         // from here the next step is the top
// The money's y is h / 2 - slide - 118, so it rises 130 lines and ends at h / 2 - 248.
constexpr int kMoneyX = 470, kMoneyRise = 118;
constexpr double kMoneyScale = 0.5;
constexpr int kPartSlotPitch = 65;
constexpr int kPreviewX = 884, kPreviewY = 300;
constexpr int kHpPlateX = 821, kHpPlateY = 143;
// This HP badge image marks slots past a row's part count; the rows' price tags use images 0..2.
constexpr int kEmptySlotTag = 3;
// The notice runs this many frames from its start; notice_frames reports what is left of them.
constexpr int kNoticeFrames = 120;
constexpr const char16_t* kMinimumUseText = u"7つ以下には出来ません";

// Where a row of parts is drawn and clicked on a 540-line screen.
struct PartRowLayout {
  int slot_x;              // x of slot 0
  // Arms and legs draw an upper piece at picture_y and a lower piece at second_y, with their tags
  // moved 25 left.
  int picture_dx, picture_y, second_y;   // second_y: the lower piece, 0 for one picture
  int tag_dx, tag_y;       // price tag and empty-slot tag
  int tag_variant;         // price tag variant of the row
  int locked_y;
  int click_y;             // clicks in (click_y, click_y + 50)
};

// Indexed by body part row 0..3, as part_picture and kPartPrices are.
constexpr PartRowLayout kPartRowLayouts[kBodyPartRows] = {
    {37, 0, 100, 0, 0, 120, 0, 100, 120},     // heads
    {37, 5, 215, 0, 0, 220, 1, 215, 220},     // torsos
    {62, 0, 320, 339, -25, 320, 2, 320, 320}, // arms
    {62, 0, 410, 441, -25, 420, 2, 410, 420}, // legs
};
// Every row uses the same click boxes: slot n spans x from 37 + 65n to 102 + 65n, exclusive at
// both ends. Arms and legs are still drawn from x 62.
constexpr int kClickLeft = 37, kClickWidth = 65, kClickHeight = 50;

int garbage_state_of(const SaveFile& save, int kind) { return garbage_state(save, kind); }

// Clamps the folder's count into 1..kMaxGarbageKinds, so an empty folder still counts as one kind.
int kinds_of(const GarbageKinds& kinds) {
  const int k = kinds.count;
  return k < 1 ? 1 : (k > kMaxGarbageKinds ? kMaxGarbageKinds : k);
}

// Each call advances the slide one step, so the money rises once per frame that a page is drawn.
void draw_shop_money(const ProgressScreen& screen) {
  ShopState& shop = screen.progress.shop;
  slide_money(shop);
  draw_amount(screen.text, screen.save.money, kMoneyScale, 1, kMoneyX,
              screen.h / 2 - shop.money_slide - kMoneyRise);
}

// The notice and its frames left, for the dump.
void run_minimum_use_notice(const ProgressScreen& screen, int mode, int counter) {
  ShopState& shop = screen.progress.shop;
  run_timed_notice(shop.notice, screen.text, kMinimumUseText, mode, counter,
                   image(screen.images, kImageInterface, kInterfaceBalloon));
  // For example, a notice started at counter 500 has 120 - 30 = 90 frames left at counter 530. A
  // negative result, or an inactive notice, gives 0.
  const int left = kNoticeFrames - (counter - shop.notice.start);
  shop.notice_frames = shop.notice.active && left >= 0 ? left : 0;
}

// Piece 0 is the upper part and piece 1 the lower part; heads and torsos ignore piece. Any row
// past 2 is treated as legs.
int part_picture(const SwimmerParts& parts, int row, int part, int piece) {
  switch (row) {
    case 0: return parts.heads[part];
    case 1: return parts.torsos[part];
    case 2: return piece == 0 ? parts.upper_arms[part] : parts.lower_arms[part];
    default: return piece == 0 ? parts.upper_legs[part] : parts.lower_legs[part];
  }
}

void draw_part_row(const ProgressScreen& screen, const SwimmerParts& parts, int row, int earned) {
  const PartRowLayout& l = kPartRowLayouts[row];
  const int top = screen.top;
  const int count = parts.counts[row];
  const SaveFile& save = screen.save;
  // A slot past the row's count gets the empty tag. A slot past earned is drawn locked. Otherwise
  // the part is drawn, with a price tag while it is not owned. Slots 0..earned inclusive are open,
  // matching part_offered: earned 2 opens slots 0, 1 and 2.
  for (int n = 0; n < kPartSlotsShown; ++n) {
    const int x = l.slot_x + kPartSlotPitch * n;
    if (n >= count) {
      plat::draw_image(x + l.tag_dx, top + l.tag_y, image(screen.images, kImageHpBadge, kEmptySlotTag), true);
    } else if (n > earned) {
      plat::draw_image(x, top + l.locked_y, image(screen.images, kImageLockedSlot, row), true);
    } else {
      plat::draw_image(x + l.picture_dx, top + l.picture_y, part_picture(parts, row, n, 0), true);
      // A second_y of 0 marks rows with a single picture.
      if (l.second_y != 0) plat::draw_image(x, top + l.second_y, part_picture(parts, row, n, 1), true);
      if (!body_part_owned(save, row, n)) {
        plat::draw_image(x + l.tag_dx, top + l.tag_y, image(screen.images, kImageHpBadge, l.tag_variant), true);
      }
    }
  }
}

}  // namespace

void set_up_shop(ShopState& shop, const SaveFile& save, const GarbageKinds& kinds,
                 const ImageRegistry& images, const UiContext& ui) {
  // The kind count must be set before recount_garbage, which loops over shop.kinds.
  shop.kinds = kinds_of(kinds);
  setup_press_button(shop.next, 4, 4, 50, 50, image(images, kImageInterface, kInterfaceNext), nullptr,
                     PressStyle::kBounce, ui);
  recount_garbage(shop, save);
}

int recount_garbage(ShopState& shop, const SaveFile& save) {
  int owned = 0, in_use = 0;
  // The loop is also capped at kGarbageKinds, so a larger shop.kinds still reads no state past
  // that count.
  const int kinds = shop.kinds < kGarbageKinds ? shop.kinds : kGarbageKinds;
  for (int k = 0; k < kinds; ++k) {
    const int s = garbage_state_of(save, k);
    owned += s != kGarbageNotOwned ? 1 : 0;
    in_use += s == kGarbageInUse ? 1 : 0;
  }
  shop.owned_count = owned;
  shop.in_use_count = in_use;
  return owned >= kinds ? 1 : 0;
}

// The state passed in is the one the kind had when the press began, not the one read now.
GarbagePress press_garbage(ShopState& shop, SaveFile& save, int kind, int state, int price) {
  // Kinds past the shop's count, or past kGarbageKinds, do nothing.
  if (kind < 0 || kind >= kGarbageKinds || kind >= shop.kinds) return GarbagePress::kNothing;
  GarbagePress result = GarbagePress::kNothing;
  switch (state) {
    case kGarbageNotOwned:
      if (save.money >= price) {
        // A bought kind goes straight into use.
        save.garbage_state[kind] = kGarbageInUse;
        save.money -= price;
        result = GarbagePress::kBought;
      }
      break;
    case kGarbageInUse:
      // Taking a kind out needs every kind owned or more than 8 in use, so at least 8 stay in use.
      // With 9 in use it goes to 8; with 8 in use it is refused.
      if (shop.owned_count >= shop.kinds || shop.in_use_count > kMinimumInUse) {
        save.garbage_state[kind] = kGarbageStored;
        result = GarbagePress::kTakenOut;
      } else {
        result = GarbagePress::kRefused;
      }
      break;
    case kGarbageStored:
      save.garbage_state[kind] = kGarbageInUse;
      result = GarbagePress::kPutBack;
      break;
    default: break;
  }
  // The counts are recounted after every press, so a later cell pressed on the same frame sees
  // them current.
  recount_garbage(shop, save);
  return result;
}

// For example, 90 kinds give last page 0 and 91 kinds give page 1; 0 or fewer kinds give page 0.
int last_garbage_page(int kinds) { return kinds > 0 ? (kinds - 1) / kShopCellsPerPage : 0; }

bool next_garbage_page(ShopState& shop) {
  if (shop.page < last_garbage_page(shop.kinds)) {
    shop.page += 1;
    return true;
  }
  // Past the last page the page wraps to 0, and the false result tells the caller to move on to
  // the parts page.
  shop.page = 0;
  return false;
}

void slide_money(ShopState& shop) {
  shop.money_slide = shop.money_slide >= kMoneySlideHold ? kMoneySlideTop : shop.money_slide + kMoneySlideStep;
}

// The part must be no greater than earned_count and below the row's count, the 12 slots shown and
// kBodyPartsPerRow.
bool part_offered(int part, int earned_count, int parts_in_row) {
  return part >= 0 && part <= earned_count && part < parts_in_row && part < kPartSlotsShown &&
         part < kBodyPartsPerRow;
}

int part_slot_at(int row, int x, int y, int top) {
  if (row < 0 || row >= kBodyPartRows) return -1;
  const int y1 = top + kPartRowLayouts[row].click_y;
  // The bounds are strict: for row 0 at top 0, y1 is 120, so only y 121..169 hits.
  if (!(y1 < y && y < y1 + kClickHeight)) return -1;
  for (int n = 0; n < kPartSlotsShown; ++n) {
    const int x1 = kClickLeft + kPartSlotPitch * n;
    if (x1 < x && x < x1 + kClickWidth) return n;
  }
  return -1;
}

int click_part(SaveFile& save, int row, int part) {
  if (row < 0 || row >= kBodyPartRows || part < 0 || part >= kBodyPartsPerRow) return 0;
  // Ownership is stored flat, row-major, kBodyPartsPerRow entries per row.
  int32_t& owned = save.body_part_owned[row * kBodyPartsPerRow + part];
  if (owned == 0) {
    // Buying does not select the part; a later click on the owned part selects it.
    if (save.money < kPartPrices[row]) return 0;
    owned = 1;
    save.money -= kPartPrices[row];
    return 1;
  }
  save.body_part_selected[row] = part;
  return 2;
}

int run_garbage_page(const ProgressScreen& screen, const GarbageKinds& kinds, int periodic_counter) {
  ShopState& shop = screen.progress.shop;
  SaveFile& save = screen.save;
  // The kind count is refreshed every frame, and the page is reset to 0 if the count has shrunk
  // below it.
  shop.kinds = kinds_of(kinds);
  if (shop.page > last_garbage_page(shop.kinds)) shop.page = 0;
  draw_shop_money(screen);
  const int top = screen.top;
  bool animating = false;
  const int first = shop.page * kShopCellsPerPage;
  for (int i = first; i < first + kShopCellsPerPage && i < shop.kinds; ++i) {
    const GarbageKind& kind = kinds.kinds[i];
    // cell_images is scratch shared by all cells: it is refilled with this kind's three cards,
    // indexed by garbage state, before each cell runs.
    shop.cell_images[kGarbageNotOwned] = kind.card_price;
    shop.cell_images[kGarbageInUse] = kind.card_plain;
    shop.cell_images[kGarbageStored] = kind.card_marked;
    const int x = (i / kShopCellRows) * kCellWidth - shop.page * kPageWidth + kCellsLeft;
    const int y = top + (i % kShopCellRows) * kCellHeight + kCellsTop;
    const int state = garbage_state_of(save, i);
    const int result = run_item_cell(shop.cells, screen.pointer, x, y, i, shop.cell_images, state, screen.ui);
    if (result == kItemCellAnimating) animating = true;
    // Results 1..3 are completed presses; result - 1 is the state the kind had when the press
    // began, and press_garbage takes it as that state.
    if (result < 1 || result > 3) continue;
    const GarbagePress press = press_garbage(shop, save, i, result - 1, kind.price);
    if (press == GarbagePress::kBought) request_sound(screen.sounds, kSoundBuy);
    // Mode 1 starts the notice; the mode 0 call below then advances it every frame.
    if (press == GarbagePress::kRefused) run_minimum_use_notice(screen, 1, periodic_counter);
  }
  // While a cell animates the button is drawn but takes no click.
  const PointerInput idle{};
  int next = kStateNone;
  if (run_press_button(shop.next, animating ? idle : screen.pointer, screen.ui) && !animating) {
    // Pressing next on the last page goes to the parts page, and the garbage page is reset to 0
    // for the next visit.
    if (!next_garbage_page(shop)) next = state::kShopSecond;
  }
  run_minimum_use_notice(screen, 0, periodic_counter);
  // The achievement is set on any frame with every kind owned and is never cleared here.
  if (shop.owned_count >= shop.kinds) save.achievements[kAchievementAllGarbage] = 1;
  return next;
}

int run_parts_page(const ProgressScreen& screen, const SeaState& sea) {
  ShopState& shop = screen.progress.shop;
  SaveFile& save = screen.save;
  const PointerInput& pointer = screen.pointer;
  const int top = screen.top;
  // The number of earned achievements decides how many part slots are open.
  const int earned = screen.progress.achievements.earned_count;
  const SwimmerParts& parts = *sea.parts;
  draw_shop_money(screen);
  for (int row = 0; row < kBodyPartRows; ++row) draw_part_row(screen, parts, row, earned);
  // Only the first frame of a press acts, so holding the button down buys at most one part.
  const bool first_frame_of_click = pointer.click != 0 && shop.click_latch == 0;
  shop.click_latch = pointer.click != 0 ? 1 : 0;
  if (first_frame_of_click) {
    // The click bands of the four rows (y 120, 220, 320 and 420, each 50 high) do not overlap, so
    // at most one row acts on a click.
    for (int row = 0; row < kBodyPartRows; ++row) {
      const int n = part_slot_at(row, pointer.x, pointer.y, top);
      if (!part_offered(n, earned, parts.counts[row])) continue;
      if (click_part(save, row, n) == 1) request_sound(screen.sounds, kSoundBuy);
    }
  }
  plat::draw_image(kHpPlateX, top + kHpPlateY, image(screen.images, kImageInterface, kInterfaceHp), true);
  int choice[kBodyPartRows];
  // The preview reads the selection from the save, so a part selected this frame shows at once.
  for (int row = 0; row < kBodyPartRows; ++row) choice[row] = selected_body_part(save, row);
  draw_world_swimmer_preview(sea, choice, kPreviewX, kPreviewY);
  const int next = run_press_button(shop.next, pointer, screen.ui) ? state::kTitle : kStateNone;
  // A click anywhere is taken like a page turn (cooldown and input lockout),
  // so a held button acts again only after the lockout.
  page_click(pointer, screen.ui);
  return next;
}

}  // namespace zev2
