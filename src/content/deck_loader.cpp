// The deck loader: deck files listed, read by their kind and turned into
// categories.
#include "content/deck_loader.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/anki_package.h"
#include "content/card_export.h"
#include "content/card_text.h"
#include "content/deck_text_file.h"
#include "content/question_text.h"
#include "content/spreadsheet_deck.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

// Size of the UTF-8 buffers used for root paths and listed file names; longer names are cut by
// snprintf when copied.
constexpr int kPathBytes = 1024;
// take_cards cuts each side to this many units, one below the kItemUnits that fill_category passes
// to copy_text for an entry.
constexpr int kTextUnits = kItemUnits - 1;   // 269: the longest text an entry holds
// Size of a formatted notice detail; snprintf cuts anything longer.
constexpr int kNoticeBytes = 160;

// A null callback drops the event without a report.
void note(LibraryReport report, const LibraryEvent& event) {
  if (report.report != nullptr) report.report(event, report.user);
}

// Compares only the name's ASCII letters without case, so ext must be written in lower case:
// "Verbs.CSV" matches ".csv". A name no longer than ext (".csv" itself) never matches.
bool ends_with(const char* name, const char* ext) {
  size_t n = std::char_traits<char>::length(name);
  size_t e = std::char_traits<char>::length(ext);
  if (n <= e) return false;
  for (size_t i = 0; i < e; ++i) {
    char c = name[n - e + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ext[i]) return false;
  }
  return true;
}

// Filled by keep_deck_file while the root folder is listed: names and kinds are parallel arrays
// holding the first kDeckFileSlots deck files, kept counts those, and found counts every deck file
// seen so the caller can report the overflow.
struct DeckListing {
  const char* root;
  char names[kDeckFileSlots][kPathBytes];
  DeckKind kinds[kDeckFileSlots];
  int kept;
  int found;
};

// The kind of a deck file by its name (and, for ".txt", its header).
bool deck_kind_of(const char* root, const char* name, DeckKind* kind) {
  // The extension decides the kind; any other name is no deck file.
  if (ends_with(name, ".apkg")) *kind = DeckKind::kAnkiPackage;
  else if (ends_with(name, ".csv")) *kind = DeckKind::kSpreadsheet;
  else if (ends_with(name, ".tsv")) *kind = DeckKind::kTabSeparated;
  else if (ends_with(name, ".txt")) *kind = DeckKind::kCardExport;
  else return false;
  // Only a ".txt" is opened: one without an export header stays a question file and is not listed
  // as a deck.
  if (*kind != DeckKind::kCardExport) return true;
  return has_card_export_header((std::string(root) + "/" + name).c_str());
}

// List callback: it returns true for every entry, including folders and names that are no deck.
bool keep_deck_file(const char* name, bool folder, void* user) {
  auto* listing = static_cast<DeckListing*>(user);
  DeckKind kind;
  if (folder || !deck_kind_of(listing->root, name, &kind)) return true;
  ++listing->found;
  // Past kDeckFileSlots a deck file is only counted in found, never read.
  if (listing->kept < kDeckFileSlots) {
    std::snprintf(listing->names[listing->kept], kPathBytes, "%s", name);
    listing->kinds[listing->kept] = kind;
    ++listing->kept;
  }
  return true;
}

// The name without its extension.
std::u16string file_stem(const char16_t* name) {
  // dot > 0 keeps a name such as ".hidden" whole; "a.b.csv" becomes "a.b".
  std::u16string stem(name);
  size_t dot = stem.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0) stem.resize(dot);
  return stem;
}

// "Languages::Japanese::Verbs" is shown as "Verbs".
std::u16string shown_deck_name(const std::u16string& name, const char16_t* file_name) {
  // Everything after the last "::" is the shown name, white space folded; an empty result falls
  // back to the file stem, and the cut leaves room for the " (n)" part suffix add_deck appends.
  size_t colons = name.rfind(u"::");
  std::u16string shown = colons == std::u16string::npos ? name : name.substr(colons + 2);
  shown = card_plain_line(shown);
  if (shown.empty()) shown = file_stem(file_name);
  cut_card_text(shown, kPathUnits - 8);   // room for " (25)"
  return shown;
}

