// Plays the shipped game as a player would: the real host binary, headless, with a scripted
// drag of each piece into its slot, then reads what the game stored and reported.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ShippedLevels.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Point {
  int x, y;
};

// The gameplay camera (orthographic size 5) on the 540x960 screen: 96 pixels a world unit.
Point ToPixels(float x, float y) {
  return {static_cast<int>(270 + 96 * x + 0.5f), static_cast<int>(480 - 96 * y + 0.5f)};
}

// Where a board's pieces start and its slots are on the screen, read from its template: the
// tray lays pieces out in rows of five, 0.75 apart, from 1.5 left of the tray's origin.
struct BoardPoints {
  std::map<std::string, Point> pieces;  // by emoji asset, in tray order
  std::vector<std::pair<std::vector<std::string>, Point>> slots;  // expected emojis and place
};

BoardPoints ReadBoard(const std::string& file) {
  json tray = testsupport::ReadShippedJson("board/templates/tray.template.json");
  float trayX = 0, trayY = 0;
  for (const auto& o : tray["objects"])
    if (o.value("name", "") == "Tray") {
      trayX = o["transform"]["fields"]["localPosition"][0];
      trayY = o["transform"]["fields"]["localPosition"][1];
    }
  json board = testsupport::ReadShippedJson(file);
  std::map<int, json> byId;
  for (const auto& o : board["objects"]) byId[o["id"]] = o;
  auto world = [&](const json& o) {
    float x = 0, y = 0;
    for (const json* at = &o;;) {
      if (at->contains("transform")) {
        x += (*at)["transform"]["fields"]["localPosition"][0].get<float>();
        y += (*at)["transform"]["fields"]["localPosition"][1].get<float>();
      }
      if (!at->contains("parent")) break;
      at = &byId[(*at)["parent"]];
    }
    return std::make_pair(x, y);
  };
  BoardPoints points;
  for (const auto& o : board["objects"]) {
    if (o.contains("components") && o["components"][0]["type"] == "Diagram") {
      int i = 0;
      for (const auto& emoji : o["components"][0]["fields"]["_availableEmojis"]) {
        points.pieces[emoji] = ToPixels(trayX - 1.5f + 0.75f * (i % 5), trayY - 0.75f * (i / 5));
        ++i;
      }
    }
    if (o.value("template", "") == "board/templates/emoji_slot.template.json") {
      auto [x, y] = world(o);
      points.slots.push_back({o["overrides"][0]["fields"]["_expectedEmojis"], ToPixels(x, y)});
    }
  }
  return points;
}

// A press on `from`, a slow move to `to`, a pause there so the piece catches up, a release.
void Drag(std::ostream& out, int& frame, Point from, Point to) {
  out << frame << " press " << from.x << " " << from.y << "\n";
  const int steps = 20;
  for (int i = 1; i <= steps; ++i) {
    int x = from.x + (to.x - from.x) * i / steps;
    int y = from.y + (to.y - from.y) * i / steps;
    out << frame + i << " move " << x << " " << y << "\n";
  }
  frame += steps + 20;
  out << frame << " release " << to.x << " " << to.y << "\n";
  frame += 20;
}

// Each slot's first expected emoji dragged into it, or with `rotate` the next slot's (all wrong).
void PlayBoard(std::ostream& out, int& frame, const std::string& file, bool rotate = false) {
  const BoardPoints board = ReadBoard(file);
  const size_t n = board.slots.size();
  for (size_t i = 0; i < n; ++i) {
    const std::string& piece = board.slots[rotate ? (i + 1) % n : i].first.front();
    Drag(out, frame, board.pieces.at(piece), board.slots[i].second);
  }
}

class PlayFirstLevel : public ::testing::Test {
 protected:
  void SetUp() override { level_ = testsupport::ReadShippedLevels().at(0); }

  int RunGame(const std::string& script, int frames) {
    std::ofstream(dir_ / "input.txt") << script;
    std::string command = std::string("\"") + EMOJI_PUZZLE_BINARY + "\" --headless --frames " +
                          std::to_string(frames) + " --input \"" + (dir_ / "input.txt").string() +
                          "\" --data-dir \"" + dir_.string() + "\" --screenshot \"" + (dir_ / "end.png").string() +
                          "\" > \"" + (dir_ / "log.txt").string() + "\" 2>&1";
    return std::system(command.c_str());
  }

  json Prefs() const {
    std::ifstream in(dir_ / "prefs.json");
    return json::parse(in);
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  testsupport::TempDataFolder folder_{"e2e-play"};
  const fs::path dir_ = folder_.path();
  testsupport::ShippedLevel level_;
};

TEST_F(PlayFirstLevel, PlacingEveryPieceRightWinsEachStepAndStoresTheNextLevel) {
  ASSERT_TRUE(level_.composite) << "the first level teaches on steps of its own";
  std::ostringstream script;
  int frame = 90;
  for (const std::string& board : level_.boards) {
    PlayBoard(script, frame, board);
    // The solved sequence, the reload and the next board's arrival.
    frame += 180;
  }

  ASSERT_EQ(RunGame(script.str(), frame + 60), 0) << Read("log.txt");
  auto prefs = Prefs();
  EXPECT_EQ(prefs["entries"]["LEVEL_INDEX"]["int"], 1) << Read("log.txt");
  EXPECT_EQ(prefs["entries"]["SUB_LEVEL_INDEX"]["int"], 0);
  std::string events = Read("sdk_events.jsonl");
  EXPECT_EQ(Count(events, "\"MissionStep\""), level_.boards.size()) << events;
  EXPECT_EQ(Count(events, "\"level_step\""), level_.boards.size()) << events;
  EXPECT_NE(events.find("MissionCompleted"), std::string::npos) << events;
  EXPECT_EQ(Read("log.txt").find("[error]"), std::string::npos) << Read("log.txt");
}

TEST_F(PlayFirstLevel, AWrongBoardIsSentBackAndNothingIsStored) {
  std::ostringstream script;
  int frame = 90;
  PlayBoard(script, frame, level_.boards.front(), /*rotate=*/true);
  ASSERT_EQ(RunGame(script.str(), frame + 120), 0) << Read("log.txt");
  EXPECT_FALSE(Prefs()["entries"].contains("LEVEL_INDEX")) << "nothing won, nothing stored";
  EXPECT_FALSE(Prefs()["entries"].contains("SUB_LEVEL_INDEX"));
  const std::string events = Read("sdk_events.jsonl");
  EXPECT_EQ(events.find("MissionStep"), std::string::npos);
  EXPECT_EQ(events.find("MissionCompleted"), std::string::npos);
  EXPECT_EQ(Read("log.txt").find("[error]"), std::string::npos) << Read("log.txt");
}

}  // namespace
