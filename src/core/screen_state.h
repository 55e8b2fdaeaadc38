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
// The step of the question flow (0..5) a question state stands at.
constexpr int question_step(int s) {
  return in_practice_states(s) ? s - state::kPracticeBase : s - state::kSessionBase;
}
// The base (10 or 20) of the flow a question state belongs to.
constexpr int question_base(int s) {
  return in_practice_states(s) ? state::kPracticeBase : state::kSessionBase;
}

}  // namespace zev2
