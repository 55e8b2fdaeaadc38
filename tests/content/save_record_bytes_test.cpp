// The save record's bytes, held against records written by an earlier build
// of the game (tests/content/fixtures/save_records.txt): the defaults of a new
// installation, an empty file loaded over them, and a record with every
// setting moved off its default. Any change to where a value lands, to a
// default or to the load's fallbacks shows here byte for byte.
//
// ZEV2_SAVE_RECORDS_REFRESH=1 writes the fixture anew from the current code;
// do that only on purpose, when the record itself is meant to change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "content/fixture.h"
#include "content/save_file.h"

namespace zev2 {
namespace {

using test::TempFolder;

std::string fixture_path() {
  const char* dir = std::getenv("ZEV2_SOURCE_DIR");
  return std::string(dir != nullptr && *dir != 0 ? dir : ZEV2_SOURCE_DIR) +
         "/tests/content/fixtures/save_records.txt";
}

std::vector<uint8_t> record_of(const SaveFile& save) {
  std::vector<uint8_t> record(kSaveFileBytes, 0);
  write_save_record(save, record.data());
  return record;
}

// The named records, each made by the code under test.
struct NamedRecord {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<NamedRecord> records_now() {
  std::vector<NamedRecord> out;
  auto save = std::make_unique<SaveFile>();
  set_save_defaults(*save, 540);
  out.push_back({"defaults_540", record_of(*save)});

  set_save_defaults(*save, 603);
  out.push_back({"defaults_603", record_of(*save)});

  TempFolder dir;
  dir.bytes("empty.dat", "");
  set_save_defaults(*save, 540);
  load_save_file(*save, dir.str("empty.dat").c_str());
  out.push_back({"empty_file_loaded", record_of(*save)});

  set_save_defaults(*save, 540);
  save->settings[kEffectVolumeSlot] = 2;
  save->strong_throw_extra_ms = 3000;
  save->weak_item_time_ms = 5000;
  save->start_display = 0;
  save->theater_alignment = 8;
  save->theater_movie_scale = 0.55;
  save->choice_width = 4;
  save->picture_question_scale = 0.9;
  save->theater_picture_scale = 0.75;
  save->question_x = 750;
  save->question_y = 10;
  save->choice_x = 20;
  save->choice_y = 600;
  save->picture_x = 0;
  save->picture_y = 590;
  save->background_colour = 8;
  save->pad_size = 200;
  save->pad_diagonal_percent = 95;
  save->pad_dead_zone_percent = 90;
  save->pad_x = 960;
  save->pad_y = 720;
  save->wrong_penalty_s = 10;
  save->picture_change_timing = 1;
  save->arithmetic_kind = 13;
  save->arithmetic_share = 10;
  save->arithmetic_display_s = 10;
  save->shadow_density = 5;
  out.push_back({"settings_moved", record_of(*save)});
  return out;
}

// The fixture lists each record's non-zero bytes as "name offset byte" lines
// (hexadecimal); every other byte is zero.
void write_fixture(const std::vector<NamedRecord>& records) {
  std::ofstream out(fixture_path(), std::ios::binary);
  out << "# save records written by the game: name, offset, byte (hex); other bytes are 0\n";
  for (const NamedRecord& r : records) {
    out << "record " << r.name << "\n";
    for (size_t i = 0; i < r.bytes.size(); ++i) {
      if (r.bytes[i] == 0) continue;
      char line[32];
      std::snprintf(line, sizeof line, "%05zx %02x\n", i, static_cast<unsigned>(r.bytes[i]));
      out << line;
    }
  }
}

std::vector<NamedRecord> read_fixture() {
  std::vector<NamedRecord> records;
  std::ifstream in(fixture_path(), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("record ", 0) == 0) {
      records.push_back({line.substr(7), std::vector<uint8_t>(kSaveFileBytes, 0)});
      continue;
    }
    if (records.empty()) continue;
    std::istringstream fields(line);
    unsigned offset = 0, byte = 0;
    fields >> std::hex >> offset >> byte;
    if (offset < static_cast<unsigned>(kSaveFileBytes)) records.back().bytes[offset] = static_cast<uint8_t>(byte);
  }
  return records;
}

TEST(SaveRecordBytes, TheRecordsMatchThoseAnEarlierBuildWrote) {
  const std::vector<NamedRecord> now = records_now();
  const char* refresh = std::getenv("ZEV2_SAVE_RECORDS_REFRESH");
  if (refresh != nullptr && *refresh != 0 && *refresh != '0') {
    write_fixture(now);
    std::printf("save records written to %s\n", fixture_path().c_str());
  }
  const std::vector<NamedRecord> before = read_fixture();
  ASSERT_EQ(before.size(), now.size()) << "fixture " << fixture_path();
  for (size_t r = 0; r < now.size(); ++r) {
    EXPECT_EQ(before[r].name, now[r].name);
    int differing = 0;
    for (int i = 0; i < kSaveFileBytes; ++i) {
      if (before[r].bytes[i] == now[r].bytes[i]) continue;
      if (++differing <= 8) {
        ADD_FAILURE() << now[r].name << ": byte 0x" << std::hex << i << " is " << int{now[r].bytes[i]}
                      << ", was " << int{before[r].bytes[i]};
      }
    }
    EXPECT_EQ(differing, 0) << now[r].name;
  }
}

}  // namespace
}  // namespace zev2
