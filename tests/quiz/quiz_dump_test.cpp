// The quiz's members of the driver's state dump.
#include "quiz/quiz_dump.h"
#include "core/json_writer.h"
#include "quiz/quiz_text.h"
#include "quiz/scheduling.h"
#include "quiz_fixture.h"

namespace zev2::test {
namespace {

using QuizDumpTest = QuizWorld;

TEST_F(QuizDumpTest, WritesTheQuestionCountersAndHistory) {
  // The quote and backslash in the texts must come out escaped, or the string scan below would
  // lose its place.
  add_category({u"say \"hi\"", u"b", u"c", u"d"}, {u"x\\y", u"B", u"C", u"D"});
  // Item 2101 should head the dumped weak queue, followed by an empty 0 slot.
  push_weak_item(*quiz, 2101);
  quiz->counters.asked = 3;
  next_question(*quiz, ctx);
  JsonWriter json;
  json.begin_object();
  write_quiz_dump(*quiz, ctx, quiz->media_load_pending, json);
  json.end_object();
  const std::string& dump = json.str();
  for (const char* key : {"\"question\":{", "\"text\":", "\"lines\":[", "\"choices\":[",
                          "\"correct_choice\":", "\"digit_entry\":0", "\"next_digit\":-1",
                          "\"counters\":{", "\"asked\":3", "\"answer_result_code\":0",
                          "\"strong_window\":", "\"weak_queue\":[2101,0,", "\"review_count\":0",
                          "\"history\":[{\"line1\":"}) {
    EXPECT_NE(dump.find(key), std::string::npos) << key;
  }
  // Counts brackets and braces only outside strings. Inside a string, a backslash skips the next
  // character, so an escaped quote does not end it. The depth must never go below 0 and must end
  // at 0.
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < dump.size(); ++i) {
    const char c = dump[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    ASSERT_GE(depth, 0);
  }
  EXPECT_EQ(depth, 0);
  EXPECT_FALSE(in_string);
}

}  // namespace
}  // namespace zev2::test
