// The sea's members of the state dump: exact names and shapes.
#include "sea/sea_dump.h"

#include <gtest/gtest.h>

#include "core/json_writer.h"
#include "sea/sea_fixture.h"

namespace zev2 {
namespace {

// The pool counts only count active records. fish[3] gives fish 1, garbage[0] and garbage[44] give
// garbage 2, and shots[39] gives shots 1. The fish array lists each active fish with its behaviour
// as "class". It holds only fish, not effects.
TEST(SeaDump, KeysAndShapes) {
  testing::TestSea t;
  t.place_swimmer(250.5, 300);
  t.swimmer().hp = 42;
  t.swimmer().air = 19.5;
  t.swimmer().gauge = 115;
  t.swimmer().action = action::kSpin;
  t.swimmer().breath = breath::kUnder;
  FishRecord& f = t.pools().fish[3];
  f.active = 1;
  f.kind = 2;
  f.behaviour = 14;
  f.hp = 0;
  f.x = 400.25;
  f.y = 19;
  f.being_eaten = 1;
  t.sea.effects.bubbles[5].active = 1;
  t.sea.effects.bursts[0].active = 1;
  t.sea.effects.bursts[1].active = 1;
  t.sea.effects.smoke[29].active = 1;
  t.sea.effects.sparkles[2].active = 1;
  t.sea.surface_y = 12.5;
  t.sea.depth_offset = 7.5;
  t.sea.backgrounds->event_index = 4;
  t.sea.link.sea_speed = 1.5;
  t.sea.fish_spawned = 33;
  t.sea.fish->count = 3;
  // Five counts are linked, but fish->count is 3, so eaten_counts is cut to the first three: 4, 0,
  // 9.
  int32_t eaten[5] = {4, 0, 9, 7, 7};
  t.sea.link.fish_eaten = eaten;
  t.sea.link.fish_eaten_count = 5;
  t.pools().garbage[0].active = 1;
  t.pools().garbage[44].active = 1;
  t.pools().shots[39].active = 1;
  t.sea.garbage_thrown = 17;
  t.sea.dive.score = 1200;
  t.sea.dive.distance = 321;
  t.sea.dive.catch_tonnes = 0.0125;
  JsonWriter json;
  json.begin_object();
  dump_sea(t.sea, json);
  json.end_object();
  // The whole string is compared, so member order, key spelling and number format all matter.
  // Whole doubles are written as integers, for example 300, and catch_total repeats the dive's
  // catch.
  EXPECT_EQ(json.str(),
            "{\"swimmer\":{\"x\":250.5,\"y\":300,\"vx\":0,\"vy\":0,\"hp\":42,\"air\":19.5,\"gauge\":115,"
            "\"action_state\":14,\"breath_state\":0,\"dead\":0},"
            "\"pools\":{\"fish\":1,\"garbage\":2,\"shots\":1},"
            "\"garbage_thrown\":17,"
            "\"dive\":{\"score\":1200,\"distance\":321,\"catch\":0.0125},"
            "\"fish\":[{\"kind\":2,\"class\":14,\"hp\":0,\"x\":400.25,\"y\":19,\"eaten\":1}],"
            "\"effects\":{\"bubbles\":1,\"bursts\":2,\"smoke\":1,\"sparkles\":1},"
            "\"surface_line\":12.5,\"depth_offset\":7.5,\"event_index\":4,\"sea_speed\":1.5,"
            "\"fish_spawned\":33,\"eaten_counts\":[4,0,9],\"catch_total\":0.0125}");
}

}  // namespace
}  // namespace zev2