// The label of part `part` of a deck split into parts: the label rule keeps
// its room, the part number taking its end ("Vocab(2)" becomes "Voc(2)").
void make_part_label(const std::u16string& name, int part, TextMeasure measure, char16_t* label) {
  // room is the label's length in units as label_room measures it. For room 6 and part 2 the
  // suffix is "(2)", so 3 units of the stem stay: "Vocab" gives "Voc(2)". Below 6 the bare number
  // is used, and a negative keep drops the whole stem.
  int room = label_room(name.c_str(), measure);
  char suffix8[8];
  std::snprintf(suffix8, sizeof suffix8, room >= 6 ? "(%d)" : "%d", part);
  std::u16string suffix(suffix8, suffix8 + std::char_traits<char>::length(suffix8));
  std::u16string stem = name;
  int keep = room - static_cast<int>(suffix.size());
  cut_card_text(stem, keep < 0 ? 0 : keep);
  copy_text(label, (stem + suffix).c_str(), kPathUnits);
}

// A card's two sides after cutting, as copied into the library.
struct DeckItem {
  std::u16string front;
  std::u16string back;
};

// The context every per-card event carries; summary is a reference, so the const card() calls and
// take_cards still update the file's counts.
struct DeckReport {
  LibraryReport report;
  const char16_t* file_name;
  const char16_t* deck;
  DeckFileSummary& summary;

  void card(LibraryNote kind, int line, const char* detail) const {
    LibraryEvent event{kind};
    event.name = file_name;
    event.deck = deck;
    event.line = line;
    event.detail = detail;
    note(report, event);
  }
};

