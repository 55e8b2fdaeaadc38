// JSON members of the quiz for the driver's state dump.
#include "quiz/quiz_dump.h"

#include <cstdio>

#include "quiz/quiz_text.h"

namespace zev2 {
namespace {

struct JsonOut {
  char* out;
  int size;
  int used = 0;

  void put(char c) {
    if (used < size - 1) out[used++] = c;
    out[used] = 0;
  }
  void raw(const char* s) {
    while (*s) put(*s++);
  }
  void number(const char* key, long long v) {
    char b[32];
    std::snprintf(b, sizeof b, "%lld", v);
    key_only(key);
    raw(b);
  }
  // A further member of the same object or array: comma, then the number.
  void next(const char* key, long long v) {
    put(',');
    number(key, v);
  }
  void key_only(const char* key) {
    if (key == nullptr) return;
    put('"');
    raw(key);
    raw("\":");
  }
  void text(const char* key, const char16_t* t) {
    char utf8[kAnswerUnits * 3 + 4];
    text_to_utf8(t, utf8, sizeof utf8);
    key_only(key);
    put('"');
    for (const char* p = utf8; *p; ++p) {
      const unsigned char c = static_cast<unsigned char>(*p);
      if (c == '"' || c == '\\') {
        put('\\');
        put(static_cast<char>(c));
      } else if (c < 0x20) {
        char b[8];
        std::snprintf(b, sizeof b, "\\u%04x", c);
        raw(b);
      } else {
        put(static_cast<char>(c));
      }
    }
    put('"');
  }
};

}  // namespace

int write_quiz_dump(const QuizState& quiz, const QuizContext& ctx, char* out, int out_size) {
  if (out == nullptr || out_size < 1) return 0;
  out[0] = 0;
  JsonOut j{out, out_size};
  const CurrentQuestion& q = quiz.question;
  j.raw("\"question\":{");
  j.text("text", q.text);
  j.raw(",\"lines\":[");
  j.text(nullptr, q.line1);
  j.put(',');
  j.text(nullptr, q.line2);
  j.raw("],");
  j.text("answer", q.answer);
  j.raw(",\"choices\":[");
  for (int i = 0; i < kChoiceCount; ++i) {
    if (i > 0) j.put(',');
    j.text(nullptr, q.choices[i]);
  }
  j.raw("],");
  j.number("correct_choice", q.correct_choice);
  j.next("media_kind", q.media_kind);
  j.next("is_review", q.is_review);
  j.next("is_reask", q.is_reask);
  j.next("is_arithmetic", q.is_arithmetic);
  j.next("question_id", q.question_id);
  j.next("digit_entry", quiz.judge.digit_entry);
  j.next("next_digit", quiz.judge.next_digit);
  j.next("chosen_button", quiz.judge.chosen_button);
  j.raw("},\"counters\":{");
  const SessionCounters& c = quiz.counters;
  j.number("asked", c.asked);
  j.next("correct", c.correct);
  j.next("wrong", c.wrong);
  j.next("strong", c.strong);
  j.next("correct_rate", c.correct_rate);
  j.next("wrong_rate", c.wrong_rate);
  j.next("strong_rate", c.strong_rate);
  j.raw("},");
  j.number("answer_result_code", quiz.judge.answer_result_code);
  j.next("answer_time", q.answer_time);
  j.next("strong_window", q.strong_window);
  j.raw(",\"weak_queue\":[");
  for (int i = 0; i < kWeakQueueSize; ++i) {
    if (i > 0) j.put(',');
    j.number(nullptr, quiz.weak.slots[i]);
  }
  j.raw("],");
  j.number("review_count", ctx.review.count != nullptr ? *ctx.review.count : 0);
  j.next("media_load_pending", quiz.media_load_pending);
  j.raw(",\"history\":[");
  for (int r = 0; r < kHistoryRecords; ++r) {
    if (r > 0) j.put(',');
    j.put('{');
    j.text("line1", quiz.history.line1[r]);
    j.put(',');
    j.text("line2", quiz.history.line2[r]);
    j.put(',');
    j.text("answer", quiz.history.answer[r]);
    j.put('}');
  }
  j.put(']');
  return j.used;
}

}  // namespace zev2
