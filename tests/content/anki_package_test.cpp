// Anki packages, both forms, from packages the tests build: decks and their
// order, basic, reversed and cloze cards, fields as plain text, pictures and
// sounds taken out once, damaged packages reported.
#include "content/anki_package.h"

#include <gtest/gtest.h>

#include <string>

#include "content/anki_fields.h"
#include "content/anki_fixture.h"
#include "content/anki_media.h"
#include "content/fixture.h"
#include "platform/platform.h"
#include "support/media_files.h"

namespace zev2 {
namespace {

using test::AnkiForm;
using test::TempFolder;

std::string utf8(const std::u16string& text) {
  std::string out(text.size() * 3 + 1, '\0');
  out.resize(static_cast<size_t>(plat::utf16_to_utf8(text.c_str(), out.data(), static_cast<int>(out.size()))));
  return out;
}

std::string file_bytes(const std::string& path) {
  std::string data(static_cast<size_t>(std::max<int64_t>(plat::file_size(path.c_str()), 0)), '\0');
  plat::read_file(path.c_str(), data.data(), static_cast<int>(data.size()));
  return data;
}

// A working folder with questions/ and the package's media folder under system/.
struct PackageFolder {
  TempFolder dir;
  std::string root = dir.str("questions");
  std::string media = dir.str("system/decks/words");
  std::string package = dir.str("questions/words.apkg");
  std::string picture, sound;   // the fixture's media bytes

  // The reader takes pictures out as they are, without decoding them; the
  // sound is a WAV named .mp3, which FFmpeg decodes by what it holds, so the
  // fixture needs no encoder (the Windows FFmpeg only decodes).
  PackageFolder() {
    dir.folder("questions");
    dir.folder("scratch");
    picture = std::string("\x89PNG\r\n\x1a\n", 8) + "a picture's bytes";
    EXPECT_TRUE(test_support::write_test_wav(dir.str("scratch/tone.wav"), 300, 22050, 1));
    sound = file_bytes(dir.str("scratch/tone.wav"));
  }
  void write(AnkiForm form) { write_entries(test::package_entries(form, {{"pic.png", picture}, {"tone.mp3", sound}})); }
  void write_entries(const test::ZipEntries& entries) { ASSERT_TRUE(test::write_zip(package, entries)); }
  DeckFile read() { return read_anki_package(package.c_str(), media.c_str(), root.c_str()); }
};

class AnkiPackageForms : public ::testing::TestWithParam<AnkiForm> {};

TEST_P(AnkiPackageForms, DecksCardsAndMediaAsThePlayerSeesThem) {
  PackageFolder f;
  f.write(GetParam());
  const DeckFile file = f.read();
  ASSERT_FALSE(file.damaged) << file.damage;
  // The empty Default deck becomes nothing; the others keep the package's order.
  ASSERT_EQ(file.decks.size(), 2u);
  EXPECT_EQ(utf8(file.decks[0].name), "Vocab");
  EXPECT_EQ(utf8(file.decks[1].name), "Geo::Capitals");

  const auto& vocab = file.decks[0].cards;
  ASSERT_EQ(vocab.size(), 4u);
  EXPECT_EQ(utf8(vocab[0].front), "\xE7\x8A\xAC (\xE3\x81\x84\xE3\x81\xAC)");   // 犬 (いぬ)
  EXPECT_EQ(utf8(vocab[0].back), "dog & puppy");
  EXPECT_EQ(utf8(vocab[1].front), "dog & puppy");                              // the reversed card
  EXPECT_EQ(utf8(vocab[1].back), "\xE7\x8A\xAC (\xE3\x81\x84\xE3\x81\xAC)");
  EXPECT_EQ(utf8(vocab[2].front), "../system/decks/words/0.png");
  EXPECT_EQ(utf8(vocab[2].back), "a picture");
  EXPECT_EQ(utf8(vocab[3].front), "../system/decks/words/1.wav");
  EXPECT_EQ(utf8(vocab[3].back), "a tone");
  EXPECT_EQ(vocab[3].source, 4);

  // The quiz opens a media item as root + "/" + text.
  EXPECT_EQ(file_bytes(f.root + "/" + utf8(vocab[2].front)), f.picture);
  // The sound was decoded and written again as the mixer's WAV: stereo at
  // 44,100 Hz from a mono 22,050 Hz file.
  const std::string wav = file_bytes(f.root + "/" + utf8(vocab[3].front));
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 4), "WAVE");
  EXPECT_EQ(wav[22], 2);
  EXPECT_EQ(static_cast<uint8_t>(wav[24]) | static_cast<uint8_t>(wav[25]) << 8, 44100);

