// The layer order of src/: each folder includes only folders on lower lines
// of the order below (the same order docs/architecture.md gives). The test
// reads every source file of the tree whose path CMake passes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "build_paths.h"

namespace zev2 {
namespace {

namespace fs = std::filesystem;

// Top to bottom; folders on one line include none of each other.
struct Layer {
  const char* folder;
  int line;
};
constexpr Layer kLayers[] = {
    {"app", 0},
    {"quiz", 1}, {"progress", 1}, {"theater", 1},
    {"ui", 2},
    {"input", 3}, {"content", 3}, {"sea", 3},
    {"assets", 4}, {"core", 4},
    {"platform", 5},
    {"pointgate", 6},   // the touch library: a library of its own, below the game
};

int line_of(const std::string& folder) {
  for (const Layer& layer : kLayers) {
    if (folder == layer.folder) return layer.line;
  }
  return -1;
}

// Every include of a folder that is not below the including file's folder,
// as "file:line: text", and every folder of src/ the order does not name.
std::vector<std::string> layer_faults(const fs::path& src) {
  std::vector<std::string> faults;
  for (const fs::directory_entry& folder : fs::directory_iterator(src)) {
    if (!folder.is_directory()) continue;
    const std::string own = folder.path().filename().string();
    const int own_line = line_of(own);
    if (own_line < 0) {
      faults.push_back(own + ": a folder the layer order does not name");
      continue;
    }
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder.path())) {
      const std::string ext = file.path().extension().string();
      if (!file.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(file.path());
      std::string text;
      for (int number = 1; std::getline(in, text); ++number) {
        const size_t at = text.find("#include \"");
        if (at == std::string::npos || text.find_first_not_of(" \t") != at) continue;
        const size_t start = at + 10;
        const size_t slash = text.find('/', start);
        const size_t quote = text.find('"', start);
        if (slash == std::string::npos || slash > quote) continue;   // a file of its own folder
        const std::string included = text.substr(start, slash - start);
        if (included == own) continue;
        const int included_line = line_of(included);
        if (included_line > own_line) continue;
        faults.push_back(own + "/" + fs::relative(file.path(), folder.path()).generic_string() + ":" +
                         std::to_string(number) + ": " + text);
      }
    }
  }
  return faults;
}

std::string source_dir() {
  const char* dir = std::getenv("ZEV2_SOURCE_DIR");
  return dir != nullptr && *dir != 0 ? dir : ZEV2_SOURCE_DIR;
}

TEST(LayerOrder, NoFileOfTheGameIncludesAFolderAboveItsOwn) {
  const fs::path src = fs::path(source_dir()) / "src";
  ASSERT_TRUE(fs::is_directory(src / "app")) << src.string();
  const std::vector<std::string> faults = layer_faults(src);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  EXPECT_TRUE(faults.empty());
}

// The check itself, on a small tree: an include upwards, one between folders
// of one line, and an unnamed folder are found; includes downwards, of the
// own folder and of system headers are not.
TEST(LayerOrder, FindsIncludesUpwardsAndSideways) {
  const fs::path root = fs::temp_directory_path() / "zev2_layer_order_fixture";
  std::error_code ec;
  fs::remove_all(root, ec);
  const auto write = [&](const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  };
  write("app/a.cpp", "#include \"ui/widgets.h\"\n#include \"app/game.h\"\n#include <cstdio>\n");
  write("ui/widgets.cpp", "#include \"content/save_file.h\"\n#include \"app/game.h\"\n");
  write("sea/fish.h", "#pragma once\n  #include \"input/input_state.h\"\n#include \"core/x.h\"\n");
  write("platform/deep/p.cpp", "#include \"platform/platform.h\"\n// #include \"app/game.h\"\n");
  write("pointgate/g.cpp", "#include \"platform/platform.h\"\n");
  write("newfolder/n.cpp", "\n");
  std::vector<std::string> faults = layer_faults(root);
  std::sort(faults.begin(), faults.end());
  const std::vector<std::string> expected = {
      "newfolder: a folder the layer order does not name",
      "pointgate/g.cpp:1: #include \"platform/platform.h\"",
      "sea/fish.h:2:   #include \"input/input_state.h\"",
      "ui/widgets.cpp:2: #include \"app/game.h\"",
  };
  EXPECT_EQ(faults, expected);
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace zev2
