// The game folder the program runs in: the folder that holds system/,
// questions/, bgm/ and img/, and where the save files are written.
//
// Started from the build tree the program runs in the current folder, as it
// always has. An installed program finds its default content beside itself
// (share/zev2 next to bin/) and runs in the player's own folder,
// $XDG_DATA_HOME/zev2 (~/.local/share/zev2 by default), or in a folder named
// on the command line.
//
// On Windows the portable zip plays in the program's own folder. The
// installer writes the marker file "installed.txt" beside zev2.exe and puts
// the default content into defaults/ beside it (Program Files, read-only for
// a player): only with the marker is the program installed, and it then plays
// in %LOCALAPPDATA%\zev2. A copied program folder without the marker plays
// where it lies.
//
// Before the game starts, the player's folder is filled from the default
// content:
//
//   default file        in the player's folder          what happens
//   ------------------  ------------------------------  ----------------------
//   new (not recorded)  missing                         copied, recorded
//   any                 same bytes as the default       recorded
//   recorded            unchanged since it was copied   replaced by the newer
//                                                       default, recorded
//   recorded            changed by the player           kept
//   not recorded        the player's own file           kept
//   recorded            removed by the player           stays removed
//
// The record ".zev2-defaults" in the folder keeps the fingerprint of every
// default file as it was copied. Removing it brings back removed default files
// on the next start and changes nothing else.
#pragma once

#include <cstdint>
#include <string>

namespace zev2 {

// The record of the default files copied into a game folder.
constexpr const char* kDefaultsRecordName = ".zev2-defaults";
// The user folder's name under the XDG data folder.
constexpr const char* kUserFolderName = "zev2";

// Where an installed program's files are. Both empty when the program runs
// from its build tree.
struct InstalledFiles {
  std::string data;            // the read-only default content
  std::string touch_library;   // the touch library's full path
  // The system's folder for each user's program data, where the player's
  // folder is made (Windows: %LOCALAPPDATA%); empty where the XDG rules of
  // user_game_folder apply.
  std::string user_data;
};

// Looks beside the running program for installed default content.
InstalledFiles find_installed_files();
// The same, for a program in program_folder; the relative paths are the
// build's install layout. With a marker name, the program is installed only
// when that file lies beside it too.
InstalledFiles installed_files_beside(const std::string& program_folder, const char* data_relative,
                                      const char* touch_library_relative, const char* marker = nullptr);

// $XDG_DATA_HOME/zev2, else $HOME/.local/share/zev2. Relative or empty values
// count as unset (the XDG rule); "" when neither gives a folder.
std::string user_game_folder(const char* xdg_data_home, const char* home);
// The player's folder of an installed program: kUserFolderName under the
// system's per-user data folder where installed names one, else
// user_game_folder.
std::string installed_game_folder(const InstalledFiles& installed, const char* xdg_data_home, const char* home);

// What filling a game folder did, file by file.
struct FillReport {
  int copied = 0;    // default files the folder did not have
  int updated = 0;   // untouched copies replaced by a newer default
  int kept = 0;      // files of the player's left as they are (changed or removed)
  int same = 0;      // files already equal to the default
  int failed = 0;    // default files that could not be read or copied
};

// Makes the folder when needed and fills it from the default content as the
// table above says. False when the folder cannot be made or the default
// content cannot be listed; single files that fail are counted in the report.
bool fill_game_folder(const std::string& defaults, const std::string& folder, FillReport* report);

// The program's command line: [--folder DIR | DIR] [--prepare] [--help].
struct LaunchOptions {
  std::string folder;     // a folder named on the command line, "" for the default
  bool prepare = false;   // set the folder up, print its path and end
  bool help = false;
  std::string error;      // a message when the command line is not understood
};
LaunchOptions parse_launch_options(int argc, const char* const* argv);

// What the program does after the game folder is entered.
struct LaunchPlan {
  bool run = false;            // go on to start the game
  int exit_code = 0;           // the exit status when not running
  std::string touch_library;   // the touch library to load
};

// Chooses the game folder, fills it when the program is installed, and makes
// it the working folder. Prints what goes wrong to stderr.
LaunchPlan enter_game_folder(const LaunchOptions& options, const InstalledFiles& installed,
                             const char* xdg_data_home, const char* home);

}  // namespace zev2
