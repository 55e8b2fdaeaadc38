// The prologue, the splash and the frame loop, each step in its order.
#include "app/main_loop.h"

#include <cstdio>

#include "app/display_mode.h"
#include "app/frame_hooks.h"
#include "app/game.h"
#include "app/menu_screens.h"
#include "app/progress_link.h"
#include "app/theater_link.h"
#include "app/pacing.h"
#include "app/quiz_link.h"
#include "app/screen_states.h"
#include "app/sea_link.h"
#include "app/spine_widgets.h"
#include "input/input_poll.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

constexpr int kVersionMajor = 1, kVersionMinor = 4, kVersionPatch = 1;
constexpr int kVersionLabelX = 589, kVersionLabelY = 403;
constexpr int kTallyY = 30;   // the running tally sits this far above the bottom

// The version label "v%d.%d%d%s": v1.41 and the suffix of the settings file.
void make_version_label(Game& game) {
  char16_t* out = game.looks.version_label;
  const int size = sizeof game.looks.version_label / sizeof *out;
  int n = 0;
  const char16_t number[] = {u'v', char16_t(u'0' + kVersionMajor), u'.',
                             char16_t(u'0' + kVersionMinor), char16_t(u'0' + kVersionPatch)};
  for (char16_t c : number) out[n++] = c;
  for (const char16_t* s = game.content.settings.version_suffix; *s != 0 && n < size - 1; ++s) out[n++] = *s;
  out[n] = 0;
}

void set_window_title_from_settings(Game& game) {
  plat::set_window_title(game.content.settings.window_title);
  plat::utf16_to_utf8(game.content.settings.window_title, game.window_title, sizeof game.window_title);
}

int platform_now(void*) { return plat::now_ms(); }
bool platform_flip(void*) { return plat::flip(); }
void platform_sleep(int ms, void*) {
  if (!frame_hooks().skip_waits) plat::sleep_ms(ms);
}

// Pacing for fast displays, then the flip and the message pump; false when
// the pump reports the end.
bool pace_and_flip(Game& game) {
  pace_and_flip_frame({platform_now, platform_flip, nullptr}, {platform_sleep, nullptr},
                      game.app.measured_period, game.app.pacing_timestamp);
  return plat::pump();
}

bool clear_and_read_keys(Game& game) {
  return plat::clear_screen() && plat::read_key_table(game.keys);
}

// The input poll; its pointer and click as the widgets test them.
void poll_input(Game& game) {
  run_input_poll(game.input, game.keys, game.button_assignment, game.screen.h,
                 image(game.images, kImageInterface, kInterfaceArrow));
  game.pointer = {game.input.click, game.input.pointer_x, game.input.pointer_y};
}

void draw_version_label(const Game& game) {
  plat::draw_text(kVersionLabelX, game.screen.offset + kVersionLabelY, game.looks.version_label,
                  game.looks.white, game.looks.label_font);
}

void draw_splash_frame(Game& game) {
  Splash& splash = game.splash;
  const int h = game.screen.h;
  plat::fill_box(0, 0, kScreenWidth, h, game.looks.black);
  run_display_mode_step(game.app.display_state, game.content.save.start_display, game.screen);
  plat::draw_image((kScreenWidth - splash.logo_w) / 2, (h - splash.logo_h) / 2,
                   image(game.images, kImageInterface, kInterfaceSplashLogo), true);
  draw_version_label(game);
}

// The quit request step.
void run_quit_request(Game& game) {
  AppState& app = game.app;
  if (!quit_request_possible(app)) return;
  bool close_button = false;
  bool window_close = false;
  if (full_screen(app.display_state)) {
    close_button = run_press_button(game.widgets.close, game.pointer, game.ui) != 0;
  } else {
    window_close = plat::take_close_request();
  }
  check_quit_request(app, close_button, window_close);
}

// The theater pictures step: the timed picture change of the theater.
void run_periodic_counter(Game& game) {
  AppState& app = game.app;
  if (!picture_counter_runs(app.screen_state)) return;
  const int interval = theater_picture_interval(game);
  if (interval > 0 && app.periodic_counter % (interval * 60) == 0) advance_theater_picture(game);
  app.periodic_counter += 1;
}

