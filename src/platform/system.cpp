// The operating system: its version as Windows numbers it, process priority,
// and shared libraries (the touch library).
#include <dlfcn.h>
#include <sys/resource.h>

#include "platform/platform.h"

namespace plat {

// Linux answers as a current Windows would, so that the touch library loads.
double os_version() { return 10.0; }

void raise_priority() {
  // Best effort: an ordinary user may not raise it, and the game runs anyway.
  (void)setpriority(PRIO_PROCESS, 0, -5);
}

void* load_library(const char* path) {
  if (!path || !*path) return nullptr;
  return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

void* library_symbol(void* library, const char* name) {
  if (!library || !name) return nullptr;
  return dlsym(library, name);
}

void unload_library(void* library) {
  if (library) dlclose(library);
}

}  // namespace plat
