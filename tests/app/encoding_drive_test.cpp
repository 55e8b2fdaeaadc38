// End to end through zev2-drive: a question set saved on a Japanese Windows
// machine (code page 932, CR LF) is played in practice with its own texts as
// the question and the four choices, under any locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/drive_run.h"
#include "support/test_system.h"

namespace {

namespace fs = std::filesystem;

// Six pairs in code page 932: 犬 いぬ, 猫 ねこ, 魚 さかな, 表 ひょう (its second
// byte is 0x5C), 馬 うま, 牛 うし.
constexpr const char kAnimals[] =
    "\x8C\xA2\r\n\x82\xA2\x82\xCA\r\n\x94\x4C\r\n\x82\xCB\x82\xB1\r\n\x8B\x9B\r\n\x82\xB3\x82\xA9\x82\xC8\r\n"
    "\x95\x5C\r\n\x82\xD0\x82\xE5\x82\xA4\r\n\x94\x6E\r\n\x82\xA4\x82\xDC\r\n\x8B\x8D\r\n\x82\xA4\x82\xB5\r\n";

const std::map<std::string, std::string> kAnswers = {
    {"犬", "いぬ"}, {"猫", "ねこ"}, {"魚", "さかな"}, {"表", "ひょう"}, {"馬", "うま"}, {"牛", "うし"}};

fs::path cp932_folder(const std::string& name) {
  const fs::path folder = zev2::testing::test_folder("encoding_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder / "questions");
  std::ofstream(folder / "questions" / zev2::testing::utf8_path("動物.txt"), std::ios::binary) << kAnimals;
  zev2::testing::link_default_system(folder);
  return folder;
}

// The text after "\"key\":\"" from `from` on, up to the closing quote.
std::string text_after(const std::string& dump, const std::string& key, size_t from = 0) {
  const std::string pattern = "\"" + key + "\":\"";
  const size_t at = dump.find(pattern, from);
  if (at == std::string::npos) return "";
  const size_t start = at + pattern.size();
  return dump.substr(start, dump.find('"', start) - start);
}

std::vector<std::string> choices(const std::string& dump) {
  std::vector<std::string> list;
  size_t at = dump.find("\"choices\":[");
  if (at == std::string::npos) return list;
  at += 11;
  for (int i = 0; i < 4 && dump[at] == '"'; ++i) {
    const size_t end = dump.find('"', at + 1);
    list.push_back(dump.substr(at + 1, end - at - 1));
    at = end + 2;   // past the quote and the comma
  }
  return list;
}

// The practice button (906, H - 54) after the splash, and the first question
// up a few frames later.
constexpr const char* kScript = "140 click 931 511\n170 dump\n171 end\n";

TEST(EncodingDrive, ACodePage932SetPlaysWithItsOwnTextsUnderAnyLocale) {
  std::vector<std::string> dumps;
  for (const char* locale : {"C", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    zev2::testing::set_environment("LC_ALL", locale);
    const fs::path folder = cp932_folder(std::string("practice_") + locale);
    const zev2::testing::DriveResult run = zev2::testing::run_drive(folder, kScript, "--video none --frames 400");
    zev2::testing::unset_environment("LC_ALL");
    ASSERT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.dumps.size(), 1u);
    dumps.push_back(run.dumps[0]);
  }
  EXPECT_EQ(dumps[0], dumps[1]);   // the locale changes nothing

  const std::string& dump = dumps[0];
  EXPECT_EQ(zev2::testing::dump_int(dump, "state"), 21);
  EXPECT_NE(dump.find("\"categories\":[{\"label\":\"動物\",\"items\":6}]"), std::string::npos) << dump;
  EXPECT_EQ(zev2::testing::dump_int(dump, "is_arithmetic"), 0);
  const size_t question = dump.find("\"question\":{");
  ASSERT_NE(question, std::string::npos);
  const std::string text = text_after(dump, "text", question);
  const std::string answer = text_after(dump, "answer", question);
  ASSERT_EQ(kAnswers.count(text), 1u) << "question text: " << text;
  EXPECT_EQ(answer, kAnswers.at(text));
  const std::vector<std::string> shown = choices(dump);
  ASSERT_EQ(shown.size(), 4u);
  std::set<std::string> answers;
  for (const auto& pair : kAnswers) answers.insert(pair.second);
  for (const std::string& choice : shown) EXPECT_EQ(answers.count(choice), 1u) << "choice: " << choice;
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 4u);
  const int correct = zev2::testing::dump_int(dump, "correct_choice");
  ASSERT_GE(correct, 1);
  ASSERT_LE(correct, 4);
  EXPECT_EQ(shown[correct - 1], answer);
}

}  // namespace
