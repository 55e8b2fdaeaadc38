// Loading and unloading the touch pointer library.
#include "app/touch_library.h"

#include "platform/platform.h"

namespace zev2 {

const char* const kTouchLibraryPath = "system/plox_sys/pointgate" PLAT_SHARED_LIBRARY_SUFFIX;

// os_version is stored even when it is too low to load. state stays 0 if the version is too low or
// the load fails, becomes 1 once the library is loaded, and becomes 2 only when the "pgpint"
// symbol is also found.
void load_touch_library(TouchLibrary& touch, double os_version, const char* path) {
  touch.os_version = os_version;
  if (os_version < kTouchMinimumOsVersion) return;
  touch.library = plat::load_library(path);
  if (touch.library == nullptr) return;
  touch.state = 1;
  touch.query = reinterpret_cast<PointerQuery>(plat::library_symbol(touch.library, "pgpint"));
  if (touch.query != nullptr) touch.state = 2;
}

// A state of 0 or below means nothing was loaded, so an early return makes a second call do
// nothing. A state of 1 still unloads the library, even though no query was found.
void unload_touch_library(TouchLibrary& touch) {
  if (touch.state <= 0) return;
  touch.state = 0;
  plat::unload_library(touch.library);
  touch.library = nullptr;
  touch.query = nullptr;
}

}  // namespace zev2