// The overlay buttons step: the theater control bar and the pause button.
void run_overlay_buttons(Game& game) {
  AppState& app = game.app;
  if (!has_pause_button(app.screen_state)) return;
  if (theater_playing(game)) run_theater_control_bar(game);
  if (run_press_button(game.widgets.pause, game.pointer, game.ui)) pause(app);
}

// The running tally step.
void run_running_tally(Game& game) {
  AppState& app = game.app;
  update_running_tally(app.tally, app.asked_count, app.correct_count);
  if (!in_practice_states(app.screen_state)) return;
  char16_t text[48];
  char utf8[48];
  std::snprintf(utf8, sizeof utf8, "%d/%d(%d％)", app.tally.correct, app.tally.questions,
                app.tally.percent);
  plat::utf8_to_utf16(utf8, text, 48);
  plat::draw_text(10, game.screen.h - kTallyY, text, game.looks.light_grey, game.looks.list_font);
}

}  // namespace

void make_looks(Game& game) {
  Looks& looks = game.looks;
  looks.white = plat::colour(255, 255, 255);
  looks.light_grey = plat::colour(220, 220, 220);
  looks.grey = plat::colour(120, 120, 120);
  looks.black = plat::colour(0, 0, 0);
  static constexpr int kPalette[kBackgroundPaletteSize - 1][3] = {
      {235, 240, 222}, {180, 90, 80}, {215, 180, 10}, {90, 150, 80},
      {255, 192, 203}, {0, 0, 0},     {62, 123, 141}, {49, 52, 48}};
  const SystemSettings& user = game.content.settings;
  looks.palette[0] = plat::colour(user.background0_red, user.background0_green, user.background0_blue);
  for (int i = 1; i < kBackgroundPaletteSize; ++i) {
    looks.palette[i] = plat::colour(kPalette[i - 1][0], kPalette[i - 1][1], kPalette[i - 1][2]);
  }
  looks.list_font = plat::make_font(kFontFace, 20, 7, plat::kFontAntialiasedEdge);
  looks.small_font = plat::make_font(kFontFace, 15, 7, plat::kFontAntialiasedEdge);
  looks.past_question_font = plat::make_font(kFontFace, 17, 7, plat::kFontAntialiasedEdge);
  looks.label_font = plat::make_font(kFontFace, 20, 7, plat::kFontAntialiased);
  make_version_label(game);
}

