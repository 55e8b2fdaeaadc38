// Wiring the quiz engine into the game: its services, the question screens of
// the state machine, and the values it shares with the spine (the media load
// flags, the session counters the running tally reads).
#include "app/quiz_link.h"

#include <initializer_list>

#include "app/game.h"
#include "app/screen_states.h"
#include "app/sea_link.h"
#include "app/theater_link.h"
#include "quiz/judgement.h"
#include "quiz/presentation.h"
#include "quiz/review_list.h"
#include "quiz/scheduling.h"
#include "platform/platform.h"
#include "ui/options_pages.h"

namespace zev2 {
namespace {

int registry_image(void* user, int id, int variant) {
  return image(*static_cast<const ImageRegistry*>(user), id, variant);
}

void registry_sound(void* user, int id) { request_sound(*static_cast<SoundRegistry*>(user), id); }


// What changes from frame to frame: this frame's pointer and click, the
// settings the option pages may have changed, the effect volume.
void refresh_quiz_context(Game& game) {
  QuizLink& quiz = game.quiz;
  read_quiz_settings(game.content.save, quiz.settings);
  quiz.ctx.pointer = game.pointer;
  quiz.ctx.effect_volume = game.sounds.effect_volume;
}

// The media load flags live in AppState, shared with the theater; the quiz
// takes them before its state runs and hands them back after it.
void take_media_flags(Game& game) { game.quiz.state.media_load_pending = game.app.media_load_pending; }

void hand_back_media_flags(Game& game) {
  game.app.media_load_pending = game.quiz.state.media_load_pending;
  game.app.media_loaded_kind = game.quiz.state.question.media_loaded_kind;
}

// The running tally counts answers through these two.
void publish_session_counters(Game& game) {
  game.app.asked_count = game.quiz.state.counters.asked;
  game.app.correct_count = game.quiz.state.counters.correct;
}

bool media_idle(const AppState& app) {
  return app.media_loaded_kind == 0 && app.media_load_pending == 0;
}

// The options button (the title's, at the same place) leaves the question
// flow while no question media is loading. From a session the options pages
// come back to state 10; practice ends, and with it the touch pad until a
// finger is the pointer again.
int run_options_button(Game& game, int s) {
  AppState& app = game.app;
  if (!run_press_button(game.widgets.options, game.pointer, game.ui)) return s;
  if (!media_idle(app)) return s;
  if (!session_question_state(s)) {
    app.practice_flag = 0;
    game.input.touch_seen = 0;
  }
  return state::kOptions;
}

// A click or tap on a choice panel, let go where it began, is that choice's
// answer action on the frame it is let go (choice questions only; the panels
// as the previous frame drew them, which is what the player saw). Where the
// touch pads lie over a panel, the touch is the pad's.
void answer_by_panel_click(Game& game) {
  QuizLink& quiz = game.quiz;
  PanelClick& click = quiz.state.panel_click;
  if (quiz.last_frame != game.frame - 1) click = PanelClick{};   // the question screen was away
  quiz.last_frame = game.frame;
  const int x = game.pointer.x, y = game.pointer.y;
  const bool on_pad = pad_zone_at(game.menus.pad, game.input, game.menus.pad_settings,
                                  game.app.screen_state, x, y);   // the pads lie over the panels
  const bool panels_shown = quiz.panels_frame == game.frame - 1;
  const int panel = panels_shown && !on_pad ? choice_panel_at(quiz.state, x, y) : 0;
  const int choice = track_panel_click(click, panel, game.pointer.click, game.input.locked != 0);
  if (choice >= 1 && choice <= kChoiceCount) game.input.actions[kActionAnswer1 + choice - 1] = 1;
}

void reset_quiz_session(Game& game) {
  reset_session_counters(game.quiz.state);
  clear_answer(game.dive);
  reset_session_values(game.app);
}

void view_past_question(int selection, void* user) {
  QuizLink& quiz = static_cast<Game*>(user)->quiz;
  past_question_viewer(quiz.state, quiz.ctx, selection);
}

// Record 0 is the newest of the 31; anything else is ignored.
void register_past_question(int record, void* user) {
  QuizLink& quiz = static_cast<Game*>(user)->quiz;
  if (record < 0 || record >= kHistoryRecords) return;
  const PastHistory& h = quiz.state.history;
  register_for_review(quiz.ctx.review, h.answer[record], h.line1[record], h.line2[record]);
}

void empty_review_list(void* user) { clear_review_list(static_cast<Game*>(user)->quiz.ctx.review); }

}  // namespace

// A session ends once the swimmer has cleared the session flag and no media
// is loading; then the result screen follows.
int check_session_end(const Game& game, int s) {
  if (!session_question_state(s)) return s;
  return game.dive.session_flag == 0 && media_idle(game.app) ? state::kSessionResult : s;
}

void set_up_quiz(Game& game) {
  QuizLink& quiz = game.quiz;
  ContentLink& content = game.content;
  init_quiz_state(quiz.state);
  read_quiz_settings(content.save, quiz.settings);

  QuizContext& ctx = quiz.ctx;
  ctx = QuizContext{};
  ctx.library = content.library.get();
  ctx.settings = &quiz.settings;
  ctx.stream = &quiz.state.random;
  ctx.review = review_list_of(content.save);
  ctx.image = registry_image;
  ctx.image_user = &game.images;
  ctx.request_sound = registry_sound;
  ctx.sound_user = &game.sounds;
  ctx.ui = &game.ui;
  ctx.dive = &game.dive;
  ctx.touch_seen = &game.input.touch_seen;
  ctx.label_font = game.looks.label_font;
  ctx.list_font = game.looks.list_font;
  ctx.past_font = game.looks.past_question_font;
  ctx.light_grey = game.looks.light_grey;
  ctx.screen_h = game.screen.h;
  ctx.top = game.screen.offset;
  int texture_w = 0, texture_h = 0;
  plat::max_texture_size(&texture_w, &texture_h);
  if (texture_w > 0) ctx.max_texture_w = texture_w;
  refresh_quiz_context(game);

  // The weights of categories that did not load go to 0. The category weight
  // list of the options keeps the quiz's maximum up to date.
  quiz.state.weight_maximum = settle_category_weights(content.save, category_count(content));
  game.menus.options_context.weight_maximum = &quiz.state.weight_maximum;
  connect_quiz_to_options(game, game.menus.options_context.quiz);
}

void release_quiz(Game& game) {
  QuizState& quiz = game.quiz.state;
  release_panel_images(quiz);
  ReviewButtons& b = quiz.buttons;
  for (PressButton* button :
       {&b.register_button, &b.delete_button}) {
    release_widget_images(*button);
  }
  for (LabelPlate* plate : {&b.weak_marker, &b.delete_hint}) {
    plat::delete_image(plate->image);
    plate->image = -1;
  }
  b.ready = 0;
}

int start_session(Game& game) {
  reset_quiz_session(game);
  begin_sea_dive(game);
  game.dive.session_flag = 1;
  return state::kNextQuestion;
}

int start_practice(Game& game) {
  reset_quiz_session(game);
  begin_sea_practice(game);
  return state::kPracticeNext;
}

void connect_quiz_to_options(Game& game, OptionsQuizHooks& hooks) {
  hooks.past_question_viewer = view_past_question;
  hooks.register_past_question = register_past_question;
  hooks.clear_review_list = empty_review_list;
  hooks.user = &game;
}

int run_question_screen(Game& game) {
  AppState& app = game.app;
  QuizLink& quiz = game.quiz;
  refresh_quiz_context(game);
  answer_by_panel_click(game);
  int held[kChoiceCount];
  held_answer_buttons(game.input, held);
  request_picture_for_question(game);
  take_media_flags(game);
  quiz.state.choice_panels.shown = 0;
  int next = run_question_state(quiz.state, quiz.ctx, app.screen_state, held);
  if (quiz.state.choice_panels.shown) quiz.panels_frame = game.frame;
  hand_back_media_flags(game);
  publish_session_counters(game);
  next = run_options_button(game, next);
  return check_session_end(game, next);
}

}  // namespace zev2
