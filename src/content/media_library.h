// The theater's media library: the player's own music and movies (folder
// "bgm") and pictures (folder "img"), each root extended by up to ten
// shortcuts to other folders. Per folder it keeps whether the folder takes
// part and where it stands (the folder selector), and it owns the theater's
// state file "save_gk.dat" that remembers those choices, the volumes and the
// item to resume.
//
// Start-up order: choose_theater_state_path, load_theater_state,
// scan_media_list (sound), scan_media_list (picture), settle_selectors.
#pragma once

#include <cstdint>

namespace zev2 {

constexpr int kMediaFolders = 11;          // up to 10 shortcut folders, then the root
constexpr int kMediaShortcuts = 10;
constexpr int kMediaRows = 10;             // rows on the media page: folders 0..9
constexpr int kMediaFilesPerFolder = 1001;
constexpr int kMediaPathUnits = 260;       // UTF-16 units of a path or label
constexpr int kSelectorSlots = 15;         // folder selectors per list in the state file
constexpr int kLiveCountSlots = 30;        // the list total sums this many live counts
constexpr int kSelectorOff = -100000;      // disabled, remembering nothing ("OFF")
constexpr int kTheaterStateBytes = 244;
constexpr int kTheaterTitleFrames = 60;
constexpr int kMediaChangeGuardFrames = 10;   // a change needs more than 9 frames since the last

enum MediaListId { kSoundList = 0, kPictureList = 1 };

// The theater state file, field for field (61 little-endian int32).
struct TheaterState {
  int32_t sound_selectors[kSelectorSlots];    // folder selectors of the sound list
  int32_t picture_selectors[kSelectorSlots];  // folder selectors of the picture list
  int32_t reserved_78[15];
  int32_t sound_folder_count;     // folders of the sound list at the last scan
  int32_t picture_folder_count;
  int32_t reserved_bc;
  int32_t resume_state;           // 0 nothing, 1 replay the remembered item, 2 seek (transient)
  int32_t resume_folder;          // sound-list folder of the remembered item
  int32_t resume_file;            // 0-based file index in that folder
  int32_t resume_position_ms;
  int32_t resume_pick;            // 1-based position in the list total at the pick
  int32_t resume_from_stop;       // "停止位置から再生": 1 on, 0 off
  int32_t reserved_d8[4];
  int32_t repeat_mode;            // "リピート方法": 0 all tracks, 1 one track
  int32_t music_volume;           // 0..255
  int32_t movie_volume;           // 0..10000
};
static_assert(sizeof(TheaterState) == kTheaterStateBytes, "the state file is 244 bytes");

// One list: its folders, their labels and sorted file lists.
struct MediaList {
  char16_t root[kMediaPathUnits];                  // "bgm" or "img" (with the base folder)
  int folder_count;                                // shortcuts + 1 (the root is last)
  char16_t folders[kMediaFolders][kMediaPathUnits];    // empty when a shortcut did not resolve
  char16_t labels[kMediaFolders][kMediaPathUnits];
  char16_t files[kMediaFolders][kMediaFilesPerFolder][kMediaPathUnits];   // "folder/name"
  int scanned_count[kMediaFolders];                // fixed after the scan
  int live_count[kLiveCountSlots];                 // scanned count while enabled, else 0
  int total;                                       // sum of the live counts
};

// The library. About 11 MB: allocate it once (std::make_unique), never per frame.
struct MediaLibrary {
  MediaList lists[2];                  // kSoundList, kPictureList
  TheaterState state;
  char state_path[kMediaPathUnits * 3 + 16];   // UTF-8, fixed once at program start
  int change_guard;                    // frames since the last accepted selector change, up to 10
  // The title the theater shows after a selector change (the file name).
  char16_t title[kMediaPathUnits];
  int title_request;                   // 1: the theater should show title for 60 frames
  // The media page's label pictures, made on its first call.
  int label_images[2][kMediaRows];
  int labels_made;
};

// The state file's defaults (every field 0 except resume-from-stop 1,
// music volume 180 and movie volume 8976).
void set_theater_state_defaults(TheaterState& state);
// The record image and back (record: 244 bytes).
void write_theater_record(const TheaterState& state, uint8_t* record);
// Reads `bytes` bytes of a record over the values already held.
void read_theater_record(TheaterState& state, const uint8_t* record, int bytes);

// Fixes the state file's path: "<target>/save_gk.dat" when "<base>/system"
// holds a shortcut (the first one listed), else "<base>/system/save_gk.dat".
// base "" is the working folder.
void choose_theater_state_path(MediaLibrary& lib, const char* base);
// Defaults, then the file read over them as far as it goes. False when the
// file could not be opened.
bool load_theater_state(MediaLibrary& lib);
// Writes the 244 bytes (atomically); false on failure, which is otherwise silent.
bool save_theater_state(const MediaLibrary& lib);

// A fresh library: no folders, defaults in the state, the path under "system".
void reset_media_library(MediaLibrary& lib);

// Scans "<base>/bgm" (sound) or "<base>/img" (picture). start_mode is the
// theater start mode of the system settings file (1: changed lists start OFF).
void scan_media_list(MediaLibrary& lib, int list, const char* base, int start_mode);
// Once after both scans.
void settle_selectors(MediaLibrary& lib);
void enable_media_folder(MediaLibrary& lib, int list, int folder, bool enable);

// The selector's next value for action 0 toggle, 1 minus, 2 plus on a folder
// of `count` files.
int next_selector(int value, int count, int action);
// One frame of the change guard and a pending list action code (0 = none):
// 1000 + 10 x folder + action for the sound list, 2000 + ... for the pictures.
// Returns 1 when a change was accepted.
int change_selector(MediaLibrary& lib, int code);

int32_t* list_selectors(MediaLibrary& lib, int list);
const int32_t* list_selectors(const MediaLibrary& lib, int list);

// Compares two UTF-16 texts unit by unit as unsigned numbers; a text that
// ends first sorts first. Negative, 0 or positive like strcmp.
int compare_utf16(const char16_t* a, const char16_t* b);
// The label of a shortcut file name: up to its first ".", then cut before "-".
void shortcut_label(const char16_t* file_name, char16_t* out, int units);

}  // namespace zev2
