// The engine on a platform driven by its host's display frames, as a browser's animation frame
// drives a page: Engine::Run returns at once, each display frame is one engine frame, and the
// platform's events reach Input in the input phase of the frame that polls them.
#include <stdexcept>
#include <utility>

#include "CoreFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"

namespace enginetest {
namespace {

using engine::PointerAction;
using engine::PointerEvent;

// A platform whose frames the test fires by hand. RunFrames only stores its two callbacks, and
// DisplayFrame calls them later. A test sets pending, quit or failPoll between frames, and the
// next PollEvents acts on them.
class DisplayFramePlatform : public engine::Platform {
 public:
  bool Init(const engine::PlatformConfig&) override { return true; }
  void PollEvents(engine::PlatformEvents& events) override {
    // The throw comes before pending is touched, so events queued for a failing poll stay queued.
    if (failPoll) throw std::runtime_error("event queue broke");
    // The exchange empties pending before the events are handed on, so a press queued once is
    // heard in one frame only and not again in the next.
    for (const PointerEvent& e : std::exchange(pending, {})) events.Pointer(e);
    if (quit) events.QuitRequested();
  }
  void RunFrames(engine::FrameStep step, std::function<void()> finished) override {
    step_ = std::move(step);
    finished_ = std::move(finished);
  }
  engine::Renderer2D& Renderer() override { throw std::logic_error("no renderer here"); }
  int ScreenWidth() const override { return width; }
  int ScreenHeight() const override { return height; }
  std::filesystem::path PreferenceFolder() const override { return {}; }
  void Shutdown() override {}

  // What the host does once per display frame.
  void DisplayFrame(double delta = 1.0 / 60.0) {
    // A true result from the step means the loop goes on. Once it has ended, step_ is empty and
    // further display frames do nothing; calling an empty std::function would throw.
    if (!step_ || step_(delta)) return;
    // Cleared before finished runs, so Running() is already false inside that callback and a loop
    // started from there would not be wiped out.
    step_ = nullptr;
    if (auto finished = std::exchange(finished_, nullptr)) finished();
  }
  bool Running() const { return static_cast<bool>(step_); }

  std::vector<PointerEvent> pending;
  bool quit = false;
  bool failPoll = false;
  int width = 300;
  int height = 600;

 private:
  engine::FrameStep step_;
  std::function<void()> finished_;
};

// Writes what the pointer looked like in each update: "down held up x,y touches".
class PointerReader : public engine::Behaviour {
 public:
  std::vector<std::string> seen;

 protected:
  void Update() override {
    const auto p = engine::Input::MousePosition();
    // The bools turn into 1 or 0, so "110 10,580 1" reads as down, held, not up, at 10,580 with
    // one touch.
    seen.push_back(std::to_string(engine::Input::GetMouseButtonDown(0)) + std::to_string(engine::Input::GetMouseButton(0)) +
                   std::to_string(engine::Input::GetMouseButtonUp(0)) + " " + std::to_string(static_cast<int>(p.x)) +
                   "," + std::to_string(static_cast<int>(p.y)) + " " + std::to_string(engine::Input::TouchCount()));
  }
};

class PlatformLoopTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The engine gets the address of a fixture member, which is valid only while this fixture
    // lives.
    engine::Engine::SetPlatform(&platform);
    reader = engine::GameObject::Create("Reader")->AddComponent<PointerReader>();
  }

  DisplayFramePlatform platform;
  PointerReader* reader = nullptr;
};

TEST_F(PlatformLoopTest, RunReturnsAtOnceAndEachDisplayFrameIsOneFrame) {
  int finished = 0;
  // The condition is asked after each frame: the count is 1, then 2, and at 3 it answers false, so
  // the third display frame is the last and also calls finished.
  engine::Engine::Run([] { return engine::Time::frameCount() < 3; }, [&] { ++finished; });
  EXPECT_TRUE(reader->seen.empty()) << "no frame runs inside Run";
  EXPECT_TRUE(platform.Running());

  // A delta other than the default 1/60 shows that the frame's time comes from the platform.
  platform.DisplayFrame(0.05);
  EXPECT_EQ(reader->seen.size(), 1u);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.05f);  // the platform's clock
  platform.DisplayFrame();
  EXPECT_EQ(finished, 0);
  platform.DisplayFrame();
  EXPECT_EQ(reader->seen.size(), 3u);
  EXPECT_EQ(finished, 1) << "finished runs after the last frame";
  EXPECT_FALSE(platform.Running());
  platform.DisplayFrame();
  EXPECT_EQ(reader->seen.size(), 3u);
}

TEST_F(PlatformLoopTest, EventsReachInputInTheFrameThatPollsThem) {
  engine::Engine::Run(nullptr, nullptr);
  // Events count y from the top and Input from the bottom, so 20 becomes 600 - 20 = 580. Down
  // shows in the press frame alone, while held stays on in the next.
  platform.pending = {{PointerAction::Press, 10, 20, 1}};
  platform.DisplayFrame();
  platform.DisplayFrame();
  // Both events arrive in one poll, so Update sees only where the last one left the pointer: 50,
  // and 600 - 60 = 540.
  platform.pending = {{PointerAction::Move, 30, 40, 2}, {PointerAction::Release, 50, 60, 1}};
  platform.DisplayFrame();
  // No pointer event comes with the resize, yet y turns from 540 into 400 - 60 = 340: the flip
  // follows the current height, not the one at the release.
  platform.height = 400;  // the window was resized
  platform.DisplayFrame();
  EXPECT_EQ(reader->seen, (std::vector<std::string>{"110 10,580 1", "010 10,580 1", "001 50,540 1", "000 50,340 1"}));
  EXPECT_EQ(engine::Screen::height(), 400);
  EXPECT_EQ(engine::Screen::width(), 300);
}

TEST_F(PlatformLoopTest, AQuitEventEndsTheLoopAfterItsFrame) {
  int finished = 0;
  // This condition never ends the loop, so only the quit event can.
  engine::Engine::Run([] { return true; }, [&] { ++finished; });
  platform.DisplayFrame();
  platform.quit = true;
  platform.DisplayFrame();
  EXPECT_EQ(reader->seen.size(), 2u) << "the frame that hears the quit still runs";
  EXPECT_TRUE(engine::Application::QuitRequested());
  EXPECT_EQ(finished, 1);
}

TEST_F(PlatformLoopTest, AFailingPollIsLoggedAndTheFrameGoesOn) {
  // The capture must exist before the frame runs, as the failure is logged inside it. The
  // exception does not leave the step, and Update still runs.
  engine::LogCapture log;
  engine::Engine::Run(nullptr, nullptr);
  platform.failPoll = true;
  platform.DisplayFrame();
  EXPECT_EQ(reader->seen.size(), 1u);
  EXPECT_TRUE(log.ContainsSubstring("event queue broke"));
}

TEST(PlatformLoop, RunWithoutAPlatformSaysWhatIsMissing) {
  // This test does without the fixture, whose SetUp would set a platform.
  engine::Engine::ResetForTests();
  try {
    engine::Engine::Run(nullptr, nullptr);
    FAIL() << "Run without a platform returned";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Engine::SetPlatform"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace enginetest
