// The host binary's answers to a command line that cannot do what it asks: each must say why
// and end with a non-zero exit code, so scripts and CI notice.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string output;  // standard output and error
};

class HostCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("e2e-host-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the game with `arguments` from the test's folder; `environment` goes before the binary.
  Outcome Run(const std::string& arguments, const std::string& environment = "") const {
    const fs::path log = dir_ / "output.txt";
    const std::string command = "cd \"" + dir_.string() + "\" && " + environment + " \"" + EMOJI_PUZZLE_BINARY +
                                "\" " + arguments + " > \"" + log.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
  }

  std::string DataDir() const { return " --data-dir \"" + (dir_ / "data").string() + "\""; }

  fs::path dir_;
};

TEST_F(HostCommandLine, AScreenshotThatCannotBeWrittenFailsTheRun) {
  Outcome run = Run("--headless --frames 3 --screenshot \"" + (dir_ / "missing" / "shot.png").string() + "\"" + DataDir());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Screenshot could not be written to"), std::string::npos) << run.output;
}

TEST_F(HostCommandLine, AWindowRunWithoutADisplaySaysSoAndFails) {
  // With no display SDL would fall back to a driver that shows nothing.
  Outcome run = Run("--frames 30" + DataDir(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("no display could be opened"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("New state"), std::string::npos) << "the game must not start: " << run.output;
}

TEST_F(HostCommandLine, AFrameCountBeyondRangeIsTooLarge) {
  Outcome run = Run("--headless --frames 99999999999999");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("--frames: '99999999999999' is too large"), std::string::npos) << run.output;
}

TEST_F(HostCommandLine, AMissingAssetsFolderIsNamed) {
  Outcome run = Run("--headless --frames 3 --assets-dir nowhere" + DataDir());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("the assets folder 'nowhere' does not exist"), std::string::npos) << run.output;
}

// The named folder is read instead of the one beside the program: its broken file is reported.
TEST_F(HostCommandLine, ANamedAssetsFolderIsTheOneRead) {
  fs::copy(fs::path(EMOJI_SOURCE_DIR) / "assets", dir_ / "mine", fs::copy_options::recursive);
  std::ofstream(dir_ / "mine" / "build.json") << "{ broken";
  Outcome run = Run("--headless --frames 3 --assets-dir mine" + DataDir());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("mine/build.json: bad JSON"), std::string::npos) << run.output;
}

}  // namespace
