// Choosing, filling and entering the game folder before the game starts.
#include "app/game_folder.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "app/touch_library.h"
#include "platform/platform.h"

// The install layout, relative to the program's folder; the build sets both.
#ifndef ZEV2_DATA_FROM_PROGRAM
#define ZEV2_DATA_FROM_PROGRAM "../share/zev2"
#endif
#ifndef ZEV2_TOUCH_LIBRARY_FROM_PROGRAM
#define ZEV2_TOUCH_LIBRARY_FROM_PROGRAM "../lib/zev2/pointgate.so"
#endif
// The file beside the program that says it was installed; "" when the default
// content beside it says so alone.
#ifndef ZEV2_INSTALLED_MARKER
#define ZEV2_INSTALLED_MARKER ""
#endif

namespace zev2 {
namespace {

// Size of the buffer that receives the program folder and then the per-user data folder.
constexpr int kPathBytes = 4096;
// The record holds one short line per default file; a larger one is not ours.
constexpr int64_t kMaxRecordBytes = 4 << 20;
// Folder depth of the default content that is walked (it has four levels).
constexpr int kMaxDepth = 16;
constexpr const char* kRecordHeader = "zev2 default files 1";

using Record = std::map<std::string, uint64_t>;

// Reads "<16 hex digits> <path>" lines; anything else is skipped.
Record read_record(const std::string& path) {
  // A missing, empty, oversized or unreadable record gives an empty record, and then every
  // existing default file looks unrecorded.
  Record record;
  int64_t size = plat::file_size(path.c_str());
  if (size <= 0 || size > kMaxRecordBytes) return record;
  std::string text(static_cast<size_t>(size), '\0');
  int n = plat::read_file(path.c_str(), text.data(), static_cast<int>(size));
  if (n <= 0) return record;
  text.resize(static_cast<size_t>(n));
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // A line needs 16 hex digits, a space and at least one path character. The header line fails
    // here because its character 16 is a letter, not a space.
    if (line.size() < 18 || line[16] != ' ') continue;
    uint64_t hash = 0;
    bool hex = true;
    for (int i = 0; i < 16 && hex; ++i) {
      const char c = line[static_cast<size_t>(i)];
      // Only lowercase digits are taken, the form record_text writes; a line with any other
      // character is dropped whole. For example, "00000000000000ff" gives 255.
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      hex = digit >= 0;
      hash = hash << 4 | static_cast<uint64_t>(digit < 0 ? 0 : digit);
    }
    // When a path is listed twice, its last fingerprint wins.
    if (hex) record[line.substr(17)] = hash;
  }
  return record;
}

// The map keeps its lines sorted by path, so the same record always gives the same text.
std::string record_text(const Record& record) {
  std::string text = std::string(kRecordHeader) + "\n";
  char hash[17];
  for (const auto& [path, value] : record) {
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(value));
    text += std::string(hash) + " " + path + "\n";
  }
  return text;
}

// Every file under root as a path relative to it, folders first made known.
struct Walk {
  std::string root;
  std::vector<std::string> files;
  std::vector<std::string> folders;
  std::string current;   // the folder being listed, relative
  int depth = 0;
};

bool visit_entry(const char* name, bool is_folder, void* user);

// A folder nested k levels below the root is listed only while k is 16 or less. Deeper folders are
// still made in the game folder, but their files are skipped.
bool walk_folder(Walk& walk, const std::string& relative) {
  if (walk.depth > kMaxDepth) return true;
  const std::string saved = walk.current;
  walk.current = relative;
  const std::string full = relative.empty() ? walk.root : walk.root + "/" + relative;
  ++walk.depth;
  const int listed = plat::list_directory(full.c_str(), "*", false, visit_entry, &walk);
  --walk.depth;
  // Restored so that the caller's remaining entries build their relative paths from its own folder
  // again.
  walk.current = saved;
  // Only the top listing's result reaches fill_game_folder, because visit_entry ignores what a
  // sub-folder's walk returns.
  return listed >= 0;
}

bool visit_entry(const char* name, bool is_folder, void* user) {
  auto& walk = *static_cast<Walk*>(user);
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return true;
  if (std::strchr(name, '\n') != nullptr) return true;   // cannot be recorded
  const std::string relative = walk.current.empty() ? name : walk.current + "/" + name;
  // A folder is noted before it is walked, so each parent comes before its children in folders.
  if (is_folder) {
    walk.folders.push_back(relative);
    walk_folder(walk, relative);
  } else if (relative != kDefaultsRecordName) {
    walk.files.push_back(relative);
  }
  return true;
}

