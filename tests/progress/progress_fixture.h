// What the progress tests share: the day the driver's calendar shows, and a
// save record with the defaults of a new game on a 540-line screen.
#pragma once

#include <memory>

#include "content/save_file.h"
#include "progress/progress_state.h"

namespace zev2::testing {

constexpr CalendarDate kToday{2024, 5, 3};

inline std::unique_ptr<SaveFile> new_save() {
  auto save = std::make_unique<SaveFile>();
  set_save_defaults(*save, 540);
  return save;
}

}  // namespace zev2::testing
