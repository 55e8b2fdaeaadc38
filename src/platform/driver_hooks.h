// What the scripted driver and the tests use to steer a run: scripted input,
// the virtual clock and a fixed date. The game itself never calls these; it
// sees only platform.h. Scripted input takes effect when the run was
// configured with `scripted_input`, the virtual clock with `virtual_clock`.
#pragma once

#include <cstdint>

namespace plat {

// Scripted input. Coordinates are logical.
void inject_key(int code, bool down);
void inject_mouse_move(int x, int y);
void inject_mouse_button(bool down);
// phase: 1 down, 2 move, 0 up; id is the script's finger id.
void inject_touch(int id, int phase, int x, int y);
void inject_pad(uint32_t bit, bool down);
void inject_close();
void inject_maximise();

// A virtual gamepad on the real device path, for tests of how a pad's own
// events are read (a run without scripted input and with video). Attaching it
// takes effect with the next pump; each trigger change is queued as the
// device's own event, so a pull and a let-go before one pump arrive together.
// trigger: 0 left (button 11), 1 right (button 12).
bool attach_virtual_pad();
void pull_virtual_pad_trigger(int trigger, bool pulled);
void detach_virtual_pad();

// Virtual clock: the clock reads what was set last.
void set_virtual_time_ms(int64_t ms);
// Fixes the calendar date from now on.
void set_date(int year, int month, int day);

}  // namespace plat

namespace plat {

// Injected faults in the file calls of a save: the writes, flushes and
// closes of the file a save writes first, the rename that puts it in place
// and the folder sync that makes the rename durable (the atomic whole-file
// write, and the copy of the installed defaults). Reads are never touched.
// Only the driver (--file-fault) and the tests arm a plan; without one each
// of these calls costs one null check more.
enum class FileCall { kAny, kWrite, kFlush, kClose, kRename, kFolderSync };
enum class FileFault {
  kIoError,    // the call fails as with a broken disk; a write puts down nothing
  kDiskFull,   // the call fails as on a full disk; a write puts down half its bytes first
  kCrash,      // the process ends in the call, without any clean-up (a write puts down half its bytes first)
};
struct FileFaultPlan {
  FileCall call = FileCall::kAny;   // the calls that count toward nth (kAny: all five kinds together)
  int nth = 0;                      // the nth counted call, from 1, meets the fault; 0: count only
  FileFault fault = FileFault::kIoError;
};
// The exit status of a process the plan ended (kCrash).
constexpr int kFileFaultCrashStatus = 86;
// Arms a plan (its counts start from zero) or, with nullptr, takes it away.
void set_file_faults(const FileFaultPlan* plan);
struct FileFaultCounts {
  int calls = 0;      // covered calls made since the plan was armed (of every kind)
  int injected = 0;   // faults injected since then
};
FileFaultCounts file_fault_counts();
// Reads "[CALL:]N:KIND" (CALL write, flush, close, rename or sync; KIND io,
// full or crash) into *plan; false when the text is not one.
bool parse_file_fault(const char* text, FileFaultPlan* plan);

}  // namespace plat
