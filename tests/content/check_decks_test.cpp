// zev2-check on a folder holding decks from other programs: the deck files
// section, word for word, after the media folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "content/anki_fixture.h"
#include "content/fixture.h"
#include "support/test_system.h"

namespace {

using zev2::test::TempFolder;

// Runs zev2-check from ZEV2_BIN_DIR, or from the current folder when that is unset, with
// --fake-widths on the whole temporary folder. It writes stdout to out.txt inside that folder and
// returns the file's text; the decoded exit code goes to status.
std::string run_check(const TempFolder& dir, int* status) {
  const char* bin = std::getenv("ZEV2_BIN_DIR");
  const std::string out_path = dir.str("out.txt");
  std::string command = zev2::testing::shell_path(std::string(bin != nullptr ? bin : ".") + "/zev2-check") +
                        " --fake-widths " + dir.str() + " > " + out_path;
  *status = zev2::testing::exit_code(std::system(command.c_str()));
  // The file is read only after std::system has returned, so it holds the whole output.
  std::ifstream in(out_path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ContentCheckDecks, NamesWhatEachDeckFileBecameAndEveryCardLeftOut) {
  TempFolder dir;
  dir.ansi("questions/own.txt", {"Q", "A"});
  // Only a zip's local header signature, too short to read, so the package is reported damaged and
  // gives no cards.
  dir.bytes("questions/broken.apkg", "PK\x03\x04");
  // Code page 932: 問題,答え then 犬,いぬ / 猫 with no back / 犬,いぬ again.
  dir.bytes("questions/tango.csv",
            "\x96\xE2\x91\xE8,\x93\x9A\x82\xA6\r\n\x8C\xA2,\x82\xA2\x82\xCA\r\n\x94\x4C,\r\n\x8C\xA2,\x82\xA2\x82\xCA\r\n");
  // A front of 270 characters, one more than the 269 the report cuts it to.
  dir.bytes("questions/words.tsv", std::string(270, 'w') + "\tlong\n");
  // The #separator and #deck header lines make this a card export. The deck is reported by the
  // last part of "Lang::Verbs", and the row with an empty front is left out.
  dir.bytes("questions/verbs.txt", "#separator:comma\n#deck:Lang::Verbs\ngo,ir\n,nada\n");
  int status = 0;
  const std::string out = run_check(dir, &status);
  ASSERT_EQ(status, 0);
  // The comparison starts at "Text files:" because the lines before it hold the temporary path.
  // The expected text stops right after "skipped: ", and the damage reason follows it.
  const std::string expected = R"(
Text files:
  own.txt: UTF-8, 1 item, label "own", category 1

Media folders:
  none

Deck files:
  broken.apkg: apkg, 0 cards
    damaged, skipped: )";
  const size_t text_files = out.find("\nText files:");
  ASSERT_NE(text_files, std::string::npos) << out;
  EXPECT_EQ(out.substr(text_files, expected.size()), expected) << out;
  // Searched for anywhere in the output. Here the deck files come in name order, and each deck
  // takes the next category after own.txt's 1.
  const std::string rest = R"(
  tango.csv: csv, CP932, 3 cards
    line 1: the first row names the columns: no card
    line 3: left out of "tango": the back is empty
    line 4: left out of "tango": the same as the card at 2
    "tango": 1 item, label "tango", category 2
  verbs.txt: card export, UTF-8, 2 cards
    line 4: left out of "Verbs": the front is empty
    "Verbs": 1 item, label "Verbs", category 3
  words.tsv: tsv, UTF-8, 1 card
    line 1: the front cut to 269 characters
    "words": 1 item, label "words", category 4

Categories: 4
  1: "own", 1 item
  2: "tango", 1 item
  3: "Verbs", 1 item
  4: "words", 1 item
)";
  EXPECT_NE(out.find(rest), std::string::npos) << out;
}

TEST(ContentCheckDecks, APackageNamesItsDecksAndTheCardsItLeftOut) {
  TempFolder dir;
  dir.folder("questions");
  // The fixture's package with its picture but not its sound: the sound card
  // and the card whose picture was never in the package are left out.
  const std::string picture = std::string("\x89PNG\r\n\x1a\n", 8) + "a picture's bytes";
  ASSERT_TRUE(zev2::test::write_zip(dir.str("questions/words.apkg"),
                                    zev2::test::package_entries(zev2::test::AnkiForm::kCurrent, {{"pic.png", picture}})));
  int status = 0;
  const std::string out = run_check(dir, &status);
  ASSERT_EQ(status, 0);
  // Five of the fixture's cards remain. The deck is reported by the last part of its name, while
  // its label is cut to "Capita" to fit the fake label width.
  const std::string expected = R"(
Deck files:
  words.apkg: apkg, 5 cards
    card 4: sound tone.mp3 is not in the package
    card 7: picture gone.jpg is not in the package
    "Vocab": 3 items, label "Vocab", category 1
    "Capitals": 2 items, label "Capita", category 2
)";
  EXPECT_NE(out.find(expected), std::string::npos) << out;
}

}  // namespace
