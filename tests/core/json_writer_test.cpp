// The state dump's JSON writer: commas, nesting, escapes and numbers that
// JSON cannot hold.
#include "core/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zev2 {
namespace {

// Checks JsonWriter's output text exactly, so any stray or missing comma, brace or escape fails
// the test. Both tests build it by calls in document order, and str() gives the text. Members are
// named by a key, and values inside arrays take nullptr as their key and come out bare.
TEST(JsonWriter, NestsObjectsAndArraysWithCommasBetweenMembers) {
  JsonWriter json;
  json.begin_object();
  json.number("a", -3);
  json.begin_object("b");
  json.boolean("t", true);
  json.begin_array("rows");
  for (int i = 0; i < 2; ++i) {
    json.begin_array();
    // Inner arrays sit inside "rows", so the expected text shows a comma between the two inner
    // arrays as well as inside each one.
    json.number(nullptr, i);
    json.real(nullptr, 0.25);
    json.end_array();
  }
  json.end_array();
  json.end_object();
  json.begin_array("empty");
  json.end_array();
  json.text("c", "x");
  json.end_object();
  EXPECT_EQ(json.str(), R"({"a":-3,"b":{"t":true,"rows":[[0,0.25],[1,0.25]]},"empty":[],"c":"x"})");
}

TEST(JsonWriter, EscapesQuotesBackslashesAndControlCharacters) {
  JsonWriter json;
  json.begin_object();
  json.text("s", "say \"hi\"\\\n");
  json.text16("u", u"犬\t");
  json.end_object();
  EXPECT_EQ(json.str(), "{\"s\":\"say \\\"hi\\\"\\\\\\u000a\",\"u\":\"犬\\u0009\"}");
}

TEST(JsonWriter, NumbersJsonCannotHoldAreNull) {
  JsonWriter json;
  json.begin_array();
  json.real(nullptr, std::numeric_limits<double>::quiet_NaN());
  json.real(nullptr, std::numeric_limits<double>::infinity());
  json.real(nullptr, -std::numeric_limits<double>::infinity());
  // The third argument limits the digits: 1/3 with 3 comes out as 0.333.
  json.real(nullptr, 1.0 / 3.0, 3);
  json.end_array();
  EXPECT_EQ(json.str(), "[null,null,null,0.333]");
}

}  // namespace
}  // namespace zev2
