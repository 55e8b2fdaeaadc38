// Anki package media: the media list, the stamp that keeps them between
// starts, and each file taken out (pictures as they are, sounds as WAV).
#include "content/anki_media.h"

#include <zip.h>

#include <cstdio>
#include <cstring>

#include "content/anki_formats.h"
#include "content/question_library.h"
#include "platform/platform.h"

namespace zev2::anki {
namespace {

// Both limits are 64 MiB; read_entry refuses a larger media list or media file with "is too large"
// before reading any of it.
constexpr size_t kMaxMediaListBytes = size_t{64} << 20;
constexpr size_t kMaxMediaFileBytes = size_t{64} << 20;
constexpr const char* kStampName = "package.stamp";
// The stamp file's first line; check_media_stamp compares against it, so a stamp with another
// header never matches and every file is taken out again.
constexpr const char* kStampHeader = "zev2 anki media 1";

// Splits on '/' or '\\' and drops empty names and ".", so "a//./b/" gives {a, b}; ".." is kept. A
// leading slash makes the path absolute, and so does a two-character drive such as "C:", which
// goes into drive: "C:\\x\\y" gives drive "C:" and {x, y}.
std::vector<std::string> path_names(const std::string& path, bool* absolute, std::string* drive) {
  std::vector<std::string> names;
  *absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
  size_t i = 0;
  drive->clear();
  if (path.size() >= 2 && path[1] == ':') {
    *drive = path.substr(0, 2);
    *absolute = true;
    i = 2;
  }
  std::string name;
  // Runs one step past the end so the last name is flushed without a trailing separator.
  for (; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/' || path[i] == '\\') {
      if (!name.empty() && name != ".") names.push_back(name);
      name.clear();
    } else {
      name.push_back(path[i]);
    }
  }
  return names;
}

// The text after the last dot, ASCII-lowercased: "Cat.JPG" gives "jpg"; no dot or a trailing dot
// gives an empty string.
std::string lower_extension(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return std::string();
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return ext;
}

// The older list maps zip entry names (keys) to file names (values) and is stored by file name.
// Only string values take a place, in file order: {"0":"a.jpg","1":"b.png"} gives a.jpg place 0 in
// entry "0". A repeated file name keeps the later entry.
bool read_json_list(const std::string& text, PackageMedia* media) {
  Json list;
  if (!parse_json(text.data(), text.size(), &list) || list.kind != Json::kObject) return false;
  int place = 0;
  for (size_t i = 0; i < list.values.size(); ++i) {
    if (list.values[i].kind != Json::kString) continue;
    media->files[list.values[i].text] = MediaEntry{list.keys[i], place++};
  }
  return true;
}

// Each length-delimited field 1 is one entry: inside it, field 1 is the file name and a varint
// field 255 names the zip entry, which is otherwise the entry's place. A broken entry or list
// fails the whole list.
bool read_proto_list(const std::string& data, PackageMedia* media) {
  ProtoReader list = proto_reader(data.data(), data.size());
  ProtoField entry;
  int place = 0;
  while (next_proto_field(list, &entry)) {
    if (entry.number != 1 || entry.wire != 2) continue;
    std::string name;
    std::string zip_name = std::to_string(place);
    ProtoReader r = proto_reader(entry.data, entry.size);
    ProtoField f;
    while (next_proto_field(r, &f)) {
      if (f.number == 1 && f.wire == 2) name.assign(reinterpret_cast<const char*>(f.data), f.size);
      if (f.number == 255 && f.wire == 0) zip_name = std::to_string(f.value);
    }
    if (r.broken) return false;
    // An entry without a name is dropped but still uses up a place, so later entries keep their
    // places.
    if (!name.empty()) media->files[name] = MediaEntry{zip_name, place};
    ++place;
  }
  return !list.broken;
}

// Anki may write a file name into the field percent-encoded ("my%20cat.jpg").
std::string percent_decoded(const std::string& name) {
  std::string out;
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Only a '%' followed by two hex digits is decoded; "100%" or "%zz" stay as written.
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '%' && i + 2 < name.size() && hex(name[i + 1]) >= 0 && hex(name[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex(name[i + 1]) * 16 + hex(name[i + 2])));
      i += 2;
    } else {
      out.push_back(name[i]);
    }
  }
  return out;
}

