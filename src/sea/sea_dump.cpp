// The sea's members of the state dump.
#include "sea/sea_dump.h"

#include "core/json_writer.h"
#include "sea/sea_state.h"

namespace zev2 {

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
}

}  // namespace zev2