namespace {

// The flips of the start-up measurement, with the driver's hook after each.
struct MeasureClock {
  int flips = 0;
  bool drawn = false;
};
int measure_now(void*) { return plat::now_ms(); }
bool measure_flip(void* user) {
  auto* clock = static_cast<MeasureClock*>(user);
  const bool ok = clock->drawn ? plat::flip_drawn() : plat::flip();
  clock->flips += 1;
  if (frame_hooks().start_up_flip != nullptr) {
    frame_hooks().start_up_flip(clock->flips, frame_hooks().user);
  }
  return ok;
}

// The end of the prologue: widgets and set-ups, all quick.
void set_up_screens(Game& game) {
  recount_achievements(game);
  set_up_ui_context(game);
  create_spine_widgets(game);
  create_menu_widgets(game);
  set_up_menu_screens(game);
  set_up_theater(game);
  enter_title(game.app);
  if (category_count(game.content) == 0) game.content.save.arithmetic_share = 10;
  set_up_quiz(game);
  set_up_shop_of_game(game);
  set_effect_volume(game.sounds, effect_volume_level(game.content.save));
}

// The loading the splash overlaps with under kSplashFirst, in the order of
// the prologue: step by step in the time the splash's frames leave over. A
// step of many items (pictures, sounds) runs one item a call and says
// whether more follow.
using LoadingStep = bool (*)(Game& game, int item);
constexpr LoadingStep kSplashLoading[] = {
    [](Game& game, int) { scan_media_library(game); return false; },
    [](Game& game, int) { load_question_library(game); return false; },
    [](Game& game, int item) { return load_other_image(game.images, item); },
    [](Game&, int) { plat::end_prefetch(); return false; },
    [](Game& game, int item) { return load_sound_entry(game.sounds, item); },
    [](Game& game, int) { make_large_digits_of_game(game); return false; },
    [](Game& game, int) { load_fish_kinds_of_game(game); return false; },
    [](Game& game, int) { load_sea_kinds(game); return false; },
    [](Game& game, int) { set_up_screens(game); return false; },
};
constexpr int kSplashLoadingSteps = sizeof kSplashLoading / sizeof *kSplashLoading;
constexpr int kLoadingSliceMs = 8;   // loading a splash frame may take, beside its drawing

struct SplashLoading {
  bool started = false;   // the frame period is measured; loading may go on
  int step = 0;           // the next step, kSplashLoadingSteps when all are done
  int item = 0;           // the next item of that step
};

// One call of the next step; false once everything is loaded.
bool run_loading_step(Game& game, SplashLoading& loading) {
  if (loading.step >= kSplashLoadingSteps) return false;
  if (kSplashLoading[loading.step](game, loading.item)) {
    loading.item += 1;
  } else {
    loading.step += 1;
    loading.item = 0;
  }
  return loading.step < kSplashLoadingSteps;
}

// Loads for kLoadingSliceMs (at least one step) while the logo stands still.
void run_loading_slice(Game& game, SplashLoading& loading) {
  if (!loading.started || game.splash.fade_level != 0) return;
  const int start = plat::now_ms();
  while (run_loading_step(game, loading) && plat::now_ms() - start < kLoadingSliceMs) {
  }
}

// Whatever is left: the title never starts before everything is loaded.
void finish_loading(Game& game, SplashLoading& loading) {
  if (!loading.started) return;
  while (run_loading_step(game, loading)) {
  }
}

// The registry's other picture files, decoded on worker threads from now on
// (the splash's own are loaded already; a file of both kinds is decoded again).
void decode_other_images_ahead() { decode_images_ahead(other_image_paths, Decoding::kOnWorkers); }

}  // namespace

void decode_images_ahead(int (*list)(char (*)[128], int), Decoding decoding) {
  char paths[kImageTableSize][128];   // copied by the decoding before it returns
  const char* names[kImageTableSize];
  const int count = list(paths, kImageTableSize);
  for (int i = 0; i < count; ++i) names[i] = paths[i];
  if (decoding == Decoding::kOnWorkers) {
    plat::prefetch_images(names, count);
  } else {
    plat::decode_images_now(names, count);
  }
}

int measure_display_period(bool drawn) {
  MeasureClock measure;
  measure.drawn = drawn;
  return measure_frame_period({measure_now, measure_flip, &measure});
}

void run_prologue(Game& game) {
  set_window_title_from_settings(game);
  plat::set_blend(plat::kBlendPremultiplied, 255);
  make_looks(game);
  load_all_images(game.images);
  load_all_sounds(game.sounds);
  make_large_digits_of_game(game);
  load_fish_kinds_of_game(game);
  load_sea_kinds(game);
  set_up_screens(game);
}

void run_splash_prologue(Game& game) {
  set_window_title_from_settings(game);
  plat::set_blend(plat::kBlendPremultiplied, 255);
  if (game.looks.label_font < 0) make_looks(game);   // the player's program made them at start-up
  load_splash_images(game.images);
  set_up_ui_context(game);   // the splash's click; made again once every picture is in
}

bool run_splash(Game& game, StartUp start_up) {
  Splash& splash = game.splash;
  SplashLoading loading;
  for (;;) {
    begin_frame(game);
    if (!clear_and_read_keys(game)) {
      end_frame(game);
      finish_loading(game, loading);
      return false;
    }
    if (splash.frame == 0) {
      plat::image_size(image(game.images, kImageInterface, kInterfaceSplashLogo), &splash.logo_w,
                       &splash.logo_h);
    }
    poll_input(game);
    page_click(game.pointer, game.ui);
    draw_splash_frame(game);
    const bool dark = advance_splash_fade(splash);
    if (splash.fade_level > 0) draw_overlay(game.images, splash.fade_level / 2, game.screen.h);
    frame_drawn(game);
    if (dark) {
      finish_loading(game, loading);
      if (!end_frame(game)) return false;
      break;
    }
    run_loading_slice(game, loading);
    const bool pumped = pace_and_flip(game);
    if (splash.frame == 1) {
      plat::stamp_start_up("splash");   // the first splash frame is shown
      if (start_up == StartUp::kSplashFirst) {
        plat::start_media();
        // Worker threads decode the other pictures while the measurement
        // flips show this first picture again.
        decode_other_images_ahead();
        game.app.measured_period = measure_display_period(true);
        loading.started = true;
      }
    }
    if (!end_frame(game) || !pumped) {
      finish_loading(game, loading);
      return false;
    }
  }
  game.app.session_overlay = kFadeDark;   // the title fades in
  plat::discard_close_request();
  return true;
}

