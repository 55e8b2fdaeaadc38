// The game's own sine, cosine and arc tangent. The C library's versions may
// differ in their last bit from one C library to the next (glibc, the Windows
// runtimes), and where a result steers the game (a shot's aim, a limb's
// angle, a wave's turning point) one bit is enough to give a dive another
// course. These use only +, -, *, / and sqrt, which IEEE 754 rounds the same
// everywhere, so every build computes the same bits. They stay within a few
// units in the last place of the library's results (tests/core/game_math_test.cpp).
#pragma once

namespace zev2 {

// Exact reduction for |x| below about 1.6e6 (every angle the game makes);
// beyond that still the same bits everywhere, only less accurate.
double game_sin(double x);
double game_cos(double x);
// The angle of (x, y) in -pi..pi, with the library's rules for zeros and
// infinities.
double game_atan2(double y, double x);

}  // namespace zev2
