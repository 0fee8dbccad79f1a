// A steady frame on a board allocates nothing of the engine's or the game's own: the heap calls
// left are SDL's, which go through malloc, never through operator new. The count is of calls,
// so the test is the same on any machine; bench/GameBench measures the times.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "support/Autoplayer.h"

namespace {

std::atomic<long> newCalls{0};

void* Allocate(std::size_t size) {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every form that pairs with the plain delete (the standard library's temporary buffers use the
// nothrow one), so that allocation and release always meet the same allocator.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  newCalls.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using testsupport::Autoplayer;

class SteadyFrameHeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("steady-heap-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override {
    player_.reset();
    std::filesystem::remove_all(dir_);
  }
  Autoplayer& Start() {
    Autoplayer::Options options;
    options.dataDir = dir_;
    options.render = true;
    player_ = std::make_unique<Autoplayer>(options);
    player_->Boot();
    return *player_;
  }
  // Heap calls of operator new over `frames` frames.
  long NewCallsOver(int frames) {
    const long before = newCalls.load();
    player_->Step(frames);
    return newCalls.load() - before;
  }

  std::filesystem::path dir_;
  std::unique_ptr<Autoplayer> player_;
};

TEST_F(SteadyFrameHeapTest, ABoardWaitingForTheNextDragAllocatesNothing) {
  Autoplayer& player = Start();
  // Level 1's tutorial goes away with the first drag; then the board waits, still.
  player.Place({player.SolutionPlan().front()});
  player.Step(120);
  EXPECT_EQ(NewCallsOver(120), 0);
}

}  // namespace
