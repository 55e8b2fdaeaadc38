// The sea's members of the state dump.
#include "sea/sea_dump.h"

#include <algorithm>

#include "core/json_writer.h"
#include "sea/sea_state.h"

namespace zev2 {

// Writes into an already open object in a fixed key order; the fish array lists only active
// records, in pool order.
void dump_sea(const SeaState& sea, JsonWriter& json) {
  const SwimmerRecord& s = sea.swimmer;
  json.begin_object("swimmer");
  json.real("x", s.x);
  json.real("y", s.y);
  json.real("vx", s.vx);
  json.real("vy", s.vy);
  json.number("hp", s.hp);
  json.real("air", s.air);
  json.real("gauge", s.gauge);
  json.number("action_state", s.action);
  json.number("breath_state", s.breath);
  json.number("dead", s.dead);
  json.end_object();
  json.begin_object("pools");
  json.number("fish", active_fish(*sea.pools));
  json.number("garbage", active_garbage(*sea.pools));
  json.number("shots", active_shots(*sea.pools));
  json.end_object();
  json.number("garbage_thrown", sea.garbage_thrown);
  json.begin_object("dive");
  json.number("score", sea.dive.score);
  json.number("distance", sea.dive.distance);
  json.real("catch", sea.dive.catch_tonnes);
  json.end_object();
  json.begin_array("fish");
  for (const FishRecord& f : sea.pools->fish) {
    if (!f.active) continue;
    json.begin_object();
    json.number("kind", f.kind);
    json.number("class", f.behaviour);
    json.number("hp", f.hp);
    json.real("x", f.x);
    json.real("y", f.y);
    // Written as 0 or 1 rather than the stored value.
    json.number("eaten", f.being_eaten != 0);
    json.end_object();
  }
  json.end_array();
  const SeaEffects& e = sea.effects;
  json.begin_object("effects");
  json.number("bubbles", active_bubbles(e));
  json.number("bursts", active_bursts(e));
  json.number("smoke", active_smoke(e));
  json.number("sparkles", active_sparkles(e));
  json.end_object();
  json.real("surface_line", sea.surface_y);
  json.real("depth_offset", sea.depth_offset);
  json.number("event_index", sea.backgrounds->event_index);
  json.real("sea_speed", sea.link.sea_speed);
  json.number("fish_spawned", sea.fish_spawned);
  json.begin_array("eaten_counts");
  // The list length is the smaller of the kind count and the link's table size, and empty when the
  // table pointer is null, so the loop stays within both.
  const int kinds = sea.link.fish_eaten ? std::min(sea.fish->count, sea.link.fish_eaten_count) : 0;
  for (int k = 0; k < kinds; ++k) json.number(nullptr, sea.link.fish_eaten[k]);
  json.end_array();
  // Repeats the dive's catch that "dive" already holds.
  json.real("catch_total", sea.dive.catch_tonnes);
}

}  // namespace zev2