  const auto& geo = file.decks[1].cards;
  ASSERT_EQ(geo.size(), 2u);
  EXPECT_EQ(utf8(geo[0].front), "\xEF\xBC\xBB" "city\xEF\xBC\xBD is the capital of Japan");   // ［city］
  EXPECT_EQ(utf8(geo[0].back), "Tokyo");
  EXPECT_EQ(utf8(geo[1].front), "Tokyo is the capital of \xEF\xBC\xBB\xE2\x80\xA6\xEF\xBC\xBD");   // ［…］
  EXPECT_EQ(utf8(geo[1].back), "Japan");

  // The card whose picture is not in the package is left out, and told.
  ASSERT_EQ(file.notices.size(), 1u);
  EXPECT_EQ(file.notices[0].source, 7);
  EXPECT_EQ(file.notices[0].reason, "picture gone.jpg is not in the package");
}

TEST_P(AnkiPackageForms, MediaAreTakenOutOnlyWhenThePackageChanged) {
  PackageFolder f;
  f.write(GetParam());
  ASSERT_FALSE(f.read().damaged);
  const std::string taken = f.media + "/0.png";
  ASSERT_EQ(file_bytes(taken), f.picture);
  // A second start keeps what the first took out.
  ASSERT_TRUE(plat::write_file_atomic(taken.c_str(), "kept", 4));
  ASSERT_FALSE(f.read().damaged);
  EXPECT_EQ(file_bytes(taken), "kept");
  // A file lost from the media folder is taken out again.
  ASSERT_TRUE(plat::delete_file(taken.c_str()));
  ASSERT_FALSE(f.read().damaged);
  EXPECT_EQ(file_bytes(taken), f.picture);
  // A changed package is taken out again.
  ASSERT_TRUE(plat::write_file_atomic(taken.c_str(), "kept", 4));
  f.picture += "new";
  f.write(GetParam());
  ASSERT_FALSE(f.read().damaged);
  EXPECT_EQ(file_bytes(taken), f.picture);
}

INSTANTIATE_TEST_SUITE_P(BothForms, AnkiPackageForms, ::testing::Values(AnkiForm::kOlder, AnkiForm::kCurrent),
                         [](const auto& info) { return info.param == AnkiForm::kOlder ? "Older" : "Current"; });

TEST(AnkiPackage, DamagedPackagesAreReportedWithTheirReason) {
  PackageFolder f;
  const std::string sep = "\x1f";
  const std::string good_current = test::zstd_of(test::current_collection(test::fixture_notes()));
  f.write(AnkiForm::kOlder);
  const std::string whole = file_bytes(f.package);
  struct Case {
    const char* what;
    test::ZipEntries entries;   // empty: the bytes below instead of a zip
    std::string bytes;
    const char* reason_part;
  };
  const Case cases[] = {
      {"truncated zip", {}, whole.substr(0, whole.size() / 2), "not a whole zip archive"},
      {"not a zip", {}, "plain text, not a package", "not a whole zip archive"},
      {"no collection", {{"media", "{}"}}, "", "no collection in the package"},
      {"not a database", {{"collection.anki21", "SQLite? no, just some text that is long enough to look at it"}}, "",
       "the collection is not a database"},
      {"database without notes", {{"collection.anki21", test::database_of("CREATE TABLE t (x);")}}, "",
       "not an Anki collection"},
      {"zstd ends early", {{"collection.anki21b", good_current.substr(0, good_current.size() - 20)}}, "",
       "zstd stream ends early"},
      {"not zstd", {{"collection.anki21b", test::older_collection(test::fixture_notes())}}, "", "not zstd"},
  };
  for (const Case& c : cases) {
    if (c.entries.empty()) {
      f.dir.bytes("questions/words.apkg", c.bytes);
    } else {
      f.write_entries(c.entries);
    }
    const DeckFile file = f.read();
    EXPECT_TRUE(file.damaged) << c.what;
    EXPECT_NE(file.damage.find(c.reason_part), std::string::npos) << c.what << ": " << file.damage;
    EXPECT_TRUE(file.decks.empty()) << c.what;
  }
}

