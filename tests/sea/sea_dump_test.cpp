// The sea's members of the state dump: exact names and shapes.
#include "sea/sea_dump.h"

#include <gtest/gtest.h>

#include "core/json_writer.h"
#include "sea/sea_fixture.h"

namespace zev2 {
namespace {

TEST(SeaDump, KeysAndShapes) {
  testing::TestSea t;
  t.place_swimmer(250.5, 300);
  t.swimmer().hp = 42;
  t.swimmer().air = 19.5;
  t.swimmer().gauge = 115;
  t.swimmer().action = action::kSpin;
  t.swimmer().breath = breath::kUnder;
  t.pools().fish[3].active = 1;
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
  EXPECT_EQ(json.str(),
            "{\"swimmer\":{\"x\":250.5,\"y\":300,\"vx\":0,\"vy\":0,\"hp\":42,\"air\":19.5,\"gauge\":115,"
            "\"action_state\":14,\"breath_state\":0,\"dead\":0},"
            "\"pools\":{\"fish\":1,\"garbage\":2,\"shots\":1},"
            "\"garbage_thrown\":17,"
            "\"dive\":{\"score\":1200,\"distance\":321,\"catch\":0.0125}}");
}

}  // namespace
}  // namespace zev2
