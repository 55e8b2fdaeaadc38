// The test world of the quiz tests.
#include "quiz_fixture.h"

#include "quiz/quiz_text.h"
#include "quiz/scheduling.h"

namespace zev2::test {
namespace {

// One generator shared by test_random and seed. SetUp reseeds it with 12345 for each test, so
// draws repeat from run to run.
std::mt19937 generator(1);

// These read static members, so a test sets QuizWorld::now or status before the quiz calls back
// through these plain function pointers.
int test_clock() { return QuizWorld::now; }
int test_status(int) { return QuizWorld::status; }
// Every character counts 10 pixels.
int test_width(const char16_t* text, int) { return text_units(text) * 10; }
// user is the Sounds that SetUp passes as ctx.sound_user.
void record_sound(void* user, int id) { static_cast<Sounds*>(user)->ids.push_back(id); }

}  // namespace

int QuizWorld::now = 0;
int QuizWorld::status = 0;

// Both ends are included, so n = 3 gives 0, 1, 2 or 3. Any n of 0 or below gives 0.
int test_random(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n)(generator);
}

void QuizWorld::seed(uint32_t s) { generator.seed(s); }

// The save is set up with defaults before read_quiz_settings reads from it, and the review list is
// taken from that save.
void QuizWorld::SetUp() {
  seed(12345);
  now = 0;
  status = 0;
  lib = std::make_unique<QuestionLibrary>();
  fill_filler_choices(*lib);
  put_text(lib->root, kPathUnits, u"questions");
  quiz = std::make_unique<QuizState>();
  init_quiz_state(*quiz);
  save = std::make_unique<SaveFile>();
  set_save_defaults(*save, 540);
  read_quiz_settings(*save, settings);
  review = review_list_of(*save);
  ctx = QuizContext{};
  ctx.library = lib.get();
  ctx.settings = &settings;
  ctx.review = review;
  ctx.random = test_random;
  ctx.clock = test_clock;
  ctx.text_width = test_width;
  ctx.load_status = test_status;
  ctx.request_sound = record_sound;
  ctx.sound_user = &sounds;
}

int QuizWorld::add_category(const std::vector<std::u16string>& fronts,
                            const std::vector<std::u16string>& backs) {
  // Category numbers start at 1. Category n's items start at slot (n - 1) * kItemSlotsPerCategory.
  const int n = ++lib->category_count;
  lib->item_count[n] = static_cast<int>(fronts.size());
  for (size_t i = 0; i < fronts.size(); ++i) {
    const int entry = (n - 1) * kItemSlotsPerCategory + static_cast<int>(i);
    put_text(lib->front[entry], kItemUnits, fronts[i].c_str());
    put_text(lib->back[entry], kItemUnits, backs[i].c_str());
  }
  settings.category_weights[n] = 1;   // as a new save holds it
  // The weight maximum is recomputed after the new category's weight is set.
  finish_library();
  return n;
}

int QuizWorld::add_numbered_category(int n) {
  std::vector<std::u16string> fronts, backs;
  for (int i = 0; i < n; ++i) {
    char16_t number[16];
    put_number(number, 16, i);
    fronts.push_back(u"Q" + std::u16string(number));
    backs.push_back(u"A" + std::u16string(number));
  }
  return add_category(fronts, backs);
}

void QuizWorld::add_review(const std::u16string& question, const std::u16string& answer) {
  // The count lives in the save record. It is bumped after its old value picks the slot.
  const int i = (*review.count)++;
  put_text(review.question[i], kAnswerUnits, question.c_str());
  put_text(review.answer[i], kAnswerUnits, answer.c_str());
}

void QuizWorld::finish_library() {
  quiz->weight_maximum = settle_category_weights(*save, lib->category_count);
}

std::string utf8(const char16_t* text) {
  // Room for 3 bytes per UTF-16 unit plus a margin.
  char out[kAnswerUnits * 3 + 4];
  text_to_utf8(text, out, sizeof out);
  return out;
}

}  // namespace zev2::test
