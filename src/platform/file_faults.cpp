// Injected faults in the file calls of a save (driver_hooks.h): counts the
// covered calls of an armed plan and picks the one that fails. The systems'
// own files (os_posix.cpp, os_windows.cpp) ask it before each covered call,
// and only while a plan is armed.
#include <cstdlib>
#include <cstring>

#include "platform/driver_hooks.h"
#include "platform/os.h"

namespace plat {
namespace os {

// The files create_temp made that are still open: a save keeps one open at a
// time, the copy of the installed defaults one more.
constexpr int kTrackedTemps = 8;

struct FaultLayer {
  FileFaultPlan plan;
  int counted = 0;   // calls of the plan's kind so far
  FileFaultCounts counts;
  File temps[kTrackedTemps];
};

FaultLayer* g_faults = nullptr;

namespace {

FaultLayer g_layer;

bool forget_temp(FaultLayer& layer, File file) {
  for (File& temp : layer.temps) {
    if (temp == file) {
      temp = kNoFile;
      return true;
    }
  }
  return false;
}

}  // namespace

void note_temp_file(File file) {
  if (g_faults == nullptr) return;
  for (File& temp : g_faults->temps) {
    if (temp == kNoFile) {
      temp = file;
      return;
    }
  }
}

Injected inject(FileCall call, File file) {
  FaultLayer& layer = *g_faults;
  if (call == FileCall::kClose && !forget_temp(layer, file)) return Injected::kNone;   // a read file
  ++layer.counts.calls;
  if (layer.plan.call != FileCall::kAny && layer.plan.call != call) return Injected::kNone;
  if (++layer.counted != layer.plan.nth) return Injected::kNone;
  ++layer.counts.injected;
  switch (layer.plan.fault) {
    case FileFault::kIoError: return Injected::kIoError;
    case FileFault::kDiskFull: return Injected::kDiskFull;
    case FileFault::kCrash: return Injected::kCrash;
  }
  return Injected::kIoError;
}

}  // namespace os

void set_file_faults(const FileFaultPlan* plan) {
  if (plan == nullptr) {
    os::g_faults = nullptr;
    return;
  }
  os::FaultLayer& layer = os::g_layer;
  layer.plan = *plan;
  layer.counted = 0;
  layer.counts = FileFaultCounts{};
  for (os::File& temp : layer.temps) temp = os::kNoFile;
  os::g_faults = &layer;
}

FileFaultCounts file_fault_counts() { return os::g_faults ? os::g_faults->counts : FileFaultCounts{}; }

bool parse_file_fault(const char* text, FileFaultPlan* plan) {
  if (text == nullptr || plan == nullptr) return false;
  struct Name {
    const char* text;
    FileCall call;
  };
  static const Name kCalls[] = {{"write:", FileCall::kWrite},   {"flush:", FileCall::kFlush},
                                {"close:", FileCall::kClose},   {"rename:", FileCall::kRename},
                                {"sync:", FileCall::kFolderSync}};
  FileFaultPlan read;
  for (const Name& name : kCalls) {
    const size_t n = std::strlen(name.text);
    if (std::strncmp(text, name.text, n) == 0) {
      read.call = name.call;
      text += n;
      break;
    }
  }
  char* end = nullptr;
  const long nth = std::strtol(text, &end, 10);
  if (end == text || *end != ':' || nth < 1 || nth > 1000000) return false;
  const char* kind = end + 1;
  if (std::strcmp(kind, "io") == 0) read.fault = FileFault::kIoError;
  else if (std::strcmp(kind, "full") == 0) read.fault = FileFault::kDiskFull;
  else if (std::strcmp(kind, "crash") == 0) read.fault = FileFault::kCrash;
  else return false;
  read.nth = static_cast<int>(nth);
  *plan = read;
  return true;
}

}  // namespace plat
