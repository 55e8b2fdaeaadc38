// zev2-check [--fake-widths] [DIR]: tells in plain words what the game will
// load from its working folder DIR (default: the current folder, or the
// player's game folder when the checker is installed) and why
// something is not loaded. It runs the game's own loaders and prints what
// they report: the legacy encoding, the question root, each text file (with
// its encoding and any line that did not decode cleanly) and media folder,
// the system settings file, the save file, the theater's shortcuts, the
// garbage kinds and the swimmer's body parts. Deck files (Anki packages,
// card exports, .tsv and .csv files) are listed with the categories each
// became and every card left out or cut, with the reason.
//
// Exit status: 0 when the folder could be read, 2 when it does not exist.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/game_folder.h"
#include "content/question_library.h"
#include "content/save_file.h"
#include "content/settings_file.h"
#include "platform/platform.h"
#include "sea/fish_kinds.h"
#include "sea/garbage.h"
#include "sea/sea_backgrounds.h"
#include "sea/name_tokens.h"
#include "sea/swimmer.h"

namespace {

using namespace zev2;

// The conversion is given the size of a 4096-byte stack buffer, so each returned string comes from
// that bounded buffer.
std::string utf8(const char16_t* text) {
  char out[4096];
  plat::utf16_to_utf8(text, out, sizeof out);
  return out;
}

// 10 px per ASCII character, 20 px per other one: stands in for the list font.
int fake_width(const char16_t* text, int chars, void*) {
  int width = 0;
  // Counting stops at chars or at a terminating zero, whichever comes first. For example, u"aé"
  // measures 10 + 20 = 30, because é (0xE9) is not below 0x80.
  for (int i = 0; i < chars && text[i] != 0; ++i) width += text[i] < 0x80 ? 10 : 20;
  return width;
}

// Checker holds the state shared by the report_library callbacks and the check_ functions. Section
// headers print lazily and once each, always in the order text, media, decks. A later section
// first prints any earlier one that never appeared, followed by "none".
struct Checker {
  std::string base;                  // DIR as given, "" for the current folder
  std::vector<std::string> pending;  // notes printed after the line of their file or folder
  bool text_header = false;
  bool media_header = false;
  bool deck_header = false;
  bool deck_is_package = false;      // the deck file being reported counts cards, not lines

  // A path the game sees relative to its working folder.
  std::string relative(const std::string& path) const {
    // The prefix check includes the slash: with base "game", "game/questions" becomes "questions",
    // while "gamex/q" is left whole.
    if (!base.empty() && path.compare(0, base.size() + 1, base + "/") == 0) return path.substr(base.size() + 1);
    return path;
  }
  // With an empty base the path stays relative to the current folder.
  std::string in_base(const char* path) const { return base.empty() ? path : base + "/" + path; }

