// The touch pointer library: loaded at start-up on systems that deliver
// pointer messages (Windows numbering 6.2 and later), unloaded at exit. The
// window hook asks it whether a pointer message is a touch contact.
#pragma once

#include "input/touch_slots.h"

namespace zev2 {

constexpr double kTouchMinimumOsVersion = 6.2;

struct TouchLibrary {
  double os_version = 0.0;       // major + minor / 10
  int state = 0;                 // 0 not loaded, 1 loaded without the query, 2 ready
  void* library = nullptr;
  PointerQuery query = nullptr;  // pgpint: is a pointer message a touch contact?
};

// Loads the library when the system is new enough; a missing file leaves
// state 0.
void load_touch_library(TouchLibrary& touch, double os_version, const char* path);
void unload_touch_library(TouchLibrary& touch);

// Path of the library relative to the working folder.
extern const char* const kTouchLibraryPath;

}  // namespace zev2
