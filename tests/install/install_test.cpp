// `cmake --install` of the built game into a temporary DESTDIR: the files it
// puts down, the desktop files checked by the desktop's own validators, and
// the installed program setting up the player's folder after the whole
// install was moved elsewhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "install/folder_files.h"

namespace {

using namespace zev2::install_test;

constexpr const char* kPrefix = "opt/zev2";
const std::vector<int> kIconSizes = {16, 24, 32, 48, 64, 128, 256, 512};

std::string bin_dir() {
  const char* bin = std::getenv("ZEV2_BIN_DIR");
  return bin != nullptr ? bin : ZEV2_BIN_DIR_DEFAULT;
}

std::string shell_quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Installs the build into root/opt/zev2 through DESTDIR; returns the prefix.
fs::path install_into(const TempFolder& temp, const fs::path& root) {
  std::string output;
  const int status = run_command("DESTDIR=" + shell_quoted(root) + " " + shell_quoted(ZEV2_CMAKE_COMMAND) + " --install " +
                                     shell_quoted(bin_dir()) + " --prefix /" + kPrefix,
                                 temp.path() / "install.log", &output);
  EXPECT_EQ(status, 0) << output;
  return root / kPrefix;
}

// The one file in folder whose name ends in suffix.
fs::path only_file(const fs::path& folder, const std::string& suffix) {
  std::vector<fs::path> found;
  if (fs::is_directory(folder))
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        found.push_back(entry.path());
    }
  EXPECT_EQ(found.size(), 1u) << folder;
  return found.empty() ? fs::path() : found[0];
}

