// The theater's media library: scans with shortcuts, the sort order, folder
// selectors and their cycles, the change guard, the folder-count check and the
// theater state file.
#include "content/media_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "content/fixture.h"

namespace zev2 {
namespace {

using test::TempFolder;

// Each test takes its library from here so it starts from the state reset_media_library sets;
// tests that preset state fields do so after this call, or the reset would undo them.
std::unique_ptr<MediaLibrary> fresh_library() {
  auto lib = std::make_unique<MediaLibrary>();
  reset_media_library(*lib);
  return lib;
}

// Wraps a NUL-terminated char16_t array so that EXPECT_EQ compares the text and not two pointers.
std::u16string u16(const char16_t* text) { return std::u16string(text); }

// Keeps the text after the last '/', for example ".../bgm/Song2.mp3" gives "Song2.mp3"; with no
// '/' at all, rfind returns npos and npos + 1 wraps to 0, so the whole string comes back.
std::u16string file_name(const char16_t* path) {
  std::u16string p(path);
  return p.substr(p.rfind(u'/') + 1);
}

// Makes the target folder first, then the link's parent, then a directory symlink whose name ends
// in ".lnk"; the scans below treat such a link as a shortcut folder, so the platform running the
// tests must allow symlinks.
void symlink_folder(const TempFolder& dir, const std::string& link, const std::string& target) {
  dir.folder(target);
  std::filesystem::create_directories((dir.path() / link).parent_path());
  std::filesystem::create_directory_symlink(dir.path() / target, dir.path() / link);
}

// The expected order compares raw UTF-16 code units: "Song10" comes before "Song2" because '1'
// (0x31) is below '2' (0x32), and both come before "alpha" because 'S' (0x53) is below 'a' (0x61).
// notes.txt is not a sound, so four files remain, and every row past the single folder carries the
// placeholder label.
TEST(MediaScan, RootFilesSortedByUnsignedUnits) {
  TempFolder dir;
  dir.bytes("bgm/Song2.mp3", "x");
  dir.bytes("bgm/alpha.mp3", "x");
  dir.bytes("bgm/Song10.mp3", "x");
  dir.bytes("bgm/notes.txt", "x");
  dir.bytes("bgm/clip.wav", "x");
  auto lib = fresh_library();
  // The last argument is the start mode; ChangedFolderCountResetsSelectorsToStartMode shows what
  // it changes.
  scan_media_list(*lib, kSoundList, dir.str().c_str(), 0);
  const MediaList& list = lib->lists[kSoundList];
  ASSERT_EQ(list.folder_count, 1);
  EXPECT_EQ(u16(list.labels[0]), u"ROOT");
  ASSERT_EQ(list.scanned_count[0], 4);
  EXPECT_EQ(file_name(list.files[0][0]), u"Song10.mp3");
  EXPECT_EQ(file_name(list.files[0][1]), u"Song2.mp3");
  EXPECT_EQ(file_name(list.files[0][2]), u"alpha.mp3");
  EXPECT_EQ(file_name(list.files[0][3]), u"clip.wav");
  EXPECT_EQ(list.total, 4);
  for (int row = 1; row < kMediaRows; ++row) EXPECT_EQ(u16(list.labels[row]), u"Ｎ／Ａ");
}

TEST(MediaScan, EverydayTypesJoinTheListsInAnyLetterCase) {
  TempFolder dir;
  // The names are prefixed a to j so that the sorted list matches this array's order; they mix
  // video containers with upper- and lower-case extensions.
  const char* sounds[] = {"a.ogg", "b.M4A", "c.flac", "d.opus", "e.aac", "f.WEBM", "g.mkv", "h.mov", "i.m4v", "j.mp3"};
  const char* pictures[] = {"a.jpeg", "b.GIF", "c.webp", "d.jpg", "e.tiff"};
  for (const char* name : sounds) dir.bytes(std::string("bgm/") + name, "x");
  for (const char* name : pictures) dir.bytes(std::string("img/") + name, "x");
  auto lib = fresh_library();
  scan_media_list(*lib, kSoundList, dir.str().c_str(), 0);
  scan_media_list(*lib, kPictureList, dir.str().c_str(), 0);
  const MediaList& music = lib->lists[kSoundList];
  ASSERT_EQ(music.scanned_count[0], 10);
  // Widens each ASCII byte to one char16_t unit, which is enough for these plain names.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(file_name(music.files[0][i]), std::u16string(sounds[i], sounds[i] + std::strlen(sounds[i])));
  const MediaList& img = lib->lists[kPictureList];
  ASSERT_EQ(img.scanned_count[0], 4);   // not the .tiff
  EXPECT_EQ(file_name(img.files[0][0]), u"a.jpeg");
  EXPECT_EQ(file_name(img.files[0][1]), u"b.GIF");
  EXPECT_EQ(file_name(img.files[0][2]), u"c.webp");
  EXPECT_EQ(file_name(img.files[0][3]), u"d.jpg");
}

// The original types are listed first: a folder already full of them keeps
// exactly the files it kept before.
TEST(MediaScan, FullFolderOfOriginalTypesKeepsThemAll) {
  // The png names "p0"... sort after "a." ('p' 0x70 > 'a' 0x61), so if every candidate were sorted
  // before the cap was applied, the gif and jpeg would take the first places; the loop expects
  // neither of them among the kept files.
  TempFolder dir;
  for (int i = 0; i < kMediaFilesPerFolder; ++i) dir.bytes("img/p" + std::to_string(i) + ".png", "x");
  dir.bytes("img/a.gif", "x");
  dir.bytes("img/a.jpeg", "x");
  auto lib = fresh_library();
  scan_media_list(*lib, kPictureList, dir.str().c_str(), 0);
  const MediaList& list = lib->lists[kPictureList];
  ASSERT_EQ(list.scanned_count[0], kMediaFilesPerFolder);
  for (int i = 0; i < kMediaFilesPerFolder; ++i) EXPECT_NE(file_name(list.files[0][i]).substr(0, 2), u"a.");
}

// No img folder exists at all, yet the scan still reports one empty folder and writes that count
// into the saved state.
TEST(MediaScan, MissingRootGivesOneEmptyFolder) {
  TempFolder dir;
  auto lib = fresh_library();
  scan_media_list(*lib, kPictureList, dir.str().c_str(), 0);
  const MediaList& list = lib->lists[kPictureList];
  EXPECT_EQ(list.folder_count, 1);
  EXPECT_EQ(list.scanned_count[0], 0);
  EXPECT_EQ(list.total, 0);
  EXPECT_EQ(lib->state.picture_folder_count, 1);
}

// A shortcut can be a real directory symlink or a small file holding a path and a newline. The
// expected labels keep the shortcut name up to its first '-' or '.', the shortcut rows are sorted
// by label, and the root row comes last. A shortcut that does not resolve still gets its own row.
TEST(MediaScan, ShortcutsBecomeSortedLabelledFolders) {
  TempFolder dir;
  symlink_folder(dir, "img/Jazz-live.lnk", "pictures/jazz");
  dir.bytes("pictures/jazz/a.png", "x");
  dir.bytes("pictures/jazz/b.jpg", "x");
  dir.folder("pictures/beach");
  dir.bytes("pictures/beach/sea.bmp", "x");
  dir.bytes("img/Beach.v2.lnk", dir.str("pictures/beach") + "\n");  // a text shortcut
  dir.bytes("img/Zoo.lnk", dir.str("nowhere") + "\n");              // does not resolve
  dir.bytes("img/root.png", "x");
  auto lib = fresh_library();
  scan_media_list(*lib, kPictureList, dir.str().c_str(), 0);
  const MediaList& list = lib->lists[kPictureList];
  ASSERT_EQ(list.folder_count, 4);
  EXPECT_EQ(u16(list.labels[0]), u"Beach");
  EXPECT_EQ(u16(list.labels[1]), u"Jazz");
  EXPECT_EQ(u16(list.labels[2]), u"Zoo");
  EXPECT_EQ(u16(list.labels[3]), u"ROOT");
  EXPECT_EQ(list.scanned_count[0], 1);
  EXPECT_EQ(list.scanned_count[1], 2);
  // A first character of 0 means the stored folder path is the empty string.
  EXPECT_EQ(list.folders[2][0], 0);  // unresolvable: empty path, no files
  EXPECT_EQ(list.scanned_count[2], 0);
  EXPECT_EQ(list.scanned_count[3], 1);
  EXPECT_EQ(list.total, 4);
}

// Eleven shortcuts are made, but only ten become rows; the eleventh is dropped and its file is not
// counted.
TEST(MediaScan, TenShortcutsLeaveTheRootWithoutARow) {
  TempFolder dir;
  for (int i = 0; i < 11; ++i) {
    const std::string name = "s" + std::to_string(i);
    symlink_folder(dir, "bgm/" + name + ".lnk", "music/" + name);
    dir.bytes("music/" + name + "/t.mp3", "x");
  }
  dir.bytes("bgm/root.mp3", "x");
  auto lib = fresh_library();
  scan_media_list(*lib, kSoundList, dir.str().c_str(), 0);
  settle_selectors(*lib);
  const MediaList& list = lib->lists[kSoundList];
  // The root sits at index 10; the row loop below expects no displayed row to carry "ROOT", so
  // only the first kMediaRows folders are shown.
  ASSERT_EQ(list.folder_count, 11);   // at most ten shortcuts, then the root
  EXPECT_EQ(u16(list.labels[10]), u"ROOT");
  for (int row = 0; row < kMediaRows; ++row) EXPECT_NE(u16(list.labels[row]), u"ROOT");
  EXPECT_EQ(list.scanned_count[10], 1);
  // Ten files from the kept shortcuts plus root.mp3 give 11; the dropped shortcut's file would
  // have made 12.
  EXPECT_EQ(list.total, 11);          // the root still plays
}

// The stored count of 3 differs from the one folder the scan finds. This resets every selector
// slot, to 0 in start mode 0 or to kSelectorOff in start mode 1, clears resume_state and stores
// the new count. Each pass uses a fresh library on the same folder.
TEST(MediaScan, ChangedFolderCountResetsSelectorsToStartMode) {
  TempFolder dir;
  dir.bytes("bgm/a.mp3", "x");
  for (int start_mode : {0, 1}) {
    auto lib = fresh_library();
    lib->state.sound_folder_count = 3;
    lib->state.sound_selectors[0] = 1;
    lib->state.sound_selectors[4] = -2;
    lib->state.resume_state = 1;
    scan_media_list(*lib, kSoundList, dir.str().c_str(), start_mode);
    const int expected = start_mode == 1 ? kSelectorOff : 0;
    for (int s = 0; s < kSelectorSlots; ++s) EXPECT_EQ(lib->state.sound_selectors[s], expected);
    EXPECT_EQ(lib->state.resume_state, 0);
    EXPECT_EQ(lib->state.sound_folder_count, 1);
  }
}

// A stored count equal to the scanned count keeps the selectors. Here -2 is a disabled folder that
// remembers file 2, so the total is 0.
TEST(MediaScan, SameFolderCountKeepsSelectorsButNotPastTheEnd) {
  TempFolder dir;
  dir.bytes("img/a.png", "x");
  dir.bytes("img/b.png", "x");
  auto lib = fresh_library();
  lib->state.picture_folder_count = 1;
  lib->state.picture_selectors[0] = -2;
  lib->state.resume_state = 1;
  scan_media_list(*lib, kPictureList, dir.str().c_str(), 1);
  settle_selectors(*lib);
  EXPECT_EQ(lib->state.picture_selectors[0], -2);
  EXPECT_EQ(lib->state.resume_state, 1);   // only the sound list clears it
  EXPECT_EQ(lib->lists[kPictureList].total, 0);   // disabled

  lib->state.picture_selectors[0] = 3;     // beyond two files
  // This scan runs in start mode 0, yet the selector becomes kSelectorOff and not 0: a value past
  // the file count (3 with only two files) is switched off rather than reset to the start-mode
  // value.
  scan_media_list(*lib, kPictureList, dir.str().c_str(), 0);
  EXPECT_EQ(lib->state.picture_selectors[0], kSelectorOff);
}

// Actions: 2 is plus, 1 is minus, 0 is toggle. On three files, plus walks 1, 2, 3 and wraps to 0.
// While disabled the same walk runs on the negative values, with kSelectorOff standing for a
// disabled 0. A toggle flips the sign, so 2 goes to -2 and back to 2, and 0 goes to kSelectorOff
// and back.
TEST(MediaSelectors, CyclesOnAFolderOfThree) {
  struct Case {
    int start, action;
    int expected[4];
  };
  const Case cases[] = {
      {0, 2, {1, 2, 3, 0}},                          // plus
      {0, 1, {3, 2, 1, 0}},                          // minus
      {kSelectorOff, 2, {-1, -2, -3, kSelectorOff}}, // plus while disabled
      {kSelectorOff, 1, {-3, -2, -1, kSelectorOff}}, // minus while disabled
      {2, 0, {-2, 2, -2, 2}},                        // toggle remembers 2
      {0, 0, {kSelectorOff, 0, kSelectorOff, 0}},
  };
  for (const Case& c : cases) {
    int v = c.start;
    for (int step = 0; step < 4; ++step) {
      v = next_selector(v, 3, c.action);
      EXPECT_EQ(v, c.expected[step]) << "start " << c.start << " action " << c.action;
    }
  }
}

// In the codes used here, the last digit is the next_selector action; 1xxx acts on the sound list
// and 2xxx on the picture list, as the asserted state shows.
TEST(MediaSelectors, ChangeGuardAcceptsOneChangeInTenFrames) {
  TempFolder dir;
  dir.bytes("bgm/one.mp3", "x");
  dir.bytes("bgm/two.mp3", "x");
  auto lib = fresh_library();
  scan_media_list(*lib, kSoundList, dir.str().c_str(), 0);
  settle_selectors(*lib);
  int accepted_frames[3] = {-1, -1, -1};
  int accepted = 0;
  // Holding plus for up to 21 frames is accepted only at frames 0, 10 and 20: one change per ten
  // frames.
  for (int frame = 0; frame < 21 && accepted < 3; ++frame) {
    if (change_selector(*lib, 1002)) accepted_frames[accepted++] = frame;   // plus, held
  }
  EXPECT_EQ(accepted_frames[0], 0);
  EXPECT_EQ(accepted_frames[1], 10);
  EXPECT_EQ(accepted_frames[2], 20);
  // With two files, the three accepted plus steps run 0 → 1 → 2 → 0.
  EXPECT_EQ(lib->state.sound_selectors[0], 0);   // 1, 2, then back to random
  // A toggle disables the folder and drops it from the total.
  for (int frame = 0; frame < 10; ++frame) change_selector(*lib, 0);
  // The ten calls above let the guard's ten frames pass, so this toggle is accepted; it turns 0
  // into kSelectorOff.
  ASSERT_TRUE(change_selector(*lib, 1000));
  EXPECT_EQ(lib->state.sound_selectors[0], kSelectorOff);
  EXPECT_EQ(lib->lists[kSoundList].total, 0);
}

TEST(MediaSelectors, NumberedChangeAsksForTheFileTitle) {
  TempFolder dir;
  dir.bytes("img/b.png", "x");
  dir.bytes("img/a.png", "x");
  auto lib = fresh_library();
  scan_media_list(*lib, kPictureList, dir.str().c_str(), 0);
  settle_selectors(*lib);
  ASSERT_TRUE(change_selector(*lib, 2001));   // minus from 0: the last file
  EXPECT_EQ(lib->state.picture_selectors[0], 2);
  EXPECT_EQ(u16(lib->title), u"b.png");
  EXPECT_EQ(lib->title_request, 1);
  EXPECT_EQ(change_selector(*lib, 2091), 0);  // guarded, whatever the folder
}

// A missing state file makes the load return false but leaves the defaults in place. After the
// save, the file must be 244 bytes. The round trip compares the serialized records of the two
// states rather than the structs themselves.
TEST(TheaterStateFile, RoundTripAndDefaults) {
  TempFolder dir;
  dir.folder("system");
  auto lib = fresh_library();
  choose_theater_state_path(*lib, dir.str().c_str());
  EXPECT_EQ(std::string(lib->state_path), dir.str("system/save_gk.dat"));
  EXPECT_FALSE(load_theater_state(*lib));
  EXPECT_EQ(lib->state.music_volume, 180);
  EXPECT_EQ(lib->state.movie_volume, 8976);
  EXPECT_EQ(lib->state.resume_from_stop, 1);

  lib->state.sound_selectors[3] = -7;
  lib->state.picture_selectors[14] = kSelectorOff;
  lib->state.resume_position_ms = 123456;
  lib->state.repeat_mode = 1;
  lib->state.music_volume = 45;
  ASSERT_TRUE(save_theater_state(*lib));
  EXPECT_EQ(std::filesystem::file_size(lib->state_path), 244u);

  auto loaded = fresh_library();
  // state_path is a fixed char array, so the copy goes through snprintf, which truncates to the
  // array's size.
  std::snprintf(loaded->state_path, sizeof loaded->state_path, "%s", lib->state_path);
  ASSERT_TRUE(load_theater_state(*loaded));
  uint8_t a[kTheaterStateBytes], b[kTheaterStateBytes];
  write_theater_record(lib->state, a);
  write_theater_record(loaded->state, b);
  EXPECT_EQ(0, std::memcmp(a, b, sizeof a));
}

// The two values written at offsets 0 and 4 load as sound selectors 0 and 1, so each selector
// takes four little-endian bytes. Fields past the file's end keep their defaults, and a short file
// still counts as loaded.
TEST(TheaterStateFile, ShortFileReadsOverDefaultsAsFarAsItGoes) {
  TempFolder dir;
  std::string data(8, '\0');
  data[0] = 5;       // sound selector 0 = 5
  data[4] = 0x02;    // sound selector 1 = 2, and nothing more
  dir.bytes("system/save_gk.dat", data);
  auto lib = fresh_library();
  choose_theater_state_path(*lib, dir.str().c_str());
  ASSERT_TRUE(load_theater_state(*lib));
  EXPECT_EQ(lib->state.sound_selectors[0], 5);
  EXPECT_EQ(lib->state.sound_selectors[1], 2);
  EXPECT_EQ(lib->state.music_volume, 180);
  EXPECT_EQ(lib->state.resume_from_stop, 1);
}

// A symlink in system, named like a shortcut, moves the state file into its target folder while
// keeping the file name.
TEST(TheaterStateFile, PathFollowsAShortcutInSystem) {
  TempFolder dir;
  dir.folder("system");
  symlink_folder(dir, "system/elsewhere.lnk", "saves");
  auto lib = fresh_library();
  choose_theater_state_path(*lib, dir.str().c_str());
  EXPECT_EQ(std::filesystem::path(lib->state_path).parent_path(),
            std::filesystem::path(dir.str("saves")));
  EXPECT_EQ(std::filesystem::path(lib->state_path).filename(), "save_gk.dat");
}

}  // namespace
}  // namespace zev2