// The cards a category can take, in card order: sides cut to fit, cards
// with an empty side or seen before left out.
std::vector<DeckItem> take_cards(const Deck& deck, const DeckReport& out) {
  std::vector<DeckItem> items;
  // The NUL between the sides keeps "ab"/"c" apart from "a"/"bc". The key is built after cutting,
  // so cards differing only past kTextUnits count as the same card.
  std::unordered_map<std::u16string, int> seen;   // front, NUL, back -> the card's place
  for (const DeckCard& card : deck.cards) {
    // Empty sides are checked before any cut; such a card never reaches the duplicate check.
    if (card.front.empty() || card.back.empty()) {
      out.card(LibraryNote::kDeckLeftOut, card.source, card.front.empty() ? "the front is empty" : "the back is empty");
      ++out.summary.left_out;
      continue;
    }
    DeckItem item{card.front, card.back};
    bool front_cut = cut_card_text(item.front, kTextUnits);
    bool back_cut = cut_card_text(item.back, kTextUnits);
    std::u16string key = item.front + u'\0' + item.back;
    // emplace keeps the first card's place, so each later duplicate reports the earliest one.
    auto [earlier, fresh] = seen.emplace(std::move(key), card.source);
    if (!fresh) {
      char detail[kNoticeBytes];
      std::snprintf(detail, sizeof detail, "the same as the card at %d", earlier->second);
      out.card(LibraryNote::kDeckLeftOut, card.source, detail);
      ++out.summary.left_out;
      continue;
    }
    // A cut is reported only for cards that are kept; a cut duplicate counts only as left out.
    if (front_cut || back_cut) {
      out.card(LibraryNote::kDeckCut, card.source,
               front_cut && back_cut ? "both sides" : front_cut ? "the front" : "the back");
      ++out.summary.cut;
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Fills category number k + 1 with items [first, first + count).
void fill_category(QuestionLibrary& lib, int k, const std::vector<DeckItem>& items, int first, int count) {
  // Category k + 1 (numbered from 1) takes the slots from k * kItemSlotsPerCategory.
  // category_count becomes k + 1, so categories must be filled in increasing k.
  int base = k * kItemSlotsPerCategory;
  for (int i = 0; i < count; ++i) {
    const DeckItem& item = items[static_cast<size_t>(first + i)];
    copy_text(lib.front[base + i], item.front.c_str(), kItemUnits);
    copy_text(lib.back[base + i], item.back.c_str(), kItemUnits);
  }
  lib.item_count[k + 1] = count;
  lib.category_count = k + 1;
}

// Turns one deck into as many categories as kMaxTextItems-sized parts need, reporting each part.
void add_deck(QuestionLibrary& lib, const Deck& deck, const char16_t* file_name, TextMeasure measure,
              LibraryReport report, DeckFileSummary& summary) {
  std::u16string name = shown_deck_name(deck.name, file_name);
  DeckReport out{report, file_name, name.c_str(), summary};
  std::vector<DeckItem> items = take_cards(deck, out);
  int total = static_cast<int>(items.size());
  // Nothing usable is left: the event gives the deck's card count before filtering.
  if (total == 0) {
    LibraryEvent event{LibraryNote::kDeckSkipped};
    event.name = file_name;
    event.deck = name.c_str();
    event.reason = StopReason::kNoPair;
    event.items = static_cast<int>(deck.cards.size());
    note(report, event);
    return;
  }
  // Ceiling division: 2 * kMaxTextItems + 1 cards make 3 parts, the last holding 1 card.
  int parts = (total + kMaxTextItems - 1) / kMaxTextItems;
  for (int part = 1; part <= parts; ++part) {
    int first = (part - 1) * kMaxTextItems;
    int count = total - first < kMaxTextItems ? total - first : kMaxTextItems;
    // The title with " (n)" only names the part in events; the label itself comes from
    // make_part_label.
    std::u16string title = name;
    if (parts > 1) {
      char number[16];
      std::snprintf(number, sizeof number, " (%d)", part);
      title.append(number, number + std::char_traits<char>::length(number));
    }
    LibraryEvent event{LibraryNote::kDeckCategory};
    event.name = file_name;
    event.deck = title.c_str();
    event.items = count;
    int k = lib.category_count;
    // With the library full each remaining part is still reported as skipped, and its cards are
    // counted as left out.
    if (k >= kMaxCategories) {
      event.note = LibraryNote::kDeckSkipped;
      event.reason = StopReason::kCategoriesFull;
      note(report, event);
      summary.left_out += count;
      continue;
    }
    if (parts > 1) make_part_label(name, part, measure, lib.labels[k]);
    else make_category_label(name.c_str(), measure, lib.labels[k]);
    fill_category(lib, k, items, first, count);
    // 0 means this file has filled no category yet; later parts keep the first number.
    if (summary.first_category == 0) summary.first_category = k + 1;
    ++summary.categories;
    summary.items += count;
    event.text = lib.labels[k];
    event.category = k + 1;
    note(report, event);
  }
}

// Reads one deck file by its kind; a package's media go to the folder named
// media_folder under system/decks/.
DeckFile read_deck_file(const char* path, DeckKind kind, const char16_t* file_name, const char* base,
                        const char* root, const std::u16string& media_folder, const char** encoding) {
  // Text kinds fall back to the stem as their deck name; encoding is set only for them, a package
  // leaves the caller's value.
  std::u16string stem = file_stem(file_name);
  if (kind == DeckKind::kAnkiPackage) {
    char folder8[kPathBytes];
    plat::utf16_to_utf8(media_folder.c_str(), folder8, kPathBytes);
    // An empty base gives the relative path "system/decks/<folder>".
    std::string media = std::string(base) + (base[0] != 0 ? "/" : "") + "system/decks/" + folder8;
    return read_anki_package(path, media.c_str(), root);
  }
  DeckText text = read_deck_text(path);
  *encoding = text.encoding;
  // A file that cannot be read as text becomes a damaged DeckFile with no decks.
  if (text.damage[0] != 0) {
    DeckFile file;
    file.damaged = true;
    file.damage = text.damage;
    return file;
  }
  DeckFile file = kind == DeckKind::kSpreadsheet   ? read_csv_deck(text.text, stem)
                  : kind == DeckKind::kTabSeparated ? read_tsv_deck(text.text, stem)
                                                    : read_card_export(text.text, stem);
  // The notice goes first, for the file as a whole (source 0): 1 undecodable byte reads "1 byte is
  // not valid ... and shows as", 3 read "3 bytes are not valid ... and show as".
  if (text.undecodable > 0) {
    char detail[kNoticeBytes];
    std::snprintf(detail, sizeof detail, "%d byte%s not valid %s and show%s as \"\uFFFD\"", text.undecodable,
                  text.undecodable == 1 ? " is" : "s are", text.encoding, text.undecodable == 1 ? "s" : "");
    file.notices.insert(file.notices.begin(), DeckNotice{0, detail});
  }
  return file;
}

// ASCII letters only; other units compare as written.
char16_t lower(char16_t c) { return c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c - 'A' + 'a') : c; }

bool same_name(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Control characters and the characters Windows refuses in names; each becomes '_'.
bool refused_by_file_systems(char16_t c) {
  return c < 0x20 || c == 0x7F || c == '<' || c == '>' || c == ':' || c == '"' || c == '/' || c == '\\' ||
         c == '|' || c == '?' || c == '*';
}

// Windows' device names, which no file or folder may take, with or without
// an extension.
bool device_name(std::u16string_view name) {
  static const char16_t* const kDevices[] = {u"con",  u"prn",  u"aux",  u"nul",  u"com1", u"com2", u"com3",
                                             u"com4", u"com5", u"com6", u"com7", u"com8", u"com9", u"lpt1",
                                             u"lpt2", u"lpt3", u"lpt4", u"lpt5", u"lpt6", u"lpt7", u"lpt8",
                                             u"lpt9"};
  // The part before the first dot is checked, so "con.txt" and "CON" match but "console" does not.
  std::u16string_view base = name.substr(0, name.find(u'.'));
  for (const char16_t* device : kDevices) {
    if (same_name(base, device)) return true;
  }
  return false;
}

// Cards before any filtering, as the file event reports them.
int cards_in(const DeckFile& file) {
  int cards = 0;
  for (const Deck& deck : file.decks) cards += static_cast<int>(deck.cards.size());
  return cards;
}

}  // namespace

// A stem becomes a folder name step by step: "a:b.png" turns into "a_b_png", and a name already in
// taken (compared without ASCII case) gets " (2)", then " (3)", until it is unique.
std::u16string deck_media_folder(std::u16string_view stem, const std::vector<std::u16string>& taken) {
  std::u16string name;
  for (char16_t c : stem) name.push_back(refused_by_file_systems(c) ? u'_' : c);
  // The question library takes any text naming ".png", ".jpg", ".bmp" or
  // ".wav" for a media item: the folder's part of an item path must not.
  static const char16_t* const kMediaNames[] = {u".png", u".jpg", u".bmp", u".wav"};
  // Replacing the dot of each media extension, at any position, breaks the match: "x.png" becomes
  // "x_png".
  for (size_t i = 0; i + 4 <= name.size(); ++i) {
    for (const char16_t* media : kMediaNames) {
      if (same_name(std::u16string_view(name).substr(i, 4), media)) name[i] = u'_';
    }
  }
  // The cut comes before trimming, so a dot or space the cut leaves at the end is still removed.
  cut_card_text(name, kMediaFolderUnits);
  // Windows drops dots and spaces at the end of a name; "." and ".." are no
  // folder of their own.
  while (!name.empty() && (name.back() == u'.' || name.back() == u' ')) name.pop_back();
  while (!name.empty() && name.front() == u' ') name.erase(0, 1);
  if (name.empty()) name = u"deck";
  // "aux" becomes "_aux".
  if (device_name(name)) name.insert(0, u"_");
  std::u16string unique = name;
  for (int copy = 2;; ++copy) {
    bool clash = false;
    for (const std::u16string& other : taken) clash = clash || same_name(unique, other);
    if (!clash) return unique;
    std::string suffix = " (" + std::to_string(copy) + ")";
    unique = name + std::u16string(suffix.begin(), suffix.end());
  }
}

// The kind's word in the kDeckFile event; a value outside the enum gives "".
const char* deck_kind_name(DeckKind kind) {
  switch (kind) {
    case DeckKind::kAnkiPackage: return "apkg";
    case DeckKind::kCardExport: return "card export";
    case DeckKind::kTabSeparated: return "tsv";
    case DeckKind::kSpreadsheet: return "csv";
  }
  return "";
}

// Notices are reported first, even for a damaged file; a damaged file marks the summary and adds
// no category, otherwise every deck is added in file order.
void add_deck_categories(QuestionLibrary& lib, const DeckFile& file, const char16_t* file_name,
                         TextMeasure measure, LibraryReport report, DeckFileSummary& summary) {
  for (const DeckNotice& notice : file.notices) {
    LibraryEvent event{LibraryNote::kDeckNotice};
    event.name = file_name;
    event.line = notice.source;
    event.detail = notice.reason.c_str();
    note(report, event);
  }
  if (file.damaged) {
    summary.damaged = true;
    LibraryEvent event{LibraryNote::kDeckDamaged};
    event.name = file_name;
    event.detail = file.damage.c_str();
    note(report, event);
    return;
  }
  for (const Deck& deck : file.decks) add_deck(lib, deck, file_name, measure, report, summary);
}

int load_deck_categories(QuestionLibrary& lib, const char* base, TextMeasure measure, LibraryReport report,
                         DeckShelf* shelf) {
  // The shelf is cleared before listing, and a null base reads as "" (paths relative to the
  // working folder).
  if (shelf != nullptr) shelf->count = 0;
  if (base == nullptr) base = "";
  // The listing is static, so every call reuses and resets the same names.
  static DeckListing listing;   // 100 names; kept off the stack
  char root[kPathBytes];
  plat::utf16_to_utf8(lib.root, root, kPathBytes);
  // An empty library root lists the working folder ".".
  listing.root = root[0] != 0 ? root : ".";
  listing.kept = listing.found = 0;
  plat::list_directory(listing.root, "*", false, keep_deck_file, &listing);
  // The event carries the total found; only the first kDeckFileSlots files are read.
  if (listing.found > kDeckFileSlots) {
    LibraryEvent event{LibraryNote::kTooManyDeckFiles};
    event.items = listing.found;
    note(report, event);
  }
  // Each package's folder name is added here, so a later package with the same stem gets a
  // numbered folder.
  std::vector<std::u16string> media_folders;   // one a package, in listing order
  for (int f = 0; f < listing.kept; ++f) {
    DeckFileSummary summary{};
    plat::utf8_to_utf16(listing.names[f], summary.name, kPathUnits);
    summary.kind = listing.kinds[f];
    std::string path = std::string(listing.root) + "/" + listing.names[f];
    const char* encoding = "";
    std::u16string media_folder;
    if (summary.kind == DeckKind::kAnkiPackage) {
      media_folder = deck_media_folder(file_stem(summary.name), media_folders);
      media_folders.push_back(media_folder);
    }
    DeckFile file =
        read_deck_file(path.c_str(), summary.kind, summary.name, base, listing.root, media_folder, &encoding);
    LibraryEvent event{LibraryNote::kDeckFile};
    event.name = summary.name;
    event.detail = deck_kind_name(summary.kind);
    event.encoding = encoding;
    event.items = cards_in(file);
    note(report, event);
    add_deck_categories(lib, file, summary.name, measure, report, summary);
    // The summary is stored after all its counts are filled.
    if (shelf != nullptr) shelf->files[shelf->count++] = summary;
  }
  return lib.category_count;
}

}  // namespace zev2
