// The option pages, the fish book and the touch pad as the game runs them.
#include "app/menu_screens.h"

#include <algorithm>
#include <cstdio>

#include "app/game.h"
#include "core/json_writer.h"
#include "app/progress_link.h"
#include "app/screen_states.h"
#include "app/sea_link.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

// The title money is drawn at half size from x 470, its y 149 above the screen's middle: on a
// screen 720 high that is y 211.
constexpr int kTitleMoneyRise = 149;    // the money sits this far above the middle
constexpr double kTitleMoneyScale = 0.5;
constexpr int kTitleMoneyX = 470;

// The pad and the option pages look pictures up through a plain function;
// the registry they read is the running game's.
const ImageRegistry* registry_for_lookups = nullptr;

// Gives 0 instead of a picture while no registry is set, that is before create_menu_widgets or
// after release_menu_widgets.
int registry_image(int id, int variant) {
  return registry_for_lookups != nullptr ? image(*registry_for_lookups, id, variant) : 0;
}

// Replaces the picture handle in place with the result of glow_bake; load_fish_kinds receives it
// as its glow hook.
void bake_glow(int* picture, void*) { *picture = glow_bake(*picture); }

// The user pointer is the Game stored in the options context, so a volume row reaches the game's
// sounds without knowing Game.
void apply_effect_volume(int level, void* user) {
  set_effect_volume(static_cast<Game*>(user)->sounds, level);
}

// Points the option pages at the game's own records, so their edits land in the save, the media
// state and the derived values directly. Screen height and offset are copied as they are now;
// pointer, raw pad bits and session flag are refreshed by run_option_page every frame. The media
// record must already exist, since its state is taken through the pointer.
void set_up_options_context(Game& game) {
  MenuScreens& m = game.menus;
  OptionsContext& ctx = m.options_context;
  ctx.ui = &game.ui;
  ctx.targets.save = &game.content.save;
  ctx.targets.theater = &game.content.media->state;
  ctx.targets.derived = &m.derived;
  ctx.targets.screen_h = game.screen.h;
  ctx.targets.apply_effect_volume = apply_effect_volume;
  ctx.targets.user = &game;
  ctx.media = game.content.media.get();
  ctx.pad = &m.pad;
  ctx.pad_settings = &m.pad_settings;
  ctx.button_assignment = game.button_assignment;
  ctx.image = registry_image;
  ctx.screen_h = game.screen.h;
  ctx.offset = game.screen.offset;
  ctx.display_state = &game.app.display_state;
  ctx.give_up_request = &game.dive.give_up_request;
  ctx.palette = game.looks.palette;
  ctx.library = game.content.library.get();
  ctx.category_count = category_count(game.content);
  ctx.dark_grey = game.looks.grey;
}


// The options are opened afresh from the title or a question; leaving the
// practice for the options ends the practice.
void enter_options_if_new(Game& game, int previous) {
  // Going between option pages keeps the open options; only an arrival from a state outside them
  // reopens the first page.
  if (game.app.screen_state != state::kOptions || option_page_state(previous)) return;
  if (in_practice_states(previous)) game.app.practice_flag = 0;
  open_options(game.menus.options, game.menus.options_context);
}

// One frame of an option page; the state it asks for, or -1.
int run_option_page(Game& game) {
  MenuScreens& m = game.menus;
  OptionsContext& ctx = m.options_context;
  ctx.pointer = game.pointer;
  ctx.raw_pad_bits = game.input.raw_pad_bits;
  ctx.in_session = game.app.in_session;
  // Every state other than the three named ones runs the theater settings page.
  switch (game.app.screen_state) {
    case state::kOptions: return run_options_page_1(m.options, ctx);
    case state::kControls: return run_control_settings_page(m.options, ctx);
    case state::kOptionsSecond: return run_options_page_2(m.options, ctx);
    default: return run_theater_settings_page(m.options, ctx);
  }
}

int leave_option_page(Game& game, int next) {
  const int from = game.app.screen_state;
  // The key rows stop listening once the first page or the control page is left, so a key pressed
  // later is not taken as a new assignment.
  if (from == state::kOptions || from == state::kControls) stop_key_rows_listening(game.menus.options);
  // kPracticeNext is not a screen of its own: it becomes whatever state start_practice returns.
  if (next == state::kPracticeNext) return start_practice(game);
  return next;
}

