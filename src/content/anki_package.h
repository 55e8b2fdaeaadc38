// Anki packages (.apkg): the older form (collection.anki2 / .anki21, SQLite,
// a JSON media list) and the current one (collection.anki21b compressed with
// zstd, its own media list, compressed media). Each deck becomes a Deck of
// plain-text and media cards; media are taken out of the package into
// media_folder only when the package changed since the last start.
#pragma once

#include "content/deck.h"

namespace zev2 {

// package: the .apkg file (UTF-8 path). media_folder: the folder under
// system/ that keeps this package's media between starts. question_root: the
// question library's root, through which the quiz opens media items.
DeckFile read_anki_package(const char* package, const char* media_folder,
                           const char* question_root);

}  // namespace zev2
