// End to end through zev2-drive: decks from other programs dropped into
// questions/ (an Anki card export, a tab-separated list and a spreadsheet
// saved as CSV in code page 932, Anki packages of both forms with a picture
// deck and a cloze deck) are played in practice, and the state dump tells
// what each deck file became.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "content/anki_fixture.h"
#include "support/drive_run.h"
#include "support/media_files.h"
#include "support/test_system.h"

namespace {

namespace fs = std::filesystem;
using zev2::testing::dump_at;
using zev2::testing::dump_int;
using zev2::testing::dump_int_in;

struct DeckCase {
  const char* file;           // the file's name in questions/
  const char* bytes;          // what it holds
  const char* label;          // the category label it becomes
  int items;
  const char* kind;           // the "kind" of its "decks" entry
  std::map<std::string, std::string> cards;   // question -> answer
};

const DeckCase kCases[] = {
    {"export.txt",
     "#separator:tab\n#html:true\n#guid column:1\n#deck:Spanish::Verbs\n"
     "a1\t<b>to go</b>\tir\na2\tto eat\tcomer\na3\tto see\tver<br>\na4\tto be\tser &amp; estar\n"
     "a5\tto say\tdecir\n",
     "Verbs", 5, "card export",
     {{"to go", "ir"}, {"to eat", "comer"}, {"to see", "ver"}, {"to be", "ser & estar"}, {"to say", "decir"}}},
    {"colours.tsv", "term\tdefinition\r\nrojo\tred\r\nazul\tblue\r\nverde\tgreen\r\nnegro\tblack\r\nblanco\twhite\r\n",
     "colour", 5, "tsv",
     {{"rojo", "red"}, {"azul", "blue"}, {"verde", "green"}, {"negro", "black"}, {"blanco", "white"}}},
    // Code page 932 and CR LF as a Japanese spreadsheet program saves it: the
    // header 問題,答え, then 犬 "いぬ, dog", 猫 with a quoted line break
    // (ねこ / cat), 魚 さかな, 表 (second byte 0x5C) ひょう, 馬 うま.
    {"doubutsu.csv",
     "\x96\xE2\x91\xE8,\x93\x9A\x82\xA6\r\n"
     "\x8C\xA2,\"\x82\xA2\x82\xCA, dog\"\r\n"
     "\x94\x4C,\"\x82\xCB\x82\xB1\r\ncat\"\r\n"
     "\x8B\x9B,\x82\xB3\x82\xA9\x82\xC8\r\n"
     "\x95\x5C,\x82\xD0\x82\xE5\x82\xA4\r\n"
     "\x94\x6E,\x82\xA4\x82\xDC\r\n",
     "doubut", 5, "csv",
     {{"犬", "いぬ, dog"}, {"猫", "ねこ cat"}, {"魚", "さかな"}, {"表", "ひょう"}, {"馬", "うま"}}},
};

fs::path deck_folder(const std::string& name, const std::vector<const DeckCase*>& decks) {
  const fs::path folder = zev2::testing::test_folder("decks_" + name);
  fs::remove_all(folder);
  fs::create_directories(folder / "questions");
  for (const DeckCase* deck : decks) {
    std::ofstream(folder / "questions" / deck->file, std::ios::binary) << deck->bytes;
  }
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

// The practice button (906, H - 54) after the splash; the first question is
// up by frame 170 and a key answers it at 175.
constexpr const char* kPracticeButton = "140 click 931 511\n";
constexpr int kFirstAnswer = 175;

TEST(DecksDrive, EachKindOfDeckIsPractisedWithItsOwnCards) {
  for (const DeckCase& deck : kCases) {
    SCOPED_TRACE(deck.file);
    const fs::path folder = deck_folder(fs::path(deck.file).stem().string(), {&deck});
    std::string script = std::string(kPracticeButton) + dump_at(170);
    const zev2::testing::DriveResult first = zev2::testing::run_drive(folder, script, "--video none --frames 400");
    ASSERT_EQ(first.exit_code, 0);
    ASSERT_EQ(first.dumps.size(), 1u);
    const std::string& dump = first.dumps[0];
    EXPECT_EQ(dump_int(dump, "state"), 21);
    EXPECT_NE(dump.find(std::string("\"categories\":[{\"label\":\"") + deck.label + "\",\"items\":" +
                        std::to_string(deck.items) + "}]"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find(std::string("\"decks\":[{\"file\":\"") + deck.file + "\",\"kind\":\"" + deck.kind +
                        "\",\"first_category\":1,\"categories\":1,\"items\":" + std::to_string(deck.items) +
                        ",\"left_out\":0,\"cut\":0,\"damaged\":false}]"),
              std::string::npos)
        << dump;
    const size_t question = dump.find("\"question\":{");
    ASSERT_NE(question, std::string::npos);
    const std::string text = text_after(dump, "text", question);
    ASSERT_EQ(deck.cards.count(text), 1u) << "question text: " << text;
    EXPECT_EQ(text_after(dump, "answer", question), deck.cards.at(text));

    // The right key counts as a right answer.
    const int correct = dump_int_in(dump, "question", "correct_choice");
    ASSERT_GE(correct, 1);
    ASSERT_LE(correct, 4);
    script += zev2::testing::key_press(kFirstAnswer, std::to_string(correct)) + dump_at(190);
    const zev2::testing::DriveResult second = zev2::testing::run_drive(folder, script, "--video none --frames 400");
    ASSERT_EQ(second.dumps.size(), 2u);
    EXPECT_EQ(dump_int(second.dumps[1], "correct_count"), 1);
    EXPECT_EQ(dump_int(second.dumps[1], "asked_count"), 1);
  }
}

TEST(DecksDrive, AllKindsTogetherFollowTheGamesOwnFilesInListingOrder) {
  const fs::path folder = deck_folder("together", {&kCases[0], &kCases[1], &kCases[2]});
  std::ofstream(folder / "questions" / "own.txt", std::ios::binary) << "Q1\r\nA1\r\nQ2\r\nA2\r\n";
  std::ofstream(folder / "questions" / "damaged.apkg", std::ios::binary) << "PK\x03\x04";
  const zev2::testing::DriveResult run = zev2::testing::run_drive(folder, dump_at(20), "--video none --frames 100");
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.dumps.size(), 1u);
  const std::string& dump = run.dumps[0];
  EXPECT_NE(dump.find("\"categories\":[{\"label\":\"own\",\"items\":2},{\"label\":\"colour\",\"items\":5},"
                      "{\"label\":\"doubut\",\"items\":5},{\"label\":\"Verbs\",\"items\":5}]"),
            std::string::npos)
      << dump;
  const size_t decks = dump.find("\"decks\":[");
  ASSERT_NE(decks, std::string::npos);
  EXPECT_EQ(text_after(dump, "file", decks), "colours.tsv");
  EXPECT_NE(dump.find("{\"file\":\"damaged.apkg\",\"kind\":\"apkg\",\"first_category\":0,\"categories\":0,"
                      "\"items\":0,\"left_out\":0,\"cut\":0,\"damaged\":true}"),
            std::string::npos)
      << dump;
}

// Anki packages in either form: a deck of four pictures asking for their
// colour, and a deck of four cloze notes.
struct PackageCase {
  const char* file;
  zev2::test::AnkiForm form;
  bool pictures;              // the picture deck, else the cloze deck
  const char* label;
};

const PackageCase kPackages[] = {
    {"colours.apkg", zev2::test::AnkiForm::kOlder, true, "Vocab"},
    {"capitals.apkg", zev2::test::AnkiForm::kCurrent, false, "Capita"},
    {"colours now.apkg", zev2::test::AnkiForm::kCurrent, true, "Vocab"},
    {"capitals then.apkg", zev2::test::AnkiForm::kOlder, false, "Capita"},
};

// The package's bytes; scratch holds the pictures on their way in.
std::string package_bytes(const PackageCase& p, const fs::path& scratch) {
  const std::string sep = "\x1f";
  std::vector<zev2::test::FixtureNote> notes;
  std::vector<std::pair<std::string, std::string>> media;
  if (p.pictures) {
    const struct {
      const char* name;
      int r, g, b;
    } kColours[] = {{"red", 220, 40, 40}, {"green", 40, 200, 60}, {"blue", 40, 80, 220}, {"yellow", 230, 210, 40}};
    int id = 1;
    for (const auto& c : kColours) {
      const std::string name = std::string(c.name) + ".bmp";
      EXPECT_TRUE(test_support::write_test_bmp((scratch / name).string(), 240, 160, c.r, c.g, c.b));
      std::ifstream in(scratch / name, std::ios::binary);
      media.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), {}));
      notes.push_back({id++, 10, "<img src=\"" + name + "\">" + sep + c.name, {{200, 0}}});
    }
  } else {
    notes = {{1, 20, "{{c1::Tokyo}} is the capital of Japan" + sep, {{300, 0}}},
             {2, 20, "{{c1::Paris}} is the capital of {{c2::France::country}}" + sep, {{300, 0}, {300, 1}}},
             {3, 20, "{{c1::Rome}} is the capital of Italy" + sep, {{300, 0}}},
             {4, 20, "{{c1::Madrid}} is the capital of Spain" + sep, {{300, 0}}}};
  }
  const fs::path zip = scratch / "package.zip";
  EXPECT_TRUE(zev2::test::write_zip(zip.string(), zev2::test::package_entries(p.form, media, notes)));
  std::ifstream in(zip, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DecksDrive, AnkiPackagesOfEitherFormArePractisedWithPicturesAndClozes) {
  for (const PackageCase& p : kPackages) {
    SCOPED_TRACE(p.file);
    std::string tag = fs::path(p.file).stem().string();
    for (char& c : tag) c = c == ' ' ? '_' : c;   // the driver's folder goes through a shell
    const fs::path folder = deck_folder("apkg_" + tag, {});
    fs::create_directories(folder / "scratch");
    std::ofstream(folder / "questions" / p.file, std::ios::binary) << package_bytes(p, folder / "scratch");
    std::string script = std::string(kPracticeButton) + dump_at(170);
    const zev2::testing::DriveResult first = zev2::testing::run_drive(folder, script, "--video none --frames 400");
    ASSERT_EQ(first.exit_code, 0);
    ASSERT_EQ(first.dumps.size(), 1u);
    const std::string& dump = first.dumps[0];
    EXPECT_EQ(dump_int(dump, "state"), 21);
    const int items = p.pictures ? 4 : 5;
    EXPECT_NE(dump.find(std::string("\"categories\":[{\"label\":\"") + p.label + "\",\"items\":" +
                        std::to_string(items) + "}]"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find(std::string("\"decks\":[{\"file\":\"") + p.file + "\",\"kind\":\"apkg\",\"first_category\":1," +
                        "\"categories\":1,\"items\":" + std::to_string(items) + ",\"left_out\":0,\"cut\":0,\"damaged\":false}]"),
              std::string::npos)
        << dump;
    const size_t question = dump.find("\"question\":{");
    ASSERT_NE(question, std::string::npos);
    const std::string text = text_after(dump, "text", question);
    const std::string answer = text_after(dump, "answer", question);
    if (p.pictures) {
      // A picture question: the item names the picture taken out of the
      // package, and the quiz shows it as one.
      EXPECT_EQ(dump_int_in(dump, "question", "media_kind"), 2);
      const std::string folder_name = fs::path(p.file).stem().string();
      EXPECT_EQ(text, "../system/decks/" + folder_name + "/" + text.substr(text.rfind('/') + 1)) << text;
      EXPECT_TRUE(fs::exists(folder / "questions" / text)) << text;
      const std::map<std::string, std::string> colours = {{"red", ""}, {"green", ""}, {"blue", ""}, {"yellow", ""}};
      EXPECT_EQ(colours.count(answer), 1u) << answer;
    } else {
      EXPECT_EQ(dump_int_in(dump, "question", "media_kind"), 0);
      const std::map<std::string, std::string> clozes = {
          {"［…］ is the capital of Japan", "Tokyo"},
          {"［…］ is the capital of France", "Paris"},
          {"Paris is the capital of ［country］", "France"},
          {"［…］ is the capital of Italy", "Rome"},
          {"［…］ is the capital of Spain", "Madrid"}};
      ASSERT_EQ(clozes.count(text), 1u) << "question text: " << text;
      EXPECT_EQ(answer, clozes.at(text));
    }

    // The right key counts as a right answer.
    const int correct = dump_int_in(dump, "question", "correct_choice");
    ASSERT_GE(correct, 1);
    ASSERT_LE(correct, 4);
    script += zev2::testing::key_press(kFirstAnswer, std::to_string(correct)) + dump_at(190);
    const zev2::testing::DriveResult second = zev2::testing::run_drive(folder, script, "--video none --frames 400");
    ASSERT_EQ(second.dumps.size(), 2u);
    EXPECT_EQ(dump_int(second.dumps[1], "correct_count"), 1);
  }
}

}  // namespace
