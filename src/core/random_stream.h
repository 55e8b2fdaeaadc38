// The game's random streams. Each subsystem draws from its own stream, all
// seeded from the run's one seed, so that what one subsystem draws never
// moves another: a different picture in the theater or one more file in img/
// leaves the fish of a dive where they were.
//
//   stream    lives in               draws
//   sea       SeaState::random       fish, garbage, shots, the spawner, the
//                                    far layers, the bottom strip, the
//                                    surface wave, the swimmer
//   effects   SeaState::effects_random  bubbles, bursts, smoke, sparkles and
//                                    light rays (sea/sea_effects.cpp), the
//                                    flush boost's bursts
//   quiz      QuizState::random      questions, choices, reviews, arithmetic
//   theater   Theater::random        the next music or movie, the next picture
//
// The numbers are xorshift64*: the same for the same seed on every machine.
#pragma once

#include <cstdint>

namespace zev2 {

// Which subsystem a stream belongs to; each gives the seed another start.
enum class RandomSubsystem : uint32_t { kSea = 1, kEffects = 2, kQuiz = 3, kTheater = 4 };

struct RandomStream {
  uint64_t state = 0x9E3779B97F4A7C15ull;   // never 0
};

// The stream of a subsystem for the run's seed.
RandomStream random_stream(uint32_t seed, RandomSubsystem subsystem);
// The next 32 random bits.
uint32_t next_random(RandomStream& stream);
// A number from 0 to n, both included; 0 when n <= 0.
int up_to(RandomStream& stream, int n);

}  // namespace zev2
