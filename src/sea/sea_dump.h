// The sea's members of the driver's state dump.
#pragma once

namespace zev2 {

struct SeaState;
class JsonWriter;

// Writes "swimmer", "pools", "garbage_thrown" and "dive" into the open object.
void dump_sea(const SeaState& sea, JsonWriter& json);

}  // namespace zev2