// "a/b/c.txt" gives "a/b"; a name without a slash gives "".
std::string folder_part(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void print_usage(std::FILE* out) {
  std::fprintf(out,
               "usage: zev2 [--folder DIR | DIR] [--prepare]\n"
               "  DIR, --folder DIR  run in the game folder DIR instead of the default one\n"
               "  --prepare          set up the game folder, print its path and end\n"
               "An installed zev2 runs in $XDG_DATA_HOME/%s (~/.local/share/%s; on Windows\n"
               "%%LOCALAPPDATA%%\\%s) and fills it from its default content; your own and\n"
               "changed files are never replaced.\n",
               kUserFolderName, kUserFolderName, kUserFolderName);
}

}  // namespace

InstalledFiles installed_files_beside(const std::string& program_folder, const char* data_relative,
                                      const char* touch_library_relative, const char* marker) {
  InstalledFiles files;
  // Without a program folder, or with a marker name whose file is absent, the program counts as
  // not installed.
  if (program_folder.empty()) return files;
  if (marker != nullptr && *marker && !plat::file_exists((program_folder + "/" + marker).c_str())) return files;
  const std::string data = program_folder + "/" + data_relative;
  // The data folder counts only when it holds a system folder.
  if (!plat::is_folder((data + "/system").c_str())) return files;
  files.data = data;
  files.touch_library = program_folder + "/" + touch_library_relative;
  return files;
}

InstalledFiles find_installed_files() {
  char folder[kPathBytes];
  if (!plat::program_folder(folder, sizeof folder)) return {};
  InstalledFiles files =
      installed_files_beside(folder, ZEV2_DATA_FROM_PROGRAM, ZEV2_TOUCH_LIBRARY_FROM_PROGRAM, ZEV2_INSTALLED_MARKER);
  // The buffer is reused here, and user_data is asked for only when default content was found.
  if (!files.data.empty() && plat::user_data_folder(folder, sizeof folder)) files.user_data = folder;
  return files;
}

std::string user_game_folder(const char* xdg_data_home, const char* home) {
  auto trimmed = [](std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;   // "" for "/"
  };
  // Only absolute values count, and trailing slashes are cut: XDG_DATA_HOME "/d/" gives "/d/zev2",
  // and a lone "/" gives "/zev2".
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/')
    return trimmed(xdg_data_home) + "/" + kUserFolderName;
  if (home != nullptr && home[0] == '/')
    return trimmed(home) + "/.local/share/" + kUserFolderName;
  return {};
}

std::string installed_game_folder(const InstalledFiles& installed, const char* xdg_data_home, const char* home) {
  if (!installed.user_data.empty()) return installed.user_data + "/" + kUserFolderName;
  return user_game_folder(xdg_data_home, home);
}

bool fill_game_folder(const std::string& defaults, const std::string& folder, FillReport* report) {
  FillReport local;
  FillReport& r = report != nullptr ? *report : local;
  // The folder is made before the defaults are checked, so it exists even when the walk then fails
  // and false is returned.
  if (!plat::make_folders(folder.c_str())) return false;
  Walk walk;
  walk.root = defaults;
  if (!plat::is_folder(defaults.c_str()) || !walk_folder(walk, "")) return false;

  const std::string record_path = folder + "/" + kDefaultsRecordName;
  const Record old_record = read_record(record_path);
  // The new record is built from scratch, so a path that is no longer among the default files
  // drops out of it.
  Record record;
  // Empty default folders (questions/, bgm/, img/ the player fills) exist too.
  for (const std::string& sub : walk.folders) plat::make_folders((folder + "/" + sub).c_str());

  for (const std::string& relative : walk.files) {
    const std::string from = defaults + "/" + relative;
    const std::string to = folder + "/" + relative;
    uint64_t default_hash = 0;
    // A default file that cannot be fingerprinted is counted as failed and left out of the new
    // record.
    if (!plat::file_fingerprint(from.c_str(), &default_hash)) {
      ++r.failed;
      continue;
    }
    const auto recorded = old_record.find(relative);
    const bool was_copied = recorded != old_record.end();
    bool copy = false;
    if (!plat::file_exists(to.c_str())) {
      // The player removed a copied file, so its old fingerprint is carried over and later starts
      // keep leaving it out.
      if (was_copied) {
        record[relative] = recorded->second;   // the player removed it
        ++r.kept;
        continue;
      }
      copy = true;
    } else {
      uint64_t hash = 0;
      const bool readable = plat::file_fingerprint(to.c_str(), &hash);
      // A file equal to the default, whether it was copied or is the player's own, is recorded
      // with the default's fingerprint.
      if (readable && hash == default_hash) {
        record[relative] = default_hash;
        ++r.same;
        continue;
      }
      // For example, recorded B, default now A, file still B: the file is replaced and recorded as
      // A. A file at C, or one that cannot be read, is kept.
      if (readable && was_copied && hash == recorded->second) {
        copy = true;   // untouched since it was copied: the newer default replaces it
      } else {
        // Only a recorded file keeps its entry. A player's own file of the same name stays
        // unrecorded, so it is not taken for an untouched copy later.
        if (was_copied) record[relative] = recorded->second;
        ++r.kept;
        continue;
      }
    }
    // Checked before copying, so that a replaced file counts as updated and a new one as copied.
    const bool existed = plat::file_exists(to.c_str());
    if (copy && plat::make_folders(folder_part(to).c_str()) && plat::copy_file(from.c_str(), to.c_str())) {
      record[relative] = default_hash;
      ++(existed ? r.updated : r.copied);
    } else {
      // After a failed copy the old entry stays, so the next start makes the same comparison
      // again.
      if (was_copied) record[relative] = recorded->second;
      ++r.failed;
    }
  }

  // The record is written only when it changed or is missing. A failed write is counted, yet the
  // fill still returns true.
  if (record != old_record || !plat::file_exists(record_path.c_str())) {
    const std::string text = record_text(record);
    if (!plat::write_file_atomic(record_path.c_str(), text.data(), static_cast<int>(text.size()))) ++r.failed;
  }
  return true;
}

