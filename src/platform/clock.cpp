// Time and chance: the millisecond clock (real, or virtual in scripted runs),
// and the calendar date (fixed when set).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/internal.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"

namespace plat {
namespace {

// Read by now_ms only while internal::virtual_clock() is on; it holds the last value given to
// set_virtual_time_ms and starts at 0.
int64_t g_virtual_ms = 0;
// set_date stores all three unchecked, so any nonzero year fixes the month and day as well, and
// set_date(0, ...) goes back to the system date.
int g_fixed_year = 0, g_fixed_month = 0, g_fixed_day = 0;   // year 0: the system date

}  // namespace

int now_ms() {
  // Both branches narrow a 64-bit count to int.
  if (internal::virtual_clock()) return int(g_virtual_ms);
  return int(SDL_GetTicks64());
}

void stamp_start_up(const char* name) {
  // Read once, on the first call; setting the variable later changes nothing.
  static const bool on = std::getenv(kStartUpStampsVariable) != nullptr;
  if (!on || !name) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "zev2-stamp %s %lld\n", name,
               static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stderr);
}

void sleep_ms(int ms) {
  // Under the virtual clock no sleep happens; time moves only through set_virtual_time_ms.
  if (internal::virtual_clock() || ms <= 0) return;
  SDL_Delay(Uint32(ms));
}

void set_virtual_time_ms(int64_t ms) { g_virtual_ms = ms; }

uint32_t seed_from_clock() {
  const uint64_t mixed = static_cast<uint64_t>(std::time(nullptr)) * 0x9E3779B97F4A7C15ull ^
                         static_cast<uint64_t>(SDL_GetPerformanceCounter());
  const uint32_t seed = static_cast<uint32_t>(mixed ^ (mixed >> 32));
  // A fold that comes to 0 is returned as 1, so the seed is never 0.
  return seed != 0 ? seed : 1;
}

void local_date(int* year, int* month, int* day) {
  int y = g_fixed_year, m = g_fixed_month, d = g_fixed_day;
  if (y == 0) {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    // If localtime fails, parts stays zeroed and the date reads year 1900, month 1, day 0.
    if (std::tm* t = std::localtime(&now)) parts = *t;
    y = parts.tm_year + 1900;
    m = parts.tm_mon + 1;
    d = parts.tm_mday;
  }
  // Null pointers are skipped, so a caller may ask for any subset of the three.
  if (year) *year = y;
  if (month) *month = m;
  if (day) *day = d;
}

void set_date(int year, int month, int day) {
  g_fixed_year = year;
  g_fixed_month = month;
  g_fixed_day = day;
}

}  // namespace plat