  void flush() {
    for (const auto& line : pending) std::printf("%s\n", line.c_str());
    pending.clear();
  }
  void text_section() {
    if (!text_header) std::printf("\nText files:\n");
    text_header = true;
  }
  void media_section() {
    // Printing the text header here, if no text file was reported, keeps the sections in order
    // when a folder has media but no text files.
    if (!text_header) std::printf("\nText files: none\n");
    text_header = true;
    if (!media_header) std::printf("\nMedia folders:\n");
    media_header = true;
  }
  void deck_section() {
    // A deck file that arrives before any media folder first prints the media section with "none".
    if (!media_header) {
      media_section();
      std::printf("  none\n");
    }
    if (!deck_header) std::printf("\nDeck files:\n");
    deck_header = true;
  }
  // "line 12" in a text file, "card 12" in a package, nothing for the file as a whole.
  std::string place(int source) const {
    if (source <= 0) return "";
    return std::string(deck_is_package ? "card " : "line ") + std::to_string(source) + ": ";
  }
};

const char* stop_reason(StopReason reason) {
  // kNone, and any value the switch does not name, falls through to the empty string.
  switch (reason) {
    case StopReason::kCannotOpen: return "cannot be opened";
    case StopReason::kEmpty: return "no complete question/answer pair (the file is empty)";
    case StopReason::kNoPair: return "no complete question/answer pair";
    case StopReason::kCategoriesFull: return "25 categories are loaded already";
    case StopReason::kNoMediaFiles: return "no .jpg, .png or .wav files";
    case StopReason::kNone: break;
  }
  return "";
}

// A line holding bytes that did not decode, and what the game shows for them.
std::string undecodable_line(int line, int bytes, const char* encoding) {
  char text[256];
  // The singular and plural forms are picked together: 1 gives "1 byte is not valid X and shows",
  // while 3 gives "3 bytes are not valid X and show". The text starts with four spaces, and
  // check_settings removes two of them.
  std::snprintf(text, sizeof text, "    line %d: %d byte%s not valid %s and show%s as \"\uFFFD\"", line, bytes,
                bytes == 1 ? " is" : "s are", encoding, bytes == 1 ? "s" : "");
  return text;
}

// Every note from the library loader comes through here. Summary notes open their section first
// and then flush the pending notes of that file, while per-line notes only queue.
void report_library(const LibraryEvent& event, void* user) {
  auto& check = *static_cast<Checker*>(user);
  std::string name = utf8(event.name);
  char line[8192];
  switch (event.note) {
    case LibraryNote::kRoot:
      std::printf("Question root: %s", check.relative(utf8(event.text)).c_str());
      // A non-empty shortcut name means the root came from a shortcut in questions/, and an
      // encoding is reported only when that shortcut's text needed one.
      if (event.shortcut[0] != 0) {
        std::printf(" (redirected by the shortcut questions/%s", utf8(event.shortcut).c_str());
        if (event.encoding[0] != 0) std::printf(", text in %s", event.encoding);
        std::printf(")");
      }
      std::printf("\n");
      break;
    case LibraryNote::kShortcutBroken:
      std::printf("Shortcut questions/%s does not lead to a folder: the question root stays \"questions\"\n",
                  utf8(event.shortcut).c_str());
      break;
    case LibraryNote::kTooManyTextFiles:
      check.text_section();
      std::printf("  %d text files found: only the first 100 are listed\n", event.items);
      break;
    case LibraryNote::kTextCategory:
      check.text_section();
      std::printf("  %s: %s, %d item%s, label \"%s\", category %d\n", name.c_str(),
                  event.encoding, event.items, event.items == 1 ? "" : "s",
                  utf8(event.text).c_str(), event.category);
      check.flush();
      break;
    case LibraryNote::kTextStop:
      check.text_section();
      // Only a file that was read but holds no complete pair shows its encoding. A file that
      // cannot be opened, or is empty, has no encoding to report.
      if (event.reason == StopReason::kNoPair) {   // the file holds lines: say how they were read
        std::printf("  %s: %s, %s: later text files are not loaded\n", name.c_str(), event.encoding,
                    stop_reason(event.reason));
      } else {
        std::printf("  %s: %s: later text files are not loaded\n", name.c_str(), stop_reason(event.reason));
      }
      check.flush();
      break;
    case LibraryNote::kLongLine:
      std::snprintf(line, sizeof line,
                    "    line %d is longer than a text entry holds (249 characters in UTF-16, 269 bytes in "
                    "other encodings): its pieces count as lines",
                    event.line);
      // Line-level notes go to pending, because they must print below the file's summary line,
      // which is printed and flushed by a later event.
      check.pending.push_back(line);
      break;
    case LibraryNote::kUndecodable:
      check.pending.push_back(undecodable_line(event.line, event.items, event.encoding));
      break;
    case LibraryNote::kMediaCategory:
      check.media_section();
      std::printf("  %s: %d item%s (%d jpg, %d png, %d wav), category %d\n", name.c_str(), event.items,
                  event.items == 1 ? "" : "s", event.counts[0], event.counts[1], event.counts[2], event.category);
      check.flush();
      break;
    case LibraryNote::kMediaSkipped:
      check.media_section();
      std::printf("  %s: skipped: %s\n", name.c_str(), stop_reason(event.reason));
      check.flush();
      break;
    case LibraryNote::kExtensionCase:
      std::snprintf(line, sizeof line,
                    "    %s: the extension is not in lower case: the answer keeps it and the question shows "
                    "the name as text",
                    utf8(event.text).c_str());
      check.pending.push_back(line);
      break;
    case LibraryNote::kFrontCut:
      std::snprintf(line, sizeof line, "    %s: folder and file name are too long together: the path is cut",
                    utf8(event.text).c_str());
      check.pending.push_back(line);
      break;
    case LibraryNote::kTooManyFolders:
      check.media_section();
      std::printf("  %d folders found: only the first 30 are looked at\n", event.items);
      break;
    case LibraryNote::kTooManyDeckFiles:
      check.deck_section();
      std::printf("  %d deck files found: only the first 100 are read\n", event.items);
      break;
    case LibraryNote::kDeckFile:
      check.deck_section();
      // The kind is kept until the next deck file, so place() labels the following notices as
      // cards for "apkg" and as lines for every other kind.
      check.deck_is_package = std::strcmp(event.detail, "apkg") == 0;
      std::printf("  %s: %s", name.c_str(), event.detail);
      if (event.encoding[0] != 0) std::printf(", %s", event.encoding);
      std::printf(", %d card%s\n", event.items, event.items == 1 ? "" : "s");
      break;
    case LibraryNote::kDeckDamaged:
      // Notices about a deck print with a deeper indent under the most recent deck file line and
      // open no section of their own.
      std::printf("    damaged, skipped: %s\n", event.detail);
      break;
    case LibraryNote::kDeckNotice:
      std::printf("    %s%s\n", check.place(event.line).c_str(), event.detail);
      break;
    case LibraryNote::kDeckLeftOut:
      std::printf("    %sleft out of \"%s\": %s\n", check.place(event.line).c_str(), utf8(event.deck).c_str(),
                  event.detail);
      break;
    case LibraryNote::kDeckCut:
      std::printf("    %s%s cut to 269 characters\n", check.place(event.line).c_str(), event.detail);
      break;
    case LibraryNote::kDeckCategory:
      std::printf("    \"%s\": %d item%s, label \"%s\", category %d\n", utf8(event.deck).c_str(), event.items,
                  event.items == 1 ? "" : "s", utf8(event.text).c_str(), event.category);
      break;
    case LibraryNote::kDeckSkipped:
      // When no pair is left there is no item count to report, so only the deck's name is printed.
      if (event.reason == StopReason::kNoPair) {
        std::printf("    \"%s\": not loaded: no card to ask\n", utf8(event.deck).c_str());
      } else {
        std::printf("    \"%s\": %d item%s not loaded: %s\n", utf8(event.deck).c_str(), event.items,
                    event.items == 1 ? "" : "s", stop_reason(event.reason));
      }
      break;
  }
}

void check_settings(const Checker& check) {
  std::string path = check.in_base(kSystemSettingsPath);
  SystemSettings settings;
  SettingsReport report;
  std::printf("\nSystem settings (%s):", kSystemSettingsPath);
  // Whether or not the file is read, the four values below are printed from settings. With no file
  // they are its starting values.
  if (!read_system_settings(settings, path.c_str(), &report)) {
    std::printf(" not found: the defaults hold\n");
  } else {
    std::printf(" %s\n", report.encoding);
    for (int i = 0; i < report.undecodable; ++i) {
      // The + 2 skips two of the four leading spaces, so these lines sit just under the settings
      // heading.
      std::printf("%s\n", undecodable_line(report.line[i], report.bytes[i], report.encoding).c_str() + 2);
    }
  }
  std::printf("  window title: %s\n", utf8(settings.window_title).c_str());
  // The version label is a fixed "v1.41" followed by the suffix taken from the settings file.
  std::printf("  version label: v1.41%s\n", utf8(settings.version_suffix).c_str());
  std::printf("  background 0: %d, %d, %d\n", settings.background0_red, settings.background0_green,
              settings.background0_blue);
  std::printf("  theater start mode: %d\n", settings.theater_start_mode);
}

void print_out_of_range(const char* name, int index, int value, int min, int max, void*) {
  char field[128];
  // A negative index marks a single field; otherwise the index is printed after the name, as in
  // "x[3]".
  if (index < 0) {
    std::snprintf(field, sizeof field, "%s", name);
  } else {
    std::snprintf(field, sizeof field, "%s[%d]", name, index);
  }
  std::printf("    %s = %d is outside %d..%d\n", field, value, min, max);
}

void check_save(const Checker& check) {
  auto save = std::make_unique<SaveFile>();
  // The defaults are set before loading, so a missing file, or the tail of a short one, reports
  // values from this starting state.
  set_save_defaults(*save, 540);
  SaveLoad load = load_save_file(*save, check.in_base(kSaveFilePath).c_str());
  std::printf("\nSave file (%s):", kSaveFilePath);
  if (!load.found) {
    std::printf(" not found: a new game starts with the defaults (money %d yen)\n", save->money);
    return;
  }
  std::printf(" %lld bytes, money %d yen\n", static_cast<long long>(load.size), save->money);
  if (load.short_file) {
    std::printf("  short: fewer than %d bytes, the missing tail reads as 0\n", kSaveFileBytes);
  }
  if (load.size > kSaveFileBytes) std::printf("  foreign: longer than %d bytes, the rest is ignored\n", kSaveFileBytes);
  // The first call, with no callback, only counts the fields out of range. The second prints each
  // of them through print_out_of_range.
  int odd = find_out_of_range(*save, nullptr, nullptr);
  if (odd > 0) {
    std::printf("  foreign: %d value%s out of range:\n", odd, odd == 1 ? "" : "s");
    find_out_of_range(*save, print_out_of_range, nullptr);
  }
}

// Shortcuts carries one folder's state through the list_directory callback: the checker, the
// folder name and the number of entries printed.
struct Shortcuts {
  const Checker* check;
  const char* root;
  int count;
};

// Both resolved and broken shortcuts are counted. Returning true keeps the listing going.
bool print_shortcut(const char* name, bool, void* user) {
  auto& list = *static_cast<Shortcuts*>(user);
  std::string path = list.check->in_base(list.root) + "/" + name;
  char target[1024];
  const char* encoding = "";
  if (plat::resolve_shortcut(path.c_str(), target, sizeof target, &encoding)) {
    std::printf("  %s/%s -> %s", list.root, name, list.check->relative(target).c_str());
    if (encoding[0] != 0) std::printf(" (text in %s)", encoding);
    std::printf("\n");
  } else {
    std::printf("  %s/%s: does not lead to a folder\n", list.root, name);
  }
  ++list.count;
  return true;
}

void check_theater_shortcuts(const Checker& check) {
  std::printf("\nTheater shortcuts:\n");
  int total = 0;
  for (const char* root : {"bgm", "img"}) {
    Shortcuts list{&check, root, 0};
    plat::list_directory(check.in_base(root).c_str(), "lnk", false, print_shortcut, &list);
    total += list.count;
  }
  // "none" prints only when neither bgm nor img holds a .lnk file.
  if (total == 0) std::printf("  none\n");
}

// The .png files of a folder in the order the game numbers them.
std::vector<std::u16string> png_names(const std::string& folder) {
  std::vector<std::u16string> names;
  // Folders are skipped, and each name is widened into a 512-unit buffer.
  plat::list_directory(
      folder.c_str(), "png", false,
      [](const char* name, bool is_folder, void* user) {
        if (is_folder) return true;
        char16_t wide[512];
        plat::utf8_to_utf16(name, wide, 512);
        static_cast<std::vector<std::u16string>*>(user)->emplace_back(wide);
        return true;
      },
      &names);
  // std::sort compares UTF-16 code units, so upper case sorts before lower case: "B.png" comes
  // before "a.png".
  std::sort(names.begin(), names.end());
  return names;
}

// The last four code units (".png") are removed, and a name shorter than four gives an empty stem.
std::u16string stem_of(const std::u16string& file) { return file.substr(0, file.size() >= 4 ? file.size() - 4 : 0); }

// What a garbage kind's file name gives, and what the loader made of it.
void check_garbage(const Checker& check) {
  const std::vector<std::u16string> names = png_names(check.in_base(kGarbageFolder));
  std::printf("\nGarbage kinds (%s): %zu\n", kGarbageFolder, names.size());
  if (names.empty()) std::printf("  none: one kind with the default values and no picture is thrown\n");
  // Names past kMaxGarbageKinds are counted in the total but are not listed one by one.
  if (names.size() > static_cast<size_t>(kMaxGarbageKinds)) {
    std::printf("  only the first %d files are loaded\n", kMaxGarbageKinds);
  }
  static const char* const kFields[5] = {"price", "size", "buoyancy class", "power", "knock class"};
  for (size_t i = 0; i < names.size() && i < static_cast<size_t>(kMaxGarbageKinds); ++i) {
    const std::u16string stem = stem_of(names[i]);
    GarbageKind k;
    parse_garbage_file_name(stem.c_str(), k);
    std::printf("  %s: kind %zu, %d yen, %d px, buoyancy class %d, power %d, knock class %d\n",
                utf8(names[i].c_str()).c_str(), i, k.price, k.size, k.buoyancy_class, k.power,
                k.knock_class);
    const NameTokens t = split_name_tokens(stem.c_str(), 6);
    // Token 2 is the size. When it reads 0 or less, the loader falls back to defaults for every
    // field, so comparing the tokens one by one would only report false clamps.
    if (token_number(stem.c_str(), t, 2) <= 0) {
      std::printf("    the size token reads 0 or less: every field takes its default\n");
      continue;
    }
    const int read[5] = {k.price, k.size, k.buoyancy_class, k.power, k.knock_class};
    for (int f = 0; f < 5; ++f) {
      // Tokens 1..5 line up with price, size, buoyancy class, power and knock class. Any token
      // that differs from the loaded value was clamped or replaced by the loader.
      const long raw = token_number(stem.c_str(), t, f + 1);
      if (raw != read[f]) std::printf("    %s %ld is out of range: %d is used\n", kFields[f], raw, read[f]);
    }
    if (k.power == 99) std::printf("    power 99: one hit knocks out any fish of up to 99 HP\n");
    if (k.knock_class == 99) std::printf("    knock class 99: the piece knocks without a sound of its own\n");
  }
}

// The four body-part folders: how many pictures each holds and whether they
// have the size the cut lines are made for.
void check_body_parts(const Checker& check, bool sizes) {
  static const char* const kRows[kPartRows] = {"head", "torso", "arm", "leg"};
  static const char* const kMissing[kPartRows] = {"a head", "a torso", "arms", "legs"};
  // The expected width and height of each row's pictures: head 150 x 150, torso 120 x 200, arm 44
  // x 112, leg 40 x 158.
  static const int kExpected[kPartRows][2] = {{150, 150}, {120, 200}, {44, 112}, {40, 158}};
  std::printf("\nSwimmer body parts:\n");
  for (int row = 0; row < kPartRows; ++row) {
    const std::vector<std::u16string> names = png_names(check.in_base(kPartFolders[row]));
    std::printf("  %s (%s): %zu picture%s\n", kPartFolders[row], kRows[row], names.size(),
                names.size() == 1 ? "" : "s");
    if (names.empty()) std::printf("    none: the swimmer is drawn without %s\n", kMissing[row]);
    for (size_t i = 0; i < names.size() && i < static_cast<size_t>(kMaxPartFiles); ++i) {
      const std::string name = utf8(names[i].c_str());
      // Without the platform no image can be loaded, so only the names are listed.
      if (!sizes) {
        std::printf("    %zu: %s\n", i, name.c_str());
        continue;
      }
      const int image = plat::load_image((check.in_base(kPartFolders[row]) + "/" + name).c_str());
      int w = 0, h = 0;
      const bool read = plat::image_size(image, &w, &h);
      // The image is deleted right after its size is read, before the result is checked, so no
      // handle is kept on either path.
      plat::delete_image(image);
      if (!read) {
        std::printf("    %zu: %s: not a picture the game can read\n", i, name.c_str());
      } else if (w != kExpected[row][0] || h != kExpected[row][1]) {
        std::printf("    %zu: %s: %d x %d, drawn as if it were %d x %d\n", i, name.c_str(), w, h,
                    kExpected[row][0], kExpected[row][1]);
      } else {
        std::printf("    %zu: %s: %d x %d\n", i, name.c_str(), w, h);
      }
    }
  }
}

// The fish folder: each kind's values and name, and the tokens the loader
// had to clamp or replace.
void check_fish(const Checker& check) {
  const std::vector<std::u16string> names = png_names(check.in_base(kFishFolder));
  std::printf("\nFish kinds (%s): %zu\n", kFishFolder, names.size());
  if (names.empty()) std::printf("  none: one kind with the default values and no picture swims\n");
  if (names.size() > static_cast<size_t>(kMaxFishKinds)) {
    std::printf("  only the first %d files are loaded\n", kMaxFishKinds);
  }
  static const char* const kFields[6] = {"size", "hp", "class", "price", "tier", "rarity"};
  for (size_t i = 0; i < names.size(); ++i) {
    // Unlike garbage kinds, fish files past the limit are listed one by one, each with its kind
    // number.
    if (i >= static_cast<size_t>(kMaxFishKinds)) {
      std::printf("  %s: ignored: kind %zu, and kind numbers from %d on belong to coins, items and creatures\n",
                  utf8(names[i].c_str()).c_str(), i, kMaxFishKinds);
      continue;
    }
    const std::u16string stem = stem_of(names[i]);
    FishKind k;
    parse_fish_file_name(stem.c_str(), k);
    std::printf("  %s: kind %zu \"%s\", %d px, %d HP, class %d, %d yen, tier %d, rarity %d\n",
                utf8(names[i].c_str()).c_str(), i, utf8(k.name).c_str(), k.size, k.hp, k.behaviour, k.price,
                k.tier, k.rarity);
    const NameTokens t = split_name_tokens(stem.c_str(), 8);
    // Token 4 is the price. When it reads 0 or less, every field takes its default and the
    // per-token check is skipped.
    if (token_number(stem.c_str(), t, 4) <= 0) {
      std::printf("    the price token reads 0 or less: every field takes its default\n");
      continue;
    }
    const int read[6] = {k.size, k.hp, k.behaviour, k.price, k.tier, k.rarity};
    for (int f = 0; f < 6; ++f) {
      // Tokens 1..6 line up with size, hp, class, price, tier and rarity, so this prints one line
      // for each value the loader changed.
      const long raw = token_number(stem.c_str(), t, f + 1);
      if (raw != read[f]) std::printf("    %s %ld is out of range: %d is used\n", kFields[f], raw, read[f]);
    }
    if (k.behaviour < 1 || k.behaviour > 15) std::printf("    class %d has no behaviour: it drifts and never shoots\n", k.behaviour);
    if (k.tier > 9) std::printf("    tier %d has no spawn table: it is never spawned\n", k.tier);
  }
}

// The event and scenery folders.
void check_backgrounds(const Checker& check, bool sizes) {
  static const char* const kTypes[5] = {"picture", "ship (creature 110)", "crab (creature 111)",
                                        "octopus (creature 112)", "turtle (creature 113)"};
  const std::vector<std::u16string> events = png_names(check.in_base(kEventFolder));
  std::printf("\nDistance events (%s): %zu\n", kEventFolder, events.size());
  if (events.empty()) std::printf("  none: no event pictures or creatures appear\n");
  for (size_t i = 0; i < events.size() && i < static_cast<size_t>(kMaxSeaPictures); ++i) {
    const std::u16string stem = stem_of(events[i]);
    const NameTokens t = split_name_tokens(stem.c_str(), 4);
    // Token 1 is the distance and token 2 is the type of the event.
    const long distance = token_number(stem.c_str(), t, 1);
    const long type = token_number(stem.c_str(), t, 2);
    const std::string name = utf8(events[i].c_str());
    if (distance <= 0) {
      std::printf("  %s: the distance reads 0 or less: a picture at a random distance up to 500 m\n", name.c_str());
      continue;
    }
    // Only types 1..4 index a creature name. Anything else, including 0, is shown as a picture:
    // type 7, for example, shows as a picture and prints the note below.
    const int shown = type >= 1 && type <= 4 ? static_cast<int>(type) : 0;
    // The shown distance is capped at 99999. A token of 120000 prints 99999 here and then the
    // out-of-range note.
    std::printf("  %s: %ld m, %s", name.c_str(), std::min(distance, 99999L), kTypes[shown]);
    if (shown >= 1) {
      EventEntry e;
      char16_t label[64];
      RandomStream random;   // the distance is known here: nothing is drawn
      parse_event_file_name(random, stem.c_str(), e, label, 64);
      std::printf(", label \"%s\"", utf8(label).c_str());
    }
    std::printf("\n");
    if (distance > 99999) std::printf("    distance %ld is out of range: 99999 is used\n", distance);
    if (shown == 0 && type != 0) std::printf("    type %ld is not 1..4: shown as a picture\n", type);
    if (sizes && shown >= 2) {
      const int image = plat::load_image((check.in_base(kEventFolder) + "/" + name).c_str());
      int w = 0, h = 0;
      if (plat::image_size(image, &w, &h)) {
        // The picture's height is split into three stacked frames, so a 300-pixel-high file gives
        // frames 100 pixels high.
        std::printf("    three frames of %d x %d (creature, knocked out, its garbage)\n", w, h / 3);
      } else {
        std::printf("    not a picture the game can read\n");
      }
      plat::delete_image(image);
    }
  }
  const std::vector<std::u16string> scenery = png_names(check.in_base(kSceneryFolder));
  std::printf("\nScenery (%s): %zu\n", kSceneryFolder, scenery.size());
  if (scenery.empty()) std::printf("  none: the sea floor stays bare\n");
  for (size_t i = 0; i < scenery.size() && i < static_cast<size_t>(kMaxSeaPictures); ++i) {
    const std::u16string stem = stem_of(scenery[i]);
    const NameTokens t = split_name_tokens(stem.c_str(), 2);
    // Token 1 is the weight, used as it reads only within 1..99.
    const long weight = token_number(stem.c_str(), t, 1);
    const std::string name = utf8(scenery[i].c_str());
    if (weight <= 0) {
      std::printf("  %s: the weight reads 0 or less: a random weight 1..99\n", name.c_str());
    } else if (weight > 99) {
      std::printf("  %s: weight %ld is out of range: 99 is used\n", name.c_str(), weight);
    } else {
      std::printf("  %s: weight %ld\n", name.c_str(), weight);
    }
  }
  if (!scenery.empty() && scenery.size() < 5) {
    std::printf("  fewer than five pictures: the same one may come twice in a row\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool fake_widths = false;
  const char* dir = nullptr;
  // A lone "-" counts as a folder name. Any other word starting with "-", apart from
  // --fake-widths, ends with the usage text and status 1. The last folder given wins.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fake-widths") == 0) {
      fake_widths = true;
    } else if (argv[i][0] == '-' && argv[i][1] != 0) {
      std::fprintf(stderr, "usage: zev2-check [--fake-widths] [DIR]\n");
      return 1;
    } else {
      dir = argv[i];
    }
  }
  // An installed checker looks at the player's game folder by default, the
  // one the installed game plays in.
  std::string user_folder;
  const InstalledFiles installed = find_installed_files();
  // The installed game's folder is used only when no DIR was given and installed data was found.
  if (dir == nullptr && !installed.data.empty()) {
    user_folder = installed_game_folder(installed, plat::environment("XDG_DATA_HOME"), plat::environment("HOME"));
    if (!user_folder.empty()) dir = user_folder.c_str();
  }
  Checker check;
  // "." and a missing DIR both leave base empty, so paths print without a prefix. Trailing slashes
  // are trimmed, but a lone "/" is kept.
  if (dir != nullptr && std::strcmp(dir, ".") != 0) {
    check.base = dir;
    while (check.base.size() > 1 && check.base.back() == '/') check.base.pop_back();
  }
  // The folder is checked only after base is set. A missing folder ends with status 2 before the
  // platform starts.
  if (!plat::is_folder(dir != nullptr ? dir : ".")) {
    std::fprintf(stderr, "zev2-check: %s is not a folder\n", dir != nullptr ? dir : ".");
    return 2;
  }
  plat::use_user_locale();

  // Fonts only: no window, no pixels, no sound device.
  plat::RunOptions run;
  run.video = plat::Video::kNone;
  run.silent = true;
  plat::configure(run);
  // --fake-widths skips platform start-up altogether. platform_up also decides whether picture
  // sizes are checked further down.
  const bool platform_up = !fake_widths && plat::init() == 0;
  // font stays -1 when the platform is down or make_font returns a negative handle, and either
  // case leads to the fake widths.
  int font = platform_up ? plat::make_font(u"メイリオ", 20, 7, plat::kFontAntialiasedEdge) : -1;
  // Labels are measured with fake_width by default, and measure_in_font takes over only when the
  // font was made.
  TextMeasure measure{fake_width, nullptr};
  if (font >= 0) measure = TextMeasure{measure_in_font, &font};
  std::printf("zev2-check: %s\n", dir != nullptr ? dir : ".");
  std::printf("Label widths: %s\n", font >= 0 ? "measured in the list font"
                                             : "the list font is not available here; 10 px per ASCII "
                                               "character and 20 px per other character stand in for it");
  // A non-empty refused name means the environment variable named an encoding that this system
  // cannot decode.
  if (plat::refused_legacy_encoding()[0] != 0) {
    std::printf("Legacy encoding: %s (%s names \"%s\", which this system cannot decode)\n\n", plat::legacy_encoding(),
                plat::kLegacyEncodingVariable, plat::refused_legacy_encoding());
  } else {
    std::printf("Legacy encoding: %s (for text files that are neither UTF-16 nor valid UTF-8)\n\n",
                plat::legacy_encoding());
  }

  auto lib = std::make_unique<QuestionLibrary>();
  // Each loader note reaches report_library with this checker. The return value is the number of
  // categories loaded.
  int count = load_question_library(*lib, check.base.c_str(), measure, LibraryReport{report_library, &check});
  // When no media folder was reported, the media section is printed here, together with a text
  // "none" if that section never appeared either.
  if (!check.media_header) {
    check.media_section();
    std::printf("  none\n");
  }
  std::printf("\nCategories: %d\n", count);
  // Categories are numbered from 1 to count.
  for (int n = 1; n <= count; ++n) {
    std::printf("  %d: \"%s\", %d item%s\n", n, utf8(category_label(*lib, n)).c_str(), category_items(*lib, n),
                category_items(*lib, n) == 1 ? "" : "s");
  }
  if (count == 0) std::printf("  none: every question is an arithmetic drill\n");

  check_settings(check);
  check_save(check);
  check_theater_shortcuts(check);
  check_garbage(check);
  // Picture sizes are checked only when the platform came up, since that is what loads the images.
  check_body_parts(check, platform_up);
  check_fish(check);
  check_backgrounds(check, platform_up);
  // The font is deleted before the platform shuts down, and each step runs only if its part was
  // made.
  if (font >= 0) plat::delete_font(font);
  if (platform_up) plat::shutdown();
  return 0;
}
