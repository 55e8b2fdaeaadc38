// The question library: question root, text-file list and labels, the text
// and media categories, the filler choices and the media kind of a text.
#include "content/question_library.h"

#include <cstdio>
#include <cstring>

#include "content/card_export.h"
#include "content/deck_loader.h"
#include "content/question_text.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

// Every char path buffer in this file has this size, and join_path cuts at it, so a joined path
// always keeps room for its terminator.
constexpr int kPathBytes = 1024;   // a UTF-8 path built from 260-unit pieces
// keep_first_shortcut stops the listing once this many ".lnk" names have been seen; only the first
// of them is ever used.
constexpr int kMaxShortcuts = 10;

// Holds exactly kFillerCount texts; fill_filler_choices copies each into lib.filler, cut to
// kItemUnits units.
const char16_t* const kFillerTexts[kFillerCount] = {
    u"テクノロジー", u"政治経済",     u"社会とくらし",   u"マーケティング", u"医療健康",
    u"恋愛結婚",     u"キャリア",     u"国際情勢",       u"学習＆教育",     u"おすもうさん",
    u"コンビニエンス", u"おにぎり屋さん", u"ありがとさん", u"ピーチパイ",     u"おいなりさん",
    u"海外生活",     u"Varo",         u"Telm",           u"Quisa",          u"Dorvan",
    u"Pelt",         u"Lumra",        u"ソーダ水",       u"汗水",           u"臭水",
    u"お茶の水",
};

// Every loader reports through this; with no reporter set, events are simply dropped.
void note(LibraryReport report, const LibraryEvent& event) {
  if (report.report != nullptr) report.report(event, report.user);
}

// "base/name", or name alone when base is empty.
// A path longer than the buffer is cut (and then simply not found).
void join_path(char* out, const char* base, const char* name) {
  // n counts the bytes written; append stops at kPathBytes - 1, so out[n] = 0 always fits.
  // Example: base "q" and name "a.txt" give "q/a.txt".
  int n = 0;
  auto append = [&](const char* part) {
    while (*part != 0 && n < kPathBytes - 1) out[n++] = *part++;
  };
  if (base != nullptr && base[0] != 0) {
    append(base);
    append("/");
  }
  append(name);
  out[n] = 0;
}

void root_path(const QuestionLibrary& lib, char* out) {
  plat::utf16_to_utf8(lib.root, out, kPathBytes);
}

// --- select question root ---

struct FirstName {
  char name[kPathBytes];
  int seen;
};

// Copies only the first name; seen counts every name, and returning false after kMaxShortcuts
// names ends the listing. The folder flag is ignored.
bool keep_first_shortcut(const char* name, bool, void* user) {
  auto* first = static_cast<FirstName*>(user);
  if (first->seen == 0) std::snprintf(first->name, kPathBytes, "%s", name);
  return ++first->seen < kMaxShortcuts;
}

// --- list text files ---

struct TextFileListing {
  QuestionLibrary* lib;
  const char* root;
  int found;
};

// Returning true keeps the listing going. found counts every non-deck ".txt" file, even past the
// slots, so list_text_files can report how many there were.
bool keep_text_file(const char* name, bool folder, void* user) {
  auto* listing = static_cast<TextFileListing*>(user);
  if (folder) return true;   // a folder named "x.txt" is no question file
  char path[kPathBytes];
  join_path(path, listing->root, name);
  if (has_card_export_header(path)) return true;   // a deck: the deck loader reads it
  ++listing->found;
  QuestionLibrary& lib = *listing->lib;
  // Names beyond kTextFileSlots are counted but not stored.
  if (lib.text_file_count < kTextFileSlots) {
    plat::utf8_to_utf16(name, lib.text_files[lib.text_file_count], kPathUnits);
    ++lib.text_file_count;
  }
  return true;
}

// The label of a text category: the name cut at ".txt", then the category
// label rule.
void make_text_label(const char16_t* file_name, TextMeasure measure, char16_t* label) {
  char16_t stem[kPathUnits];
  copy_text(stem, file_name, kPathUnits);
  // find_text is case-sensitive and finds the first ".txt", so "history.txt" gives the stem
  // "history", then the label "histor" or "his".
  int cut = find_text(stem, u".txt");
  if (cut >= 0) stem[cut] = 0;
  make_category_label(stem, measure, label);
}

// --- media categories ---

struct FolderListing {
  char names[kMaxMediaFolders][kPathBytes];
  int kept;
  int found;
};

