// Shortcuts as Windows' shell makes them: the test writes real shell links
// with the shell-link object (IShellLinkW::SetPath, IPersistFile::Save), then
// the question library and the theater's media lists follow them. Shell links
// that are cut short or filled with rubbish resolve to nothing. Windows only.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "content/fixture.h"
#include "content/media_library.h"
#include "content/question_library.h"
#include "platform/platform.h"

namespace zev2 {
namespace {

using test::TempFolder;

// Saves a shell link at link that points to target, as Explorer would.
void make_shell_link(const std::filesystem::path& link, const std::filesystem::path& target) {
  // The link's folder is created first, so Save writes into a folder that exists.
  std::filesystem::create_directories(link.parent_path());
  // COM must be set up on this thread before CoCreateInstance. An already initialised thread gets
  // S_FALSE, which still counts as success and is balanced by the CoUninitialize below. A thread
  // in another apartment mode fails and is left alone.
  HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IShellLinkW* shell_link = nullptr;
  // An in-process shell-link object, the object that writes .lnk files.
  ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                            reinterpret_cast<void**>(&shell_link)));
  // SetPath gets the target with backslashes, the native separator, so forward slashes from the
  // test's paths never reach the link.
  std::filesystem::path native = target;
  native.make_preferred();
  EXPECT_HRESULT_SUCCEEDED(shell_link->SetPath(native.c_str()));
  IPersistFile* file = nullptr;
  // Saving goes through the object's IPersistFile interface, because IShellLinkW has no save
  // method of its own.
  ASSERT_HRESULT_SUCCEEDED(shell_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
  // Save is given an absolute, native path.
  std::filesystem::path where = std::filesystem::absolute(link);
  where.make_preferred();
  EXPECT_HRESULT_SUCCEEDED(file->Save(where.c_str(), TRUE));
  // Both interfaces are released before COM is torn down.
  file->Release();
  shell_link->Release();
  if (SUCCEEDED(init)) CoUninitialize();
  // The file must exist afterwards, which proves Save wrote it; the message shows the path as
  // UTF-8.
  ASSERT_TRUE(std::filesystem::is_regular_file(link)) << testing::utf8_string(link);
}

// Reads the whole file as raw bytes; an unreadable file gives an empty string.
std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Binary mode writes the bytes exactly, with no line-feed translation.
void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Compares a UTF-16 path from the library with a folder by identity on disk rather than by
// spelling. Each char16_t unit is copied into a wchar_t, which is also UTF-16 on Windows. The
// error_code overload makes a missing path give false instead of throwing.
bool same_folder(const char16_t* path, const std::filesystem::path& folder) {
  const std::u16string units(path);
  const std::filesystem::path found(std::wstring(units.begin(), units.end()));
  std::error_code error;
  return std::filesystem::equivalent(found, folder, error);
}

// A text measure whose width is the character count, so loading does not depend on fonts.
int no_width(const char16_t*, int chars, void*) { return chars; }

TEST(ShellLinks, AQuestionFolderShortcutLeadsToItsFolder) {
  TempFolder dir;
  // The first shortcut in questions/ (listed order) names the root; the
  // folder's own files are then not read.
  dir.ansi("questions/local.txt", {"here", "ここ"});
  dir.ansi("外の問題/capitals.txt", {"France", "Paris", "Japan", "Tokyo"});
  dir.folder("外の問題/animals");
  dir.bytes("外の問題/animals/cat.png", "x");
  dir.folder("other");
  // In listed order "a 外.lnk" comes before "b.lnk", so the root is expected to become 外の問題 and the
  // link to other/ goes unused.
  make_shell_link(dir.path() / testing::utf8_path("questions/a 外.lnk"), dir.path() / testing::utf8_path("外の問題"));
  make_shell_link(dir.path() / testing::utf8_path("questions/b.lnk"), dir.path() / "other");

  // The expected count of 2 matches categories 1 and 2 checked below: capitals.txt and the animals
  // folder.
  auto lib = std::make_unique<QuestionLibrary>();
  const int count = load_question_library(*lib, dir.str().c_str(), TextMeasure{no_width, nullptr});
  EXPECT_TRUE(same_folder(lib->root, dir.path() / testing::utf8_path("外の問題")));
  ASSERT_EQ(count, 2);
  // Category 1 holds two front/back pairs, France/Paris and Japan/Tokyo, so item 1's back is
  // Tokyo.
  EXPECT_EQ(category_items(*lib, 1), 2);
  EXPECT_EQ(std::u16string(item_back(*lib, 1, 1)), u"Tokyo");
  // The animals folder gives a category of its one picture, named by its path relative to the new
  // root.
  EXPECT_EQ(category_items(*lib, 2), 1);
  EXPECT_EQ(std::u16string(item_front(*lib, 2, 0)), u"animals/cat.png");
}

TEST(ShellLinks, AShortcutToAFileOrToNothingLeavesTheQuestionsFolder) {
  // A link to a file and a link to a missing target are both passed over. The root stays
  // questions/, and its own local.txt is the one category.
  for (const char* target : {"questions/local.txt", "gone"}) {
    TempFolder dir;
    dir.ansi("questions/local.txt", {"here", "ここ"});
    make_shell_link(dir.path() / "questions/go.lnk", dir.path() / testing::utf8_path(target));
    auto lib = std::make_unique<QuestionLibrary>();
    EXPECT_EQ(load_question_library(*lib, dir.str().c_str(), TextMeasure{no_width, nullptr}), 1) << target;
    EXPECT_TRUE(same_folder(lib->root, dir.path() / "questions")) << target;
  }
}

TEST(ShellLinks, MusicAndPictureShortcutsBecomeLabelledFolders) {
  TempFolder dir;
  dir.bytes("music/jazz/a.mp3", "x");
  dir.bytes("music/jazz/b.wav", "x");
  dir.bytes("bgm/root.mp3", "x");
  dir.bytes("pictures/浜/sea.png", "x");
  dir.bytes("pictures/浜/sky.jpg", "x");
  // "Jazz-live" is expected to show as "Jazz", the name up to the hyphen.
  make_shell_link(dir.path() / "bgm/Jazz-live.lnk", dir.path() / "music/jazz");
  // Likewise "Beach.v2" is expected to give "Beach", the name up to the dot.
  make_shell_link(dir.path() / testing::utf8_path("img/Beach.v2.lnk"), dir.path() / testing::utf8_path("pictures/浜"));
  make_shell_link(dir.path() / "img/File.lnk", dir.path() / "pictures/浜/sea.png");   // a file, not a folder
  make_shell_link(dir.path() / "img/Gone.lnk", dir.path() / "pictures/gone");

  // The library is reset before scanning; each scan_media_list call fills one list from the same
  // game folder.
  auto lib = std::make_unique<MediaLibrary>();
  reset_media_library(*lib);
  scan_media_list(*lib, kSoundList, dir.str().c_str(), 0);
  scan_media_list(*lib, kPictureList, dir.str().c_str(), 0);

  const MediaList& sound = lib->lists[kSoundList];
  // Two sound folders are expected: the linked jazz folder, and bgm/ itself, whose one file is
  // root.mp3.
  ASSERT_EQ(sound.folder_count, 2);
  EXPECT_EQ(std::u16string(sound.labels[0]), u"Jazz");
  EXPECT_TRUE(same_folder(sound.folders[0], dir.path() / "music/jazz"));
  EXPECT_EQ(sound.scanned_count[0], 2);
  EXPECT_EQ(sound.scanned_count[1], 1);

  const MediaList& pictures = lib->lists[kPictureList];
  // Four picture folders are expected: Beach, File, Gone and the ROOT entry for img/ itself.
  ASSERT_EQ(pictures.folder_count, 4);
  EXPECT_EQ(std::u16string(pictures.labels[0]), u"Beach");
  EXPECT_EQ(pictures.scanned_count[0], 2);
  EXPECT_EQ(std::u16string(pictures.labels[1]), u"File");
  EXPECT_EQ(std::u16string(pictures.labels[2]), u"Gone");
  // A link to a file and a link to nothing still take a labelled slot, but with an empty path and
  // no files.
  for (int folder : {1, 2}) {
    EXPECT_EQ(pictures.folders[folder][0], 0) << folder;
    EXPECT_EQ(pictures.scanned_count[folder], 0) << folder;
  }
  EXPECT_EQ(std::u16string(pictures.labels[3]), u"ROOT");
  // Only the two files behind Beach count toward the total.
  EXPECT_EQ(pictures.total, 2);
}

// Shell links cut short or filled with rubbish after a good header, and a
// header whose lengths point far past the file, resolve to nothing.
TEST(ShellLinks, BrokenLinksResolveToNothing) {
  TempFolder dir;
  dir.folder("target");
  const std::filesystem::path good = dir.path() / "good.lnk";
  make_shell_link(good, dir.path() / "target");
  char out[260];
  // The untouched link must resolve first, so the failures below come from the changes alone; 260
  // chars is MAX_PATH.
  ASSERT_TRUE(plat::resolve_shortcut(testing::utf8_string(good).c_str(), out, sizeof out));
  EXPECT_TRUE(std::filesystem::equivalent(testing::utf8_path(out), dir.path() / "target"));

  const std::string bytes = file_bytes(good);
  // 0x4C (76) bytes is the fixed shell-link header; every broken case keeps it and changes what
  // follows.
  ASSERT_GT(bytes.size(), 0x4Cu);
  // The id-list size 0xFFFF announces 65535 bytes where only 16 follow.
  std::string huge_id_list = bytes.substr(0, 0x4C) + "\xFF\xFF" + std::string(16, '\x01');
  // Byte 0x14 is the first byte of the header's link flags, and flag 0x01 says a target id list
  // follows the header.
  huge_id_list[0x14] = '\x01';   // flags: a target id list, nothing else
  // Every flag bit is set, and 64 bytes of 0xFF follow the header as the data those flags
  // announce.
  std::string every_flag = bytes.substr(0, 0x4C) + std::string(64, '\xFF');
  for (int i = 0x14; i < 0x18; ++i) every_flag[static_cast<size_t>(i)] = '\xFF';
  const std::vector<std::string> broken = {
      bytes.substr(0, 20),                                // the class id alone
      bytes.substr(0, 0x4C),                              // the header alone
      bytes.substr(0, 0x4C) + std::string(400, '\xFF'),  // rubbish after it
      huge_id_list,
      every_flag,
  };
  // Each case gets its own file, broken0.lnk to broken4.lnk, and the case number is printed on
  // failure.
  for (size_t i = 0; i < broken.size(); ++i) {
    const std::filesystem::path link = dir.path() / ("broken" + std::to_string(i) + ".lnk");
    write_bytes(link, broken[i]);
    EXPECT_FALSE(plat::resolve_shortcut(testing::utf8_string(link).c_str(), out, sizeof out)) << "case " << i;
  }
}

}  // namespace
}  // namespace zev2
