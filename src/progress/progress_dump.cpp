// The records' part of the state dump.
#include "progress/progress_dump.h"


namespace zev2 {
namespace {

constexpr const char* kTableNames[kRankingTables] = {"score", "distance", "catch"};

void dump_table(const RankingRow* table, const char* name, JsonWriter& json) {
  json.begin_array(name);
  for (int i = 0; i < kRankingRowsShown; ++i) {
    const RankingRow& row = table[i];
    json.begin_array();
    json.number(nullptr, row.value);
    json.number(nullptr, row.year);
    json.number(nullptr, row.month);
    json.number(nullptr, row.day);
    json.end_array();
  }
  json.end_array();
}

}  // namespace

void dump_progress(const ProgressState& progress, const SaveFile& save, JsonWriter& json) {
  json.begin_object("rankings");
  for (int t = 0; t < kRankingTables; ++t) dump_table(save.rankings[t], kTableNames[t], json);
  json.end_object();
  json.begin_object("result_places");
  for (int t = 0; t < kRankingTables; ++t) json.number(kTableNames[t], progress.places[t]);
  json.end_object();
  json.number("result_entry", progress.result_entry);
}

}  // namespace zev2
