// zev2-check on one fixture folder: the whole output, word for word.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "content/fixture.h"
#include "support/test_system.h"

namespace {

using zev2::test::TempFolder;

// args are passed to zev2-check as given, and the caller picks where the output goes. The exit
// code comes back decoded through status.
std::string run_check(const std::string& args, const std::string& out_path, int* status) {
  const char* bin = std::getenv("ZEV2_BIN_DIR");
  std::string command =
      zev2::testing::shell_path(std::string(bin != nullptr ? bin : ".") + "/zev2-check") + " " + args + " > " + out_path;
  *status = zev2::testing::exit_code(std::system(command.c_str()));
  std::ifstream in(out_path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ContentCheck, ReportsWhatTheGameLoads) {
  TempFolder dir;
  dir.ansi("questions/a.txt", {"Q1", "A1", "Q2", "A2", std::string(300, 'x'), "A3"});
  // The empty b.txt has no complete pair, and text files after it are not loaded, so c.txt is
  // never reported.
  dir.bytes("questions/b.txt", "");
  dir.ansi("questions/c.txt", {"q", "a"});
  // pics holds one .png and one .JPG; the upper-case extension is counted but flagged. notes holds
  // no .jpg, .png or .wav, so that folder is skipped.
  dir.bytes("questions/pics/cat.png", "");
  dir.bytes("questions/pics/DOG.JPG", "");
  dir.bytes("questions/notes/readme.md", "");
  dir.ansi("system/plox_sys/sys.txt", {"title", "My Quiz", "suffix", "b", "colour", "20", "40", "300", "mode", "1"});
  // A 100-byte save is shorter than the full 281400 bytes. The missing tail reads as zeros, which
  // gives money 0 and the nine out-of-range values listed below.
  dir.bytes("system/save_zev2.dat", std::string(100, '\0'));
  // A shortcut whose text names a path that does not lead to a folder.
  dir.bytes("bgm/Jazz-live.lnk", "/nonexistent/music\n");
  dir.folder("img");
  // Picture names carry their values as dot-separated tokens. Out-of-range tokens are reported
  // with the value used instead, and a first value token of 0 or less gives every field its
  // default.
  dir.bytes("system/plox_img/rubajxo/001.80.0.png", "");
  dir.bytes("system/plox_img/rubajxo/002.100000.300.10.12.10.png", "");
  dir.bytes("system/plox_img/homo/brako/00.png", "");
  dir.bytes("system/plox_img/fisxo/001.900.0.3.40.12.5.Big.png", "");
  dir.bytes("system/plox_img/fisxo/002.Koi.png", "");
  dir.bytes("system/plox_img/fono/01.0.png", "");
  dir.bytes("system/plox_img/fono/02.50.3.Octo.png", "");
  dir.bytes("system/plox_img/fono/03.20.7.png", "");
  dir.bytes("system/plox_img/fono2/01.5.png", "");
  dir.bytes("system/plox_img/fono2/02.200.png", "");
  dir.bytes("system/plox_img/fono2/03.x.png", "");
  int status = 0;
  // No game folder was made under dir, so the check exits with status 2.
  std::string out = run_check("--fake-widths " + dir.str("game"), dir.str("missing.out"), &status);
  EXPECT_EQ(status, 2);

  // The real run on dir itself must succeed before its output is compared.
  out = run_check("--fake-widths " + dir.str(), dir.str("out.txt"), &status);
  ASSERT_EQ(status, 0);
  // The first line holds the temporary path, so it is built at run time and joined to the raw
  // literal.
  std::string expected = "zev2-check: " + dir.str() + "\n" + R"(Label widths: the list font is not available here; 10 px per ASCII character and 20 px per other character stand in for it
Legacy encoding: CP932 (for text files that are neither UTF-16 nor valid UTF-8)

Question root: questions

Text files:
  a.txt: UTF-8, 3 items, label "a", category 1
    line 5 is longer than a text entry holds (249 characters in UTF-16, 269 bytes in other encodings): its pieces count as lines
  b.txt: no complete question/answer pair (the file is empty): later text files are not loaded

Media folders:
  notes: skipped: no .jpg, .png or .wav files
  pics: 2 items (1 jpg, 1 png, 0 wav), category 2
    DOG.JPG: the extension is not in lower case: the answer keeps it and the question shows the name as text

Categories: 2
  1: "a", 3 items
  2: "pics", 2 items

System settings (system/plox_sys/sys.txt): UTF-8
  window title: My Quiz
  version label: v1.41b
  background 0: 20, 40, 130
  theater start mode: 1

Save file (system/save_zev2.dat): 100 bytes, money 0 yen
  short: fewer than 281400 bytes, the missing tail reads as 0
  foreign: 9 values out of range:
    button_assignment[1] = 0 is outside 1..12
    button_assignment[2] = 0 is outside 1..12
    button_assignment[3] = 0 is outside 1..12
    button_assignment[4] = 0 is outside 1..12
    button_assignment[5] = 0 is outside 1..12
    button_assignment[6] = 0 is outside 1..12
    pad_size = 0 is outside 50..200
    pad_diagonal_percent = 0 is outside 10..95
    pad_dead_zone_percent = 0 is outside 5..90

Theater shortcuts:
  bgm/Jazz-live.lnk: does not lead to a folder

Garbage kinds (system/plox_img/rubajxo): 2
  001.80.0.png: kind 0, 50 yen, 50 px, buoyancy class 3, power 0, knock class 3
    the size token reads 0 or less: every field takes its default
  002.100000.300.10.12.10.png: kind 1, 99999 yen, 200 px, buoyancy class 9, power 99, knock class 99
    price 100000 is out of range: 99999 is used
    size 300 is out of range: 200 is used
    buoyancy class 10 is out of range: 9 is used
    power 12 is out of range: 99 is used
    knock class 10 is out of range: 99 is used
    power 99: one hit knocks out any fish of up to 99 HP
    knock class 99: the piece knocks without a sound of its own

Swimmer body parts:
  system/plox_img/homo/kapo (head): 0 pictures
    none: the swimmer is drawn without a head
  system/plox_img/homo/torso (torso): 0 pictures
    none: the swimmer is drawn without a torso
  system/plox_img/homo/brako (arm): 1 picture
    0: 00.png
  system/plox_img/homo/kruro (leg): 0 pictures
    none: the swimmer is drawn without legs

Fish kinds (system/plox_img/fisxo): 2
  001.900.0.3.40.12.5.Big.png: kind 0 "Big", 800 px, 1 HP, class 3, 40 yen, tier 12, rarity 5
    size 900 is out of range: 800 is used
    hp 0 is out of range: 1 is used
    tier 12 has no spawn table: it is never spawned
  002.Koi.png: kind 1 "Koi", 50 px, 10 HP, class 1, 30 yen, tier 3, rarity 2
    the price token reads 0 or less: every field takes its default

Distance events (system/plox_img/fono): 3
  01.0.png: the distance reads 0 or less: a picture at a random distance up to 500 m
  02.50.3.Octo.png: 50 m, octopus (creature 112), label "Octo"
  03.20.7.png: 20 m, picture
    type 7 is not 1..4: shown as a picture

Scenery (system/plox_img/fono2): 3
  01.5.png: weight 5
  02.200.png: weight 200 is out of range: 99 is used
  03.x.png: the weight reads 0 or less: a random weight 1..99
  fewer than five pictures: the same one may come twice in a row
)";
  // Exact equality over the whole report, every section included.
  EXPECT_EQ(out, expected);
}

// Kind numbers from 100 on are coins, items and creatures: the checker names
// the fish pictures past the hundredth, which the game ignores.
TEST(ContentCheck, NamesTheFishFilesPastTheHundredthAsIgnored) {
  TempFolder dir;
  // 102 fish files with the same values, numbered 000 to 101 and told apart by their F labels.
  for (int i = 0; i < 102; ++i) {
    char name[64];
    // %03d gives three digits, so a name's first three characters are its kind number, as the
    // check below relies on.
    std::snprintf(name, sizeof name, "system/plox_img/fisxo/%03d.50.10.1.30.3.2.F%d.png", i, i);
    dir.bytes(name, "");
  }
  int status = 0;
  const std::string out = run_check("--fake-widths " + dir.str(), dir.str("out.txt"), &status);
  ASSERT_EQ(zev2::testing::exit_code(status), 0);
  // The count includes all 102 files, followed by a line saying only the first 100 are loaded.
  EXPECT_NE(out.find("Fish kinds (system/plox_img/fisxo): 102\n  only the first 100 files are loaded\n"),
            std::string::npos);
  // Kind 99, the last one loaded, is reported as usual.
  EXPECT_NE(out.find("  099.50.10.1.30.3.2.F99.png: kind 99 \"F99\""), std::string::npos);
  // Each of the two files past the hundredth gets an "ignored" line. Its kind is taken from the
  // first three characters of the name.
  for (const char* late : {"100.50.10.1.30.3.2.F100.png", "101.50.10.1.30.3.2.F101.png"}) {
    EXPECT_NE(out.find(std::string("  ") + late + ": ignored: kind " + std::string(late, 3) +
                       ", and kind numbers from 100 on belong to coins, items and creatures\n"),
              std::string::npos)
        << late;
  }
}

}  // namespace
