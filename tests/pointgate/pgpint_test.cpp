// The touch library loaded as the game loads it, answering through fake
// pointer queries exported by this test program.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

uint32_t g_type = 2;
bool g_info_ok = true;

}  // namespace

extern "C" __attribute__((visibility("default"))) int zev2_pointer_type(uint32_t, uint32_t* type) {
  *type = g_type;
  return 1;
}

extern "C" __attribute__((visibility("default"))) int zev2_pointer_info(uint32_t id, uint32_t* out_id,
                                                                       int32_t* x, int32_t* y) {
  if (!g_info_ok) return 0;
  *out_id = id;
  *x = 1234;
  *y = 567;
  return 1;
}

namespace {

using Pgpint = int (*)(int, int, uint64_t, int*, int*, int*);

Pgpint load_pgpint() {
  const std::string path = std::string(POINTGATE_PATH);
  void* lib = dlopen(path.c_str(), RTLD_NOW);
  if (!lib) return nullptr;
  return reinterpret_cast<Pgpint>(dlsym(lib, "pgpint"));
}

TEST(Pointgate, AnswersByPointerType) {
  Pgpint pgpint = load_pgpint();
  ASSERT_NE(pgpint, nullptr) << dlerror();
  struct Case {
    uint32_t type;
    bool info_ok;
    int expected_id;
  } cases[] = {
      {2, true, 0x2A},  // touch: id from the low 16 bits
      {3, true, 0},     // pen
      {4, true, 0},     // mouse
      {2, false, 0},    // touch, but the information query fails
  };
  for (const Case& c : cases) {
    g_type = c.type;
    g_info_ok = c.info_ok;
    int id = 0, x = -1, y = -1;
    pgpint(1, 0, 0xABCD0000002AULL, &id, &x, &y);
    EXPECT_EQ(id, c.expected_id) << "type " << c.type;
    if (c.expected_id) {
      EXPECT_EQ(x, 1234);
      EXPECT_EQ(y, 567);
    } else {
      EXPECT_EQ(x, -1);  // outputs untouched
    }
  }
}

}  // namespace
