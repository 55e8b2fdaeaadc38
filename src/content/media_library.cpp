// Scanning the theater's media folders, the folder selectors and the theater
// state file. Everything here runs once at start-up, except the selector
// change of the media page and the state file's save at quit.
#include "content/media_library.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "platform/platform.h"

namespace zev2 {
namespace {

// The first eight sound and three picture extensions are the game's
// originals; the rest come after them, so a folder of the original types lists
// and sorts as it always has.
constexpr const char* kSoundExtensions[] = {"mp3", "avi", "mp4", "flv", "ogv", "wav", "wma", "wmv",
                                            "ogg", "m4a", "flac", "opus", "aac", "webm", "mkv", "mov", "m4v"};
constexpr const char* kPictureExtensions[] = {"jpg", "png", "bmp", "jpeg", "gif", "webp"};
constexpr const char16_t* kRootLabel = u"ROOT";
constexpr const char16_t* kNoFolderLabel = u"Ｎ／Ａ";
// A UTF-16 unit takes at most three UTF-8 bytes, so a full 260-unit path fits in 780 bytes.
constexpr int kUtf8PathBytes = kMediaPathUnits * 3;

// Copies at most units - 1 units and always ends out with 0; a null in gives an empty text.
void copy_utf16(char16_t* out, const char16_t* in, int units) {
  int i = 0;
  for (; in && in[i] && i < units - 1; ++i) out[i] = in[i];
  out[i] = 0;
}

int utf16_length(const char16_t* text) {
  int n = 0;
  while (text[n]) ++n;
  return n;
}

// "<base>/<name>", or name alone for the working folder.
void join_base(const char* base, const char* name, char* out, int size) {
  if (base && base[0]) std::snprintf(out, static_cast<size_t>(size), "%s/%s", base, name);
  else std::snprintf(out, static_cast<size_t>(size), "%s", name);
}

// "<folder>/<name>" as UTF-16; false when it does not fit a path slot.
bool join_path(const char16_t* folder, const char* utf8_name, char16_t* out) {
  char16_t name[kMediaPathUnits];
  plat::utf8_to_utf16(utf8_name, name, kMediaPathUnits);
  const int folder_units = utf16_length(folder);
  const int name_units = utf16_length(name);
  // Nothing is written to out on failure: a folder of 250 units and a name of 10 need 250 + 1 + 10
  // = 261, not below 260, so the join returns false; the limit keeps one unit for the terminator.
  if (folder_units + 1 + name_units >= kMediaPathUnits) return false;
  std::memcpy(out, folder, sizeof(char16_t) * static_cast<size_t>(folder_units));
  out[folder_units] = u'/';
  std::memcpy(out + folder_units + 1, name, sizeof(char16_t) * static_cast<size_t>(name_units));
  out[folder_units + 1 + name_units] = 0;
  return true;
}

// Sorts `count` rows of a path table in unsigned UTF-16 order: the order is
// found on indices, then the rows are moved along each cycle of it.
void sort_paths(char16_t (*rows)[kMediaPathUnits], int count) {
  // order[i] becomes the index of the row that belongs at position i; a count above 1001 is
  // clamped so the stack tables stay in range.
  int order[kMediaFilesPerFolder];
  if (count > kMediaFilesPerFolder) count = kMediaFilesPerFolder;
  for (int i = 0; i < count; ++i) order[i] = i;
  // The sort is stable, so equal paths keep their listing order.
  std::stable_sort(order, order + count,
                   [rows](int a, int b) { return compare_utf16(rows[a], rows[b]) < 0; });
  bool placed[kMediaFilesPerFolder] = {};
  char16_t held[kMediaPathUnits];
  // Each cycle is walked once with one held row: for order {2, 0, 1}, row 0 is held, position 0
  // takes row 2, position 2 takes row 1, and the held row 0 goes to position 1.
  for (int start = 0; start < count; ++start) {
    if (placed[start] || order[start] == start) continue;
    std::memcpy(held, rows[start], sizeof held);
    int at = start;
    while (order[at] != start) {
      std::memcpy(rows[at], rows[order[at]], sizeof held);
      placed[at] = true;
      at = order[at];
    }
    std::memcpy(rows[at], held, sizeof held);
    placed[at] = true;
  }
}

// Shortcut file names of a folder, in the order listed, at most ten.
struct ShortcutNames {
  char names[kMediaShortcuts][kUtf8PathBytes];
  int count = 0;
};

// Returns true while fewer than ten names are held; the folder flag is ignored since only the lnk
// extension is listed.
bool collect_shortcut(const char* name, bool, void* user) {
  auto& found = *static_cast<ShortcutNames*>(user);
  if (found.count >= kMediaShortcuts) return false;
  std::snprintf(found.names[found.count++], kUtf8PathBytes, "%s", name);
  return found.count < kMediaShortcuts;
}

struct FileCollector {
  MediaList* list;
  int folder;
};

// Folders are passed over; a name whose joined path does not fit is dropped without being counted,
// and the count carries over between the listing passes of different extensions.
bool collect_file(const char* name, bool is_folder, void* user) {
  auto& c = *static_cast<FileCollector*>(user);
  int& count = c.list->scanned_count[c.folder];
  if (count >= kMediaFilesPerFolder) return false;
  if (is_folder) return true;
  if (join_path(c.list->folders[c.folder], name, c.list->files[c.folder][count])) ++count;
  return count < kMediaFilesPerFolder;
}

// All 30 slots are summed, not only the 11 folders, so the slots past the folders must stay 0, as
// the scan and reset leave them.
void recompute_total(MediaList& list) {
  list.total = 0;
  for (int count : list.live_count) list.total += count;
}

bool valid_list(int list) { return list == kSoundList || list == kPictureList; }

void list_shortcut_folders(MediaList& list, const char* root_utf8) {
  ShortcutNames found;
  // Only the first ten shortcut names listed are kept; sorting comes after, so which ten depends
  // on the listing order.
  plat::list_directory(root_utf8, "lnk", false, collect_shortcut, &found);
  // Full paths, sorted; the labels come from the file names.
  char16_t paths[kMediaShortcuts][kMediaPathUnits] = {};
  int count = 0;
  for (int i = 0; i < found.count; ++i) {
    if (join_path(list.root, found.names[i], paths[count])) ++count;
  }
  sort_paths(paths, count);
  for (int i = 0; i < count; ++i) {
    // Every path starts with the root and the '/' that join_path added, so skipping them leaves
    // the shortcut's file name.
    const char16_t* name = paths[i] + utf16_length(list.root) + 1;
    shortcut_label(name, list.labels[i], kMediaPathUnits);
    char shortcut[kUtf8PathBytes], target[kUtf8PathBytes];
    plat::utf16_to_utf8(paths[i], shortcut, kUtf8PathBytes);
    // Cleared first so a shortcut that does not resolve leaves an empty folder, which
    // list_folder_files skips.
    list.folders[i][0] = 0;
    if (plat::resolve_shortcut(shortcut, target, kUtf8PathBytes)) {
      plat::utf8_to_utf16(target, list.folders[i], kMediaPathUnits);
    }
  }
  // The root takes the slot after the shortcuts: three shortcuts make four folders with the root
  // at index 3.
  list.folder_count = count + 1;
}

void list_folder_files(MediaList& list, int folder, int kind) {
  if (!list.folders[folder][0]) return;
  char folder_utf8[kUtf8PathBytes];
  plat::utf16_to_utf8(list.folders[folder], folder_utf8, kUtf8PathBytes);
  FileCollector collector{&list, folder};
  // One listing pass per extension in table order; when the 1001-file cap is reached, extensions
  // earlier in the table have taken the places.
  const char* const* extensions = kind == kSoundList ? kSoundExtensions : kPictureExtensions;
  const int extension_count =
      kind == kSoundList ? static_cast<int>(std::size(kSoundExtensions)) : static_cast<int>(std::size(kPictureExtensions));
  for (int e = 0; e < extension_count; ++e) {
    if (list.scanned_count[folder] >= kMediaFilesPerFolder) break;
    plat::list_directory(folder_utf8, extensions[e], false, collect_file, &collector);
  }
  sort_paths(list.files[folder], list.scanned_count[folder]);
}

}  // namespace

int compare_utf16(const char16_t* a, const char16_t* b) {
  for (int i = 0;; ++i) {
    // Units compare as unsigned 16-bit values and the terminator 0 is smallest, so "ab" sorts
    // before "abc" because 0 is below 'c' at index 2.
    const unsigned ua = static_cast<uint16_t>(a[i]);
    const unsigned ub = static_cast<uint16_t>(b[i]);
    if (ua != ub) return ua < ub ? -1 : 1;
    if (ua == 0) return 0;
  }
}

void shortcut_label(const char16_t* file_name, char16_t* out, int units) {
  int n = 0;
  // Stops at whichever of '.' and '-' comes first: "Music-2.lnk" gives "Music" and "My.Songs.lnk"
  // gives "My"; the label is cut to units - 1.
  while (file_name[n] && file_name[n] != u'.' && file_name[n] != u'-' && n < units - 1) {
    out[n] = file_name[n];
    ++n;
  }
  out[n] = 0;
}

int32_t* list_selectors(MediaLibrary& lib, int list) {
  // Any list number other than kPictureList selects the sound selectors.
  return list == kPictureList ? lib.state.picture_selectors : lib.state.sound_selectors;
}

const int32_t* list_selectors(const MediaLibrary& lib, int list) {
  return list == kPictureList ? lib.state.picture_selectors : lib.state.sound_selectors;
}

// --- theater state file -------------------------------------------------------

void set_theater_state_defaults(TheaterState& state) {
  std::memset(&state, 0, sizeof state);
  state.resume_from_stop = 1;
  state.music_volume = 180;
  state.movie_volume = 8976;
}

void write_theater_record(const TheaterState& state, uint8_t* record) {
  // The struct is read as 61 int32 in declaration order, each stored low byte first whatever the
  // host order, so 180 is written as B4 00 00 00.
  const auto* values = reinterpret_cast<const int32_t*>(&state);
  for (int i = 0; i < kTheaterStateBytes / 4; ++i) {
    const auto v = static_cast<uint32_t>(values[i]);
    for (int b = 0; b < 4; ++b) record[i * 4 + b] = static_cast<uint8_t>(v >> (8 * b));
  }
}

void read_theater_record(TheaterState& state, const uint8_t* record, int bytes) {
  auto* values = reinterpret_cast<int32_t*>(&state);
  // A 10-byte record sets values 0 and 1 fully and the low two bytes of value 2; every later value
  // keeps what it held.
  if (bytes > kTheaterStateBytes) bytes = kTheaterStateBytes;
  for (int i = 0; i < kTheaterStateBytes / 4; ++i) {
    const int at = i * 4;
    if (at >= bytes) break;
    // A partly read last value keeps its default's missing bytes.
    auto v = static_cast<uint32_t>(values[i]);
    for (int b = 0; b < 4 && at + b < bytes; ++b) {
      v &= ~(0xFFu << (8 * b));
      v |= static_cast<uint32_t>(record[at + b]) << (8 * b);
    }
    values[i] = static_cast<int32_t>(v);
  }
}

void choose_theater_state_path(MediaLibrary& lib, const char* base) {
  char system[kUtf8PathBytes];
  join_base(base, "system", system, sizeof system);
  ShortcutNames found;
  // Only the first shortcut listed in system is tried; when there is none or it does not resolve,
  // the file stays in system itself.
  plat::list_directory(system, "lnk", false, collect_shortcut, &found);
  char target[kUtf8PathBytes];
  if (found.count > 0) {
    char shortcut[kUtf8PathBytes * 2];
    std::snprintf(shortcut, sizeof shortcut, "%s/%s", system, found.names[0]);
    if (plat::resolve_shortcut(shortcut, target, sizeof target)) {
      std::snprintf(lib.state_path, sizeof lib.state_path, "%s/save_gk.dat", target);
      return;
    }
  }
  std::snprintf(lib.state_path, sizeof lib.state_path, "%s/save_gk.dat", system);
}

bool load_theater_state(MediaLibrary& lib) {
  // Defaults come first, so a short file still leaves a full state; on false the state holds only
  // the defaults.
  set_theater_state_defaults(lib.state);
  uint8_t record[kTheaterStateBytes];
  const int bytes = plat::read_file(lib.state_path, record, kTheaterStateBytes);
  if (bytes < 0) return false;
  read_theater_record(lib.state, record, bytes);
  return true;
}

bool save_theater_state(const MediaLibrary& lib) {
  uint8_t record[kTheaterStateBytes];
  write_theater_record(lib.state, record);
  return plat::write_file_atomic(lib.state_path, record, kTheaterStateBytes);
}

void reset_media_library(MediaLibrary& lib) {
  for (MediaList& list : lib.lists) {
    list.root[0] = 0;
    // Only counts and the first unit of each text are cleared; file rows keep their contents, and
    // the code here reads files only below scanned_count.
    list.folder_count = 0;
    for (int f = 0; f < kMediaFolders; ++f) {
      list.folders[f][0] = 0;
      list.labels[f][0] = 0;
      list.scanned_count[f] = 0;
    }
    for (int& count : list.live_count) count = 0;
    list.total = 0;
  }
  set_theater_state_defaults(lib.state);
  std::snprintf(lib.state_path, sizeof lib.state_path, "system/save_gk.dat");
  // The guard starts full, so the first change_selector call with a valid code is accepted at
  // once.
  lib.change_guard = kMediaChangeGuardFrames;
  lib.title[0] = 0;
  lib.title_request = 0;
  for (auto& row : lib.label_images) {
    for (int& image : row) image = -1;
  }
  lib.labels_made = 0;
}

// --- scanning -------------------------------------------------------------------

void scan_media_list(MediaLibrary& lib, int which, const char* base, int start_mode) {
  if (!valid_list(which)) return;
  MediaList& list = lib.lists[which];
  for (int& count : list.live_count) count = 0;
  list.total = 0;
  for (int f = 0; f < kMediaFolders; ++f) {
    list.folders[f][0] = 0;
    list.labels[f][0] = 0;
    list.scanned_count[f] = 0;
  }

  char root[kUtf8PathBytes];
  join_base(base, which == kSoundList ? "bgm" : "img", root, sizeof root);
  plat::utf8_to_utf16(root, list.root, kMediaPathUnits);
  list_shortcut_folders(list, root);

  const int root_folder = list.folder_count - 1;
  copy_utf16(list.folders[root_folder], list.root, kMediaPathUnits);
  copy_utf16(list.labels[root_folder], kRootLabel, kMediaPathUnits);
  // Rows past the folders show the no-folder label; with ten shortcuts the root is folder 10,
  // which has no row on the page.
  for (int f = list.folder_count; f < kMediaRows; ++f) {
    copy_utf16(list.labels[f], kNoFolderLabel, kMediaPathUnits);
  }

  int32_t& stored_count =
      which == kSoundList ? lib.state.sound_folder_count : lib.state.picture_folder_count;
  int32_t* selectors = list_selectors(lib, which);
  // A folder count other than the one the state file remembers resets all 15 selectors: OFF with
  // start mode 1, else 0 (ON); the sound list also drops the item to resume.
  if (list.folder_count != stored_count) {
    const int32_t start_value = start_mode == 1 ? kSelectorOff : 0;
    for (int s = 0; s < kSelectorSlots; ++s) selectors[s] = start_value;
    if (which == kSoundList) lib.state.resume_state = 0;
    stored_count = list.folder_count;
  }

  for (int f = 0; f < list.folder_count; ++f) {
    list_folder_files(list, f, which);
    list.live_count[f] = list.scanned_count[f];
  }
  recompute_total(list);

  for (int f = 0; f < kMediaRows; ++f) {
    const int32_t v = selectors[f];
    // A selector naming a number beyond the folder's files becomes OFF: both 5 and -5 on a folder
    // of 3 files turn OFF; the magnitude is taken in 64 bits so the smallest int32 can be negated.
    if (v == 0 || v == kSelectorOff) continue;
    const int64_t magnitude = v < 0 ? -static_cast<int64_t>(v) : v;
    if (magnitude > list.scanned_count[f]) selectors[f] = kSelectorOff;
  }
}

void settle_selectors(MediaLibrary& lib) {
  for (int which = 0; which < 2; ++which) {
    int32_t* selectors = list_selectors(lib, which);
    for (int f = 0; f < kMediaRows; ++f) {
      // min caps a positive selector at the file count and leaves 0, negatives and OFF as they
      // are; on an empty folder a positive selector becomes 0.
      selectors[f] = std::min<int32_t>(selectors[f], lib.lists[which].scanned_count[f]);
    }
  }
  for (int f = 0; f < kMediaRows; ++f) {
    // Only rows 0..9 are settled; a folder 10 keeps the live count the scan gave it.
    enable_media_folder(lib, kSoundList, f, lib.state.sound_selectors[f] >= 0);
  }
  MediaList& pictures = lib.lists[kPictureList];
  for (int f = 0; f < kMediaRows; ++f) {
    pictures.live_count[f] = lib.state.picture_selectors[f] >= 0 ? pictures.scanned_count[f] : 0;
  }
  recompute_total(pictures);
}

void enable_media_folder(MediaLibrary& lib, int which, int folder, bool enable) {
  if (!valid_list(which) || folder < 0 || folder >= kMediaFolders) return;
  MediaList& list = lib.lists[which];
  list.live_count[folder] = enable ? list.scanned_count[folder] : 0;
  recompute_total(list);
}

// --- selector changes ----------------------------------------------------------

int next_selector(int v, int c, int action) {
  // 0 is ON, a positive n names file n while enabled, -n is disabled remembering n, and
  // kSelectorOff is disabled remembering nothing; toggle flips the sign so the number survives.
  switch (action) {
    case 0:   // toggle
      if (v == 0) return kSelectorOff;
      if (v == kSelectorOff) return 0;
      return -v;
    case 1:   // minus
      // Minus walks the enabled values down c, ..., 1, 0 and wraps to c; among disabled ones OFF
      // goes to -c and -1 back to OFF.
      if (v >= 1) return v - 1;
      if (v == 0) return c;
      if (v == kSelectorOff) return -c;
      return v == -1 ? kSelectorOff : v + 1;
    case 2:   // plus
      // Plus is the reverse: with count 3, 0 gives 1, 2, 3 and then 0; OFF gives -1 down to -3 and
      // then OFF; any other value comes back unchanged.
      if (v >= 0 && v < c) return v + 1;
      if (v == c && v >= 0) return 0;
      if (v == kSelectorOff) return -1;
      if (v == -c) return kSelectorOff;
      if (v < 0 && v > -c) return v - 1;
      return v;
    default:
      return v;
  }
}

namespace {

// Applies one code of one list; false when it names no folder or action.
bool apply_selector_code(MediaLibrary& lib, int which, int code) {
  // Code 1032 gives folder (1032 - 1000) / 10 = 3 and action 2 (plus); 1102 gives folder 10, while
  // 1112 names folder 11 and is rejected.
  const int base = which == kSoundList ? 1000 : 2000;
  const int folder = (code - base) / 10;
  const int action = (code - base) % 10;
  if (folder < 0 || folder >= kMediaFolders || action < 0 || action > 2) return false;
  MediaList& list = lib.lists[which];
  int32_t& selector = list_selectors(lib, which)[folder];
  const int count = list.scanned_count[folder];
  selector = next_selector(selector, count, action);
  enable_media_folder(lib, which, folder, selector >= 0);
  if (selector != 0 && selector != kSelectorOff) {
    const int number = selector < 0 ? -selector : selector;
    // A number in 1..count names entry number - 1 of the sorted folder; its name after the last
    // '/' becomes the title and a request to show it is raised.
    if (number >= 1 && number <= count) {
      const char16_t* path = list.files[folder][number - 1];
      const char16_t* name = path;
      for (const char16_t* p = path; *p; ++p) {
        if (*p == u'/') name = p + 1;
      }
      copy_utf16(lib.title, name, kMediaPathUnits);
      lib.title_request = 1;
    }
  }
  return true;
}

}  // namespace

int change_selector(MediaLibrary& lib, int code) {
  // Every call advances the guard, whether a code is pending or not, up to 10.
  if (lib.change_guard < kMediaChangeGuardFrames) ++lib.change_guard;
  int accepted = 0;
  for (int which = 0; which < 2; ++which) {
    const int base = which == kSoundList ? 1000 : 2000;
    if (code < base || code >= base + 1000) continue;
    // After an accepted change the guard restarts at 0, so the tenth call after it is the first to
    // be accepted again.
    if (lib.change_guard <= 9) continue;
    if (apply_selector_code(lib, which, code)) {
      lib.change_guard = 0;
      accepted = 1;
    }
  }
  return accepted;
}

}  // namespace zev2
