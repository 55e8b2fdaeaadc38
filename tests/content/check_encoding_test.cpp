// zev2-check on question files, a settings file and shortcuts in every
// encoding: the encoding it used for each file, the lines it could not
// decode cleanly, and the legacy-encoding setting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "content/fixture.h"
#include "support/test_system.h"

namespace {

using zev2::test::TempFolder;

// Runs zev2-check with env ("NAME=value", or "") set for it.
std::string run_check(const std::string& env, const TempFolder& dir, int* status) {
  // The check runs on dir/game rather than dir, so check.out sits beside the game folder, not
  // inside it.
  const char* bin = std::getenv("ZEV2_BIN_DIR");
  const std::string out_path = dir.str("check.out");
  std::string command = zev2::testing::shell_path(std::string(bin != nullptr ? bin : ".") + "/zev2-check") +
                        " --fake-widths " + dir.str("game") + " > " + out_path;
  // env is split at its first '='. With "" there is no '=', so nothing is set or unset. For
  // "ZEV2_LEGACY_ENCODING=EUC-JP" the name is the part before the '=' and the value starts right
  // after it.
  const size_t equals = env.find('=');
  const std::string name = env.substr(0, equals);
  if (equals != std::string::npos) zev2::testing::set_environment(name.c_str(), env.c_str() + equals + 1);
  *status = zev2::testing::exit_code(std::system(command.c_str()));
  // The variable is removed right after the run so that the next call starts without it.
  if (equals != std::string::npos) zev2::testing::unset_environment(name.c_str());
  std::ifstream in(out_path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ContentCheckEncodings, SaysPerFileWhichEncodingItUsedAndWhatDidNotDecode) {
  TempFolder dir;
  // The shortcut in questions/ moves the question root to the folder it names, and the report says
  // the shortcut's text was read as CP932.
  dir.bytes("game/questions/sets.lnk", "../\x96\xE2\x91\xE8\r\n");   // "../問題" in code page 932
  dir.bytes("game/問題/a_cp932.txt", "\x8C\xA2\r\n\x82\xA2\x82\xCA\r\n");
  dir.bytes("game/問題/b_bad.txt", "\x8C\xA2\x80\r\n\x82\xA2\x82\xCA\r\n\x94\r\n\x82\xCB\x82\xB1\r\n");
  dir.bytes("game/問題/c_mark.txt", "\xEF\xBB\xBF犬\r\nいぬ\r\n");
  dir.bytes("game/問題/d_plain.txt", "犬\nいぬ\n");
  dir.bytes("game/問題/e_invalid.txt", "猫\nねこ\xFF\n");
  // The explicit length of 16 keeps the zero bytes of the UTF-16 text, which would otherwise end
  // the literal at the first of them.
  dir.bytes("game/問題/f_wide.txt", std::string("\xFF\xFE\x6C\x72\r\0\n\0\x44\x30\x6C\x30\r\0\n\0", 16));
  // A settings file whose fourth line holds a byte that is not valid CP932. The report names that
  // line, and the replacement character also shows in the version label.
  dir.bytes("game/system/plox_sys/sys.txt",
            "c\r\n\x8A\x43\x82\xCC\x83\x4E\x83\x43\x83\x59\r\nc\r\nb\x80\r\nc\r\n20\r\n40\r\n60\r\nc\r\n1\r\n");
  dir.folder("game/音楽");
  // A second shortcut, under bgm/, is reported among the theater shortcuts with its text read as
  // CP932.
  dir.bytes("game/bgm/Jazz.lnk", "../\x89\xB9\x8A\x79\r\n");   // "../音楽"
  int status = 0;
  const std::string out = run_check("", dir, &status);
  ASSERT_EQ(status, 0);
  // The first line holds the temporary path, so it is built at run time and joined to the raw
  // literal. The files are reported in name order, a_ to f_, each with its own category. The
  // sections after the categories show the defaults for a game folder with no save file and no
  // pictures.
  const std::string expected = "zev2-check: " + dir.str("game") + "\n" + R"(Label widths: the list font is not available here; 10 px per ASCII character and 20 px per other character stand in for it
Legacy encoding: CP932 (for text files that are neither UTF-16 nor valid UTF-8)

Question root: questions/../問題 (redirected by the shortcut questions/sets.lnk, text in CP932)

Text files:
  a_cp932.txt: CP932, 1 item, label "a_cp93", category 1
  b_bad.txt: CP932, 2 items, label "b_bad", category 2
    line 1: 1 byte is not valid CP932 and shows as "�"
    line 3: 1 byte is not valid CP932 and shows as "�"
  c_mark.txt: UTF-8 with mark, 1 item, label "c_mark", category 3
  d_plain.txt: UTF-8, 1 item, label "d_plai", category 4
  e_invalid.txt: CP932, 1 item, label "e_inva", category 5
    line 2: 2 bytes are not valid CP932 and show as "�"
  f_wide.txt: UTF-16, 1 item, label "f_wide", category 6

Media folders:
  none

Categories: 6
  1: "a_cp93", 1 item
  2: "b_bad", 2 items
  3: "c_mark", 1 item
  4: "d_plai", 1 item
  5: "e_inva", 1 item
  6: "f_wide", 1 item

System settings (system/plox_sys/sys.txt): CP932
  line 4: 1 byte is not valid CP932 and shows as "�"
  window title: 海のクイズ
  version label: v1.41b�
  background 0: 20, 40, 60
  theater start mode: 1

Save file (system/save_zev2.dat): not found: a new game starts with the defaults (money 500 yen)

Theater shortcuts:
  bgm/Jazz.lnk -> bgm/../音楽 (text in CP932)

Garbage kinds (system/plox_img/rubajxo): 0
  none: one kind with the default values and no picture is thrown

Swimmer body parts:
  system/plox_img/homo/kapo (head): 0 pictures
    none: the swimmer is drawn without a head
  system/plox_img/homo/torso (torso): 0 pictures
    none: the swimmer is drawn without a torso
  system/plox_img/homo/brako (arm): 0 pictures
    none: the swimmer is drawn without arms
  system/plox_img/homo/kruro (leg): 0 pictures
    none: the swimmer is drawn without legs

Fish kinds (system/plox_img/fisxo): 0
  none: one kind with the default values and no picture swims

Distance events (system/plox_img/fono): 0
  none: no event pictures or creatures appear

Scenery (system/plox_img/fono2): 0
  none: the sea floor stays bare
)";
  // Exact equality: any change in wording, order or sections fails this test.
  EXPECT_EQ(out, expected);
}

TEST(ContentCheckEncodings, TheLegacyEncodingSettingIsUsedOrRefused) {
  TempFolder dir;
  dir.bytes("game/questions/euc.txt", "\xB8\xA4\r\n\xA4\xA4\xA4\xCC\r\n");   // 犬 / いぬ in EUC-JP
  int status = 0;
  // With the variable naming EUC-JP, the legacy line names it and euc.txt is decoded and reported
  // as EUC-JP.
  std::string out = run_check("ZEV2_LEGACY_ENCODING=EUC-JP", dir, &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("\nLegacy encoding: EUC-JP (for text files that are neither UTF-16 nor valid UTF-8)\n"),
            std::string::npos) << out;
  EXPECT_NE(out.find("\n  euc.txt: EUC-JP, 1 item, label \"euc\", category 1\n"), std::string::npos) << out;

  // A name the system cannot decode falls back to CP932. The check still exits 0, and the legacy
  // line says which name was refused.
  out = run_check("ZEV2_LEGACY_ENCODING=NO-SUCH-ENCODING", dir, &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("\nLegacy encoding: CP932 (ZEV2_LEGACY_ENCODING names \"NO-SUCH-ENCODING\", which this "
                     "system cannot decode)\n"),
            std::string::npos) << out;
  // The same bytes are then read as CP932.
  EXPECT_NE(out.find("\n  euc.txt: CP932, 1 item"), std::string::npos) << out;
}

}  // namespace
