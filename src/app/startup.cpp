// The program entry: start-up in its fixed order, the main loop, the error
// screen for a display that cannot hold the game's pictures, and shutdown.
#include <memory>
#include <thread>

#include "app/frame_hooks.h"
#include "app/game.h"
#include "app/main_loop.h"
#include "app/pacing.h"
#include "app/window_hook.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

constexpr int kMinimumTextureSize = 1000;
constexpr int kShutdownWaitMs = 1000;
constexpr int kFolderInUseExit = 3;
// The program's icon: the icon resource linked into zev2.exe
// (packaging/windows/program.rc.in); the platform finds its own on Linux.
constexpr int kWindowIconResource = 101;
constexpr const char* kFolderInUseText =
    "このフォルダのゲームはもう起動しています。先に起動したほうを使ってね！\n"
    "The game is already running on this folder.";

void wait_before_shutdown() {
  if (!frame_hooks().skip_waits) plat::sleep_ms(kShutdownWaitMs);
}

// A display whose textures are too small for the game: four lines on black,
// then any key ends the program.
void run_texture_error_screen(Game& game) {
  if (game.looks.label_font < 0) make_looks(game);
  const int font = game.looks.small_font;
  const char* lines[] = {"(フォルダを解凍してから起動してね！)",
                         "An error related to text file occurred!!",
                         "Some vital text files or contents", "of the files might be deleted."};
  const int ys[] = {173, 233, 293, 353};
  for (;;) {
    begin_frame(game);
    plat::clear_screen();
    for (int i = 0; i < 4; ++i) {
      int w = plat::text_width(lines[i], font);
      if (w < 0) w = 0;
      plat::draw_text(483 - w / 2, ys[i], lines[i], game.looks.white, font);
    }
    plat::flip();
    bool key = false;
    if (plat::pump() && plat::read_key_table(game.keys)) {
      for (uint8_t down : game.keys) key = key || down != 0;
    } else {
      key = true;
    }
    if (!end_frame(game) || key) return;
  }
}

void start_up_screen(Game& game) {
  int w = 0, h = 0;
  plat::monitor_size(&w, &h);
  set_up_screen(game.screen, w, h);
  game.input = make_input_state(game.screen.h);
}

// The start-up steps that read the player's files.
void read_settings_and_save(Game& game) {
  read_system_settings(game);
  set_save_defaults(game);
  load_save_file(game);
}

void set_up_window(Game& game) {
  game.app.display_state = game.content.save.start_display;
  plat::set_window_hook(window_hook, &game);
  plat::set_window_icon(kWindowIconResource);
  plat::set_window_title("NOW LOADING...");
  plat::set_logical_size(kScreenWidth, game.screen.h);
}

void load_content(Game& game) {
  scan_media_library(game);
  load_question_library(game);
}

}  // namespace

void seed_random_streams(Game& game, uint32_t seed) {
  game.sea.random = random_stream(seed, RandomSubsystem::kSea);
  game.sea.effects_random = random_stream(seed, RandomSubsystem::kEffects);
  game.quiz.state.random = random_stream(seed, RandomSubsystem::kQuiz);
  game.theater.random = random_stream(seed, RandomSubsystem::kTheater);
}

int run_game(const char* touch_library) {
  // Two programs on one folder would overwrite each other's progress: the
  // second one says so and ends before it reads or writes anything.
  if (!plat::lock_game_folder()) {
    plat::message_box("zev2", kFolderInUseText);
    return kFolderInUseExit;
  }
  // Under the virtual clock everything happens in its fixed order.
  const StartUp start_up = frame_hooks().skip_waits ? StartUp::kInOrder : StartUp::kSplashFirst;
  auto game = std::make_unique<Game>();
  seed_random_streams(*game, plat::random_seed());
  start_up_screen(*game);
  load_touch_library(game->touch, plat::os_version(), touch_library);
  plat::raise_priority();
  plat::use_user_locale();
  read_settings_and_save(*game);
  set_up_window(*game);
  // The player's program makes its colours and fonts, and decodes the
  // splash's pictures, while the window and renderer open (they share
  // nothing), and opens the sound device after its first frame; the scripted
  // driver does all of it in order.
  std::thread fonts;
  if (start_up == StartUp::kSplashFirst) {
    plat::open_media_later();   // once the first splash frame is shown
    const bool fonts_ahead = plat::start_fonts();
    fonts = std::thread([&game, fonts_ahead] {
      decode_images_ahead(splash_image_paths, Decoding::kHere);
      if (fonts_ahead) make_looks(*game);
    });
  }
  const int started = plat::init();
  if (fonts.joinable()) fonts.join();
  if (started != 0) {
    plat::shutdown();   // the fonts made beside the failed start
    unload_touch_library(game->touch);
    plat::unlock_game_folder();
    return -1;
  }
  plat::show_cursor(true);
  plat::set_draw_target(plat::kScreen);
  plat::set_tablet_behaviour();
  if (start_up == StartUp::kInOrder) game->app.measured_period = measure_display_period(false);
  scale_pointer_to_monitor(game->screen);
  if (start_up == StartUp::kInOrder) {
    load_content(*game);
    set_effect_volume(game->sounds, effect_volume_level(game->content.save));
  }

  int texture_w = 0, texture_h = 0;
  plat::max_texture_size(&texture_w, &texture_h);
  if (texture_w >= kMinimumTextureSize && texture_h >= kMinimumTextureSize) {
    run_main_loop(*game, start_up);
    unload_touch_library(game->touch);
    wait_before_shutdown();
  } else {
    run_texture_error_screen(*game);
    unload_touch_library(game->touch);
  }
  plat::set_window_hook(nullptr, nullptr);
  plat::shutdown();
  plat::unlock_game_folder();
  return 0;
}

}  // namespace zev2
