// A small quiz world for the tests: a question library filled in memory, the
// quiz settings, a review list, and a seeded random source, clock and text
// measure in place of the platform's.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "quiz/quiz_state.h"

namespace zev2::test {

struct Sounds {
  std::vector<int> ids;
};

class QuizWorld : public ::testing::Test {
 public:
  static int now;          // the clock the quiz reads, ms
  static int status;       // what load_status answers

 protected:
  void SetUp() override;

  // Adds a text category with the given front and back texts; returns its number.
  int add_category(const std::vector<std::u16string>& fronts,
                   const std::vector<std::u16string>& backs);
  // A category of n items "Q0".."Qn-1" / "A0".."An-1".
  int add_numbered_category(int n);
  void add_review(const std::u16string& question, const std::u16string& answer);
  void finish_library();   // recompute the weight maximum after the weights are set
  void seed(uint32_t s);

  std::unique_ptr<QuestionLibrary> lib;
  std::unique_ptr<QuizState> quiz;
  std::unique_ptr<SaveFile> save;
  ReviewList review;       // the save record's list
  QuizSettings settings{};
  QuizContext ctx{};
  Sounds sounds;

};

std::string utf8(const char16_t* text);
int test_random(int n);

}  // namespace zev2::test
