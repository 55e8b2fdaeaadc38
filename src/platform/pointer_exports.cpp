// The pointer queries the touch library binds to at run time: it looks these
// two up in the game program by name (the program is linked with its symbols
// exported). They answer for the pointer message being handled.
#include <cstdint>

#include "platform/platform.h"

extern "C" __attribute__((visibility("default"))) int zev2_pointer_type(uint32_t id,
                                                                       uint32_t* type) {
  return plat::pointer_type(id, type) ? 1 : 0;
}

extern "C" __attribute__((visibility("default"))) int zev2_pointer_info(uint32_t id,
                                                                       uint32_t* out_id,
                                                                       int32_t* x, int32_t* y) {
  return plat::pointer_info(id, out_id, x, y) ? 1 : 0;
}
