// The state dump's JSON writer.
#include "core/json_writer.h"

#include <cmath>
#include <cstdio>

#include "platform/platform.h"

namespace zev2 {

// Each level has a flag in first_, so a comma goes before every value at that level except the
// first. A nullptr name writes the comma but no key, and the name is written without escaping.
void JsonWriter::key(const char* name) {
  if (!first_[depth_]) out_ += ',';
  first_[depth_] = false;
  if (name == nullptr) return;
  out_ += '"';
  out_ += name;
  out_ += "\":";
}

void JsonWriter::begin_object(const char* name) {
  key(name);
  out_ += '{';
  // Depth is clamped to 0..31, which keeps every index into first_ in range.
  if (depth_ < kMaxDepth - 1) ++depth_;
  // The new level starts with no comma owed.
  first_[depth_] = true;
}

void JsonWriter::end_object() {
  out_ += '}';
  if (depth_ > 0) --depth_;
}

void JsonWriter::begin_array(const char* name) {
  key(name);
  out_ += '[';
  if (depth_ < kMaxDepth - 1) ++depth_;
  first_[depth_] = true;
}

void JsonWriter::end_array() {
  out_ += ']';
  if (depth_ > 0) --depth_;
}

void JsonWriter::number(const char* name, long long value) {
  key(name);
  out_ += std::to_string(value);
}

void JsonWriter::real(const char* name, double value, int digits) {
  key(name);
  if (!std::isfinite(value)) {
    out_ += "null";
    return;
  }
  char text[40];
  // %g with digits significant digits: 480.5 gives "480.5" at 6 digits, and 1234567.0 gives
  // "1.23457e+06".
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  out_ += text;
}

void JsonWriter::boolean(const char* name, bool value) {
  key(name);
  out_ += value ? "true" : "false";
}

void JsonWriter::text(const char* name, const char* utf8) {
  key(name);
  out_ += '"';
  for (const char* c = utf8; *c != 0; ++c) {
    const unsigned char u = static_cast<unsigned char>(*c);
    if (u == '"' || u == '\\') {
      out_ += '\\';
      out_ += *c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out_ += escape;
    } else {
      out_ += *c;
    }
  }
  out_ += '"';
}

void JsonWriter::text16(const char* name, const char16_t* text16) {
  // One static buffer serves every call, and its leading 0 leaves an empty text if nothing is
  // converted.
  static char utf8[1 << 16];
  utf8[0] = 0;
  plat::utf16_to_utf8(text16, utf8, sizeof utf8);
  text(name, utf8);
}

// The caller's text follows the key unchanged.
void JsonWriter::raw(const char* name, const char* json) {
  key(name);
  out_ += json;
}

}  // namespace zev2