// Cards sit 50 pixels apart per row. For row 3 with offset 0, y is 150: a seen kind draws its card
// at x+31, 172 and its count at x+193, 186; an unseen one draws a question mark at x+31, 190.
void draw_fish_card(const Game& game, const FishKind& kind, int eaten, int x, int row) {
  const int y = game.screen.offset + row * 50;
  if (eaten > 0) {
    plat::draw_image(x + 31, y + 22, kind.card, true);
    char count[16];
    std::snprintf(count, sizeof count, "%d", eaten);
    plat::draw_text(x + 193, y + 36, count, game.looks.light_grey, game.looks.list_font);
  } else {
    plat::draw_image(x + 31, y + 40, image(game.images, kImageInterface, kInterfaceQuestionMark),
                     true);
  }
}

int eaten_count(const Game& game, int kind) {
  // A kind outside the save's table counts as never eaten instead of being read from it.
  if (kind < 0 || kind >= kFishKinds) return 0;
  return game.content.save.fish_eaten[kind];
}

}  // namespace

// ---------------------------------------------------------------------------
// Prologue
// ---------------------------------------------------------------------------

PadSettings pad_settings_from_save(SaveFile& save) {
  // The ranges are written back into the record, not only into the result, so the control rows
  // show exactly the values the pad uses.
  save.pad_x = std::clamp(save.pad_x, 0, 960);
  save.pad_y = std::clamp(save.pad_y, 0, 720);
  save.pad_size = std::clamp(save.pad_size, 50, 200);
  save.pad_diagonal_percent = std::clamp(save.pad_diagonal_percent, 10, 95);
  save.pad_dead_zone_percent = std::clamp(save.pad_dead_zone_percent, 5, 90);
  PadSettings pad;
  pad.x = save.pad_x;
  pad.y = save.pad_y;
  pad.size = save.pad_size;
  pad.diagonal = save.pad_diagonal_percent;
  pad.dead = save.pad_dead_zone_percent;
  return pad;
}

// Needs the fonts of make_looks and the interface pictures loaded, which both prologues provide
// before this step.
void load_fish_kinds_of_game(Game& game) {
  FishPictureTools tools;
  tools.list_font = game.looks.list_font;
  tools.small_font = game.looks.small_font;
  tools.small_yen = image(game.images, kImageInterface, kInterfaceSmallYen);
  tools.card_mark = image(game.images, kImageInterface, kInterfaceTimes);
  tools.glow_bake = bake_glow;
  load_fish_kinds(*game.sea.fish, kFishFolder, tools);
}

void make_large_digits_of_game(Game& game) {
  game.menus.text.list_font = game.looks.list_font;
  make_large_digits(game.menus.text, image(game.images, kImageInterface, kInterfaceLargeYen));
}

// The rows read their first choice from the settings, so the settings are
// applied first.
void create_menu_widgets(Game& game) {
  MenuScreens& m = game.menus;
  // Set before the pad buttons are made, because create_pad_buttons looks its pictures up through
  // registry_image.
  registry_for_lookups = &game.images;
  set_up_options_context(game);
  // The second argument is true when the library holds no categories.
  apply_saved_settings(m.options_context.targets, category_count(game.content) == 0);
  m.pad_settings = pad_settings_from_save(game.content.save);
  create_pad_buttons(m.pad, registry_image);
  create_option_widgets(m.options, m.options_context);
}

void set_up_menu_screens(Game& game) {
  MenuScreens& m = game.menus;
  // The tiers are built from the fish kinds, so the kinds must already be loaded.
  build_fish_tiers(*game.sea.tiers, *game.sea.fish);
  lay_out_touch_pad(m.pad, m.pad_settings);
  m.fish_book_page = 0;
}

// The game is not used; only the lookup registry is dropped.
void release_menu_widgets(Game& game) { registry_for_lookups = nullptr; }

// The input step, right after the input poll.
void run_touch_pad_input(Game& game) {
  run_pad_input(game.menus.pad, game.input, game.menus.pad_settings, game.app.screen_state);
}

// The messages step: the digit keys while a question takes digits, the
// flush button down while its action is set or a boost runs.
void draw_touch_pad_of_game(Game& game) {
  const int s = game.app.screen_state;
  // Digit keys are shown only in a question state whose judge takes digits.
  const bool digit_entry = question_state(s) && game.quiz.state.judge.digit_entry != 0;
  draw_touch_pad(game.menus.pad, game.input, game.menus.pad_settings, s, digit_entry,
                 flush_running(game));
}

