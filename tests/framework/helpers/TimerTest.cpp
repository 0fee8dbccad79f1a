/*
 * Drives a timer with fixed time steps and checks its two clocks: the elapsed time, held within
 * one period, and the total, which runs on across periods. Covered are restarting and one-shot
 * timers, pausing, setters that clamp, negative values and ticking from the engine's frame time.
 */
#include "framework/helpers/Timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"

namespace {

using Solvane::Timer;
using ::testing::ElementsAre;
using ::testing::FloatEq;

std::vector<bool> TickTimes(Timer& timer, int times, float delta) {
  std::vector<bool> results;
  for (int i = 0; i < times; ++i) results.push_back(timer.Tick(delta));
  return results;
}

TEST(TimerTest, AnAutoResettingTimerStartsEachPeriodAfresh) {
  Timer timer = 1.0f;  // a plain duration restarts each period
  EXPECT_THAT(TickTimes(timer, 3, 0.4f), ElementsAre(false, false, true));
  // The third tick reaches 1.2 s, past the 1 s period. Elapsed restarts at zero and drops the
  // extra 0.2 s, while the total keeps it.
  EXPECT_EQ(timer.Elapsed(), 0);
  EXPECT_THAT(timer.TotalElapsed(), FloatEq(1.2f));
  EXPECT_FALSE(timer.IsDone());
}

TEST(TimerTest, WithoutResetACompletedTimerStaysDone) {
  Timer timer(1.0f, false);
  EXPECT_THAT(TickTimes(timer, 5, 0.4f), ElementsAre(false, false, true, true, true));
  // Elapsed stops at the period, but the total still counts all five ticks: 5 x 0.4 = 2.
  EXPECT_EQ(timer.Elapsed(), 1.0f);
  EXPECT_TRUE(timer.IsDone());
  EXPECT_THAT(timer.TotalElapsed(), FloatEq(2.0f));
}

TEST(TimerTest, PauseFinishAndResetControlTicking) {
  Timer timer(2.0f, false);
  timer.Tick(0.5f);
  timer.Pause();
  EXPECT_FALSE(timer.Tick(5.0f));
  EXPECT_EQ(timer.Elapsed(), 0.5f);
  timer.Continue();
  timer.Tick(0.5f);
  EXPECT_EQ(timer.Elapsed(), 1.0f);

  timer.Finish();
  EXPECT_TRUE(timer.IsDone());
  EXPECT_TRUE(timer.IsPaused());
  EXPECT_EQ(timer.TotalElapsed(), 2.0f);
  // Finish also pauses, so this tick returns false even though the timer is done.
  EXPECT_FALSE(timer.Tick(0.1f));

  timer.Reset();
  EXPECT_FALSE(timer.IsPaused());
  EXPECT_EQ(timer.Elapsed(), 0);
  EXPECT_EQ(timer.TotalElapsed(), 0);
}

TEST(TimerTest, SettersClampIntoThePeriod) {
  Timer timer(2.0f);
  timer.SetProgress(1.5f);
  EXPECT_EQ(timer.Elapsed(), 2.0f);
  timer.SetRemaining(3.0f);
  EXPECT_EQ(timer.Elapsed(), 0);
  timer.SetRemaining(0.5f);
  EXPECT_EQ(timer.Elapsed(), 1.5f);
  EXPECT_EQ(timer.Progress(), 0.75f);
  timer.SetElapsed(-1);
  EXPECT_EQ(timer.Elapsed(), 0);

  // 2.25 periods of 2 s make 4.5 s in total; two whole periods take 4 s, leaving 0.5 s elapsed.
  timer.SetTotalProgress(2.25f);
  EXPECT_EQ(timer.TotalElapsed(), 4.5f);
  EXPECT_EQ(timer.Elapsed(), 0.5f);
  EXPECT_EQ(timer.TotalProgress(), 2.25f);
}

TEST(TimerTest, ANegativeTickNeverGoesBelowZeroButCountsInTheTotal) {
  Timer timer(1.0f);
  timer.Tick(0.25f);
  EXPECT_FALSE(timer.Tick(-0.5f));
  EXPECT_EQ(timer.Elapsed(), 0);
  EXPECT_EQ(timer.TotalElapsed(), -0.25f);
}

TEST(TimerTest, ANegativeDurationClampsEveryValueToIt) {
  Timer timer(-1.0f, false);
  // Elapsed is held at the negative duration from the start, so the timer already counts as
  // complete on its first tick.
  EXPECT_EQ(timer.Elapsed(), -1.0f);
  EXPECT_TRUE(timer.Tick(0.1f));
}

TEST(TimerTest, TickWithoutADeltaUsesTheFramesGameTime) {
  engine::Engine::ResetForTests();
  Timer timer(1.0f, false);
  engine::Engine::Step(0.25);
  timer.Tick();
  EXPECT_THAT(timer.Elapsed(), FloatEq(0.25f));
  engine::Engine::ResetForTests();
}

}  // namespace
