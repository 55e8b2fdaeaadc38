// The game object: every subsystem's state in one place, and the program entry
// shared by the game and the scripted driver. A test creates a fresh Game
// instead of resetting globals.
#pragma once

#include <cstdint>

#include "app/content_link.h"
#include "app/fade.h"
#include "app/menu_screens.h"
#include "app/progress_link.h"
#include "app/quiz_link.h"
#include "app/screen.h"
#include "app/touch_library.h"
#include "assets/image_registry.h"
#include "assets/sound_registry.h"
#include "core/dive_link.h"
#include "core/screen_state.h"
#include "input/input_state.h"
#include "progress/progress_state.h"
#include "sea/sea_state.h"
#include "theater/theater.h"
#include "ui/widgets.h"

namespace zev2 {

// The face every font of the game asks for; the platform finds a Japanese one.
constexpr const char* kFontFace = "メイリオ";

// Display states of the window.
namespace display {
constexpr int kToWindow = -1;        // switch to a window pending
constexpr int kWindow = 0;
constexpr int kFullScreenAsked = 1;  // before the window exists
constexpr int kToFullScreen = 2;     // switch to full screen pending
constexpr int kFullScreen = 3;
}  // namespace display

// Answers counted since start-up (never reset).
struct RunningTally {
  int last_asked = 0, last_correct = 0;  // the session counters seen last frame
  int questions = 0, correct = 0;
  int percent = 0;
};

// The spine's own values.
struct AppState {
  int display_state = 0;
  int screen_state = state::kTitle;
  int resume_state = state::kTitle;  // the state the pause button saved
  int previous_state = state::kTitle;   // the screen state of the previous frame
  int quit = 0;                      // 1: the loop ends at the end of this frame
  int save_error = 0;                // 1: the last attempt to save failed
  int click_cooldown = 0;            // frames before a click may again turn a page
  int in_session = 0;                // the current state is 10..16
  int practice_flag = 0;             // the current state is 20..25
  double sea_speed = 1.2;            // the sea game's speed factor
  double speed_excess = 0.0, speed_factor = 1.0;   // derived each frame
  int session_overlay = 0;           // darkening 0..14 while paused or practising
  int menu_overlay = 0;              // darkening 0..6 behind menus
  int periodic_counter = 0;          // frames counted for the timed picture change
  int media_load_pending = 0;        // question or theater media still loading
  int media_loaded_kind = 0;         // 0 none, 1 picture, 2 sound
  int asked_count = 0, correct_count = 0;   // session counters (kept by the quiz)
  RunningTally tally;
  int measured_period = 16;          // ms per displayed frame
  int pacing_timestamp = 0;          // clock at the end of the last paced frame
};

// Colours and fonts made once when the loop starts.
struct Looks {
  uint32_t white = 0, light_grey = 0, grey = 0, black = 0;
  uint32_t palette[kBackgroundPaletteSize] = {};   // background colours by setting
  int list_font = -1;          // option rows, lists, the running tally
  int small_font = -1;         // theater texts, rankings, sea labels
  int past_question_font = -1;
  int label_font = -1;         // button labels, question texts
  char16_t version_label[112] = {};   // "v1.41" and the suffix of the settings file
};

// The press buttons and label plates the spine's own screens run.
struct SpineWidgets {
  PressButton options, start, fish_book, shop, rankings, practice;   // title
  PressButton close;          // full screen only: opens the quit dialog
  PressButton pause;
  LabelPlate quit_text1, quit_text2;
  LabelPlate save_failed_text1, save_failed_text2;   // in their place after a failed save
  PressButton save_and_quit, quit_without_saving;
};

struct Game {
  Screen screen;
  AppState app;
  Splash splash;
  Looks looks;
  ImageRegistry images;
  SoundRegistry sounds;
  TouchLibrary touch;
  ContentLink content;
  QuizLink quiz;               // the question flow of sessions and practice
  DiveLink dive;               // answers, the session flag and the give-up request between quiz and swimmer
  uint8_t keys[256] = {};      // the key table read at the start of the frame
  InputState input;
  PointerInput pointer;        // this frame's pointer and click, as widgets test them
  int button_assignment[kAssignableActions] = {4, 3, 2, 1, 5, 6};   // saved gamepad buttons
  UiContext ui;
  SpineWidgets widgets;
  MenuScreens menus;           // option pages, fish book, touch pad, large digits
  SeaState sea;                // the sea game: kinds, pools, swimmer, the dive's figures
  ProgressState progress;      // result screen, rankings screen
  IndicatorsShown indicators_shown;   // what the indicators between the sea layers show this frame
  Theater theater;             // music, movies and the picture show behind every screen
  char window_title[kTextBufferUnits * 3] = "NOW LOADING...";   // UTF-8, as shown
  int frame = 0;               // frames run, splash included
};

// Seeds every subsystem's random stream from the run's one seed (see
// core/random_stream.h); a fresh Game starts from each stream's fixed state.
void seed_random_streams(Game& game, uint32_t seed);

// Runs start-up, the splash and the frame loop in the current folder, loading
// the touch library from touch_library; returns 0, or -1 when the platform
// could not start.
int run_game(const char* touch_library = kTouchLibraryPath);

}  // namespace zev2
