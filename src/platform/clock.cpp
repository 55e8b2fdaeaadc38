// Time and chance: the millisecond clock (real, or virtual in scripted runs),
// the calendar date (fixed when set), and the game's one random generator.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/internal.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"

namespace plat {
namespace {

int64_t g_virtual_ms = 0;
int g_fixed_year = 0, g_fixed_month = 0, g_fixed_day = 0;   // year 0: the system date

// xorshift64*: the same numbers for the same seed on every machine.
uint64_t g_random_state = 0x9E3779B97F4A7C15ull;

uint64_t next_random() {
  uint64_t x = g_random_state;
  x ^= x >> 12;
  x ^= x << 25;
  x ^= x >> 27;
  g_random_state = x;
  return x * 0x2545F4914F6CDD1Dull;
}

}  // namespace

int now_ms() {
  if (internal::virtual_clock()) return int(g_virtual_ms);
  return int(SDL_GetTicks64());
}

void stamp_start_up(const char* name) {
  static const bool on = std::getenv(kStartUpStampsVariable) != nullptr;
  if (!on || !name) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(stderr, "zev2-stamp %s %lld\n", name,
               static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stderr);
}

void sleep_ms(int ms) {
  if (internal::virtual_clock() || ms <= 0) return;
  SDL_Delay(Uint32(ms));
}

void set_virtual_time_ms(int64_t ms) { g_virtual_ms = ms; }

void local_date(int* year, int* month, int* day) {
  int y = g_fixed_year, m = g_fixed_month, d = g_fixed_day;
  if (y == 0) {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (std::tm* t = std::localtime(&now)) parts = *t;
    y = parts.tm_year + 1900;
    m = parts.tm_mon + 1;
    d = parts.tm_mday;
  }
  if (year) *year = y;
  if (month) *month = m;
  if (day) *day = d;
}

void set_date(int year, int month, int day) {
  g_fixed_year = year;
  g_fixed_month = month;
  g_fixed_day = day;
}

int rand_int(int n) {
  if (n <= 0) return 0;
  // The top 32 bits scaled to 0..n: no modulo bias worth speaking of.
  uint64_t r = next_random() >> 32;
  return int((r * (uint64_t(n) + 1)) >> 32);
}

void seed_random(uint32_t seed) {
  // Spread the seed over the state; the state must never be zero.
  uint64_t s = uint64_t(seed) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
  s ^= s >> 31;
  g_random_state = s ? s : 0x9E3779B97F4A7C15ull;
}

}  // namespace plat
