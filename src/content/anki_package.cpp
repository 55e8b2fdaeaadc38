// Anki packages: the package read into memory through the game's own file
// calls, its zip opened from that buffer, the collection (zstd-compressed in
// the current form) opened from memory, and each deck's cards turned into
// plain-text and media cards.
#include "content/anki_package.h"

#include <zip.h>

#include <string_view>
#include <unordered_map>

#include "content/anki_collection.h"
#include "content/anki_fields.h"
#include "content/anki_formats.h"
#include "content/anki_media.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

using namespace anki;

constexpr int64_t kMaxPackageBytes = int64_t{1} << 30;
constexpr size_t kMaxClozeFieldBytes = 64 * 1024;
constexpr size_t kMaxCollectionBytes = size_t{512} << 20;
// The collections a package may hold, the one read first first: a current
// package also carries an older collection.anki2 that only asks to upgrade.
constexpr const char* kCollections[] = {"collection.anki21b", "collection.anki21", "collection.anki2"};

std::u16string to_u16(const std::string& text) {
  std::u16string out(text.size() + 1, u'\0');
  const int n = plat::utf8_to_utf16(text.c_str(), out.data(), static_cast<int>(out.size()));
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

std::vector<std::string_view> split_fields(const std::string& fields) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= fields.size(); ++i) {
    if (i == fields.size() || fields[i] == '\x1f') {
      out.emplace_back(fields.data() + start, i - start);
      start = i + 1;
    }
  }
  return out;
}

