// Power cut during a save: starts the saving program, kills it with SIGKILL at a random moment,
// and opens what it left as the next start would. The file must always load, hold the last save
// the program reported or the one it was writing, agree with itself (counter, note and encrypted
// record from the same save), and leave no temporary file behind once opened.
// POWERCUT_KILLS sets the number of kills (200 by default), POWERCUT_SEED the random seed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "SampleSaves.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/EngineRuntime.h"
#include "framework/core/SaveService.h"
#include "support/Statics.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

int EnvOr(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// A running save loop whose output is read back after the kill.
class SaveLoopProcess {
 public:
  explicit SaveLoopProcess(const fs::path& dir) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(SAVE_LOOP_BINARY, SAVE_LOOP_BINARY, dir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~SaveLoopProcess() {
    if (pid_ > 0) Kill();
    close(out_);
  }

  // Waits until the program has reported its first save (or given up).
  bool WaitForFirstSave(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    fcntl(out_, F_SETFL, O_NONBLOCK);
    while (std::chrono::steady_clock::now() < end) {
      Drain();
      if (text_.find('\n') != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }

  // Kills it and returns its exit status.
  int Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    fcntl(out_, F_SETFL, 0);
    Drain();
    return status;
  }

  // The number of the last save it completed, or -1 when it reported none.
  int LastReported() const {
    const size_t end = text_.rfind('\n');
    if (end == std::string::npos || end == 0) return -1;
    const size_t before = text_.rfind('\n', end - 1);
    const size_t start = before == std::string::npos ? 0 : before + 1;
    return std::stoi(text_.substr(start, end - start));
  }

 private:
  void Drain() {
    char buffer[4096];
    ssize_t n;
    while ((n = read(out_, buffer, sizeof buffer)) > 0) text_.append(buffer, static_cast<size_t>(n));
  }

  pid_t pid_ = -1;
  int out_ = -1;
  std::string text_;
};

class PowerCutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    engine::EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
    dir_ = fs::temp_directory_path() / ("powercut-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    PlayerPrefs::Close();
    testsupport::ResetStatics();
    fs::remove_all(dir_);
  }

  // Opens the file as the next start would and returns the save it holds (0 for none yet).
  int CheckWhatWasLeft(int kill) {
    engine::LogCapture log;
    PlayerPrefs::Open(dir_ / "prefs.json");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
        << "kill " << kill << ": " << ::testing::PrintToString(log.Messages());
    const int saved = PlayerPrefs::GetInt("SAVE_COUNTER", 0);
    if (saved > 0) {
      EXPECT_EQ(PlayerPrefs::GetString("SAVE_NOTE"), SaveNoteFor(saved)) << "kill " << kill;
      SampleSaves saves = SampleSaves::Make();
      saves.handler->LoadProgress(saves.Record());
      EXPECT_EQ(saves.record->intValue, saved) << "kill " << kill;
      EXPECT_EQ(saves.record->stringValue, "save " + std::to_string(saved)) << "kill " << kill;
      testsupport::ResetStatics();
    }
    PlayerPrefs::Close();
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_EQ(entry.path().filename(), "prefs.json") << "kill " << kill << " left a stray file behind";
    return saved;
  }

  fs::path dir_;
};

TEST_F(PowerCutTest, AKilledSaveLeavesTheLastSaveOrTheOneInFlightAndNoTemporaryFile) {
  const int kills = EnvOr("POWERCUT_KILLS", 200);
  const unsigned seed = static_cast<unsigned>(EnvOr("POWERCUT_SEED", static_cast<int>(std::random_device()() >> 1)));
  std::mt19937 random(seed);
  std::cout << "power cut: " << kills << " kills, seed " << seed << "\n";
  int stored = 0;
  int killedWhileStarting = 0;
  int killedMidWrite = 0;    // a temporary file was there: cut between writing it and the rename
  int inFlightLanded = 0;    // the save under way when it died had completed its rename
  for (int kill = 1; kill <= kills && !HasFailure(); ++kill) {
    SaveLoopProcess loop(dir_);
    // A fifth of the kills fall anywhere in the start-up and the first saves; the rest while
    // the program is deep in its loop, where a save is nearly always under way.
    if (random() % 5 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    } else {
      ASSERT_TRUE(loop.WaitForFirstSave(std::chrono::seconds(20))) << "the save loop did not start";
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
    }
    const int status = loop.Kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "kill " << kill << ": the save loop ended by itself (status " << status << ")";
    const int reported = loop.LastReported();
    if (reported < 0) ++killedWhileStarting;
    const int last = reported < 0 ? stored : reported;
    if (fs::exists(dir_ / "prefs.json.tmp")) ++killedMidWrite;
    const int saved = CheckWhatWasLeft(kill);
    if (saved == last + 1) ++inFlightLanded;
    EXPECT_TRUE(saved == last || saved == last + 1)
        << "kill " << kill << ": the file holds save " << saved << ", the last one reported was " << last;
    stored = saved;
  }
  std::cout << "power cut: " << stored << " saves in all; " << killedWhileStarting
            << " kills before a start's first save, " << killedMidWrite << " between a temporary file and its rename, "
            << inFlightLanded << " after the rename of an unreported save\n";
}

}  // namespace