// UTF-16 units of a UTF-8 text.
size_t utf16_units(const std::string& text) {
  size_t units = 0;
  for (unsigned char c : text) {
    // Counts lead bytes only; a 4-byte lead (0xF0 and up) needs a surrogate pair, so "é" counts 1
    // and a 4-byte emoji counts 2.
    if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::string file_path(const PackageMedia& media, const std::string& file) { return media.folder + "/" + file; }

// Takes the entry out into `file` of the media folder (converted to WAV for
// a sound that is not one). False with reason.
bool take_out(PackageMedia* media, const MediaEntry& entry, const std::string& ext, const std::string& file,
              std::string* reason) {
  // Locates the entry by its zip name; read_entry checks size and CRC, and the bytes are
  // decompressed only when the list was the current form.
  const zip_int64_t index = zip_name_locate(media->archive, entry.entry.c_str(), 0);
  if (index < 0) {
    *reason = "is not in the package";
    return false;
  }
  std::string data;
  if (!read_entry(media->archive, index, kMaxMediaFileBytes, &data, reason)) return false;
  if (media->compressed) {
    std::string plain;
    std::string why;
    if (!unzstd(data.data(), data.size(), kMaxMediaFileBytes, &plain, &why)) {
      *reason = "is damaged in the package (" + why + ")";
      return false;
    }
    data.swap(plain);
  }
  if (!plat::make_folders(media->folder.c_str())) {
    *reason = "cannot be written to " + media->folder;
    return false;
  }
  const std::string path = file_path(*media, file);
  // Only sounds get a ".wav" file name, so pictures are never converted. A sound "hello.mp3" at
  // place 3 is written as "3.wav.mp3", converted into "3.wav", and the first file is deleted
  // whether or not that worked.
  const bool convert = lower_extension(file) == "wav" && ext != "wav";
  const std::string written = convert ? path + "." + ext : path;
  if (!plat::write_file_atomic(written.c_str(), data.data(), static_cast<int>(data.size()))) {
    *reason = "cannot be written to " + media->folder;
    return false;
  }
  if (convert) {
    const bool ok = plat::convert_sound_to_wav(written.c_str(), path.c_str());
    plat::delete_file(written.c_str());
    if (!ok) {
      *reason = "cannot be decoded";
      return false;
    }
  }
  return true;
}

}  // namespace

bool read_entry(zip* archive, int64_t index, size_t max_bytes, std::string* out, std::string* reason) {
  out->clear();
  zip_stat_t st;
  zip_stat_init(&st);
  // The archive must state the entry's size; it bounds the read below and is compared with what
  // was read.
  if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    *reason = "cannot be read from the package";
    return false;
  }
  if (st.size > max_bytes) {
    *reason = "is too large";
    return false;
  }
  zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    *reason = std::string("cannot be read from the package (") + zip_strerror(archive) + ")";
    return false;
  }
  // Read in pieces rather than trusting the size the archive claims: a
  // damaged entry ends before it, and only what is there takes memory. The
  // read past the end lets libzip check the entry's CRC.
  char piece[1 << 16];
  bool ok = true;
  for (;;) {
    const zip_int64_t n = zip_fread(file, piece, sizeof piece);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    // More bytes than the stated size counts as damage; the check runs before appending, so out
    // never grows past st.size.
    if (out->size() + static_cast<size_t>(n) > st.size) {
      ok = false;
      break;
    }
    out->append(piece, static_cast<size_t>(n));
  }
  // Fewer bytes than stated is damage too.
  ok = ok && out->size() == st.size;
  if (!ok) *reason = std::string("is damaged in the package (") + zip_file_strerror(file) + ")";
  zip_fclose(file);
  return ok;
}

