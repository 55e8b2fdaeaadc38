// The software rasteriser's threads: Mesa's llvmpipe, the GL of a machine
// without a graphics driver, gets one thread more than the machine has cores
// when the game opens its window, unless the player chose a number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "support/pixels.h"

namespace {

void set_variable(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value ? value : "");
#else
  if (value) setenv(name, value, 1);
  else unsetenv(name);
#endif
}

std::string threads_after_start() {
  EXPECT_TRUE(zev2::test::start_hidden_platform(960, 540));
  const char* value = plat::environment("LP_NUM_THREADS");
  std::string threads = value ? value : "";
  zev2::test::stop_platform();
  return threads;
}

TEST(SoftwareRasteriser, GetsOneThreadMoreThanCoresUnlessThePlayerChoseANumber) {
  const char* before = plat::environment("LP_NUM_THREADS");
  const std::string kept = before ? before : "";

  set_variable("LP_NUM_THREADS", "7");
  EXPECT_EQ(threads_after_start(), "7");

  set_variable("LP_NUM_THREADS", nullptr);
  const unsigned cores = std::thread::hardware_concurrency();
  ASSERT_GT(cores, 0u);
  EXPECT_EQ(threads_after_start(), cores < 16 ? std::to_string(cores + 1) : "");

  set_variable("LP_NUM_THREADS", kept.empty() ? nullptr : kept.c_str());
}

}  // namespace