void run_session_overlay(Game& game) {
  AppState& app = game.app;
  if (app.screen_state == state::kPause || app.practice_flag) {
    raise_level(app.session_overlay, kFadeDark);
  } else {
    lower_level(app.session_overlay);
  }
  if (app.session_overlay > 0) draw_overlay(game.images, app.session_overlay / 2, game.screen.h);
}

void derive_speed(Game& game) {
  AppState& app = game.app;
  app.speed_excess = (app.sea_speed - 1.0) * 0.6;
  app.speed_factor = app.speed_excess * 0.5 + 1.0;
}

FrameEnd run_frame(Game& game) {
  AppState& app = game.app;
  begin_frame(game);
  // Clear: the screen, then the keys.
  if (!clear_and_read_keys(game)) {
    end_frame(game);
    return FrameEnd::kClosed;
  }
  // Background: its colour and the session overlay.
  plat::fill_box(0, 0, kScreenWidth, game.screen.h,
                 game.looks.palette[background_index(game.content.save)]);
  run_session_overlay(game);
  // Theater.
  run_theater_steps(game);
  // Display mode.
  run_display_mode_step(app.display_state, game.content.save.start_display, game.screen);
  // Flush boost.
  run_flush_boost_step(game);
  // Input: the poll and the touch pad.
  poll_input(game);
  run_touch_pad_input(game);
  // Sea step, unless paused: the world, then the layers of the screens that show them.
  if (sea_steps(app.screen_state)) run_sea_world(game);
  // Screen: the current one.
  run_screen_state(game);
  // Quit request.
  run_quit_request(game);
  // Theater pictures: the timed change, the time and the title.
  run_periodic_counter(game);
  draw_theater_time(game);
  draw_theater_title(game);
  // Overlay buttons: the theater control bar and the pause button.
  run_overlay_buttons(game);
  // Messages: the theater's, the banner, the touch pad, the virtual cursor.
  draw_theater_messages(game);
  run_popup_banner(game);
  draw_touch_pad_of_game(game);
  if (game.input.cursor.on && app.screen_state != state::kPause) {
    draw_virtual_cursor(game.input.cursor, image(game.images, kImageInterface, kInterfaceArrow));
  }
  // Bell and flush: the bell loop and the flush trigger.
  run_bell_loop(game.sounds);
  if (flush_pressed(game)) trigger_flush_boost(game);
  // Running tally.
  run_running_tally(game);
  // Notices: the achievement banner, the sound pump, the speed.
  run_achievement_notices(game);
  run_sound_pump(game.sounds);
  derive_speed(game);
  frame_drawn(game);
  if (app.quit == 1) {
    end_frame(game);
    return FrameEnd::kQuit;
  }
  // Flip: pacing, the flip, the message pump.
  const bool pumped = pace_and_flip(game);
  if (!end_frame(game) || !pumped) return FrameEnd::kClosed;
  return FrameEnd::kGoOn;
}

int run_main_loop(Game& game, StartUp start_up) {
  if (start_up == StartUp::kSplashFirst) {
    run_splash_prologue(game);
  } else {
    run_prologue(game);
  }
  if (run_splash(game, start_up)) {
    FrameEnd end = run_frame(game);
    plat::stamp_start_up("title");   // the first title frame is shown
    while (end == FrameEnd::kGoOn) end = run_frame(game);
  }
  release_menu_widgets(game);
  release_quiz(game);
  release_theater(game);
  release_spine_widgets(game);
  return 0;
}

}  // namespace zev2
