// What differs from one operating system to the next, behind one small
// interface for the platform layer's own modules: files and folders by UTF-8
// path, the pieces of an atomic replacement, shared libraries, the legacy text
// encoding and where the Japanese font files are. One file implements it per
// system (os_posix.cpp, os_windows.cpp); the build picks the file. The same
// files also hold the public calls of platform.h that are nothing but the
// system (os_version, load_library, program_folder, environment,
// change_folder, open_file and the like).
//
// Paths are UTF-8 with '/' between names on every system; Windows turns them
// into UTF-16 at the system call. Only files under src/platform include this.
#pragma once

#include <cstdint>
#include <string>

#include "platform/driver_hooks.h"

namespace plat::os {

// --- files -------------------------------------------------------------------

// An open file: a descriptor on POSIX, a HANDLE on Windows.
using File = intptr_t;
constexpr File kNoFile = -1;

// Opens a regular file for reading; kNoFile when it is missing, a folder or
// cannot be read.
File open_read(const char* path);
// Reads up to bytes bytes; 0 at the end, -1 on an error.
int read(File file, void* data, int bytes);
// Writes all bytes; false on any error.
bool write_all(File file, const void* data, int bytes);
// Goes back to the file's first byte.
bool rewind(File file);
// Flushes the file's bytes to the disk.
bool flush(File file);
// Closes the file; false when the last writes failed.
bool close(File file);

// Makes a new temporary file beside path, named path + ".tmp" + six
// characters, readable and writable; on POSIX with the permission bits mode.
// *temp receives its path.
File create_temp(const char* path, int mode, std::string* temp);
// The permission bits of an existing file, else fallback (POSIX; Windows has
// none and answers fallback).
int file_mode(const char* path, int fallback);
// Puts the file temp in the place of path in one step (the old path, if any,
// is replaced) and makes the change durable where the system allows it:
// false when the rename fails, and also when the folder's sync after it
// reports an error (the new file is then in place, but may not survive a
// power cut).
bool replace_file(const char* temp, const char* path);
bool remove_file(const char* path);

struct PathInfo {
  bool exists = false;
  bool folder = false;
  bool regular = false;   // a plain file (not a folder, link or device)
  bool link = false;      // a symbolic link (only when links are not followed)
  int64_t size = 0;       // bytes of a regular file
};
// What path names; follow_links false looks at a symbolic link itself.
PathInfo path_info(const char* path, bool follow_links = true);
// The target of a symbolic link, as written in it; false when path is none.
bool read_link(const char* path, std::string* target);
// The path a shortcut file made by the system's shell points to (a Windows
// shell link, read through the shell-link object), '/' between names; false
// when path is no such file or it names no path. Systems without shell links
// answer false.
bool read_shell_link(const char* path, std::string* target);

// Calls visit for every name in folder, "." and ".." included, in the
// system's order; false when the folder cannot be listed. The visitor returns
// false to stop.
using FolderVisitor = bool (*)(const char* name, bool is_folder, void* user);
bool list_folder(const char* folder, FolderVisitor visit, void* user);
// '/' everywhere, and '\\' too on Windows.
bool is_separator(char c);
// A path that does not count from the current folder: "/..." on Linux; on
// Windows also "\\...", "C:/..." and "C:\\...".
bool is_absolute(const std::string& path);
// Makes one folder; true when it exists as a folder afterwards.
bool make_folder(const char* path);

// --- injected faults (file_faults.cpp) ---------------------------------------

// What an armed fault plan (driver_hooks.h) makes of one call.
enum class Injected {
  kNone,       // the call does its work
  kIoError,    // the call fails (EIO, or ERROR_WRITE_FAULT) without doing its work
  kDiskFull,   // the call fails (ENOSPC, or ERROR_DISK_FULL); a write puts down half its bytes first
  kCrash,      // the process ends in the call; a write puts down half its bytes first
};
struct FaultLayer;
// nullptr in every run but those of the driver's --file-fault and of the
// tests; the file calls above ask inject() only when it is set.
extern FaultLayer* g_faults;
// Counts a covered call and answers what it must do. A close counts only
// for a file create_temp made while the plan was armed.
Injected inject(FileCall call, File file);
// create_temp made file: its close is a covered call.
void note_temp_file(File file);
// Ends the process at once with status: no destructors, no flushing of
// buffered output, no handlers (the system closes what it held).
[[noreturn]] void end_process_now(int status);

// --- the game folder's lock -------------------------------------------------

enum class LockResult {
  kHeld,          // this process holds the lock now
  kHeldElsewhere, // another process holds it
  kUnavailable,   // the file cannot be made or the file system has no locks
};
// Takes an exclusive lock on the file path (made when missing, its bytes left
// alone) that the system drops when the process ends in any way. *file keeps
// the open file while the lock is held; closing it lets the lock go.
LockResult lock_file(const char* path, File* file);

// --- shared libraries the game opens at first use ---------------------------

// Opens a library by its name and the major version the game was built
// against: ("avutil", 57) is libavutil.so.57 on Linux and avutil-57.dll in the
// program's own folder on Windows; ("SDL2_mixer", 2) is SDL2_mixer's 2.x
// library. nullptr when it is not there.
void* open_runtime_library(const char* name, int major);

// --- the legacy text encoding ----------------------------------------------

// The system's own legacy encoding when the environment names none: "CP932"
// on Linux, the user's ANSI code page ("CP<n>") on Windows.
const char* default_legacy_encoding();
// Makes name the legacy encoding; false (and the previous one closed) when the
// system cannot convert from it.
bool open_legacy(const char* name);
// Decodes in[0..in_bytes-1] from the open legacy encoding into UTF-16 (at most
// out_units - 1 units and a terminating zero). A byte that starts no character
// becomes U+FFFD (counted in *replaced when given) and the next byte is tried.
// *used tells the bytes decoded. Without an open encoding every byte beyond
// ASCII is U+FFFD.
int decode_legacy(const char* in, int in_bytes, char16_t* out, int out_units, int* used, int* replaced);
// The bytes of in that hold whole characters: in_bytes unless the cut splits
// the last character.
int legacy_whole_characters(const char* in, int in_bytes);

// --- fonts ------------------------------------------------------------------

// The font file for a family name: the family itself when the system has it,
// else the Japanese sans-serif face; bold or regular. Writes its path and the
// face's index in the file; false when no font is found.
bool find_font_file(const char* family, bool bold, char* path, int path_size, int* index);

// --- time --------------------------------------------------------------------

// Processor time the calling thread has used, in microseconds (for counters
// that measure one thread's share of a frame).
int64_t thread_cpu_us();

// --- the display ------------------------------------------------------------

// True when a window can be shown: on Linux when an X or Wayland display is
// named; always on Windows.
bool display_available();
// The SDL video driver for a window that is never shown: the off-screen one
// on Linux; nullptr on Windows, whose own driver keeps a hidden window hidden
// and gives it every renderer.
const char* hidden_video_driver();
// Sets an environment variable of this process unless it is already set
// (a value the player gave wins).
void set_environment_default(const char* name, const char* value);

// --- the main window's own messages ----------------------------------------

// The game's window opened (its SDL_Window): on Windows its pointer messages
// (down, update and up in the client or non-client area, leave, capture
// changed), posted or sent, start reaching the window hook, each with its
// wParam as the parameter; elsewhere nothing, touch contacts come as SDL's
// touch events.
void window_opened(void* sdl_window);
// The window is about to close: its messages stop reaching the hook.
void window_closing();
// Gives the game's window the program's icon and returns the width of the
// large one (0: none given). Windows: the icon resource of that number in the
// program file, at the sizes of the window's display scaling (taken again
// when the window moves to a display of another scaling). Elsewhere the
// picture file picture_path (PNG with transparency).
int set_window_icon(void* sdl_window, int resource, const char* picture_path);
// The tablet behaviour of the game's window on Windows (press-and-hold, pen
// feedback, flicks and the like off; not a touch window, so touch comes as
// pointer messages); nothing elsewhere.
void set_tablet_behaviour(void* sdl_window);

}  // namespace plat::os
