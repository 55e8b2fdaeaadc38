// The records' part of the state dump.
#include "progress/progress_dump.h"


namespace zev2 {
namespace {

// Kept in RankingTable order, so index t names both save.rankings[t] and places[t].
constexpr const char* kTableNames[kRankingTables] = {"score", "distance", "catch"};

void dump_table(const RankingRow* table, const char* name, JsonWriter& json) {
  json.begin_array(name);
  // All 11 rows are written, the spare included, so each table must hold kRankingRowsShown rows.
  for (int i = 0; i < kRankingRowsShown; ++i) {
    const RankingRow& row = table[i];
    json.begin_array();
    // The elements are unnamed (nullptr) inside a named array, giving [value, year, month, day].
    json.number(nullptr, row.value);
    json.number(nullptr, row.year);
    json.number(nullptr, row.month);
    json.number(nullptr, row.day);
    json.end_array();
  }
  json.end_array();
}

void dump_ints(const char* name, const int32_t* values, int count, JsonWriter& json) {
  json.begin_array(name);
  for (int i = 0; i < count; ++i) json.number(nullptr, values[i]);
  json.end_array();
}

void dump_shop_and_achievements(const ProgressState& progress, const SaveFile& save, JsonWriter& json) {
  const ShopState& shop = progress.shop;
  json.begin_object("shop");
  json.number("page", shop.page);
  // Limits the loop to kGarbageKinds so garbage_state is not asked past the known kinds; a kinds
  // of 0 or less writes an empty array.
  const int kinds = shop.kinds < kGarbageKinds ? shop.kinds : kGarbageKinds;
  json.begin_array("garbage_states");
  for (int k = 0; k < kinds; ++k) json.number(nullptr, garbage_state(save, k));
  json.end_array();
  json.number("owned_count", shop.owned_count);
  json.number("in_use_count", shop.in_use_count);
  // The part flags go out as one flat array of rows × parts per row, row after row.
  dump_ints("parts_owned", save.body_part_owned, kBodyPartRows * kBodyPartsPerRow, json);
  dump_ints("parts_selected", save.body_part_selected, kBodyPartRows, json);
  json.number("notice_frames", shop.notice_frames);
  json.end_object();
  const AchievementState& a = progress.achievements;
  json.begin_object("achievements");
  dump_ints("flags", save.achievements, kAchievements, json);
  dump_ints("announced", a.announced, kAchievements, json);
  json.number("earned_count", a.earned_count);
  json.number("banner", a.banner_index);
  json.end_object();
}

// Only the boost's counters and the counter's two amounts are written; the lever badge, base
// speed, banner and notice are left out.
void dump_indicators(const ProgressState& progress, JsonWriter& json) {
  const FlushBoost& f = progress.flush;
  json.begin_object("flush");
  json.number("boost", f.boost);
  json.number("timer", f.timer);
  json.number("queued", f.queued);
  json.real("surface_offset", f.surface_offset);
  json.end_object();
  json.begin_object("score_counter");
  json.real("target", progress.counter.target);
  json.real("shown", progress.counter.shown);
  json.end_object();
}

}  // namespace

// Writes named members into an object the caller has already opened and will close, in this order:
// shop, achievements, flush, score_counter, rankings, result_places, result_entry.
void dump_progress(const ProgressState& progress, const SaveFile& save, JsonWriter& json) {
  dump_shop_and_achievements(progress, save, json);
  dump_indicators(progress, json);
  json.begin_object("rankings");
  for (int t = 0; t < kRankingTables; ++t) dump_table(save.rankings[t], kTableNames[t], json);
  json.end_object();
  json.begin_object("result_places");
  for (int t = 0; t < kRankingTables; ++t) json.number(kTableNames[t], progress.places[t]);
  json.end_object();
  json.number("result_entry", progress.result_entry);
}

}  // namespace zev2
