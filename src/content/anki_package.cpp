// Anki packages: not read yet (every package is reported and skipped).
#include "content/anki_package.h"

namespace zev2 {

DeckFile read_anki_package(const char*, const char*, const char*) {
  DeckFile file;
  file.damaged = true;
  file.damage = "Anki packages are not read yet";
  return file;
}

}  // namespace zev2
