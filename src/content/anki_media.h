// The media of an Anki package taken out into a folder under system/, once
// per change of the package, and named by item texts the quiz opens through
// the question root.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct zip;

namespace zev2::anki {

// The relative path from the question root to the media folder ("../system/
// decks/x" for the root "questions"), '/' between names; false when there is
// none (one path absolute and the other relative, other drives, or ".." in
// the root).
bool media_prefix(const std::string& question_root, const std::string& media_folder, std::string* prefix);

struct MediaEntry {
  std::string entry;        // the zip entry holding it ("0", "1", ...)
  int place = 0;            // its place in the media list; names the file taken out
};

struct PackageMedia {
  zip* archive = nullptr;                              // the open package
  bool compressed = false;                             // media files are zstd-compressed (current form)
  bool list_damaged = false;                           // the media list could not be read
  std::unordered_map<std::string, MediaEntry> files;   // by the name the notes use
  std::string folder;                                  // the media folder (UTF-8)
  std::string prefix;                                  // item text before "/<file>"; empty: unreachable
  uint64_t fingerprint = 0;                            // the package's entries (names, sizes, CRCs)
  bool unchanged = false;                              // the stamp matches: files taken out before are kept
  std::unordered_map<std::string, std::string> failed; // file taken out -> why it cannot be used
  bool stamp_due = false;                              // something was taken out or failed this start
  std::unordered_map<std::string, std::string> items;  // note's name -> item text, for names seen
};

// The whole of one zip entry (at most max_bytes), its CRC checked; false
// with reason ("is damaged in the package (...)").
bool read_entry(zip* archive, int64_t index, size_t max_bytes, std::string* out, std::string* reason);

// Reads the media list (JSON in the older form, zstd-compressed protobuf in
// the current one); false when it is damaged. A package without one has no
// media.
bool read_media_list(zip* archive, PackageMedia* media);
// The fingerprint of the package's entries and the stamp comparison.
void check_media_stamp(PackageMedia* media, int64_t package_bytes);
// Writes the stamp when something changed.
void save_media_stamp(PackageMedia* media);

enum class MediaUse { kPicture, kSound };
// The item text (UTF-8) for the note's media file `name`; false with reason
// when the card must be left out.
bool media_item(PackageMedia* media, const std::string& name, MediaUse use, std::string* item, std::string* reason);

}  // namespace zev2::anki