LaunchOptions parse_launch_options(int argc, const char* const* argv) {
  LaunchOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    std::string named;
    // Help does not stop parsing, so a later error still wins: enter_game_folder checks the error
    // first.
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      options.help = true;
      continue;
    } else if (std::strcmp(arg, "--prepare") == 0) {
      options.prepare = true;
      continue;
    } else if (std::strcmp(arg, "--folder") == 0) {
      if (i + 1 >= argc) {
        options.error = "--folder needs a folder";
        return options;
      }
      named = argv[++i];
    } else if (std::strncmp(arg, "--folder=", 9) == 0) {
      named = arg + 9;
    } else if (arg[0] == '-' && arg[1] != 0) {
      options.error = std::string("unknown option ") + arg;
      return options;
    } else {
      named = arg;
    }
    // "--folder=" with nothing after it and a second folder name are both errors, and parsing
    // stops at the first error.
    if (named.empty() || !options.folder.empty()) {
      options.error = named.empty() ? "the folder name is empty" : "name one folder only";
      return options;
    }
    options.folder = named;
  }
  return options;
}

LaunchPlan enter_game_folder(const LaunchOptions& options, const InstalledFiles& installed,
                             const char* xdg_data_home, const char* home) {
  LaunchPlan plan;
  // Errors end with status 2 and help with 0, both without running the game.
  if (!options.error.empty()) {
    std::fprintf(stderr, "zev2: %s\n", options.error.c_str());
    print_usage(stderr);
    plan.exit_code = 2;
    return plan;
  }
  if (options.help) {
    print_usage(stdout);
    return plan;
  }
  const bool is_installed = !installed.data.empty();
  std::string folder = options.folder;
  // A folder named on the command line is used even when the program is installed, and it is
  // filled from the defaults like the default folder.
  if (folder.empty() && is_installed) {
    folder = installed_game_folder(installed, xdg_data_home, home);
    if (folder.empty()) {
      std::fprintf(stderr, "zev2: neither XDG_DATA_HOME nor HOME names a folder; name one with --folder\n");
      plan.exit_code = 2;
      return plan;
    }
  }
  if (is_installed) {
    FillReport report;
    if (!fill_game_folder(installed.data, folder, &report)) {
      std::fprintf(stderr, "zev2: cannot set up the game folder %s from %s\n", folder.c_str(),
                   installed.data.c_str());
      plan.exit_code = 1;
      return plan;
    }
    // Single failed files only give a warning; the game still starts.
    if (report.failed > 0)
      std::fprintf(stderr, "zev2: %d default file%s could not be copied into %s\n", report.failed,
                   report.failed == 1 ? "" : "s", folder.c_str());
  }
  // An empty folder (not installed and none named) means staying in the current folder. A named
  // folder is made here only when the program is installed, so otherwise a missing one ends with
  // status 2.
  if (!folder.empty() && !plat::change_folder(folder.c_str())) {
    std::fprintf(stderr, "zev2: %s is not a folder\n", folder.c_str());
    plan.exit_code = 2;
    return plan;
  }
  if (options.prepare) {
    // With --prepare nothing is run, and "." stands for the current folder.
    std::printf("%s\n", folder.empty() ? "." : folder.c_str());
    return plan;
  }
  plan.run = true;
  // A program running from its build tree loads the touch library through kTouchLibraryPath.
  plan.touch_library = is_installed ? installed.touch_library : kTouchLibraryPath;
  return plan;
}

}  // namespace zev2
