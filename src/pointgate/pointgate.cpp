// pointgate: the game's touch library. Given a pointer message's parameter it
// tells the game whether the pointer is a touch contact and, if so, its
// pointer id and raw position in screen pixels.
//
// It keeps no state and links against nothing of the game: like a system
// library it binds at load time to the two pointer queries the running
// program exports (pointer type and pointer information), looked up by name
// in the process. Without them it answers "no touch contact" to everything.
#include <dlfcn.h>

#include <cstdint>

namespace {

using PointerTypeFn = int (*)(uint32_t id, uint32_t* type);
using PointerInfoFn = int (*)(uint32_t id, uint32_t* out_id, int32_t* x, int32_t* y);

constexpr uint32_t kPointerTypeTouch = 2;

struct Queries {
  PointerTypeFn type = nullptr;
  PointerInfoFn info = nullptr;
};

Queries bind_queries() {
  Queries q;
  q.type = reinterpret_cast<PointerTypeFn>(dlsym(RTLD_DEFAULT, "zev2_pointer_type"));
  q.info = reinterpret_cast<PointerInfoFn>(dlsym(RTLD_DEFAULT, "zev2_pointer_info"));
  return q;
}

const Queries& queries() {
  static const Queries q = bind_queries();
  return q;
}

}  // namespace

// contact and update are the caller's own flags and are not needed here.
extern "C" __attribute__((visibility("default"))) int pgpint(int contact, int update,
                                                            uint64_t param, int* out_id,
                                                            int* out_x, int* out_y) {
  (void)contact;
  (void)update;
  const Queries& q = queries();
  if (!q.type || !q.info) return 0;
  const uint32_t id = static_cast<uint32_t>(param & 0xFFFF);
  uint32_t type = 0;
  if (!q.type(id, &type) || type != kPointerTypeTouch) return 0;
  uint32_t pointer_id = 0;
  int32_t x = 0, y = 0;
  if (!q.info(id, &pointer_id, &x, &y)) return 0;
  *out_id = static_cast<int>(pointer_id);
  *out_x = x;
  *out_y = y;
  return 1;
}
