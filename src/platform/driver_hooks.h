// What the scripted driver and the tests use to steer a run: scripted input,
// the virtual clock and a fixed date. The game itself never calls these; it
// sees only platform.h. Scripted input takes effect when the run was
// configured with `scripted_input`, the virtual clock with `virtual_clock`.
#pragma once

#include <cstdint>

namespace plat {

// Scripted input. Coordinates are logical.
void inject_key(int code, bool down);
void inject_mouse_move(int x, int y);
void inject_mouse_button(bool down);
// phase: 1 down, 2 move, 0 up; id is the script's finger id.
void inject_touch(int id, int phase, int x, int y);
void inject_pad(uint32_t bit, bool down);
void inject_close();
void inject_maximise();

// Virtual clock: the clock reads what was set last.
void set_virtual_time_ms(int64_t ms);
// Fixes the calendar date from now on.
void set_date(int year, int month, int day);

}  // namespace plat