// ---------------------------------------------------------------------------
// Screens
// ---------------------------------------------------------------------------

int fish_book_last_page(int kinds) {
  // Each page holds 40 kinds: 40 kinds give last page 0, 41 give 1, and 0 kinds also give 0.
  return kinds > 0 ? (kinds - 1) / kFishBookKindsPerPage : 0;
}

int run_fish_book(Game& game) {
  MenuScreens& m = game.menus;
  const FishKinds& fish = *game.sea.fish;
  // Kinds beyond kMaxFishKinds are never shown.
  const int kinds = fish.count < kMaxFishKinds ? fish.count : kMaxFishKinds;
  const int last_page = fish_book_last_page(kinds);
  // A page left out of range, for example after the kind count shrank, starts the book over at
  // page 0.
  if (m.fish_book_page < 0 || m.fish_book_page > last_page) m.fish_book_page = 0;
  const int page = m.fish_book_page;
  const int first = page * kFishBookKindsPerPage;
  for (int i = first; i < first + kFishBookKindsPerPage && i < kinds; ++i) {
    // i / 10 is the column across the whole book; each page holds 4 columns, so 4 per page is
    // taken off. Kind 57 on page 1 is column 5 - 4 = 1, x 230, row 7.
    const int column_x = (i / kFishBookRows - 4 * page) * kFishBookColumnWidth;
    draw_fish_card(game, fish.kinds[i], eaten_count(game, i), column_x, i % kFishBookRows);
  }
  // A click turns the page; a click on the last page recounts achievements and goes to the
  // achievements screen, with the book reset to page 0 for next time.
  if (!page_click(game.pointer, game.ui)) return state::kFishBook;
  if (page < last_page) {
    m.fish_book_page = page + 1;
    return state::kFishBook;
  }
  recount_achievements(game);
  m.fish_book_page = 0;
  return state::kAchievements;
}

int run_option_screen(Game& game, int previous_state) {
  enter_options_if_new(game, previous_state);
  const int next = run_option_page(game);
  // kStateNone passes through untouched, so the screen stays.
  return next != kStateNone ? leave_option_page(game, next) : kStateNone;
}

int run_fish_book_screen(Game& game) { return run_fish_book(game); }

void draw_title_money(Game& game) {
  draw_amount(game.menus.text, game.content.save.money, kTitleMoneyScale, 1, kTitleMoneyX,
              game.screen.h / 2 - kTitleMoneyRise);
}

// ---------------------------------------------------------------------------
// State dump
// ---------------------------------------------------------------------------

void write_menu_dump(const Game& game, JsonWriter& json) {
  const InputState& in = game.input;
  json.begin_object("pointer");
  json.number("x", in.pointer_x);
  json.number("y", in.pointer_y);
  json.end_object();
  json.begin_array("actions");
  // The actions are written as an unnamed list, one number per action in index order.
  for (int a = 0; a < kActionCount; ++a) json.number(nullptr, in.actions[a]);
  json.end_array();
  json.number("touch_seen", in.touch_seen);
  // The pad buttons drawn this frame (0..3 directions, 4..7 choice keys,
  // 8..11 digit keys, 12 flush), in drawing order, and those drawn pressed.
  const TouchPad& pad = game.menus.pad;
  json.begin_object("touch_pad");
  json.begin_array("drawn");
  for (int i = 0; i < pad.drawn_count; ++i) json.number(nullptr, pad.drawn[i]);
  json.end_array();
  json.begin_array("pressed");
  // Only buttons drawn this frame can appear as pressed, listed by their button index.
  for (int i = 0; i < pad.drawn_count; ++i) {
    if (pad.buttons[pad.drawn[i]].pressed) json.number(nullptr, pad.drawn[i]);
  }
  json.end_array();
  json.end_object();
  const VirtualCursor& c = in.cursor;
  json.begin_object("virtual_cursor");
  json.number("on", c.on);
  json.number("x", c.x);
  json.number("y", c.y);
  json.end_object();
  json.number("input_lockout", in.input_lockout);
  json.number("click_cooldown", game.app.click_cooldown);
  json.number("fish_kinds", game.sea.fish->count);
  json.number("fish_book_page", game.menus.fish_book_page);
  write_options_dump(game.menus.options, game.menus.options_context, json);
}

}  // namespace zev2
