// The shop: money buys garbage kinds (first page, state 7) and the swimmer's
// body parts (second page, state 1). The money, the garbage states and the
// owned and selected parts live in the save record; this module holds what
// the two pages keep from frame to frame and the rules of buying, taking a
// kind out of use and putting it back.
//
// Garbage page, one frame: the cells of the page (ten columns of nine); a
// completed cell press acts by the state the kind had; the next button only
// while no cell animates; the minimum-use notice; achievement 0 once every
// kind is owned.
// Parts page: clicks act only on the first frame the button is down (a held
// click buys at most one part); every click is also taken like a page turn,
// whose input lockout hides a held button for 12 frames, after which the
// hold counts as a new click (on the part just bought it chooses it).
#pragma once

#include <cstdint>

#include "content/save_file.h"
#include "ui/text_images.h"
#include "ui/widgets.h"

namespace zev2 {

struct GarbageKinds;
struct ImageRegistry;
struct ProgressScreen;
struct SeaState;

constexpr int kShopCellsPerPage = 90;        // ten columns of nine
constexpr int kShopCellRows = 9;
constexpr int kMinimumInUse = 8;             // kinds that stay in use unless all are owned
constexpr int kPartSlotsShown = 12;          // parts offered per row at most
constexpr int kPartPrices[kBodyPartRows] = {2980, 3980, 980, 980};   // head, torso, arm, leg
constexpr int kMoneySlideTop = 130;          // the money's slide ends here

struct ShopState {
  int page = 0;                 // garbage page shown, 0..last
  int kinds = 1;                // garbage kinds found in the folder
  int owned_count = 0;          // kinds owned (in use or not)
  int in_use_count = 0;         // kinds in use
  int money_slide = 0;          // 0, 30, 60, 90, 120, 130: the money rises into place
  int click_latch = 0;          // the click was down on the previous frame (parts page)
  int cell_images[3] = {};      // scratch: the three cards of the cell being run
  ItemCells cells;              // press counters of the garbage cells
  TimedNotice notice;           // "7つ以下には出来ません"
  int notice_frames = 0;        // frames the notice still shows (for the dump)
  PressButton next;             // kInterfaceNext at (4, 4): next page, parts page, title
};

// Prologue: the kind count, the next button, the counts.
void set_up_shop(ShopState& shop, const SaveFile& save, const GarbageKinds& kinds,
                 const ImageRegistry& images, const UiContext& ui);

// What a completed garbage cell press did.
enum class GarbagePress { kNothing, kBought, kTakenOut, kPutBack, kRefused };

// Counts owned and in-use kinds among the first `kinds`; 1 when every kind
// is owned.
int recount_garbage(ShopState& shop, const SaveFile& save);

// Acts on a completed press of kind `kind` whose state was `state` when the
// press began; recounts.
GarbagePress press_garbage(ShopState& shop, SaveFile& save, int kind, int state, int price);

// Pages of garbage: 0..(kinds - 1) / 90.
int last_garbage_page(int kinds);
// The next button: the next page, or false when the last page was shown (the
// page goes back to 0 and the parts page follows).
bool next_garbage_page(ShopState& shop);

// The money's slide: 0, 30, 60, 90, 120, 130.
void slide_money(ShopState& shop);

// Parts 0..earned of a row are offered (at most the first 12).
bool part_offered(int part, int earned_count, int parts_in_row);
// The slot n under the pointer in a row, or -1.
int part_slot_at(int row, int x, int y, int top);
// A click on part `part` of `row`: buys it when not owned and affordable,
// selects it when owned. Returns 1 bought, 2 selected, 0 nothing.
int click_part(SaveFile& save, int row, int part);

// The two pages, one frame each.
// Each returns the next screen state, or kStateNone to stay. The garbage page
// shows the kinds of the garbage folder; periodic_counter times its notice.
int run_garbage_page(const ProgressScreen& screen, const GarbageKinds& kinds, int periodic_counter);
// The parts page shows the swimmer in the chosen parts.
int run_parts_page(const ProgressScreen& screen, const SeaState& sea);

}  // namespace zev2
