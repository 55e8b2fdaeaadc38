// The screen state machine's states and their ranges: the one place every
// layer reads them from. A state is a plain int so that the save record and
// the state dump can hold it as it is.
#pragma once

namespace zev2 {
namespace state {

constexpr int kTitle = 0;
constexpr int kShopSecond = 1;       // shop, body-parts page
constexpr int kOptions = 2;          // first option page
constexpr int kControls = 3;         // controls page
constexpr int kOptionsSecond = 4;    // second option page
constexpr int kTheaterSettings = 5;  // theater folders page
constexpr int kFishBook = 6;
constexpr int kShop = 7;             // shop, garbage page
constexpr int kRankings = 8;
constexpr int kAchievements = 9;
constexpr int kFirstMenu = kShopSecond;
constexpr int kLastMenu = kAchievements;

// A question's flow, as an offset from the session's or practice's base.
constexpr int kStepNext = 0;         // build the next question
constexpr int kStepAnswer = 1;       // waiting for an answer action
constexpr int kStepPenalty = 2;      // wrong-answer penalty
constexpr int kStepRelease = 3;      // answer given, waiting for release
constexpr int kStepSettle = 4;       // answer settled
constexpr int kStepMediaWait = 5;    // the question's picture or sound is loading

constexpr int kSessionBase = 10;     // a dive: the question flow with the sea game
constexpr int kNextQuestion = kSessionBase + kStepNext;
constexpr int kSessionLastQuestion = kSessionBase + kStepMediaWait;   // 15
constexpr int kSessionResult = 16;

constexpr int kPracticeBase = 20;    // practice: the question flow without the sea
constexpr int kPracticeNext = kPracticeBase + kStepNext;
constexpr int kPracticeLast = kPracticeBase + kStepMediaWait;         // 25

constexpr int kPause = 90;
constexpr int kResume = 91;
constexpr int kQuitDialog = 99;

}  // namespace state

// What a screen returns when it stays for the next frame.
constexpr int kStateNone = -1;

// The questions the frame asks of a state, each answered here only. Ranges:
//
//   state              menu   overlay  sea step  sea layers  flush  counter
//   0 title            -      -        yes       yes         yes    yes
//   1..9 menus         yes    raised   yes       yes         yes    yes
//   10..15 questions   -      -        yes       yes         yes    yes
//   16 result          -      raised   yes       yes         yes    yes
//   20..25 practice    -      -        yes       far only    -      yes
//   90 pause           -      kept     -         none        -      -
//   91 resume          -      kept     yes       far only    -      yes
//   99 quit dialog     yes    raised   yes       yes         yes    yes
//
// "far only": the far layers and the bottom strip; "kept": the menu overlay
// neither rises nor falls; "counter": the theater's timed picture change.

// 10..16: a dive, the result screen included.
constexpr bool in_session_states(int s) { return s >= state::kSessionBase && s <= state::kSessionResult; }
// 10..15: a dive's question flow.
constexpr bool session_question_state(int s) {
  return s >= state::kSessionBase && s <= state::kSessionLastQuestion;
}
// 20..25: practice.
constexpr bool in_practice_states(int s) { return s >= state::kPracticeBase && s <= state::kPracticeLast; }
// 10..15 and 20..25: a question is being asked.
constexpr bool question_state(int s) { return session_question_state(s) || in_practice_states(s); }
// 1..9 and the quit dialog: screens drawn over the raised menu overlay.
constexpr bool menu_state(int s) {
  return (s >= state::kFirstMenu && s <= state::kLastMenu) || s == state::kQuitDialog;
}
// 2..5: the option pages (the two option pages, controls, theater folders).
constexpr bool option_page_state(int s) { return s >= state::kOptions && s <= state::kTheaterSettings; }
// 90 and 91: the pause screen and its resume frame.
constexpr bool pause_screen_state(int s) { return s == state::kPause || s == state::kResume; }
// The menu overlay rises on the menus and the result, falls elsewhere, and
// is left as it is on the pause screens.
constexpr bool menu_overlay_raised(int s) { return menu_state(s) || s == state::kSessionResult; }
constexpr bool menu_overlay_runs(int s) { return !pause_screen_state(s); }
// Every frame but a paused one steps the sea and draws its far layers.
constexpr bool sea_steps(int s) { return s != state::kPause; }
// The sea's layers from the smoke on (the fish, the swimmer, the surface, the
// indicators): not on the pause screens, not in practice.
constexpr bool sea_layers_shown(int s) { return !pause_screen_state(s) && !in_practice_states(s); }
// The flush boost runs where the sea's layers are shown.
constexpr bool flush_boost_runs(int s) { return sea_layers_shown(s); }
// The theater's timed picture change counts every frame but a paused one.
constexpr bool picture_counter_runs(int s) { return s != state::kPause; }
// The step of the question flow (0..5) a question state stands at.
constexpr int question_step(int s) {
  return in_practice_states(s) ? s - state::kPracticeBase : s - state::kSessionBase;
}
// The base (10 or 20) of the flow a question state belongs to.
constexpr int question_base(int s) {
  return in_practice_states(s) ? state::kPracticeBase : state::kSessionBase;
}
// 10 and 20: the next question is being built.
constexpr bool next_question_state(int s) { return question_state(s) && question_step(s) == state::kStepNext; }
// The title and a question up to its settling show the pause button.
constexpr bool has_pause_button(int s) {
  return s == state::kTitle || (question_state(s) && question_step(s) <= state::kStepSettle);
}

}  // namespace zev2
