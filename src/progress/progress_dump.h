// The records' part of the state dump:
//   "rankings": {"score", "distance", "catch"}: each the 11 rows (the ten and
//               the spare) as [value, year, month, day]; catch in kilograms
//   "result_places": {"score", "distance", "catch"}: the last dive's places
//               1..10, 0 = not placed (cleared when the result screen is left)
//   "result_entry": 1 while the result screen has not taken the dive in
#pragma once

#include "content/save_file.h"
#include "core/json_writer.h"
#include "progress/progress_state.h"

namespace zev2 {

// Writes the members above into the object the writer has open.
void dump_progress(const ProgressState& progress, const SaveFile& save, JsonWriter& json);

}  // namespace zev2