// Counts every subfolder but "." and "..", and keeps only the first kMaxMediaFolders names in
// listing order.
bool keep_media_folder(const char* name, bool folder, void* user) {
  auto* listing = static_cast<FolderListing*>(user);
  if (!folder || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return true;
  ++listing->found;
  if (listing->kept < kMaxMediaFolders) {
    std::snprintf(listing->names[listing->kept], kPathBytes, "%s", name);
    ++listing->kept;
  }
  return true;
}

// One fill serves all three extension passes of a folder: items keeps growing across the passes,
// while found is reset before each pass.
struct MediaFill {
  QuestionLibrary* lib;
  LibraryReport report;
  int base;                  // first store entry of the category
  int items;                 // items filled so far, 0..1000
  int found;                 // files of the current extension
  const char16_t* folder;    // folder name in UTF-16
  const char16_t* extension; // ".jpg", ".png" or ".wav"
};

// found is counted before the kMaxMediaItems check, so the reported counts include files that no
// longer fit. Each file lands at entry base + items.
bool add_media_item(const char* name, bool folder, void* user) {
  auto* fill = static_cast<MediaFill*>(user);
  if (folder) return true;
  ++fill->found;
  if (fill->items >= kMaxMediaItems) return true;
  QuestionLibrary& lib = *fill->lib;
  char16_t file[kPathUnits];
  plat::utf8_to_utf16(name, file, kPathUnits);
  int entry = fill->base + fill->items;

  // Back text: the name cut at its extension, written in lower case only.
  copy_text(lib.back[entry], file, kItemUnits);
  // The match is case-sensitive, so "TOM.JPG" in the ".jpg" pass keeps its whole name as back text
  // and is reported as kExtensionCase.
  int cut = find_text(lib.back[entry], fill->extension);
  if (cut >= 0) {
    lib.back[entry][cut] = 0;
  } else {
    LibraryEvent event{LibraryNote::kExtensionCase};
    event.name = fill->folder;
    event.text = file;
    note(fill->report, event);
  }
  // Front text: "folder/file", cut at the entry's end when it is too long.
  char16_t* front = lib.front[entry];
  // n tracks where the next piece goes. A folder name holds at most 259 units, so at least 10
  // units are left for the file. Example: folder "cats" and file "tom.jpg" give the front
  // "cats/tom.jpg" and the back "tom".
  int n = copy_text(front, fill->folder, kItemUnits);
  n += copy_text(front + n, u"/", kItemUnits - n);
  int room = kItemUnits - n;
  // copy_text returns fewer units than the file name has only when it had to cut.
  if (copy_text(front + n, file, room) < text_length(file)) {
    LibraryEvent event{LibraryNote::kFrontCut};
    event.name = fill->folder;
    event.text = file;
    note(fill->report, event);
  }
  ++fill->items;
  return true;
}

// Loads one media folder into category number k + 1. Returns the items.
int load_media_folder(QuestionLibrary& lib, const char* folder_name, int k, LibraryReport report) {
  char root[kPathBytes];
  char path[kPathBytes];
  root_path(lib, root);
  join_path(path, root, folder_name);
  char16_t folder[kPathUnits];
  plat::utf8_to_utf16(folder_name, folder, kPathUnits);

  static const char* const kExtensions[3] = {"jpg", "png", "wav"};
  static const char16_t* const kCuts[3] = {u".jpg", u".png", u".wav"};
  // Category k + 1 starts at entry k * 1010. The extension is set before each pass.
  MediaFill fill{&lib, report, k * kItemSlotsPerCategory, 0, 0, folder, nullptr};
  int counts[3] = {0, 0, 0};
  // Passes run jpg, png, then wav, so items are stored in that order, with at most kMaxMediaItems
  // across all three.
  for (int e = 0; e < 3; ++e) {
    fill.found = 0;
    fill.extension = kCuts[e];
    plat::list_directory(path, kExtensions[e], false, add_media_item, &fill);
    counts[e] = fill.found;
  }
  // A folder without items is reported as skipped, with category 0.
  LibraryEvent event{fill.items > 0 ? LibraryNote::kMediaCategory : LibraryNote::kMediaSkipped};
  event.name = folder;
  event.category = fill.items > 0 ? k + 1 : 0;
  event.items = fill.items;
  event.reason = fill.items > 0 ? StopReason::kNone : StopReason::kNoMediaFiles;
  for (int e = 0; e < 3; ++e) event.counts[e] = counts[e];
  note(report, event);
  // A media label is the whole folder name, not the three-or-six-character label rule, and it is
  // stored at load index k.
  if (fill.items > 0) copy_text(lib.labels[k], folder, kPathUnits);
  return fill.items;
}

void load_media_categories(QuestionLibrary& lib, LibraryReport report) {
  static FolderListing listing;   // 30 names; kept off the stack
  // The static listing outlives each call, so its counters are reset here.
  listing.kept = listing.found = 0;
  char root[kPathBytes];
  root_path(lib, root);
  // An empty root lists the current folder.
  plat::list_directory(root[0] ? root : ".", "*", true, keep_media_folder, &listing);
  if (listing.found > kMaxMediaFolders) {
    LibraryEvent event{LibraryNote::kTooManyFolders};
    event.items = listing.found;
    note(report, event);
  }
  // Media categories are numbered after the text categories already loaded.
  int k = lib.category_count;
  for (int f = 0; f < listing.kept; ++f) {
    // With 25 categories loaded, each remaining folder is still walked, so every one of them gets
    // its own kCategoriesFull report.
    if (k > kMaxCategories - 1) {
      char16_t name[kPathUnits];
      plat::utf8_to_utf16(listing.names[f], name, kPathUnits);
      LibraryEvent event{LibraryNote::kMediaSkipped};
      event.name = name;
      event.reason = StopReason::kCategoriesFull;
      note(report, event);
      continue;
    }
    int items = load_media_folder(lib, listing.names[f], k, report);
    // An empty folder uses no category number: the next folder takes the same k.
    if (items == 0) continue;
    lib.item_count[k + 1] = items;
    ++k;
    lib.category_count = k;
  }
}

// --- text categories ---

void load_text_categories(QuestionLibrary& lib, LibraryReport report) {
  char root[kPathBytes];
  root_path(lib, root);
  // k is both the text-file index and the load index, so text categories are numbered 1, 2, … in
  // listing order, without gaps.
  int k = 0;
  for (; k <= kMaxCategories - 1 && k < lib.text_file_count; ++k) {
    char name[kPathBytes];
    char path[kPathBytes];
    plat::utf16_to_utf8(lib.text_files[k], name, kPathBytes);
    join_path(path, root, name);
    TextLoad load = load_text_file(lib, path, k, lib.text_files[k], report);
    // The first file that fails ends text loading: it and every later text file are left out,
    // while earlier categories stay.
    if (load.reason != StopReason::kNone) {
      LibraryEvent event{LibraryNote::kTextStop};
      event.name = lib.text_files[k];
      event.reason = load.reason;
      event.utf16 = load.utf16;
      event.encoding = load.encoding;
      note(report, event);
      break;
    }
    lib.item_count[k + 1] = load.items;
    lib.category_count = k + 1;
    LibraryEvent event{LibraryNote::kTextCategory};
    event.name = lib.text_files[k];
    event.text = lib.labels[k];
    event.category = k + 1;
    event.items = load.items;
    event.utf16 = load.utf16;
    event.encoding = load.encoding;
    note(report, event);
  }
  // Reached only when the loop ran out of category numbers with files left; the first file left
  // out is named.
  if (k == kMaxCategories && k < lib.text_file_count) {
    LibraryEvent event{LibraryNote::kTextStop};
    event.name = lib.text_files[k];
    event.reason = StopReason::kCategoriesFull;
    note(report, event);
  }
}

}  // namespace

