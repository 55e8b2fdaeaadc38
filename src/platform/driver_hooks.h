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

// A virtual gamepad on the real device path, for tests of how a pad's own
// events are read (a run without scripted input and with video). Attaching it
// takes effect with the next pump; each trigger change is queued as the
// device's own event, so a pull and a let-go before one pump arrive together.
// trigger: 0 left (button 11), 1 right (button 12).
bool attach_virtual_pad();
void pull_virtual_pad_trigger(int trigger, bool pulled);
void detach_virtual_pad();

// Virtual clock: the clock reads what was set last.
void set_virtual_time_ms(int64_t ms);
// Fixes the calendar date from now on.
void set_date(int year, int month, int day);

}  // namespace plat