TEST(AnkiPackage, MissingOrDamagedMediaLeaveTheirCardsOut) {
  for (AnkiForm form : {AnkiForm::kOlder, AnkiForm::kCurrent}) {
    PackageFolder f;
    auto entries = test::package_entries(form, {{"pic.png", f.picture}, {"tone.mp3", "not a sound at all"}});
    // The media list names the picture, but its file is not in the package.
    std::erase_if(entries, [](const auto& e) { return e.first == "0"; });
    f.write_entries(entries);
    const DeckFile file = f.read();
    ASSERT_FALSE(file.damaged) << file.damage;
    ASSERT_EQ(file.decks.size(), 2u);
    EXPECT_EQ(file.decks[0].cards.size(), 2u);   // the basic note and its reversed card
    ASSERT_EQ(file.notices.size(), 3u);
    EXPECT_EQ(file.notices[0].reason, "picture pic.png is not in the package");
    EXPECT_EQ(file.notices[1].reason, "sound tone.mp3 cannot be decoded");
    EXPECT_EQ(file.notices[2].reason, "picture gone.jpg is not in the package");
  }
  // A damaged media list: the cards without media still play.
  PackageFolder f;
  auto entries = test::package_entries(AnkiForm::kOlder, {{"pic.png", f.picture}});
  for (auto& e : entries) {
    if (e.first == "media") e.second = "{\"0\": ";
  }
  f.write_entries(entries);
  const DeckFile file = f.read();
  ASSERT_FALSE(file.damaged);
  ASSERT_EQ(file.decks.size(), 2u);
  EXPECT_EQ(file.decks[0].cards.size(), 2u);
  EXPECT_EQ(file.notices[0].reason, "the package's media list is damaged: cards with media are left out");
}

TEST(AnkiMedia, PercentEncodedNamesAndItemsTooLongToStore) {
  PackageFolder f;
  const std::string sep = "\x1f";
  const std::vector<test::FixtureNote> notes = {{1, 10, "<img src=\"my%20pic.png\">" + sep + "spaced", {{200, 0}}}};
  f.write_entries(test::package_entries(AnkiForm::kOlder, {{"my pic.png", f.picture}}, notes));
  DeckFile file = f.read();
  ASSERT_EQ(file.decks.size(), 1u);
  ASSERT_EQ(file.decks[0].cards.size(), 1u);
  EXPECT_EQ(utf8(file.decks[0].cards[0].front), "../system/decks/words/0.png");
  // An item holds 269 characters: a media folder whose path from the root is
  // longer leaves the card out rather than cutting the path.
  const std::string deep = f.dir.str("system/" + std::string(100, 'a') + "/" + std::string(100, 'b') + "/" +
                                     std::string(60, 'c'));
  file = read_anki_package(f.package.c_str(), deep.c_str(), f.root.c_str());
  ASSERT_EQ(file.notices.size(), 1u);
  EXPECT_EQ(file.notices[0].reason, "picture my%20pic.png: the path to the media folder is too long for an item");
}

TEST(AnkiMedia, OggVorbisSoundsBecomeWav) {
  PackageFolder f;
  ASSERT_TRUE(test_support::write_test_sound(f.dir.str("scratch/tone.ogg"), 300));
  const std::string sep = "\x1f";
  const std::vector<test::FixtureNote> notes = {{1, 10, "[sound:tone.ogg]" + sep + "a tone", {{200, 0}}}};
  f.write_entries(test::package_entries(AnkiForm::kCurrent, {{"tone.ogg", file_bytes(f.dir.str("scratch/tone.ogg"))}}, notes));
  const DeckFile file = f.read();
  ASSERT_EQ(file.decks.size(), 1u);
  ASSERT_EQ(file.decks[0].cards.size(), 1u);
  const std::string wav = file_bytes(f.root + "/" + utf8(file.decks[0].cards[0].front));
  ASSERT_GT(wav.size(), 44u + 44100 / 10 * 4);   // more than a tenth of a second of stereo samples
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
}

