// The player's game folder: filled from the default content on the first
// start, left alone where the player changed it, brought up to date where the
// player did not; the folder's default location and the command line.
#include "app/game_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/folder_files.h"

namespace {

using namespace zev2;
using namespace zev2::install_test;

struct Folders {
  TempFolder temp;
  fs::path defaults = temp.path() / "share" / "zev2";
  fs::path player = temp.path() / "home" / ".local" / "share" / "zev2";

  void put_default(const std::string& relative, const std::string& bytes) const {
    write_bytes(defaults / relative, bytes);
  }
  void put_player(const std::string& relative, const std::string& bytes) const {
    write_bytes(player / relative, bytes);
  }
  std::string player_file(const std::string& relative) const { return read_bytes(player / relative); }
  FillReport fill() const {
    FillReport report;
    EXPECT_TRUE(fill_game_folder(defaults.string(), player.string(), &report));
    return report;
  }
};

// The first version's default content.
void put_first_version(const Folders& f) {
  f.put_default("system/plox_sys/sys.txt", "settings v1");
  f.put_default("system/plox_img/fisxo/001_fish.png", "fish picture");
  f.put_default("questions/capitals.txt", "Japan\nTokyo\n");
  f.put_default("bgm/sea.wav", "music v1");
  fs::create_directories(f.defaults / "img");
}

TEST(GameFolder, FirstStartFillsAnEmptyFolder) {
  Folders f;
  put_first_version(f);
  const FillReport report = f.fill();
  EXPECT_EQ(report.copied, 4);
  EXPECT_EQ(report.failed, 0);
  Snapshot copied = snapshot(f.player);
  EXPECT_EQ(copied.count(kDefaultsRecordName), 1u);
  copied.erase(kDefaultsRecordName);
  EXPECT_EQ(copied, snapshot(f.defaults));   // every file and folder, img/ too
  // The copies belong to the player: the game can write beside them.
  EXPECT_NE(fs::status(f.player / "questions/capitals.txt").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST(GameFolder, ASecondStartChangesNothingThePlayerTouched) {
  Folders f;
  put_first_version(f);
  f.fill();
  f.put_player("questions/capitals.txt", "Japan\nTokyo\nFrance\nParis\n");   // edited
  f.put_player("questions/my_set.txt", "own\nset\n");                         // added
  f.put_player("system/save_zev2.dat", std::string(64, '\x07'));             // the game saved
  fs::remove(f.player / "bgm/sea.wav");                                       // removed
  const Snapshot before = snapshot(f.player);

  const FillReport report = f.fill();
  EXPECT_EQ(snapshot(f.player), before);
  EXPECT_EQ(report.copied + report.updated + report.failed, 0);
  EXPECT_EQ(report.kept, 2);   // the edited set and the removed music
}

TEST(GameFolder, NewerDefaultsLeaveThePlayersFilesAndUpdateTheRest) {
  Folders f;
  put_first_version(f);
  f.fill();
  const std::string save(281400, '\x2a');
  f.put_player("system/save_zev2.dat", save);
  f.put_player("questions/capitals.txt", "my own capitals");
  fs::remove(f.player / "bgm/sea.wav");

  // The next version changes every default file, adds new ones, and even
  // brings a save file of its own.
  f.put_default("system/plox_sys/sys.txt", "settings v2");
  f.put_default("system/plox_img/fisxo/001_fish.png", "fish picture v2");
  f.put_default("questions/capitals.txt", "Japan\nTokyo\nKenya\nNairobi\n");
  f.put_default("bgm/sea.wav", "music v2");
  f.put_default("questions/elements.txt", "H\nhydrogen\n");
  f.put_default("system/save_zev2.dat", std::string(281400, '\0'));
  const FillReport report = f.fill();

  struct Expect {
    const char* path;
    std::string bytes;   // "" for a file that must not exist
  };
  const std::vector<Expect> table = {
      {"system/save_zev2.dat", save},                           // the player's save
      {"questions/capitals.txt", "my own capitals"},            // the player's edit
      {"bgm/sea.wav", ""},                                      // the player removed it
      {"system/plox_sys/sys.txt", "settings v2"},               // untouched: updated
      {"system/plox_img/fisxo/001_fish.png", "fish picture v2"},
      {"questions/elements.txt", "H\nhydrogen\n"},              // new: added
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(e.path);
    EXPECT_EQ(fs::exists(f.player / e.path), !e.bytes.empty());
    if (!e.bytes.empty()) {
      EXPECT_EQ(f.player_file(e.path), e.bytes);
    }
  }
  EXPECT_EQ(report.copied, 1);
  EXPECT_EQ(report.updated, 2);
  EXPECT_EQ(report.kept, 3);

  // And the start after that changes nothing at all.
  const Snapshot settled = snapshot(f.player);
  f.fill();
  EXPECT_EQ(snapshot(f.player), settled);
}

TEST(GameFolder, ADamagedOrMissingRecordNeverCostsThePlayerAFile) {
  const std::vector<std::string> records = {
      "",                                                   // removed
      std::string("\0\xff\x12garbage\n\n", 12) + std::string(5000, 'z'),
      "zev2 default files 1\nnot-a-hash questions/capitals.txt\n0123 questions/capitals.txt\n",
      // A well-formed record whose fingerprint matches neither file.
      "zev2 default files 1\nffffffffffffffff questions/capitals.txt\n",
  };
  for (const std::string& record : records) {
    SCOPED_TRACE(record.substr(0, 40));
    Folders f;
    put_first_version(f);
    f.fill();
    f.put_player("questions/capitals.txt", "edited");
    fs::remove(f.player / "bgm/sea.wav");
    if (record.empty()) fs::remove(f.player / kDefaultsRecordName);
    else f.put_player(kDefaultsRecordName, record);

    f.fill();
    EXPECT_EQ(f.player_file("questions/capitals.txt"), "edited");
    // Without a trustworthy record a missing default counts as never copied.
    EXPECT_EQ(f.player_file("bgm/sea.wav"), "music v1");
  }
}

TEST(GameFolder, FillingFailsOnlyWithoutDefaultsOrAFolder) {
  Folders f;
  EXPECT_FALSE(fill_game_folder(f.defaults.string(), f.player.string(), nullptr));   // no defaults
  put_first_version(f);
  write_bytes(f.temp.path() / "a_file", "x");
  EXPECT_FALSE(fill_game_folder(f.defaults.string(), (f.temp.path() / "a_file").string(), nullptr));
  EXPECT_TRUE(fill_game_folder(f.defaults.string(), f.player.string(), nullptr));
}

TEST(GameFolder, TheUserFolderFollowsXdgDataHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string folder;
  };
  const std::vector<Case> table = {
      {"/data", "/home/p", "/data/zev2"},
      {"/data/", "/home/p", "/data/zev2"},
      {nullptr, "/home/p", "/home/p/.local/share/zev2"},
      {"", "/home/p", "/home/p/.local/share/zev2"},
      {"relative/data", "/home/p", "/home/p/.local/share/zev2"},   // XDG: relative is ignored
      {nullptr, "/", "/.local/share/zev2"},
      {"/", nullptr, "/zev2"},
      {nullptr, nullptr, ""},
      {nullptr, "home/p", ""},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    EXPECT_EQ(user_game_folder(c.xdg, c.home), c.folder);
  }
}

TEST(GameFolder, CommandLine) {
  struct Case {
    std::vector<const char*> args;
    std::string folder;
    bool prepare;
    bool error;
  };
  const std::vector<Case> table = {
      {{}, "", false, false},
      {{"--folder", "/games/quiz"}, "/games/quiz", false, false},
      {{"--folder=/games/quiz"}, "/games/quiz", false, false},
      {{"/games/quiz"}, "/games/quiz", false, false},
      {{"--prepare"}, "", true, false},
      {{"--prepare", "q"}, "q", true, false},
      {{"--folder"}, "", false, true},
      {{"--folder="}, "", false, true},
      {{"a", "b"}, "", false, true},
      {{"--fullscreen"}, "", false, true},
  };
  for (const Case& c : table) {
    std::vector<const char*> argv = {"zev2"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const LaunchOptions options = parse_launch_options(static_cast<int>(argv.size()), argv.data());
    SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
    EXPECT_EQ(options.error.empty(), !c.error);
    if (!c.error) {
      EXPECT_EQ(options.folder, c.folder);
      EXPECT_EQ(options.prepare, c.prepare);
    }
  }
}

TEST(GameFolder, AProgramIsInstalledWhenItsDefaultContentLiesBesideIt) {
  TempFolder temp;
  fs::create_directories(temp.path() / "usr/bin");
  fs::create_directories(temp.path() / "build");
  fs::create_directories(temp.path() / "usr/share/zev2/system");
  const InstalledFiles installed =
      installed_files_beside((temp.path() / "usr/bin").string(), "../share/zev2", "../lib/zev2/pointgate.so");
  EXPECT_EQ(installed.data, (temp.path() / "usr/bin/../share/zev2").string());
  EXPECT_EQ(installed.touch_library, (temp.path() / "usr/bin/../lib/zev2/pointgate.so").string());
  const InstalledFiles build_tree =
      installed_files_beside((temp.path() / "build").string(), "../share/zev2", "../lib/zev2/pointgate.so");
  EXPECT_TRUE(build_tree.data.empty());
  EXPECT_TRUE(build_tree.touch_library.empty());
}

// The Windows installer's layout: the default content in defaults/ and the
// marker installed.txt beside the program. Without the marker (a portable
// folder, even one holding defaults/) the program is not installed; with it,
// it plays in the system's per-user data folder, filled from the defaults.
TEST(GameFolder, TheInstallersMarkerSendsThePlayerToTheUserDataFolder) {
  TempFolder temp;
  const fs::path program = temp.path() / "Program Files" / "zev2";
  write_bytes(program / "defaults/system/plox_sys/sys.txt", "settings");
  write_bytes(program / "defaults/questions/capitals.txt", "Japan\nTokyo\n");
  auto beside = [&] {
    return installed_files_beside(program.string(), "defaults", "defaults/system/plox_sys/pointgate.dll",
                                  "installed.txt");
  };
  EXPECT_TRUE(beside().data.empty());
  write_bytes(program / "installed.txt", "installed by the installer");
  InstalledFiles installed = beside();
  EXPECT_EQ(installed.data, (program / "defaults").string());
  EXPECT_EQ(installed.touch_library, (program / "defaults/system/plox_sys/pointgate.dll").string());

  const fs::path before = fs::current_path();
  installed.user_data = (temp.path() / "AppData" / "Local").string();
  const std::string xdg = (temp.path() / "xdg").string();
  const LaunchPlan plan = enter_game_folder(LaunchOptions{}, installed, xdg.c_str(), "/home/p");
  EXPECT_TRUE(plan.run);
  const fs::path player = temp.path() / "AppData" / "Local" / "zev2";
  EXPECT_EQ(fs::current_path(), fs::canonical(player));
  EXPECT_EQ(read_bytes(player / "questions/capitals.txt"), "Japan\nTokyo\n");
  EXPECT_EQ(read_bytes(player / "system/plox_sys/sys.txt"), "settings");
  EXPECT_FALSE(fs::exists(program / "system"));   // nothing written beside the program
  fs::current_path(before);
}

TEST(GameFolder, FromTheBuildTreeANamedFolderIsUsedAsItIs) {
  TempFolder temp;
  const fs::path before = fs::current_path();
  LaunchOptions options;
  options.folder = (temp.path() / "missing").string();
  LaunchPlan plan = enter_game_folder(options, InstalledFiles{}, nullptr, "/nonexistent");
  EXPECT_FALSE(plan.run);
  EXPECT_EQ(plan.exit_code, 2);
  EXPECT_FALSE(fs::exists(temp.path() / "missing"));   // not made up

  fs::create_directories(temp.path() / "game");
  options.folder = (temp.path() / "game").string();
  plan = enter_game_folder(options, InstalledFiles{}, nullptr, "/nonexistent");
  EXPECT_TRUE(plan.run);
  EXPECT_EQ(plan.touch_library, "system/plox_sys/pointgate.so");
  EXPECT_EQ(fs::current_path(), fs::canonical(temp.path() / "game"));
  EXPECT_EQ(snapshot(temp.path() / "game"), Snapshot{});   // nothing written into it
  fs::current_path(before);
}

}  // namespace
