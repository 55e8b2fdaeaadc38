// The save record read from bytes (a short file reads its tail as 0), every
// guarded read, the quiz's settings and the weight list taken from it, and the
// record written back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "content/save_file.h"
#include "quiz/judgement.h"
#include "quiz/quiz_state.h"

using namespace zev2;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto record = std::make_unique<uint8_t[]>(kSaveFileBytes);
  static auto save = std::make_unique<SaveFile>();
  std::memset(record.get(), 0, kSaveFileBytes);
  std::memcpy(record.get(), data, size < kSaveFileBytes ? size : kSaveFileBytes);
  set_save_defaults(*save, 540);
  read_save_record(*save, record.get());
  volatile int sink = 0;
  sink += effect_volume_level(*save) + arithmetic_kind(*save) + arithmetic_share(*save);
  sink += arithmetic_display_seconds(*save) + choice_width_index(*save) + background_index(*save);
  sink += theater_alignment(*save) + shadow_density(*save) + review_count(*save);
  sink += wrong_penalty_seconds(*save) + picture_change_timing(*save);
  sink += question_x(*save) + question_y(*save) + choice_x(*save) + choice_y(*save);
  sink += picture_x(*save) + picture_y(*save) + strong_throw_extra_ms(*save) + weak_item_time_ms(*save);
  for (int c = -1; c <= kWeightSlots; ++c) sink += category_weight(*save, c);
  for (int s = -1; s <= kButtonSlots; ++s) sink += assigned_button(*save, s);
  for (int r = -1; r <= kBodyPartRows; ++r) {
    sink += selected_body_part(*save, r);
    for (int p = -1; p <= kBodyPartsPerRow; p += 7) sink += body_part_owned(*save, r, p) ? 1 : 0;
  }
  for (int k = -1; k <= kGarbageKinds; k += 101) sink += garbage_state(*save, k);
  sink += static_cast<int>(picture_question_scale(*save) * 100);
  sink += find_out_of_range(*save, nullptr, nullptr);
  QuizSettings settings = default_quiz_settings();
  read_quiz_settings(*save, settings);
  sink += strong_throw_window(settings, 960, 960);
  const int categories = size > 0 ? data[0] % 27 : 0;
  int maximum = 0;
  change_category_weight(*save, size > 1 ? 1000 + data[1] * 10 + 1 : 0, categories, &maximum);
  sink += settle_category_weights(*save, categories) + maximum;
  settle_layout_positions(*save);
  write_save_record(*save, record.get());
  (void)sink;
  return 0;
}
