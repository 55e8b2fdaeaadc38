// Injected faults in the file calls of a save: the atomic whole-file write the
// save file and the theater state file go through, failed at each of its
// calls in turn (the crash, which ends the process, is run through the
// driver in tests/app/save_faults_drive_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/fixture.h"
#include "platform/driver_hooks.h"
#include "platform/platform.h"

namespace {

using zev2::test::TempFolder;

// Arms a plan for one test and takes it away again.
struct ArmedPlan {
  explicit ArmedPlan(const plat::FileFaultPlan& plan) { plat::set_file_faults(&plan); }
  ~ArmedPlan() { plat::set_file_faults(nullptr); }
  ArmedPlan(const ArmedPlan&) = delete;
  ArmedPlan& operator=(const ArmedPlan&) = delete;
};

std::string read_all(const std::string& path) {
  std::string bytes(1 << 16, '\0');
  const int n = plat::read_file(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return bytes;
}

std::vector<std::string> names_in(const TempFolder& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.push_back(zev2::testing::utf8_string(entry.path().filename()));
  return names;
}

// Every byte differs between the two, so that any mix of them shows.
std::string record(char fill, int size) {
  std::string bytes(static_cast<size_t>(size), fill);
  for (int i = 0; i < size; i += 97) bytes[static_cast<size_t>(i)] = static_cast<char>(fill + 1);
  return bytes;
}

// One atomic write makes five covered calls: write, flush, close, rename,
// folder sync. The N-th fails alone; the calls before it did their work.
TEST(FileFaults, EachCallOfAnAtomicWriteFailsInTurnAndLeavesTheOldOrTheNewFile) {
  struct Case {
    int nth;
    bool replaced;   // the rename was made before the fault
    int calls;       // covered calls made
  };
  const Case cases[] = {
      {1, false, 2},   // write (then the close of the temporary file)
      {2, false, 3},   // flush (then the close)
      {3, false, 3},   // close
      {4, false, 4},   // rename
      {5, true, 5},    // folder sync: the new file is in place, not yet durable
  };
  const std::string old_bytes = record('o', 5000), new_bytes = record('n', 5000);
  for (plat::FileFault kind : {plat::FileFault::kIoError, plat::FileFault::kDiskFull}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("call " + std::to_string(c.nth) + (kind == plat::FileFault::kDiskFull ? " disk full" : " I/O error"));
      TempFolder dir;
      dir.bytes("save.dat", old_bytes);
      const std::string path = dir.str("save.dat");
      plat::FileFaultPlan plan;
      plan.nth = c.nth;
      plan.fault = kind;
      ArmedPlan armed(plan);
      EXPECT_FALSE(plat::write_file_atomic(path.c_str(), new_bytes.data(), static_cast<int>(new_bytes.size())));
      EXPECT_EQ(plat::file_fault_counts().calls, c.calls);
      EXPECT_EQ(plat::file_fault_counts().injected, 1);
      EXPECT_TRUE(read_all(path) == (c.replaced ? new_bytes : old_bytes));
      EXPECT_EQ(names_in(dir), std::vector<std::string>{"save.dat"}) << "a temporary file was left";
    }
  }
}

TEST(FileFaults, APlanBeyondTheCallsOfAWriteCountsFiveAndInjectsNothing) {
  TempFolder dir;
  const std::string path = dir.str("save.dat");
  plat::FileFaultPlan plan;
  plan.nth = 6;
  ArmedPlan armed(plan);
  ASSERT_TRUE(plat::write_file_atomic(path.c_str(), "new", 3));
  EXPECT_EQ(plat::file_fault_counts().calls, 5);
  EXPECT_EQ(plat::file_fault_counts().injected, 0);
  EXPECT_EQ(read_all(path), "new");
}

// "rename:2": the first write goes through, the second fails at its rename.
TEST(FileFaults, ANamedCallCountsOnlyCallsOfItsKind) {
  TempFolder dir;
  dir.bytes("b.dat", "old");
  plat::FileFaultPlan plan;
  ASSERT_TRUE(plat::parse_file_fault("rename:2:full", &plan));
  ArmedPlan armed(plan);
  EXPECT_TRUE(plat::write_file_atomic(dir.str("a.dat").c_str(), "first", 5));
  EXPECT_FALSE(plat::write_file_atomic(dir.str("b.dat").c_str(), "second", 6));
  EXPECT_EQ(plat::file_fault_counts().calls, 9);
  EXPECT_EQ(read_all(dir.str("a.dat")), "first");
  EXPECT_EQ(read_all(dir.str("b.dat")), "old");
}

// Reading files (and closing them) is never a covered call: the first
// covered call after the reads is still the write.
TEST(FileFaults, ReadsAreNotCounted) {
  TempFolder dir;
  dir.bytes("a.txt", "one\r\ntwo\r\n");
  plat::FileFaultPlan plan;
  plan.nth = 1;
  ArmedPlan armed(plan);
  char bytes[16];
  EXPECT_EQ(plat::read_file(dir.str("a.txt").c_str(), bytes, sizeof bytes), 10);
  const int text = plat::open_text_file(dir.str("a.txt").c_str());
  char16_t line[8];
  EXPECT_EQ(plat::read_text_line(text, line, 8), 3);
  plat::close_text_file(text);
  EXPECT_EQ(plat::file_fault_counts().calls, 0);
  EXPECT_FALSE(plat::write_file_atomic(dir.str("a.txt").c_str(), "new", 3));
  EXPECT_EQ(plat::file_fault_counts().injected, 1);
  EXPECT_EQ(read_all(dir.str("a.txt")), "one\r\ntwo\r\n");
}

TEST(FileFaults, PlanTexts) {
  struct Case {
    const char* text;
    bool valid;
    plat::FileCall call;
    int nth;
    plat::FileFault fault;
  };
  using plat::FileCall;
  using plat::FileFault;
  const Case cases[] = {
      {"3:io", true, FileCall::kAny, 3, FileFault::kIoError},
      {"10:full", true, FileCall::kAny, 10, FileFault::kDiskFull},
      {"7:crash", true, FileCall::kAny, 7, FileFault::kCrash},
      {"write:1:io", true, FileCall::kWrite, 1, FileFault::kIoError},
      {"flush:2:full", true, FileCall::kFlush, 2, FileFault::kDiskFull},
      {"close:1:crash", true, FileCall::kClose, 1, FileFault::kCrash},
      {"rename:4:io", true, FileCall::kRename, 4, FileFault::kIoError},
      {"sync:1:io", true, FileCall::kFolderSync, 1, FileFault::kIoError},
      {"0:io", false, {}, 0, {}},
      {"-1:io", false, {}, 0, {}},
      {"3", false, {}, 0, {}},
      {"3:", false, {}, 0, {}},
      {"3:oops", false, {}, 0, {}},
      {"seek:1:io", false, {}, 0, {}},
      {"io", false, {}, 0, {}},
      {"", false, {}, 0, {}},
  };
  for (const Case& c : cases) {
    plat::FileFaultPlan plan;
    ASSERT_EQ(plat::parse_file_fault(c.text, &plan), c.valid) << c.text;
    if (!c.valid) continue;
    EXPECT_EQ(plan.call, c.call) << c.text;
    EXPECT_EQ(plan.nth, c.nth) << c.text;
    EXPECT_EQ(plan.fault, c.fault) << c.text;
  }
}

}  // namespace
