// The theater's state file read from bytes of any length, then written back.
#include <cstddef>
#include <cstdint>

#include "content/media_library.h"

using namespace zev2;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TheaterState state;
  set_theater_state_defaults(state);
  read_theater_record(state, data, size > kTheaterStateBytes ? kTheaterStateBytes : static_cast<int>(size));
  uint8_t record[kTheaterStateBytes];
  write_theater_record(state, record);
  return 0;
}
