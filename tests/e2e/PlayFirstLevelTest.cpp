// Plays the shipped game as a player would: the real host binary, headless, with a scripted
// drag of each piece into its slot, then reads what the game stored and reported.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Point {
  int x, y;
};

// Screen pixels of the demo board at 540x960: the tray's pieces and the three slots.
const Point egg{125, 748}, milk{197, 748}, honey{268, 748};
const Point cowSlot{126, 422}, beeSlot{270, 422}, chickenSlot{414, 422};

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

class PlayFirstLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("e2e-play-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  int RunGame(const std::string& script, int frames) {
    std::ofstream(dir_ / "input.txt") << script;
    std::string command = std::string("\"") + EMOJI_PUZZLE_BINARY + "\" --headless --frames " +
                          std::to_string(frames) + " --input \"" + (dir_ / "input.txt").string() +
                          "\" --data-dir \"" + dir_.string() + "\" --screenshot \"" + (dir_ / "end.png").string() +
                          "\" > \"" + (dir_ / "log.txt").string() + "\" 2>&1";
    return std::system(command.c_str());
  }

  nlohmann::json Prefs() const {
    std::ifstream in(dir_ / "prefs.json");
    return nlohmann::json::parse(in);
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(dir_ / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
};

TEST_F(PlayFirstLevel, PlacingEveryPieceRightWinsTheLevelAndStoresTheNextOne) {
  std::ostringstream script;
  int frame = 90;
  Drag(script, frame, milk, cowSlot);
  Drag(script, frame, honey, beeSlot);
  Drag(script, frame, egg, chickenSlot);

  ASSERT_EQ(RunGame(script.str(), frame + 240), 0) << Read("log.txt");
  auto prefs = Prefs();
  EXPECT_EQ(prefs["entries"]["LEVEL_INDEX"]["int"], 1) << Read("log.txt");
  EXPECT_EQ(prefs["entries"]["SUB_LEVEL_INDEX"]["int"], 0);
  std::string events = Read("sdk_events.jsonl");
  EXPECT_NE(events.find("MissionCompleted"), std::string::npos) << events;
  EXPECT_EQ(Read("log.txt").find("[error]"), std::string::npos) << Read("log.txt");
}

TEST_F(PlayFirstLevel, AWrongBoardIsSentBackAndNothingIsStored) {
  std::ostringstream script;
  int frame = 90;
  Drag(script, frame, egg, cowSlot);
  Drag(script, frame, milk, beeSlot);
  Drag(script, frame, honey, chickenSlot);
  ASSERT_EQ(RunGame(script.str(), frame + 120), 0) << Read("log.txt");
  EXPECT_FALSE(Prefs()["entries"].contains("LEVEL_INDEX")) << "nothing won, nothing stored";
  EXPECT_EQ(Read("sdk_events.jsonl").find("MissionCompleted"), std::string::npos);
  EXPECT_EQ(Read("log.txt").find("[error]"), std::string::npos) << Read("log.txt");
}

}  // namespace