TEST(AnkiMedia, ItemPathFromTheQuestionRootToTheMediaFolder) {
  struct Case {
    const char* root;
    const char* media;
    const char* prefix;   // nullptr: no path
  };
  const Case cases[] = {
      {"questions", "system/decks/a", "../system/decks/a"},
      {"./questions/", "system/decks/a", "../system/decks/a"},
      {"q/sub", "system/d", "../../system/d"},
      {"/home/u/q", "/home/u/game/system/d", "../game/system/d"},
      {"C:/Users/u/q", "C:/Users/u/zev2/system/d", "../zev2/system/d"},
      {"C:/q", "D:/zev2/system/d", nullptr},
      {"questions", "/abs/system/d", nullptr},
      {"../elsewhere", "system/d", nullptr},
  };
  for (const Case& c : cases) {
    std::string prefix;
    const bool found = anki::media_prefix(c.root, c.media, &prefix);
    EXPECT_EQ(found, c.prefix != nullptr) << c.root << " " << c.media;
    if (c.prefix) {
      EXPECT_EQ(prefix, c.prefix) << c.root << " " << c.media;
    }
  }
}

TEST(AnkiFields, HtmlAsPlainText) {
  const std::pair<const char*, const char*> cases[] = {
      {"<b>bold</b> and <i>italic</i>", "bold and italic"},
      {"line one<br>line two<br/>three", "line one line two three"},
      {"<div>a</div><div>b</div>", "a b"},
      {"x\r\ny\tz", "x y z"},
      {"&lt;tag&gt; &amp; &quot;q&quot; &#39;s&#39; &#x41;&#66;&nbsp;end", "<tag> & \"q\" 's' AB end"},
      {"&unknown; & alone", "&unknown; & alone"},
      {"<style>.card { color: red }</style>shown", "shown"},
      {"word [sound:word.mp3]", "word"},
      {"  spaced   out  ", "spaced out"},
      {"cut <b", "cut"},
  };
  for (const auto& [html, text] : cases) EXPECT_EQ(anki::html_to_text(html), text) << html;
}

TEST(AnkiFields, ClozesAskedOneNumberAtATime) {
  const char* field = "{{c1::A::first}} and {{c2::B}} then {{c1::C}}, {{c3::outer {{c4::inner}}}}";
  EXPECT_EQ(anki::cloze_numbers(field), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(anki::cloze_question(field, 1), "\xEF\xBC\xBB" "first\xEF\xBC\xBD and B then \xEF\xBC\xBB\xE2\x80\xA6\xEF\xBC\xBD, outer inner");
  EXPECT_EQ(anki::cloze_answer(field, 1), "A, C");
  EXPECT_EQ(anki::cloze_answer(field, 3), "outer inner");
  EXPECT_EQ(anki::cloze_answer(field, 4), "inner");
  EXPECT_EQ(anki::cloze_answer(field, 5), "");
  EXPECT_TRUE(anki::cloze_numbers("{{c1::never closed").empty());
}

TEST(AnkiFields, MediaReferencesAndTemplateFields) {
  std::string name;
  EXPECT_TRUE(anki::first_picture("text <IMG class=x SRC=\"a &amp; b.jpg\"> more", &name));
  EXPECT_EQ(name, "a & b.jpg");
  EXPECT_TRUE(anki::first_picture("<img src=plain.png>", &name));
  EXPECT_EQ(name, "plain.png");
  EXPECT_FALSE(anki::first_picture("<imgur> no picture", &name));
  EXPECT_TRUE(anki::first_sound("say [sound:hello.mp3]", &name));
  EXPECT_EQ(name, "hello.mp3");
  EXPECT_FALSE(anki::first_sound("[sound:]", &name));
  EXPECT_EQ(anki::template_fields("{{#Add Reverse}}{{Back}}{{/Add Reverse}}"), (std::vector<std::string>{"Back"}));
  EXPECT_EQ(anki::template_fields("{{FrontSide}}<hr id=answer>{{text:Back}} {{Tags}}"),
            (std::vector<std::string>{"Back"}));
}

}  // namespace
}  // namespace zev2
