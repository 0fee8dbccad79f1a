// The configuration asset's inspector aids, bound in a callback list of a data file: the
// read-only current state and a change request that goes through the machine's rules.
#include "framework/gameloop/GameStateConfigSO.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameLoopTest.h"
#include "engine/core/Instantiate.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/DataLayer.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "framework/gameloop/GameManager.h"

namespace gamelooptest {
namespace {

using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::GameLoop::GameStateConfigSO;

// Gives each test a real asset directory with one configuration file, so that bindings are
// resolved from data files and not built in code. The table in that file allows only Playing to
// Paused.
class GameStateConfigSOTest : public GameLoopTest {
 protected:
  void SetUp() override {
    GameLoopTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's files.
    root_ = std::filesystem::temp_directory_path() / ("gameloop-" + std::to_string(::getpid())) / "assets";
    std::filesystem::create_directories(root_);
    engine::DataLayer::Initialize(root_);
    Write("config/States.asset.json", R"({"type": "GameStateConfigSO", "fields": {"InitialState": "Playing",
        "ValidTransitions": [{"From": "Playing", "To": "Paused"}]}})");
  }
  void TearDown() override {
    GameLoopTest::TearDown();
    std::error_code ignored;
    // Removes the per-process directory above the asset root. The error code overload doesn't
    // throw, so a failed cleanup can't fail the test.
    std::filesystem::remove_all(root_.parent_path(), ignored);
  }
  void Write(const std::string& path, const std::string& text) const {
    std::filesystem::create_directories((root_ / path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    std::ofstream(root_ / path) << text;
  }
  // A button whose click list is `entries`, from a template file.
  engine::Button* ButtonWith(const std::string& name, const std::string& entries) const {
    // The entries are pasted in as raw JSON and must form a valid array. The name is used for both
    // the file and the object, so a second button needs its own name to avoid overwriting the
    // first file.
    Write("ui/" + name + ".template.json", R"({"objects": [{"id": 1, "name": ")" + name +
                                               R"(", "components": [{"type": "Button", "fields": {"onClick": )" +
                                               entries + "}}]}]}");
    return engine::Instantiate(engine::Assets::LoadTemplate("ui/" + name + ".template.json").get())
        ->GetComponent<engine::Button>();
  }

  std::filesystem::path root_;
};

TEST_F(GameStateConfigSOTest, ABoundListReadsTheStateAndRequestsChangesUnderTheTable) {
  auto config = engine::Assets::Load<GameStateConfigSO>("config/States.asset.json");
  GameManager::Initialize(config.get());
  engine::LogCapture log;
  engine::Button* pause = ButtonWith("Pause", R"([
      {"target": "config/States.asset.json", "method": "CurrentState"},
      {"target": "config/States.asset.json", "method": "ChanceState", "argument": "Paused"}])");
  // The target state may also be given as a number: 4 is Victory, as the warning expected below
  // shows.
  engine::Button* win = ButtonWith("Win", R"([{"target": "config/States.asset.json", "method": "ChanceState", "argument": 4}])");

  // Both entries run on one press: the getter is called without an argument and its result goes
  // unused, then the change is requested.
  pause->Press();
  EXPECT_EQ(GameManager::CurrentState(), GameState::Paused);
  EXPECT_EQ(config->CurrentState(), GameState::Paused);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[GameManager] New state: Paused"));
  // The table has no Paused to Victory: refused as any other request would be.
  win->Press();
  EXPECT_EQ(config->CurrentState(), GameState::Paused);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[GameManager] Invalid transition: Paused - Victory"));
  // A refusal is a warning, so any error here would come from the bindings themselves.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(GameStateConfigSOTest, TheCurrentStateCannotBeSetFromAList) {
  try {
    // The list is rejected while the button is being built, without a press. Reaching the next
    // line therefore means that the argument was accepted.
    ButtonWith("Set", R"([{"target": "config/States.asset.json", "method": "CurrentState", "argument": "Paused"}])");
    ADD_FAILURE() << "a list set the current state";
  } catch (const engine::DataError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("'CurrentState' takes no argument"));
  }
}

}  // namespace
}  // namespace gamelooptest
