// A text shortcut "*.lnk" in any encoding: resolved to a folder or refused.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz_files.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool folders = [] {
    std::filesystem::create_directories(zev2::fuzz::scratch() / "target");
    return true;
  }();
  (void)folders;
  const std::string path = zev2::fuzz::write_scratch("link.lnk", data, size);
  char out[1024];
  const char* encoding = nullptr;
  plat::resolve_shortcut(path.c_str(), out, sizeof out, &encoding);
  plat::resolve_shortcut(path.c_str(), out, 8, nullptr);   // a target that does not fit
  return 0;
}
