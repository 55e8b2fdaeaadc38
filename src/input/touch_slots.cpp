// Touch slots. A slot keeps its id and last position after the finger lifts,
// so the next contact reuses the lowest released slot.
#include "input/touch_slots.h"

namespace zev2 {
namespace {

// A known id is searched from slot 9 down. If it is not found, the lowest slot that is up is
// reused, along with its stale id. -1 means all ten slots are down.
int find_slot(const InputState& in, int pointer_id) {
  for (int s = kTouchSlots - 1; s >= 0; --s) {
    if (in.touch[s].id == pointer_id) return s;
  }
  for (int s = 0; s < kTouchSlots; ++s) {
    if (!in.touch[s].down) return s;
  }
  return -1;
}

}  // namespace

// In a window the client origin is subtracted first; the scaled result is truncated toward zero. A
// move keeps the down flag, and up or down sets it to 0 or 1.
void update_touch_slot(InputState& in, int pointer_id, int raw_x, int raw_y, TouchChange change,
                       const PointerMapping& mapping) {
  const int s = find_slot(in, pointer_id);
  if (s < 0) return;
  TouchSlot& slot = in.touch[s];
  slot.id = pointer_id;
  int x = raw_x;
  int y = raw_y;
  if (!mapping.full_screen) {
    x -= mapping.window_x;
    y -= mapping.window_y;
  }
  slot.x = static_cast<int>(x * mapping.scale_x);
  slot.y = static_cast<int>(y * mapping.scale_y);
  if (change != kTouchMoved) slot.down = change;
}

// Down and update report contact 1, and only update is a move; up, leave and capture changes
// report contact 0 and lift the slot. An id of 0 from the query is ignored.
void handle_pointer_message(InputState& in, PointerMessage message, uint64_t param,
                            PointerQuery query, const PointerMapping& mapping) {
  if (!query) return;
  int contact = 0;
  int update = 0;
  switch (message) {
    case PointerMessage::kUpdate: contact = 1; update = 1; break;
    case PointerMessage::kDown: contact = 1; break;
    default: break;
  }
  int id = 0, x = 0, y = 0;
  query(contact, update, param, &id, &x, &y);
  if (id == 0) return;
  const TouchChange change = update ? kTouchMoved : static_cast<TouchChange>(contact);
  update_touch_slot(in, id, x, y, change, mapping);
}

}  // namespace zev2
