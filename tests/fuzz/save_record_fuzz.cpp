// The save record read from bytes, every guarded read, the quiz's settings and
// the weight list taken from it, and the record written back (and read and
// written once more: the second round gives the same bytes).
//
// The record is 281,400 bytes, so the input is not the record itself but a
// list of patches over a base record; a small input reaches any field:
//   byte 0        bit 0 the base: 0 all zero (as an empty or short file
//                 reads), 1 the record of a new save's defaults
//   then patches  7 bytes each: kind (bit 0: 0 copy, 1 fill), offset (3 bytes,
//                 little-endian, modulo the record size), length (3 bytes,
//                 little-endian); a copy's bytes follow (as many as the input
//                 still holds), a fill's one value byte. Both stop at the
//                 record's end.
// Between runs only the patched bytes are put back, so a run costs what the
// reader and writer cost, not three copies of the whole record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "content/save_file.h"
#include "quiz/judgement.h"
#include "quiz/quiz_state.h"

using namespace zev2;

namespace {

constexpr size_t kRecord = kSaveFileBytes;
constexpr int kMaxPatches = 256;

struct Range {
  size_t offset, length;
};

struct Buffers {
  std::unique_ptr<uint8_t[]> bases[2];   // zero, defaults
  std::unique_ptr<uint8_t[]> record;     // the base with this run's patches
  std::unique_ptr<uint8_t[]> written;    // the record written back
  std::unique_ptr<uint8_t[]> again;      // ... and once more
  std::unique_ptr<SaveFile> save;
  Range patched[kMaxPatches];
  int patch_count = 0;
  int base = 0;
};

Buffers& buffers() {
  static Buffers* b = [] {
    auto* made = new Buffers;
    for (auto* p : {&made->bases[0], &made->bases[1], &made->record, &made->written, &made->again}) {
      *p = std::make_unique<uint8_t[]>(kRecord);
      std::memset(p->get(), 0, kRecord);
    }
    made->save = std::make_unique<SaveFile>();
    set_save_defaults(*made->save, 540);
    write_save_record(*made->save, made->bases[1].get());
    return made;
  }();
  return *b;
}

uint32_t u24(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16; }

// Builds the record of this input over the base of the last run, putting back
// what the last run patched (the whole record when the base changes).
void build_record(Buffers& b, const uint8_t* data, size_t size) {
  const int base = size > 0 ? data[0] & 1 : 0;
  if (base != b.base) {
    std::memcpy(b.record.get(), b.bases[base].get(), kRecord);
    b.base = base;
  } else {
    for (int i = 0; i < b.patch_count; ++i) {
      std::memcpy(b.record.get() + b.patched[i].offset, b.bases[base].get() + b.patched[i].offset,
                  b.patched[i].length);
    }
  }
  b.patch_count = 0;
  size_t at = 1;
  while (at + 7 <= size && b.patch_count < kMaxPatches) {
    const bool fill = data[at] & 1;
    const size_t offset = u24(data + at + 1) % kRecord;
    size_t length = u24(data + at + 4);
    at += 7;
    if (length > kRecord - offset) length = kRecord - offset;
    if (fill) {
      if (at >= size) break;
      std::memset(b.record.get() + offset, data[at++], length);
    } else {
      if (length > size - at) length = size - at;
      std::memcpy(b.record.get() + offset, data + at, length);
      at += length;
    }
    b.patched[b.patch_count++] = Range{offset, length};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Buffers& b = buffers();
  build_record(b, data, size);
  SaveFile& save = *b.save;
  set_save_defaults(save, 540);
  read_save_record(save, b.record.get());
  volatile int sink = 0;
  sink += effect_volume_level(save) + arithmetic_kind(save) + arithmetic_share(save);
  sink += arithmetic_display_seconds(save) + choice_width_index(save) + background_index(save);
  sink += theater_alignment(save) + shadow_density(save) + review_count(save);
  sink += wrong_penalty_seconds(save) + picture_change_timing(save);
  sink += question_x(save) + question_y(save) + choice_x(save) + choice_y(save);
  sink += picture_x(save) + picture_y(save) + strong_throw_extra_ms(save) + weak_item_time_ms(save);
  for (int c = -1; c <= kWeightSlots; ++c) sink += category_weight(save, c);
  for (int s = -1; s <= kButtonSlots; ++s) sink += assigned_button(save, s);
  for (int r = -1; r <= kBodyPartRows; ++r) {
    sink += selected_body_part(save, r);
    for (int p = -1; p <= kBodyPartsPerRow; p += 7) sink += body_part_owned(save, r, p) ? 1 : 0;
  }
  for (int k = -1; k <= kGarbageKinds; k += 101) sink += garbage_state(save, k);
  sink += static_cast<int>(picture_question_scale(save) * 100);
  sink += find_out_of_range(save, nullptr, nullptr);
  QuizSettings settings = default_quiz_settings();
  read_quiz_settings(save, settings);
  sink += strong_throw_window(settings, 960, 960);
  const int categories = size > 1 ? data[1] % 27 : 0;
  int maximum = 0;
  change_category_weight(save, size > 2 ? 1000 + data[2] * 10 + 1 : 0, categories, &maximum);
  sink += settle_category_weights(save, categories) + maximum;
  settle_layout_positions(save);
  write_save_record(save, b.written.get());
  // What the game writes, it reads back unchanged (the reader sets every field).
  read_save_record(save, b.written.get());
  write_save_record(save, b.again.get());
  if (std::memcmp(b.written.get(), b.again.get(), kRecord) != 0) std::abort();
  (void)sink;
  return 0;
}
