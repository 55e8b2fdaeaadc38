// One question text file: the first byte picks UTF-16 (with its mark) or the
// byte encodings (UTF-8 with or without its mark, or the legacy one), the rest
// is the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "content/question_text.h"
#include "fuzz_files.h"

using namespace zev2;


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static auto lib = std::make_unique<QuestionLibrary>();
  std::string bytes;
  switch (data[0] % 3) {
    case 0: bytes = "\xFF\xFE"; break;
    case 1: bytes = "\xEF\xBB\xBF"; break;
    default: break;
  }
  bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string path = fuzz::write_scratch("questions.txt", reinterpret_cast<const uint8_t*>(bytes.data()),
                                               bytes.size());
  static const bool filled = (fill_filler_choices(*lib), true);
  (void)filled;
  const int k = data[0] / 3 % kMaxCategories;
  load_text_file(*lib, path.c_str(), k, u"name", LibraryReport{});
  volatile int n = category_items(*lib, k + 1);
  if (n > 0) n += text_length(item_front(*lib, k + 1, n - 1)) + text_length(item_back(*lib, k + 1, 0));
  return 0;
}