// A PNG's width and height from its header.
std::pair<int, int> png_size(const fs::path& file) {
  const std::string bytes = read_bytes(file);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    int v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

Snapshot without_record(Snapshot files) {
  files.erase(".zev2-defaults");
  return files;
}

TEST(Install, PutsEveryFileWhereLinuxLooksForIt) {
  TempFolder temp;
  const fs::path prefix = install_into(temp, temp.path() / "root");
  std::set<std::string> unaccounted;
  for (const auto& entry : fs::recursive_directory_iterator(temp.path() / "root"))
    if (!entry.is_directory()) unaccounted.insert(fs::relative(entry.path(), prefix).string());

  // The programs.
  for (const char* program : {"bin/zev2", "bin/zev2-check"}) {
    SCOPED_TRACE(program);
    EXPECT_TRUE(fs::is_regular_file(prefix / program));
    EXPECT_NE(fs::status(prefix / program).permissions() & fs::perms::others_exec, fs::perms::none);
    unaccounted.erase(program);
  }
  // The touch library, in the program's own folder under the library folder.
  std::vector<std::string> libraries;
  for (const std::string& file : unaccounted)
    if (fs::path(file).filename() == "pointgate.so") libraries.push_back(file);
  ASSERT_EQ(libraries.size(), 1u);
  EXPECT_EQ(libraries[0].rfind("lib", 0), 0u) << libraries[0];
  EXPECT_EQ(fs::path(libraries[0]).parent_path().filename(), "zev2");
  unaccounted.erase(libraries[0]);

  // The default content: the generated pack, nothing the build tree's player
  // left in the working folder.
  const Snapshot data = snapshot(prefix / "share/zev2");
  EXPECT_EQ(data, snapshot(fs::path(bin_dir()) / "default_content"));
  for (const char* needed : {"system/plox_sys/sys.txt", "questions", "bgm", "img", "system/plox_img/ktp"})
    EXPECT_EQ(data.count(needed), 1u) << needed;
  for (const char* never : {"system/save_zev2.dat", "system/save_gk.dat", "system/plox_sys/pointgate.so"})
    EXPECT_EQ(data.count(never), 0u) << never;
  EXPECT_GT(data.size(), 100u);
  for (const auto& [file, bytes] : data) unaccounted.erase("share/zev2/" + file);

  // The desktop entry, its metadata and the icon at every size, by one id.
  const fs::path desktop = only_file(prefix / "share/applications", ".desktop");
  const std::string id = desktop.stem().string();
  const std::string entry = read_bytes(desktop);
  EXPECT_NE(entry.find("\nExec=zev2\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=" + id + "\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nCategories=Game;"), std::string::npos) << entry;
  unaccounted.erase("share/applications/" + id + ".desktop");
  const std::string metainfo = "share/metainfo/" + id + ".metainfo.xml";
  EXPECT_NE(read_bytes(prefix / metainfo).find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"),
            std::string::npos);
  unaccounted.erase(metainfo);
  for (int size : kIconSizes) {
    const std::string icon =
        "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" + id + ".png";
    EXPECT_EQ(png_size(prefix / icon), std::make_pair(size, size)) << icon;
    unaccounted.erase(icon);
  }
  EXPECT_TRUE(unaccounted.empty()) << "unexpected: " << *unaccounted.begin();
}

TEST(Install, DesktopEntryAndMetadataPassTheValidators) {
  TempFolder temp;
  const fs::path prefix = install_into(temp, temp.path() / "root");
  const fs::path desktop = only_file(prefix / "share/applications", ".desktop");
  const fs::path metainfo = only_file(prefix / "share/metainfo", ".metainfo.xml");
  std::string output;
  // Exit 127: the validator is missing; scripts/install-deps.sh installs it.
  EXPECT_EQ(run_command("desktop-file-validate " + shell_quoted(desktop), temp.path() / "desktop.log", &output), 0)
      << output;
  EXPECT_EQ(output, "");   // not even a hint
  EXPECT_EQ(run_command("appstreamcli validate --no-net --pedantic " + shell_quoted(metainfo), temp.path() / "as.log",
                        &output),
            0)
      << output;
}

TEST(Install, TheInstalledProgramSetsUpThePlayersFolderWhereverItLies) {
  TempFolder temp;
  // Installed, then moved as a whole: the program finds its data beside it.
  const fs::path installed = install_into(temp, temp.path() / "root");
  const fs::path moved = temp.path() / "my games" / "zev2";
  fs::create_directories(moved.parent_path());
  fs::rename(installed, moved);
  const fs::path data = moved / "share/zev2";
  const fs::path home = temp.path() / "home";
  const fs::path player = home / ".local/share/zev2";
  fs::create_directories(home);
  const std::string start =
      "cd " + shell_quoted(temp.path()) + " && env -u XDG_DATA_HOME HOME=" + shell_quoted(home) + " " + shell_quoted(moved / "bin/zev2");
  std::string output;

  // The first start fills the empty user folder.
  ASSERT_EQ(run_command(start + " --prepare", temp.path() / "first.log", &output), 0) << output;
  EXPECT_EQ(output, player.string() + "\n");
  EXPECT_EQ(without_record(snapshot(player)), snapshot(data));

  // The player plays and edits; the next start changes none of it.
  const std::string question_file = "questions/世界の首都.txt";
  ASSERT_TRUE(fs::exists(player / question_file));
  write_bytes(player / question_file, "my question\nmy answer\n");
  write_bytes(player / "system/save_zev2.dat", std::string(281400, '\x05'));
  write_bytes(player / "questions/own.txt", "own\nset\n");
  const Snapshot played = snapshot(player);
  ASSERT_EQ(run_command(start + " --prepare", temp.path() / "second.log", &output), 0) << output;
  EXPECT_EQ(snapshot(player), played);

  // A newer version's content: the edited files survive, new files arrive.
  write_bytes(data / question_file, "newer default\n");
  write_bytes(data / "system/save_zev2.dat", std::string(281400, '\0'));
  write_bytes(data / "questions/new_set.txt", "new\nset\n");
  ASSERT_EQ(run_command(start + " --prepare", temp.path() / "third.log", &output), 0) << output;
  EXPECT_EQ(read_bytes(player / question_file), "my question\nmy answer\n");
  EXPECT_EQ(read_bytes(player / "system/save_zev2.dat"), std::string(281400, '\x05'));
  EXPECT_EQ(read_bytes(player / "questions/own.txt"), "own\nset\n");
  EXPECT_EQ(read_bytes(player / "questions/new_set.txt"), "new\nset\n");

  // The installed checker looks at the same folder by default.
  ASSERT_EQ(run_command("cd " + shell_quoted(temp.path()) + " && env -u XDG_DATA_HOME HOME=" + shell_quoted(home) + " " +
                            shell_quoted(moved / "bin/zev2-check") + " --fake-widths",
                        temp.path() / "check.log", &output),
            0)
      << output;
  EXPECT_EQ(output.rfind("zev2-check: " + player.string() + "\n", 0), 0u) << output;

  // XDG_DATA_HOME and a folder named on the command line are used the same way.
  const fs::path xdg = temp.path() / "xdg";
  ASSERT_EQ(run_command("cd " + shell_quoted(temp.path()) + " && XDG_DATA_HOME=" + shell_quoted(xdg) + " " +
                            shell_quoted(moved / "bin/zev2") + " --prepare",
                        temp.path() / "xdg.log", &output),
            0)
      << output;
  EXPECT_EQ(output, (xdg / "zev2").string() + "\n");
  EXPECT_EQ(without_record(snapshot(xdg / "zev2")), snapshot(data));
  const fs::path named = temp.path() / "second player";
  ASSERT_EQ(run_command(start + " --prepare --folder " + shell_quoted(named), temp.path() / "named.log", &output), 0)
      << output;
  EXPECT_EQ(without_record(snapshot(named)), snapshot(data));
}

}  // namespace
