// The Anki package reader. The first byte says what the rest is: 0 the whole
// package; 1 an older collection database, 2 a current (zstd) collection and
// 3 a media list (beside a package's own database), each zipped into a
// package here so that the reader gets past the zip to them.
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "content/anki_package.h"
#include "fuzz_files.h"

using namespace zev2;

namespace {

bool zip_entries(const std::string& path, const char* name, const uint8_t* data, size_t size,
                 const std::string& collection) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) return false;
  zip_source_t* src = zip_source_buffer(z, data, size, 0);
  if (src) zip_file_add(z, name, src, ZIP_FL_OVERWRITE);
  if (!collection.empty()) {
    zip_source_t* col = zip_source_buffer(z, collection.data(), collection.size(), 0);
    if (col) zip_file_add(z, "collection.anki21", col, ZIP_FL_OVERWRITE);
    static const char kPicture[] = "not really a picture";
    zip_source_t* pic = zip_source_buffer(z, kPicture, sizeof kPicture, 0);
    if (pic) zip_file_add(z, "0", pic, ZIP_FL_OVERWRITE);
  }
  return zip_close(z) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::filesystem::path base = fuzz::scratch();
  const std::string package = (base / "deck.apkg").string();
  const std::string media = (base / "system" / "decks" / "deck").string();
  const std::string root = (base / "questions").string();
  // A media-list input is read beside the collection of the seed package
  // tests/fuzz/corpus/anki_package/older_collection (mode 1's input).
  static std::string collection = [] {
    std::string c;
    std::FILE* f = std::fopen("../../tests/fuzz/corpus/anki_package/older_collection", "rb");
    if (f) {
      char buf[4096];
      size_t n;
      std::fgetc(f);   // the mode byte
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) c.append(buf, n);
      std::fclose(f);
    }
    return c;
  }();
  bool ok = true;
  switch (data[0] % 4) {
    case 0: fuzz::write_scratch("deck.apkg", data + 1, size - 1); break;
    case 1: ok = zip_entries(package, "collection.anki21", data + 1, size - 1, ""); break;
    case 2: ok = zip_entries(package, "collection.anki21b", data + 1, size - 1, ""); break;
    default: ok = zip_entries(package, "media", data + 1, size - 1, collection); break;
  }
  if (ok) read_anki_package(package.c_str(), media.c_str(), root.c_str());
  return 0;
}
