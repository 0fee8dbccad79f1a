/*
 * Drives the static Analytics facade with providers that write down each call, and checks who is
 * told, in what order and with which numbers. The providers of a test share one journal owned by
 * the fixture, so the order between providers can be read from it as well as the calls themselves.
 * A provider may also carry a reaction that runs inside the event, which lets a test look at the
 * stored attempts, throw, or change the provider list in the middle of a walk. The base fixture
 * resets the static state around each test, so every test installs its own number functions and
 * providers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnalyticsTest.h"
#include "game/analytics/Analytics.h"

namespace analyticstest {
namespace {

using Solvane::Analytics::Analytics;
using Solvane::Analytics::IAnalyticsProvider;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes "<label>.<Event>(<argument>)" and, on request, runs a reaction after the note.
class RecordingProvider : public IAnalyticsProvider {
 public:
  RecordingProvider(std::string label, std::vector<std::string>& journal) : label_(std::move(label)), journal_(journal) {}
  // Left empty, the provider only takes notes.
  std::function<void(const std::string& event)> react;

  void LevelStarted() override { Note("LevelStarted"); }
  void LevelCompleted() override { Note("LevelCompleted"); }
  void LevelFailed(const std::string& failReason) override { Note("LevelFailed", failReason); }
  void LevelAbandoned() override { Note("LevelAbandoned"); }
  void LevelStep() override { Note("LevelStep"); }
  void LevelStepSoftFail() override { Note("LevelStepSoftFail"); }
  void LevelStepReviveUsed() override { Note("LevelStepReviveUsed"); }
  void BoosterUsed(const std::string& boostId) override { Note("BoosterUsed", boostId); }

 private:
  // The note is written before the reaction runs, so a provider that throws still shows in the
  // journal.
  void Note(const std::string& event, const std::string& argument = "") {
    journal_.push_back(label_ + "." + event + "(" + argument + ")");
    if (react) react(event);
  }
  std::string label_;
  // A reference, not a copy: all providers made by the fixture append to the same list, which must
  // outlive them.
  std::vector<std::string>& journal_;
};

class AnalyticsFacadeTest : public AnalyticsTest {
 protected:
  std::shared_ptr<RecordingProvider> Provider(const std::string& label) {
    return std::make_shared<RecordingProvider>(label, journal_);
  }
  std::vector<std::string> journal_;
};

// With no functions installed, both numbers fall back to 1 and a level that was never started
// counts 0 attempts.
TEST_F(AnalyticsFacadeTest, BeforeStartUpInstallsFunctionsBothNumbersAreOneAndUnplayedLevelsHaveNoAttempts) {
  EXPECT_EQ(Analytics::LevelId(), 1);
  EXPECT_EQ(Analytics::StepCount(), 1);
  EXPECT_EQ(Analytics::GetLevelAttempt(1), 0);
  EXPECT_EQ(Analytics::GetLevelAttempt(42), 0);
  EXPECT_THAT(Analytics::Providers(), IsEmpty());
}

TEST_F(AnalyticsFacadeTest, EveryEventReachesEveryProviderInRegistrationOrderWithItsArgument) {
  Analytics::RegisterProvider(Provider("general"));
  Analytics::RegisterProvider(Provider("publisher"));

  struct Case {
    std::function<void()> report;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {[] { Analytics::LevelStarted(); }, "LevelStarted()"},
      {[] { Analytics::LevelCompleted(); }, "LevelCompleted()"},
      {[] { Analytics::LevelFailed("standard"); }, "LevelFailed(standard)"},
      {[] { Analytics::LevelAbandoned(); }, "LevelAbandoned()"},
      {[] { Analytics::LevelStep(); }, "LevelStep()"},
      {[] { Analytics::LevelStepSoftFail(); }, "LevelStepSoftFail()"},
      {[] { Analytics::LevelStepReviveUsed(); }, "LevelStepReviveUsed()"},
      {[] { Analytics::BoosterUsed("hint_booster"); }, "BoosterUsed(hint_booster)"},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty journal, so exactly two notes, one per provider, must follow.
    journal_.clear();
    c.report();
    EXPECT_THAT(journal_, ElementsAre("general." + c.expected, "publisher." + c.expected)) << c.expected;
  }
}

TEST_F(AnalyticsFacadeTest, AStartIsCountedAndFlushedUnderTheCurrentLevelNumberBeforeAnyProviderRuns) {
  Analytics::SetLevelIdProvider([] { return 3; });
  auto provider = Provider("p");
  // Optionals tell a reaction that never ran from one that saw a count of 0.
  std::optional<int> storedSeen;
  std::optional<int> onDiskSeen;
  // The reaction runs while LevelStarted is still telling its providers, so it sees what is stored
  // and on disk at that moment. Counting or flushing after the walk would leave the old values
  // here.
  provider->react = [&](const std::string&) {
    storedSeen = Analytics::GetLevelAttempt(3);
    onDiskSeen = OnDisk("mission_3_attempt");
  };
  Analytics::RegisterProvider(provider);

  Analytics::LevelStarted();
  EXPECT_EQ(storedSeen, 1);
  EXPECT_EQ(onDiskSeen, 1);

  // A new start of the same level after a loss or a restart.
  Analytics::LevelStarted();
  EXPECT_EQ(storedSeen, 2);
  // Both starts went to level 3, the number the installed function gives; level 1, the fallback
  // number, stays untouched.
  EXPECT_EQ(Analytics::GetLevelAttempt(1), 0);
}

TEST_F(AnalyticsFacadeTest, AttemptsAreCountedByRunningLevelNumberEvenWithoutProviders) {
  int level = 1;
  // The function captures the variable by reference, so changing it below moves the following
  // starts to another level: one start for 1, two for 21.
  Analytics::SetLevelIdProvider([&] { return level; });
  Analytics::LevelStarted();
  level = 21;  // the looped catalogue shows level 1's board again
  Analytics::LevelStarted();
  Analytics::LevelStarted();

  EXPECT_EQ(Analytics::GetLevelAttempt(1), 1);
  EXPECT_EQ(Analytics::GetLevelAttempt(21), 2);
  EXPECT_EQ(OnDisk("mission_21_attempt"), 2);
  EXPECT_EQ(Analytics::AttemptKey(7), "mission_7_attempt");
}

TEST_F(AnalyticsFacadeTest, LevelAndStepNumbersAreReadAnewOnEveryUse) {
  int calls = 0;
  // Each call returns a new number, so a remembered value would give 1 twice instead of 1 and then
  // 2.
  Analytics::SetLevelIdProvider([&] { return ++calls; });
  Analytics::SetStepCountProvider([] { return 4; });
  EXPECT_EQ(Analytics::LevelId(), 1);
  EXPECT_EQ(Analytics::LevelId(), 2);
  EXPECT_EQ(Analytics::StepCount(), 4);
}

TEST_F(AnalyticsFacadeTest, TheSameObjectIsKeptOnceWhileTwoObjectsOfOneClassAreBothKept) {
  auto first = Provider("a");
  auto second = Provider("b");
  Analytics::RegisterProvider(first);
  // Identity decides, not class: the repeated object is dropped, the second object of the same
  // class stays, and null is ignored.
  Analytics::RegisterProvider(first);
  Analytics::RegisterProvider(second);
  Analytics::RegisterProvider(nullptr);
  Analytics::LevelCompleted();
  EXPECT_THAT(journal_, ElementsAre("a.LevelCompleted()", "b.LevelCompleted()"));

  journal_.clear();
  Analytics::UnregisterProvider(first);
  // Removing a provider that is already gone changes nothing.
  Analytics::UnregisterProvider(first);
  Analytics::LevelCompleted();
  EXPECT_THAT(journal_, ElementsAre("b.LevelCompleted()"));
}

TEST_F(AnalyticsFacadeTest, AFailingProviderEndsTheWalkAndTheErrorReachesTheCaller) {
  auto failing = Provider("a");
  // The facade does not catch the error, so the walk stops at the first provider and the second
  // never gets the event.
  failing->react = [](const std::string&) { throw std::runtime_error("sdk down"); };
  Analytics::RegisterProvider(failing);
  Analytics::RegisterProvider(Provider("b"));

  EXPECT_THROW(Analytics::LevelStep(), std::runtime_error);
  EXPECT_THAT(journal_, ElementsAre("a.LevelStep()"));
}

TEST_F(AnalyticsFacadeTest, ProvidersChangedDuringAWalkTakePartFromTheNextEvent) {
  auto late = Provider("late");
  auto first = Provider("first");
  auto second = Provider("second");
  // Removes a provider that has not had its turn and adds others, all during the walk. The current
  // event must still go to the list as it stood at the start: first, then second.
  first->react = [&](const std::string&) {
    Analytics::UnregisterProvider(second);
    Analytics::RegisterProvider(late);
    for (int i = 0; i < 64; ++i) Analytics::RegisterProvider(Provider("filler"));  // forces the list to grow
  };
  Analytics::RegisterProvider(first);
  Analytics::RegisterProvider(second);

  Analytics::LevelStepSoftFail();
  EXPECT_THAT(journal_, ElementsAre("first.LevelStepSoftFail()", "second.LevelStepSoftFail()"));

  journal_.clear();
  // Without this the reaction would change the list again during the next event.
  first->react = nullptr;
  Analytics::LevelAbandoned();
  // The fillers follow the two providers of interest, so only the first two places are compared.
  // The size is asserted first because the indexing needs it.
  ASSERT_GE(journal_.size(), 2u);
  EXPECT_EQ(journal_[0], "first.LevelAbandoned()");
  EXPECT_EQ(journal_[1], "late.LevelAbandoned()");
}

}  // namespace
}  // namespace analyticstest
