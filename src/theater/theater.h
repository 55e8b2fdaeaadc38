// The theater: the player's own music and movies played one after another
// behind every screen (playback.cpp, movie_layer.cpp), the title and time
// captions and the failure message (captions.cpp), the seven control buttons
// (control_bar.cpp) and the sliding picture show (picture_show.cpp).
//
// All of it is one plain record, `Theater`, kept in the game object; a test
// makes a fresh one. What the theater reads from the rest of the game (the
// media library, the shared media load flag, the screen state, the settings
// and the fonts) comes in through `TheaterLinks`, filled by the spine before
// each call.
#pragma once

#include <cstdint>

#include "core/random_stream.h"
#include "ui/widgets.h"

namespace zev2 {

struct MediaLibrary;

constexpr int kNoPick = 10000;             // "previous pick": none yet
constexpr int kTheaterMaxFailures = 5;     // failures in a row that silence the player
constexpr int kCaptionFrames = 60;
constexpr int kFailureMessageFrames = 350;
constexpr int kPickHistory = 19;           // picks the picture show keeps avoiding
constexpr int kPictureHistorySlots = 20;
constexpr int kTitleUnits = 260;
constexpr int kControlButtons = 7;
constexpr int kEdgeShadowParts = 4;        // kImageEdgeShadows: kEdgeShadowTop .. kEdgeShadowBottom

// Media types by the first matching name part.
enum MediaType { kMediaNone = 0, kMediaMp3 = 1, kMediaAvi = 2, kMediaMp4 = 3, kMediaFlv = 4,
                 kMediaOgv = 5, kMediaWav = 6, kMediaWma = 7, kMediaWmv = 8,
                 // tested after the eight above
                 kMediaOgg = 9, kMediaM4a = 10, kMediaFlac = 11, kMediaOpus = 12, kMediaAac = 13,
                 kMediaWebm = 14, kMediaMkv = 15, kMediaMov = 16, kMediaM4v = 17 };

// Playback states of the player.
enum PlayingKind { kPlayingNone = 0, kPlayingAudio = 1, kPlayingMovie = 2 };
enum LoadState { kLoadIdle = 0, kLoadAudio = 1, kLoadMovie = 2 };
enum SkipRequest { kSkipNone = 0, kSkipNext = 1, kSkipPrevious = 2 };
enum ControlKind { kControlResumeSeek = 0, kControlPause = 1, kControlForward = 2, kControlBack = 3 };

// What the theater reads from the rest of the game. The spine fills it each
// frame; tests fill it by hand.
struct TheaterLinks {
  MediaLibrary* library = nullptr;   // lists, selectors, the state file record
  int* media_load_pending = nullptr; // shared with the quiz: one media load at a time
  int screen_h = 540;                // logical height H
  int screen_state = 0;
  int practice_flag = 0;
  double movie_scale = 1.0, picture_scale = 1.0;   // usable scales 0.5..1.0
  int movie_dx = 0, movie_dy = 0;    // offsets from the screen centre by the alignment
  int picture_dx = 0, picture_dy = 0;
  int interval_questions = 0;        // picture change every n questions (0: never)
  int interval_seconds = 0;          // picture change every n seconds (0: never)
  int small_font = -1;
  uint32_t light_grey = 0xDCDCDC, black = 0;
  int shadows[kEdgeShadowParts] = {-1, -1, -1, -1};   // by kEdgeShadowTop, Left, Right, Bottom
};

// The music and movie player.
struct Playback {
  int folder = 0;                    // sound-list folder of the current item
  int file = -1;                     // 0-based index in it; -1 while the list is empty
  int pick = 0;                      // 1-based position in the list total
  int previous_pick = kNoPick;
  int item_id = -1;                  // folder x 10000 + file
  int sound = -1;                    // audio item handle
  int movie = -1;                    // movie item handle (an image)
  int load_state = kLoadIdle;
  int audio = 0, movie_on = 0;       // playing flags: at most one is set
  int paused = 0;
  int position_ms = 0;               // captured for the time caption
  int held_ms = 0;                   // where paused audio stopped
  int skip = kSkipNone;
  int failures = 0;                  // in a row, 0..5
  int failed_item = -1;              // item id the failure message names
  int last_total = 0;                // list total seen last frame
  int movie_half_w = 5, movie_half_h = 5;   // movie size / 2
  double fit_scale = 1.0;            // the movie fitted inside 960 x H
  int music_volume_applied = -1, movie_volume_applied = -1;
};

// Title and time captions and the failure message at the bottom.
struct Captions {
  char16_t title[kTitleUnits] = {};  // the file name of the current item
  int title_counter = 0;             // 0 off, 1..60 frame of display
  int title_w = 0;                   // measured at frame 1
  int time_counter = 0;              // 0 off, 1..60
  int message_frames = 0;            // frames the failure message has been shown
  char16_t message_path[kTitleUnits] = {};
  int message_is_item = 0;           // 1 an item failed, 0 a picture
};

// The sliding picture show.
struct PictureShow {
  int buffers[2] = {-1, -1};         // 960 x H pictures, fitted and centred
  int buffers_made = 0;
  int half_w[2] = {0, 0}, half_h[2] = {0, 0};   // each buffer's picture half-size
  int current = 0, previous = 1;     // buffer indices
  int handle = -1;                   // the picture being loaded
  int state = 0;                     // 0 idle, 1 loading, 2 transition running
  int folder = 0, file = 0;          // of the last request
  int item_id = -1;                  // folder x 10000 + file
  int failed_item = -1;              // picture id the failure message names
  int history[kPictureHistorySlots] = {};   // picks, newest first (0: none)
  int shown_once = 0, visible = 0;
  int waiting = 0;                   // the first request waits for another load to end
  int n = 0;                         // transition counter
  double a = 1.0, b = 1.0;           // progress of the incoming picture, shift of the outgoing
};

// The seven buttons of the control bar, from the left: previous, back a
// minute, back 10 seconds, pause (or play), forward 10 seconds, forward a
// minute, next (the kTheaterMark* marks).
struct ControlBar {
  PressButton buttons[kControlButtons];
  PressButton resume;                // kTheaterMarkPlay, at the pause button's place while paused
  int made = 0;
};

struct Theater {
  Playback player;
  Captions captions;
  PictureShow pictures;
  ControlBar bar;
  TheaterLinks links;
  RandomStream random;   // the next music or movie, the next picture
};

// The media type of a path by the first matching name part.
int media_type(const char16_t* path);
inline bool audio_type(int type) {
  return type == kMediaMp3 || type == kMediaWav || type == kMediaWma || (type >= kMediaOgg && type <= kMediaAac);
}
inline bool movie_type(int type) {
  return type == kMediaAvi || type == kMediaMp4 || type == kMediaFlv || type == kMediaOgv || type == kMediaWmv ||
         (type >= kMediaWebm && type <= kMediaM4v);
}

// --- playback.cpp ---
// The player step: chooses, loads and starts items (each frame).
void run_player_step(Theater& t);
// Controls: kind 0 resume seek (each frame), 1 pause or resume, 2 forward and
// 3 back by amount ms.
void theater_control(Theater& t, int kind, int amount_ms);
void request_skip(Theater& t, int skip);
// At quit, before the state file is written: keep where the item stands.
void take_resume_point(Theater& t);
// Stops and releases the item (at quit).
void stop_theater_items(Theater& t);
// Applies the music and movie volume of the state file to what plays now.
void apply_theater_volumes(Theater& t);
bool theater_item_active(const Theater& t);   // the audio or movie flag is set
int theater_playing_kind(const Theater& t);   // PlayingKind
// Where the item stands (ms), or the last captured position when none plays.
int theater_position_ms(const Theater& t);

// --- movie_layer.cpp ---
void draw_movie_layer(Theater& t);
// The four edge shadows around (x1, y1)-(x2, y2).
void draw_edge_shadows(const TheaterLinks& links, double x1, double y1, double x2, double y2);

// --- captions.cpp ---
void run_time_caption(Theater& t);
void run_title_caption(Theater& t);
void run_failure_message(Theater& t, int y);
// The time caption's text for a position, "h:mm:ss".
void format_time_caption(int position_ms, char* out, int size);

// --- picture_show.cpp ---
constexpr int kPictureRequest = 1, kPicturePoll = 0;
void run_picture_step(Theater& t, int kind);
void draw_pictures(Theater& t);
// One frame of the sliding transition (picture state 2): advances n and a.
void step_transition(PictureShow& show);
// Draws the next pick: a random 1..total avoiding the last min(total, 20) - 1.
int draw_picture_pick(PictureShow& show, RandomStream& random, int total);

// --- control_bar.cpp ---
void make_control_bar(ControlBar& bar, const int images[8], const UiContext& ui, int screen_h);
void run_control_bar(Theater& t, const PointerInput& p, UiContext& ui);
void release_control_bar(ControlBar& bar);

}  // namespace zev2