// Measures at most the first five units. Wider than kLabelWidthLimit gives 3, else 6, and with no
// measure every width is 0, so the result is 6. Example: five characters 100 px wide give 3.
int label_room(const char16_t* name, TextMeasure measure) {
  int len = text_length(name);
  int five = len < 5 ? len : 5;
  int width = measure.measure != nullptr ? measure.measure(name, five, measure.user) : 0;
  return width > kLabelWidthLimit ? 3 : 6;
}

// keep is the rule's 3 or 6, or the whole name when it is shorter. Example: a 2-unit name keeps 2.
int label_length(const char16_t* name, TextMeasure measure) {
  int len = text_length(name);
  int keep = label_room(name, measure);
  if (keep > len) keep = len;
  // Never keep half of a surrogate pair.
  if (keep > 0 && name[keep - 1] >= 0xD800 && name[keep - 1] <= 0xDBFF) --keep;
  return keep;
}

void make_category_label(const char16_t* name, TextMeasure measure, char16_t* label) {
  // A destination size of label_length + 1 copies exactly label_length units plus the terminator.
  copy_text(label, name, label_length(name, measure) + 1);
}

int measure_in_font(const char16_t* text, int chars, void* font_handle) {
  // user must point to an int font handle.
  return plat::text_width(text, chars, *static_cast<const int*>(font_handle));
}

void fill_filler_choices(QuestionLibrary& lib) {
  for (int i = 0; i < kFillerCount; ++i) copy_text(lib.filler[i], kFillerTexts[i], kItemUnits);
}