int field_index(const AnkiNoteType& type, const std::string& name) {
  for (size_t i = 0; i < type.field_names.size(); ++i) {
    if (type.field_names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// The fields a normal card asks and answers with: the first field its front
// shows, and the first other field its back shows. A basic card asks field 1
// and answers field 2; its reversed card the other way round.
bool card_fields(const AnkiNoteType& type, int ord, int* front, int* back) {
  *front = *back = -1;
  if (ord >= 0 && static_cast<size_t>(ord) < type.question_formats.size()) {
    for (const auto& name : template_fields(type.question_formats[static_cast<size_t>(ord)])) {
      if ((*front = field_index(type, name)) >= 0) break;
    }
    for (const auto& name : template_fields(type.answer_formats[static_cast<size_t>(ord)])) {
      const int i = field_index(type, name);
      if (i >= 0 && i != *front) {
        *back = i;
        break;
      }
    }
  }
  if (*front < 0 || *back < 0) {
    if (ord != 0 && ord != 1) return false;
    *front = ord;
    *back = 1 - ord;
  }
  return true;
}

struct CardMaker {
  PackageMedia* media;
  DeckFile* file;
  int source = 0;

  void leave_out(const std::string& reason) { file->notices.push_back(DeckNotice{source, reason}); }

  // One side from a field's HTML: its picture, else (asking only) its sound,
  // else its text. False when the card must be left out.
  bool side(std::string_view html, bool asking, std::u16string* out) {
    std::string name, item, reason;
    if (first_picture(html, &name)) {
      if (!media_item(media, name, MediaUse::kPicture, &item, &reason)) {
        leave_out(reason);
        return false;
      }
      *out = to_u16(item);
      return true;
    }
    if (asking && first_sound(html, &name)) {
      if (!media_item(media, name, MediaUse::kSound, &item, &reason)) {
        leave_out(reason);
        return false;
      }
      *out = to_u16(item);
      return true;
    }
    *out = to_u16(html_to_text(html));
    return true;
  }

  void add(Deck* deck, std::string_view front, std::string_view back) {
    DeckCard card;
    card.source = source;
    if (side(front, true, &card.front) && side(back, false, &card.back)) deck->cards.push_back(std::move(card));
  }

  void make(const AnkiCollection& col, const AnkiCard& c, Deck* deck) {
    const auto note = col.notes.find(c.note);
    if (note == col.notes.end()) {
      leave_out("its note is missing");
      return;
    }
    const auto type = col.note_types.find(note->second.type);
    if (type == col.note_types.end()) {
      leave_out("its note type is missing");
      return;
    }
    const auto fields = split_fields(note->second.fields);
    if (type->second.cloze) {
      const int number = c.ord + 1;
      for (std::string_view field : fields) {
        // Clozes are looked for in what a card could show, not in megabytes.
        field = field.substr(0, kMaxClozeFieldBytes);
        if (!cloze_numbers(field).empty()) {
          const std::string answer = cloze_answer(field, number);
          if (answer.empty()) break;
          add(deck, cloze_question(field, number), answer);
          return;
        }
      }
      leave_out("the note has no cloze " + std::to_string(number));
      return;
    }
    int front = 0, back = 0;
    if (!card_fields(type->second, c.ord, &front, &back) || static_cast<size_t>(front) >= fields.size() ||
        static_cast<size_t>(back) >= fields.size()) {
      leave_out("its card template shows no question and answer field");
      return;
    }
    add(deck, fields[static_cast<size_t>(front)], fields[static_cast<size_t>(back)]);
  }
};

DeckFile damaged(const std::string& why) {
  DeckFile file;
  file.damaged = true;
  file.damage = why;
  return file;
}

// The collection's bytes (decompressed) from the first collection entry found.
bool read_collection_entry(zip* archive, std::string* data, std::string* why) {
  for (const char* name : kCollections) {
    const zip_int64_t index = zip_name_locate(archive, name, 0);
    if (index < 0) continue;
    std::string reason;
    if (!read_entry(archive, index, kMaxCollectionBytes, data, &reason)) {
      *why = std::string(name) + " " + reason;
      return false;
    }
    if (std::string_view(name) == "collection.anki21b") {
      std::string plain, reason;
      if (!unzstd(data->data(), data->size(), kMaxCollectionBytes, &plain, &reason)) {
        *why = std::string(name) + ": " + reason;
        return false;
      }
      data->swap(plain);
    }
    return true;
  }
  *why = "no collection in the package";
  return false;
}

DeckFile read_open_package(zip* archive, int64_t package_bytes, const char* media_folder, const char* question_root) {
  std::string data, why;
  if (!read_collection_entry(archive, &data, &why)) return damaged(why);
  AnkiCollection col;
  if (!read_collection(reinterpret_cast<unsigned char*>(data.data()), data.size(), &col, &why)) return damaged(why);

  DeckFile file;
  PackageMedia media;
  media.folder = media_folder ? media_folder : "";
  if (!media_prefix(question_root ? question_root : "", media.folder, &media.prefix)) media.prefix.clear();
  if (!read_media_list(archive, &media)) {
    media.list_damaged = true;
    media.files.clear();
    file.notices.push_back(DeckNotice{0, "the package's media list is damaged: cards with media are left out"});
  }
  check_media_stamp(&media, package_bytes);

  std::unordered_map<int64_t, size_t> deck_index;
  std::vector<Deck> decks(col.decks.size());
  for (size_t i = 0; i < col.decks.size(); ++i) {
    deck_index[col.decks[i].id] = i;
    decks[i].name = to_u16(col.decks[i].name);
  }
  CardMaker maker{&media, &file};
  for (const AnkiCard& c : col.cards) {
    ++maker.source;
    const auto d = deck_index.find(c.deck);
    if (d == deck_index.end()) {
      maker.leave_out("its deck is missing");
      continue;
    }
    maker.make(col, c, &decks[d->second]);
  }
  save_media_stamp(&media);
  // Decks without a card (the empty "Default" deck, parents of the decks
  // that hold the cards) become no category.
  for (auto& deck : decks) {
    if (!deck.cards.empty()) file.decks.push_back(std::move(deck));
  }
  return file;
}

}  // namespace

DeckFile read_anki_package(const char* package, const char* media_folder, const char* question_root) {
  const int64_t size = plat::file_size(package);
  if (size < 0) return damaged("the package cannot be read");
  if (size > kMaxPackageBytes) return damaged("the package is larger than 1 GB");
  std::string bytes(static_cast<size_t>(size), '\0');
  if (plat::read_file(package, bytes.data(), static_cast<int>(size)) != size) return damaged("the package cannot be read");

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  if (!archive) {
    const std::string why = std::string("not a whole zip archive (") + zip_error_strerror(&error) + ")";
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return damaged(why);
  }
  zip_error_fini(&error);
  DeckFile file = read_open_package(archive, size, media_folder, question_root);
  zip_discard(archive);
  return file;
}

}  // namespace zev2
