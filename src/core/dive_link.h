// What the question flow and the swimmer pass each other during a dive: the
// quiz posts each settled answer, the swimmer takes it when it is free to
// throw; the swimmer clears the session flag when the dive is over; the first
// options page asks the swimmer to give up.
#pragma once

namespace zev2 {

constexpr int kAnswerWrong = 0;
constexpr int kAnswerRight = 1;
constexpr int kAnswerStrong = 2;   // right within the strong-throw window

struct DiveLink {
  int answer_result_code = kAnswerWrong;  // the posted answer: 0 wrong, 1 right, 2 strong
  int answer_waiting = 0;      // 1 while a posted answer has not been taken
  int session_flag = 0;        // 1 while a dive may go on
  int give_up_request = 0;     // "スタートに戻る": the swimmer ends the dive
};

// The quiz's side: an answer has settled.
inline void post_answer(DiveLink& link, int result_code) {
  link.answer_result_code = result_code;
  link.answer_waiting = 1;
}

// The swimmer's side: the waiting answer's code, once; -1 when none waits.
inline int take_answer(DiveLink& link) {
  if (!link.answer_waiting) return -1;
  link.answer_waiting = 0;
  return link.answer_result_code;
}

// A new dive or practice starts with nothing posted.
inline void clear_answer(DiveLink& link) {
  link.answer_result_code = kAnswerWrong;
  link.answer_waiting = 0;
}

}  // namespace zev2