void select_question_root(QuestionLibrary& lib, const char* base, LibraryReport report) {
  char questions[kPathBytes];
  join_path(questions, base, "questions");
  // The root starts as base/questions, and this plain folder stays the root unless the first
  // shortcut resolves.
  plat::utf8_to_utf16(questions, lib.root, kPathUnits);

  FirstName first{};
  plat::list_directory(questions, "lnk", false, keep_first_shortcut, &first);
  char16_t shortcut[kPathUnits] = {0};
  const char* shortcut_encoding = "";
  if (first.seen > 0) {
    plat::utf8_to_utf16(first.name, shortcut, kPathUnits);
    char link[kPathBytes];
    char target[kPathBytes];
    join_path(link, questions, first.name);
    char16_t target16[kPathUnits + 1];
    // The target counts as fitting only if its UTF-16 form stays below kPathUnits units, leaving
    // room for lib.root's terminator.
    bool fits = plat::resolve_shortcut(link, target, kPathBytes, &shortcut_encoding) &&
                plat::utf8_to_utf16(target, target16, kPathUnits + 1) < kPathUnits;
    if (fits) {
      copy_text(lib.root, target16, kPathUnits);
    } else {
      // A shortcut that leads nowhere leaves the plain folder, not an empty root.
      LibraryEvent event{LibraryNote::kShortcutBroken};
      event.shortcut = shortcut;
      note(report, event);
      shortcut[0] = 0;
      shortcut_encoding = "";
    }
  }
  // kRoot is reported once per call, after any kShortcutBroken.
  LibraryEvent event{LibraryNote::kRoot};
  event.text = lib.root;
  event.shortcut = shortcut;
  event.encoding = shortcut_encoding;
  note(report, event);
}

void list_text_files(QuestionLibrary& lib, TextMeasure measure, LibraryReport report) {
  lib.text_file_count = 0;
  char root[kPathBytes];
  root_path(lib, root);
  TextFileListing listing{&lib, root, 0};
  plat::list_directory(root, "txt", false, keep_text_file, &listing);
  if (listing.found > kTextFileSlots) {
    LibraryEvent event{LibraryNote::kTooManyTextFiles};
    event.items = listing.found;
    note(report, event);
  }
  // Only the first kLabelSlots text files get labels, and the other slots are cleared; media
  // categories later write their labels into the slots at their load index.
  for (int k = 0; k < kLabelSlots; ++k) {
    if (k < lib.text_file_count) {
      make_text_label(lib.text_files[k], measure, lib.labels[k]);
    } else {
      lib.labels[k][0] = 0;
    }
  }
}

int load_categories(QuestionLibrary& lib, LibraryReport report) {
  lib.category_count = 0;
  // Every count is cleared first, so a category left unfilled reads as 0 items.
  for (int& count : lib.item_count) count = 0;
  load_text_categories(lib, report);
  load_media_categories(lib, report);
  return lib.category_count;
}

// The order matters: each step reads what the one before it stored (the root, then the file names
// and labels, then the categories). The result is the deck loader's.
int load_question_library(QuestionLibrary& lib, const char* base, TextMeasure measure,
                          LibraryReport report, DeckShelf* shelf) {
  fill_filler_choices(lib);
  select_question_root(lib, base, report);
  list_text_files(lib, measure, report);
  load_categories(lib, report);
  return load_deck_categories(lib, base, measure, report, shelf);
}

// Checks run png, then bmp or jpg, then wav, anywhere in the text and case-sensitive, so
// "a.png.wav" is a PNG picture. ".bmp" counts as the JPEG kind.
int media_kind(const char16_t* text) {
  if (text == nullptr) return kPlainText;
  if (find_text(text, u".png") >= 0) return kPngPicture;
  if (find_text(text, u".bmp") >= 0 || find_text(text, u".jpg") >= 0) return kJpegPicture;
  if (find_text(text, u".wav") >= 0) return kWavSound;
  return kPlainText;
}

const char16_t* item_front(const QuestionLibrary& lib, int category, int item) {
  if (category < 1 || category > kMaxCategories || item < 0 || item >= kItemSlotsPerCategory) return u"";
  // Example: category 2, item 5 is entry 1 * 1010 + 5 = 1015.
  return lib.front[(category - 1) * kItemSlotsPerCategory + item];
}

const char16_t* item_back(const QuestionLibrary& lib, int category, int item) {
  if (category < 1 || category > kMaxCategories || item < 0 || item >= kItemSlotsPerCategory) return u"";
  return lib.back[(category - 1) * kItemSlotsPerCategory + item];
}

int category_items(const QuestionLibrary& lib, int category) {
  if (category < 1 || category > kMaxCategories) return 0;
  // Slot 0 of item_count is never filled, so category numbers index it directly.
  return lib.item_count[category];
}

const char16_t* category_label(const QuestionLibrary& lib, int category) {
  // Bounded by kLabelSlots (30), not by the category count.
  if (category < 1 || category > kLabelSlots) return u"";
  return lib.labels[category - 1];
}

const char16_t* filler_choice(const QuestionLibrary& lib, int index) {
  if (index < 0 || index >= kFillerCount) return u"";
  return lib.filler[index];
}

}  // namespace zev2
