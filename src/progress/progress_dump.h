// The records' part of the state dump:
//   "rankings": {"score", "distance", "catch"}: each the 11 rows (the ten and
//               the spare) as [value, year, month, day]; catch in kilograms
//   "result_places": {"score", "distance", "catch"}: the last dive's places
//               1..10, 0 = not placed (cleared when the result screen is left)
//   "result_entry": 1 while the result screen has not taken the dive in
//   "shop": {"page": garbage page shown, "garbage_states": per garbage kind
//           found, 0 not owned, 1 in use, 2 owned and not in use;
//           "owned_count", "in_use_count"; "parts_owned": the 200 saved
//           flags (heads 0..49, torsos 50..99, arms 100..149, legs
//           150..199); "parts_selected": the part chosen per row (4);
//           "notice_frames": frames the minimum-use notice still shows}
//   "achievements": {"flags": the 16 saved flags, "announced": the 16 as
//           last announced by the banner, "earned_count": flags 1..49 set,
//           "banner": the index the banner shows, -1 none}
//   "flush": {"boost": frame of the running boost (0 idle), "timer": frames
//           since a flush press (45 starts a boost), "queued": 1 when a
//           press waits for the running boost to end, "surface_offset":
//           pixels the surface is lifted}
//   "score_counter": {"target": yen collected in the dive, "shown": yen
//           shown (its whole part is the dive score)}
#pragma once

#include "content/save_file.h"
#include "core/json_writer.h"
#include "progress/progress_state.h"

namespace zev2 {

// Writes the members above into the object the writer has open.
void dump_progress(const ProgressState& progress, const SaveFile& save, JsonWriter& json);

}  // namespace zev2
