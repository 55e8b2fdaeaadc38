// The records' members of the state dump as text, for a dump line written
// without the JSON writer (see progress_dump.h for the keys).
#pragma once

#include <string>

#include "content/save_file.h"
#include "progress/progress_state.h"

namespace zev2 {

// Appends ",\"rankings\":{...},\"result_places\":{...},\"result_entry\":N" to a
// dump object that already holds keys.
void append_progress_dump(const ProgressState& progress, const SaveFile& save, std::string& out);

}  // namespace zev2
