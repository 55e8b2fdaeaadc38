// The theater's members of the driver's state dump (see theater_dump.cpp).
#pragma once

namespace zev2 {

class JsonWriter;
struct Theater;

void write_theater_dump(const Theater& t, JsonWriter& j);

}  // namespace zev2
