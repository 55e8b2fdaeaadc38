// The quiz engine's state: the question on screen, the session counters, the
// weak-item queue, the pick and past-question histories, the panels that show
// the question, and the settings and outside services the quiz reads. One
// QuizState holds everything that changes while questions are asked; a test
// makes a fresh one.
#pragma once

#include <cstdint>

#include "content/question_library.h"
#include "core/dive_link.h"
#include "core/random_stream.h"
#include "core/screen_state.h"
#include "content/save_file.h"
#include "ui/widgets.h"

namespace zev2 {

constexpr int kQuestionUnits = 810;        // question text
constexpr int kAnswerUnits = 1080;         // answer, choice, display-line and review texts
constexpr int kChoiceCount = 4;
constexpr int kCategoryTries = 150;
constexpr int kPickHistorySize = 50;
constexpr int kWeakQueueSize = 20;
constexpr int kWeakCounterLimit = 10;
constexpr int kReviewEntries = kReviewListMax;   // 50 of the 60 saved slots are used
constexpr int kHistoryRecords = 31;
constexpr int kMediaWaitFrames = 200;      // a load still running after this is dropped
constexpr int kStrongBaseMs = 800;
constexpr int kWeakFloorMs = 700;          // wrong answers faster than this are slips
constexpr int kWrongAnswersOnlyMs = 99000; // "不正解時のみ"
constexpr int kMaxDigits = 10;
constexpr int kStripHeight = 24;
constexpr int kPanelCount = 5;             // panels 1..4 used
constexpr int kHintCopies = 4;
constexpr int kHintFadeTop = 10;
constexpr int kPanelRightLimit = 950;
constexpr int kWideQuestionPx = 700;       // wider questions are cut into two lines
constexpr int kLineChars = 270;            // a line split at "/" takes at most this many

// The question flow's states (bases and steps) are the screen state machine's.
using state::kSessionBase;
using state::kPracticeBase;
using state::kStepNext;
using state::kStepAnswer;
using state::kStepPenalty;
using state::kStepRelease;
using state::kStepSettle;
using state::kStepMediaWait;

// The quiz's settings as it reads them. The options pages edit the save
// record; read_quiz_settings copies the values (checked) from it, and the
// category weights stay in the record: the quiz reads and writes them there.
struct QuizSettings {
  int32_t* category_weights = nullptr; // 30 slots by category number, -10..10; none: all 1
  int arithmetic_kind = 0;             // 0..13
  int arithmetic_share = 0;            // 0..10 tenths of the questions
  int arithmetic_display_time = 0;     // seconds; 0 = never hidden
  int weak_threshold_ms = kWrongAnswersOnlyMs;  // 0 = off
  int strong_extra_ms = 1200;          // strong-throw window on top of 800 ms
  int penalty_seconds = 3;             // 1..10
  int choice_width_limit = 384;        // px: 960, 288, 384, 480 or 576
  double picture_scale = 0.4;
  int question_x = 30, question_y = 180;
  int choice_x = 30, choice_y = 260;
  int picture_x = 210, picture_y = 160;
};
QuizSettings default_quiz_settings();
// Copies the quiz's settings from the save record (cheap enough for every
// frame) and points the weights at the record's table.
void read_quiz_settings(SaveFile& save, QuizSettings& settings);

// The review list where the save record keeps it: 60 question slots, 60
// answer slots and the entry count. Entry 0 is the newest.
struct ReviewList {
  char16_t (*question)[kReviewUnits] = nullptr;
  char16_t (*answer)[kReviewUnits] = nullptr;
  int32_t* count = nullptr;   // 0..50
};
ReviewList review_list_of(SaveFile& save);

struct CurrentQuestion {
  char16_t text[kQuestionUnits];
  char16_t answer[kAnswerUnits];
  char16_t choices[kChoiceCount][kAnswerUnits];
  int correct_choice;      // 1..4
  int question_id;         // item index x 1000 + category id (library and re-ask only)
  int category_id;         // 101..125
  int item_index;          // 0-based
  int is_reask;
  int is_review;
  int review_index;
  int is_arithmetic;       // built by the arithmetic generator (never a weak item)
  int media_kind;          // 0 text, 1 PNG, 2 JPEG/BMP, 3 WAV
  int picture;             // image handle, -1 none
  int picture_w, picture_h;
  int sound;               // sound handle, -1 none
  int media_loaded_kind;   // 0 none, 1 picture, 2 sound
  char16_t line1[kAnswerUnits];
  char16_t line2[kAnswerUnits];
  int question_width;      // px in the label font
  int choices_width;       // px, the four choices together
  int strong_window;       // ms
  int start_time;          // ms clock when built
  int answer_time;         // ms
  int correct;             // 0/1
};

struct SessionCounters {
  int asked = 0;
  int correct = 0;
  int wrong = 0;
  int strong = 0;
  int correct_rate = 0;    // %
  int wrong_rate = 0;      // %
  int strong_rate = 0;     // %
};

struct WeakQueue {
  int slots[kWeakQueueSize] = {};  // question ids, 0 = empty; slot 0 newest
  int counter = 0;                 // questions since the last re-ask, 0..10
  int popped = 0;                  // id taken by the last pop
};

struct PastHistory {
  char16_t line1[kHistoryRecords][kAnswerUnits];
  char16_t line2[kHistoryRecords][kAnswerUnits];
  char16_t answer[kHistoryRecords][kAnswerUnits];
  int filled;              // "N/A" written into every record yet
};

struct HideCountdown {
  int active = 0;
  int frames = 0;
};

struct Judgement {
  int chosen_button = 0;        // 1..4
  int digit_entry = 0;
  int answer_number = 0;
  int digits[kMaxDigits] = {};  // slot j: (answer / 10^j) mod 10
  int digit_count = 0;
  int next_digit = -1;          // most significant first; -1 finished or not started
  int penalty_frames = 0;
  int media_wait_frames = 0;
  int answer_result_code = 0;   // the last settled answer: 0 wrong, 1 correct, 2 strong
  int held_before[kChoiceCount] = {};   // buttons held on the last answering or release frame
};

struct QuestionPanel {
  int strip1 = -1, strip2 = -1;
  int w1 = 0, w2 = 0;
  int row1 = 15, row2 = 30;
  int counter = 0;              // frames since the question appeared, 0..5
  double fit = 1.0;             // picture fit factor
  int picture_w = 2, picture_h = 2;
};

struct ChoicePanel {
  int strip = -1;
  int width = 0;
  int icon = -1;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // icon and strip as last drawn (x2, y2 exclusive)
};

struct ChoicePanels {
  ChoicePanel panel[kPanelCount];
  int counter = 0;
  int shown = 0;                 // the four choices were drawn by the last call
};

// A click or tap on a choice panel, followed from frame to frame.
struct PanelClick {
  int armed = 0;                 // the panel (1..4) the click began on, 0 none
  int last_click = 1;            // the click level of the last frame (1: unknown counts as held)
};

struct DigitHint {
  int copies[kHintCopies] = {-1, -1, -1, -1};  // opacity 255, 190, 130, 70
  int made = 0;
  int fade = 0;                 // 0..10
};

struct ReviewButtons {
  int ready = 0;
  PressButton register_button;
  PressButton delete_button;
  LabelPlate weak_marker;
  LabelPlate delete_hint;
  int removed_this_question = 0;
  // What a press acts on, taken on its click: the press ends 11 frames later,
  // when an answer may have brought the next question.
  char16_t kept_answer[kAnswerUnits] = {};     // register: the question on screen
  char16_t kept_line1[kAnswerUnits] = {};
  char16_t kept_line2[kAnswerUnits] = {};
  int kept_entry = 0;                          // delete: 1 while an entry is kept
  char16_t kept_entry_question[kReviewUnits] = {};
  char16_t kept_entry_answer[kReviewUnits] = {};
};

struct PastViewer {
  int selection = 1;            // 1..30
  int picture = -1;
  int sound = -1;
  int media_kind = 0;
  int transparent = 0;
};

// The category weight list of the second options page.
struct CategoryWeightList {
  int labels[kMaxCategories] = {};  // 88 x 30 label pictures, made on first use
  int made = 0;
  int pressed_code = 0;             // a list code waiting for its press to end
};

struct QuizState {
  CurrentQuestion question;
  int media_load_pending = 0;   // shared with the theater's own loads
  int weight_maximum = 1;
  int item_total = 0;
  int pick_history[kPickHistorySize] = {};
  WeakQueue weak;
  int review_counter = 0;
  SessionCounters counters;
  PastHistory history;
  HideCountdown hide;
  Judgement judge;
  QuestionPanel question_panel;
  ChoicePanels choice_panels;
  PanelClick panel_click;
  DigitHint hint;
  ReviewButtons buttons;
  PastViewer viewer;
  CategoryWeightList weight_list;
  RandomStream random;          // every draw of the quiz (through quiz_rand)
};

// A fresh quiz: empty texts, no media, empty queues and histories.
void init_quiz_state(QuizState& quiz);

// Outside services. Each has a default that goes to the platform layer, so a
// test only replaces what it wants to control; the random numbers come from
// the quiz's stream unless a test gives its own.
using RandomFn = int (*)(int n);                        // 0..n, both ends
using ClockFn = int (*)();                              // milliseconds
using TextWidthFn = int (*)(const char16_t* text, int font);
using ImageFn = int (*)(void* user, int id, int variant);
using SoundRequestFn = void (*)(void* user, int id);
using LoadStatusFn = int (*)(int handle);              // -1 failed, 0 ready, 1 loading

int platform_clock();
int platform_text_width(const char16_t* text, int font);
int platform_load_status(int handle);

struct QuizContext {
  const QuestionLibrary* library = nullptr;
  QuizSettings* settings = nullptr;
  ReviewList review;                   // no list: reviews are never asked
  RandomStream* stream = nullptr;      // the quiz's stream (QuizState::random)
  RandomFn random = nullptr;           // a test's own numbers, drawn instead of the stream's
  ClockFn clock = platform_clock;
  TextWidthFn text_width = platform_text_width;
  LoadStatusFn load_status = platform_load_status;
  ImageFn image = nullptr;             // registry picture of (id, variant)
  void* image_user = nullptr;
  SoundRequestFn request_sound = nullptr;
  void* sound_user = nullptr;
  UiContext* ui = nullptr;             // widgets of the question screens
  DiveLink* dive = nullptr;            // a dive's swimmer takes the settled answers; none in practice-only tests
  PointerInput pointer;                // this frame's pointer and click
  const int* touch_seen = nullptr;     // the keypad hint hides once touch was used
  int label_font = -1;
  int list_font = -1;
  int past_font = -1;
  uint32_t light_grey = 0xDCDCDC;
  int screen_h = 540;                  // logical height H
  int top = 0;                         // vertical offset (H - 540) / 2
  int max_texture_w = 4096;
  int effect_volume = 135;             // 0..230
};

// Guarded helpers every quiz file uses.
int quiz_image(const QuizContext& ctx, int id, int variant);
void quiz_sound(const QuizContext& ctx, int id);
int clamped_weight(const QuizSettings& settings, int category);
int quiz_rand(const QuizContext& ctx, int n);

}  // namespace zev2