// Two relative paths are taken as relative to the same place: root "questions" and folder
// "system/decks/x" give "../system/decks/x". For two absolute paths the common leading names are
// dropped, case-sensitively: "/a/q" and "/a/s/m" give "../s/m". Equal paths give ".".
bool media_prefix(const std::string& question_root, const std::string& media_folder, std::string* prefix) {
  bool root_absolute, media_absolute;
  std::string root_drive, media_drive;
  const auto root = path_names(question_root, &root_absolute, &root_drive);
  const auto folder = path_names(media_folder, &media_absolute, &media_drive);
  if (root_absolute != media_absolute || root_drive != media_drive) return false;
  size_t common = 0;
  if (root_absolute) {
    while (common < root.size() && common < folder.size() && root[common] == folder[common]) ++common;
  }
  // A ".." left in the root cannot be climbed back out of by naming it, so there is no prefix.
  for (size_t i = common; i < root.size(); ++i) {
    if (root[i] == "..") return false;
  }
  prefix->clear();
  for (size_t i = common; i < root.size(); ++i) *prefix += prefix->empty() ? ".." : "/..";
  for (size_t i = common; i < folder.size(); ++i) {
    if (!prefix->empty()) *prefix += "/";
    *prefix += folder[i];
  }
  if (prefix->empty()) *prefix = ".";
  return true;
}

bool read_media_list(zip* archive, PackageMedia* media) {
  // Stored before any early return, so take_out has the archive even when the package has no list.
  media->archive = archive;
  const zip_int64_t index = zip_name_locate(archive, "media", 0);
  if (index < 0) return true;
  std::string data, reason;
  if (!read_entry(archive, index, kMaxMediaListBytes, &data, &reason)) return false;
  // A zstd list means the current form, whose media files are zstd-compressed as well; this is the
  // only place that sets compressed.
  if (is_zstd(data.data(), data.size())) {
    std::string plain;
    if (!unzstd(data.data(), data.size(), kMaxMediaListBytes, &plain, &reason)) return false;
    media->compressed = true;
    return read_proto_list(plain, media);
  }
  return read_json_list(data, media);
}

