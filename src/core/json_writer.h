// The one writer of the driver's JSON state dump. Every subsystem adds its
// keys through it; it keeps the commas and nesting right and writes only
// valid JSON (a number that is not finite is written as null).
//
//   JsonWriter json;
//   json.begin_object();                // the dump's own braces
//   json.number("frame", 12);
//   json.begin_object("swimmer");       // "swimmer":{
//   json.real("x", 480.5);
//   json.end_object();
//   json.begin_array("rows");           // "rows":[
//   json.number(nullptr, 3);            // an array element has no key
//   json.end_array();
//   json.end_object();
//
// The dump is written only for the driver, never in a player's frame, so the
// writer may grow its string.
#pragma once

#include <string>

namespace zev2 {

class JsonWriter {
 public:
  // key is nullptr for an array element or the outermost value.
  void begin_object(const char* key = nullptr);
  void end_object();
  void begin_array(const char* key = nullptr);
  void end_array();

  void number(const char* key, long long value);
  // Written with `digits` significant digits; NaN and infinities as null.
  void real(const char* key, double value, int digits = 6);
  void boolean(const char* key, bool value);
  void text(const char* key, const char* utf8);
  void text16(const char* key, const char16_t* text);
  // A member whose value the caller has already written as JSON.
  void raw(const char* key, const char* json);

  const std::string& str() const { return out_; }

 private:
  void key(const char* name);

  static constexpr int kMaxDepth = 32;
  std::string out_;
  bool first_[kMaxDepth] = {true};
  int depth_ = 0;
};

}  // namespace zev2
