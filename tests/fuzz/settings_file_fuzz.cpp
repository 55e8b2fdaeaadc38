// The system settings file in any encoding, and the number reader its values
// go through.
#include <cstddef>
#include <cstdint>

#include "content/settings_file.h"
#include "fuzz_files.h"

using namespace zev2;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::write_scratch("system.ini", data, size);
  SystemSettings settings;
  SettingsReport report;
  read_system_settings(settings, path.c_str(), &report);
  const std::u16string text = fuzz::units_of(data, size, 64);
  volatile int n = parse_setting_number(text.c_str());
  (void)n;
  return 0;
}
