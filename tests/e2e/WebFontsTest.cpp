// The browser build ships the fonts cut down to what the assets use (tools/make_web_fonts.py);
// they must draw every emoji and text of the shipped assets exactly as the full system fonts do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/TextRasterizer.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = EMOJI_SOURCE_DIR;

// Runs the tool with Debian's Python (which has fontTools); its exit status and what it printed.
std::pair<int, std::string> CutFonts(const fs::path& assets, const fs::path& out) {
  // The log lies beside `out`, not in it, so `out` may still be missing but its parent must
  // already exist. SetUp makes that parent for both tests.
  const fs::path log = out.parent_path() / "make_web_fonts.log";
  const std::string command = "/usr/bin/python3 \"" + (kSource / "tools/make_web_fonts.py").string() + "\" \"" +
                              assets.string() + "\" \"" + out.string() + "\" > \"" + log.string() + "\" 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  // A tool ended by a signal has no exit status and counts as -1, which a check for zero still
  // rejects.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// Walks the whole JSON tree depth first. Every string value lands in `strings`, type names and
// paths included, but object keys do not. A Sprite's `fields.emoji` goes into `emoji` as well and
// is met again as a plain string further down. The sets drop duplicates.
void Collect(const nlohmann::json& value, std::set<std::string>& strings, std::set<std::string>& emoji) {
  if (value.is_string()) {
    strings.insert(value.get<std::string>());
  } else if (value.is_object()) {
    if (value.value("type", "") == "Sprite" && value.contains("fields") && value["fields"].contains("emoji"))
      emoji.insert(value["fields"]["emoji"].get<std::string>());
    for (const auto& item : value) Collect(item, strings, emoji);
  } else if (value.is_array()) {
    for (const auto& item : value) Collect(item, strings, emoji);
  }
}

class WebFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("web-fonts-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(WebFonts, TheCutFontsDrawEveryEmojiAndTextOfTheAssetsAsTheSystemFontsDo) {
  const auto [status, output] = CutFonts(kSource / "assets", dir_ / "fonts");
  ASSERT_EQ(status, 0) << output;
  std::set<std::string> strings;
  std::set<std::string> emoji;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "assets")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    Collect(nlohmann::json::parse(in), strings, emoji);
  }
  // Guards against a walk that finds nothing: the loop over `emoji` would then pass without
  // comparing anything.
  ASSERT_GT(emoji.size(), 8u) << "the shipped boards' emoji were not found";

  engine::TextRasterizer system;
  // The default folder is shared state, so the order matters: `system` is built before it is set,
  // `cut` while it names the cut fonts, and it is emptied again before anything is drawn. The
  // comparison relies on a rasterizer settling its fonts when it is built.
  engine::FontPaths::SetDefaultFolder(dir_ / "fonts");
  engine::TextRasterizer cut;
  engine::FontPaths::SetDefaultFolder({});
  for (const std::string& e : emoji) {
    SCOPED_TRACE(e);
    const engine::Image expected = system.RenderEmoji(e);
    // Two empty images would compare equal, so the system fonts must really have drawn something.
    ASSERT_FALSE(expected.Empty());
    const engine::Image actual = cut.RenderEmoji(e);
    // Size comes before bytes, because a 2x8 and a 4x4 image could hold the same bytes.
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    EXPECT_TRUE(actual.Bytes() == expected.Bytes());
  }
  // Labels, hints and names, and text the code composes from digits and Latin letters.
  strings.insert("0123456789 +-x% Level Step Coins ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
  for (const std::string& text : strings) {
    SCOPED_TRACE(text);
    for (auto style : {engine::FontStyle::Regular, engine::FontStyle::Bold}) {
      const engine::Image expected = system.RenderText(text, 28, engine::Color::white, style);
      const engine::Image actual = cut.RenderText(text, 28, engine::Color::white, style);
      ASSERT_EQ(actual.Width(), expected.Width());
      EXPECT_TRUE(actual.Bytes() == expected.Bytes());
    }
  }
}

TEST_F(WebFonts, ASpriteWhoseEmojiTheFontCannotDrawIsAnErrorNamingItsFile) {
  fs::create_directories(dir_ / "assets/board");
  // U+1FAFF is not assigned to any emoji.
  std::ofstream(dir_ / "assets/board/ghost.asset.json")
      << R"({"type": "Sprite", "name": "ghost", "fields": {"emoji": "\ud83e\udeff", "pixelsPerUnit": 150}})";
  // The JSON escape is a surrogate pair: 0x10000 + 0x3E * 0x400 + 0x2FF = 0x1FAFF, the code point
  // the message must name. The temporary stream has closed the file by now, so the tool reads it
  // whole.
  const auto [status, output] = CutFonts(dir_ / "assets", dir_ / "fonts");
  EXPECT_NE(status, 0);
  EXPECT_NE(output.find("board/ghost.asset.json"), std::string::npos) << output;
  EXPECT_NE(output.find("U+1FAFF"), std::string::npos) << output;
}

}  // namespace
