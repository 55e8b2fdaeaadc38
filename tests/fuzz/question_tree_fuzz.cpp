// The question folder tree: the input describes "questions/" entry by entry
// (a folder, a text file, a text shortcut or a linked shortcut), then the
// whole library loads from it as at start-up.
//
// Entry: kind byte, name length byte, name, content length (2 bytes), content.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "content/question_library.h"
#include "fuzz_files.h"

using namespace zev2;
namespace fs = std::filesystem;

namespace {

int measure(const char16_t*, int chars, void*) { return chars * 13; }

// Names stay inside the tree: no slashes, no dots alone.
std::string clean_name(const uint8_t* p, size_t n) {
  std::string name;
  for (size_t i = 0; i < n; ++i) {
    const char c = static_cast<char>(p[i]);
    if (c == '/' || c == 0) continue;
    name.push_back(c);
  }
  if (name.empty() || name == "." || name == "..") name = "x";
  return name.substr(0, 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto lib = std::make_unique<QuestionLibrary>();
  const fs::path base = fuzz::scratch() / "tree";
  std::error_code ec;
  fs::remove_all(base, ec);
  fs::create_directories(base / "questions", ec);
  fs::create_directories(base / "other", ec);
  size_t i = 0;
  int entries = 0;
  while (i + 4 <= size && entries < 40) {
    const uint8_t kind = data[i] % 5;
    const size_t name_len = data[i + 1] % 32;
    i += 2;
    if (i + name_len + 2 > size) break;
    const std::string name = clean_name(data + i, name_len);
    i += name_len;
    size_t len = static_cast<size_t>(data[i] | data[i + 1] << 8) % 4096;
    i += 2;
    if (len > size - i) len = size - i;
    const uint8_t* content = data + i;
    i += len;
    ++entries;
    const fs::path where = (kind == 4 ? base / "other" : base / "questions");
    switch (kind) {
      case 0:   // a folder, with the content as a text file in it
        fs::create_directories(where / name, ec);
        fuzz::write_scratch("tree/questions/" + name + "/q.txt", content, len);
        break;
      case 1:   // a text file
        fuzz::write_scratch("tree/questions/" + name + ".txt", content, len);
        break;
      case 2:   // a text shortcut: its first line names the target
        fuzz::write_scratch("tree/questions/" + name + ".lnk", content, len);
        break;
      case 3:   // a linked shortcut to the other folder or to itself
        fs::create_directory_symlink(len % 2 ? base / "other" : base / "questions", where / (name + ".lnk"), ec);
        break;
      default:  // a file in the other folder
        fuzz::write_scratch("tree/other/" + name + ".txt", content, len);
        break;
    }
  }
  std::memset(static_cast<void*>(lib.get()), 0, sizeof(QuestionLibrary));
  load_question_library(*lib, base.string().c_str(), TextMeasure{measure, nullptr});
  return 0;
}