void check_media_stamp(PackageMedia* media, int64_t package_bytes) {
  // FNV-1a over the package's size and each entry's name, size and CRC:
  // any change of a file inside changes it, without reading the files.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
  };
  mix(&package_bytes, sizeof package_bytes);
  const zip_int64_t entries = zip_get_num_entries(media->archive, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // Entries that cannot be stat-ed add nothing to the hash.
    if (zip_stat_index(media->archive, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
    // The name goes in with its terminating NUL, so "ab"+"c" and "a"+"bc" hash differently.
    if (st.name) mix(st.name, std::strlen(st.name) + 1);
    mix(&st.size, sizeof st.size);
    mix(&st.crc, sizeof st.crc);
  }
  media->fingerprint = h;
  // The stamp: its header, the fingerprint, then "file<TAB>reason" for each
  // file that could not be taken out.
  const std::string stamp_path = file_path(*media, kStampName);
  const int64_t size = plat::file_size(stamp_path.c_str());
  // A missing, empty or over-1-MiB stamp leaves unchanged false, so every file is taken out again.
  if (size <= 0 || size > (1 << 20)) return;
  std::string stamp(static_cast<size_t>(size), '\0');
  if (plat::read_file(stamp_path.c_str(), stamp.data(), static_cast<int>(size)) != size) return;
  char expected[64];
  std::snprintf(expected, sizeof expected, "%s\n%016llx\n", kStampHeader, static_cast<unsigned long long>(h));
  // A stamp for another fingerprint is ignored entirely, including its recorded failures.
  if (stamp.compare(0, std::strlen(expected), expected) != 0) return;
  media->unchanged = true;
  size_t at = std::strlen(expected);
  // Lines without a tab are skipped; a last line without '\n' is still read; a file named twice
  // keeps the later reason.
  while (at < stamp.size()) {
    size_t end = stamp.find('\n', at);
    if (end == std::string::npos) end = stamp.size();
    const size_t tab = stamp.find('\t', at);
    if (tab != std::string::npos && tab < end) media->failed[stamp.substr(at, tab - at)] = stamp.substr(tab + 1, end - tab - 1);
    at = end + 1;
  }
}

void save_media_stamp(PackageMedia* media) {
  // Runs only when media_item took something out or met a failure this start. It writes the
  // fingerprint and all failures, including those loaded from the stamp.
  if (!media->stamp_due || !plat::make_folders(media->folder.c_str())) return;
  char head[64];
  std::snprintf(head, sizeof head, "%s\n%016llx\n", kStampHeader, static_cast<unsigned long long>(media->fingerprint));
  std::string stamp = head;
  for (const auto& [file, reason] : media->failed) stamp += file + "\t" + reason + "\n";
  const std::string path = file_path(*media, kStampName);
  plat::write_file_atomic(path.c_str(), stamp.data(), static_cast<int>(stamp.size()));
}

bool media_item(PackageMedia* media, const std::string& name, MediaUse use, std::string* item, std::string* reason) {
  const std::string kind = use == MediaUse::kPicture ? "picture " : "sound ";
  // The item text for a name is kept, so each note name is resolved once per start; an empty kept
  // text falls through to a fresh lookup.
  if (auto known = media->items.find(name); known != media->items.end()) {
    *item = known->second;
    if (!item->empty()) return true;
  }
  auto entry = media->files.find(name);
  // The name as written comes first, then its percent-decoded form.
  if (entry == media->files.end()) entry = media->files.find(percent_decoded(name));
  if (entry == media->files.end()) {
    *reason = kind + name + (media->list_damaged ? ": the package's media list is damaged" : " is not in the package");
    return false;
  }
  const std::string ext = lower_extension(name);
  std::string file_ext;
  // Pictures keep a shown format ("jpeg" becomes "jpg"); every sound becomes a WAV whatever its
  // extension.
  if (use == MediaUse::kPicture) {
    if (ext == "png") file_ext = "png";
    else if (ext == "jpg" || ext == "jpeg") file_ext = "jpg";
    else if (ext == "bmp") file_ext = "bmp";
    else {
      *reason = kind + name + ": only PNG, JPEG and BMP pictures are shown";
      return false;
    }
  } else {
    file_ext = "wav";
  }
  if (media->prefix.empty()) {
    *reason = kind + name + ": the media folder cannot be reached from the question root";
    return false;
  }
  // The file is named by its place, never by the note's name: "cat.jpeg" at place 7 becomes
  // "7.jpg".
  const std::string file = std::to_string(entry->second.place) + "." + file_ext;
  // The item text must fit in kItemUnits - 1 UTF-16 units.
  if (utf16_units(media->prefix + "/" + file) > static_cast<size_t>(kItemUnits - 1)) {
    *reason = kind + name + ": the path to the media folder is too long for an item";
    return false;
  }
  // A file that failed this start, or in the start the stamp records, is not tried again.
  if (auto failed = media->failed.find(file); failed != media->failed.end()) {
    *reason = kind + name + " " + failed->second;
    return false;
  }
  // The file is reused only when the stamp matched and it is still on disk; otherwise it is taken
  // out again, and stamp_due makes sure the stamp is saved.
  const bool kept = media->unchanged && plat::file_exists(file_path(*media, file).c_str());
  if (!kept) {
    std::string why;
    media->stamp_due = true;
    // A sound without an extension is written as ".bin" before conversion.
    if (!take_out(media, entry->second, ext.empty() ? std::string("bin") : ext, file, &why)) {
      media->failed[file] = why;
      *reason = kind + name + " " + why;
      return false;
    }
  }
  *item = media->prefix + "/" + file;
  media->items[name] = *item;
  return true;
}

}  // namespace zev2::anki
