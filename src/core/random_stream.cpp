// The random streams: xorshift64* numbers from a state spread over 64 bits.
#include "core/random_stream.h"

namespace zev2 {

RandomStream random_stream(uint32_t seed, RandomSubsystem subsystem) {
  // The seed and the subsystem spread over the state (the splitmix64 mix);
  // the state must never be zero.
  uint64_t z = (uint64_t(subsystem) << 32 | seed) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  RandomStream stream;
  if (z != 0) stream.state = z;
  return stream;
}

uint32_t next_random(RandomStream& stream) {
  uint64_t x = stream.state;
  x ^= x >> 12;
  x ^= x << 25;
  x ^= x >> 27;
  stream.state = x;
  return uint32_t((x * 0x2545F4914F6CDD1Dull) >> 32);
}

int up_to(RandomStream& stream, int n) {
  if (n <= 0) return 0;
  // The 32 bits scaled to 0..n: no modulo bias worth speaking of.
  return int((uint64_t(next_random(stream)) * (uint64_t(n) + 1)) >> 32);
}

}  // namespace zev2
