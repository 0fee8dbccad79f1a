/*
 * Parks suspended coroutines and resumes them from two frame-phase hooks. Timed and polled waits
 * enter through Schedule, and explicitly woken ones through Wake; Drain then takes both lists for
 * its frame point and resumes the woken nodes before the due ones. The lists, the clock and the
 * promise registry sit in one shared State with no locking, so calls must stay on one thread.
 * Track and Untrack maintain the registry, which Shutdown walks to destroy whatever is still
 * suspended.
 */
#include "engine/tasks/TaskScheduler.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace {

using Node = TaskScheduler::Node;

// Sums of float frame steps drift by a few ulps; a wait this close to due counts as due.
constexpr double kDueSlack = 1e-5;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The two-element arrays are indexed by the integer value of a FramePoint. `live` maps ids to
// promises it does not own, so an entry must be removed before or while its frame is destroyed.
struct State {
  TaskScheduler::RealtimeClock clock = &SteadySeconds;
  std::vector<Node> waiting[2];
  std::vector<Node> woken[2];
  std::unordered_map<uint64_t, detail::TaskPromiseBase*> live;
  uint64_t nextId = 1;
  bool shuttingDown = false;
  bool installed = false;
};

State& S() {
  static State state;
  return state;
}

double ClockOf(TimeMode mode) {
  return mode == TimeMode::Scaled ? Time::timeAsDouble() : Time::unscaledTimeAsDouble();
}

// Whether a parked wait is due now; `overshoot` says how long ago it became due. Real-time
// waits compare against one reading of the monotonic clock per frame point.
bool IsDue(detail::WaitNode& n, int frame, double realtimeNow, double& overshoot) {
  overshoot = 0;
  // A wait is never due in the frame that parked it, even with a zero delay or a predicate that is
  // already true.
  if (frame <= n.startFrame) return false;
  switch (n.kind) {
    case detail::WaitNode::Kind::Frames:
      // Parked in frame 10 with frames = 3, a node is due from frame 13 on.
      return frame - n.startFrame >= n.frames;
    case detail::WaitNode::Kind::Delay:
    case detail::WaitNode::Kind::Realtime: {
      double now = n.kind == detail::WaitNode::Kind::Realtime ? realtimeNow : ClockOf(n.mode);
      double elapsed = now - n.startClock;
      overshoot = elapsed - n.seconds;
      // With a 0.5 s delay, an elapsed time of 0.499995 s already counts as due, and the overshoot
      // is then slightly negative.
      return elapsed >= n.seconds - kDueSlack;
    }
    case detail::WaitNode::Kind::Poll:
      try {
        return n.predicate();
      } catch (...) {
        // The exception is kept on the node and the wait is reported as due, so the failure
        // travels with the waiting coroutine instead of cutting the drain short for the others.
        n.error = std::current_exception();
        return true;
      }
    default:
      return false;
  }
}

// The flags are tested at the last moment because a coroutine resumed earlier in the same drain
// may have cancelled this node. Setting `resumed` first also makes a node that was woken twice run
// only once.
void Resume(const Node& n) {
  if (n->cancelled || n->resumed) return;
  n->resumed = true;
  n->handle.resume();
}

// Splits the parked nodes of one point into due and still waiting, and drops the cancelled ones.
// The list is moved out first because predicates run during the loop and may park new nodes in it.
std::vector<Node> CollectDue(State& s, int idx, int frame) {
  auto waiting = std::move(s.waiting[idx]);
  s.waiting[idx].clear();
  const double realtimeNow = s.clock();
  std::vector<std::pair<double, Node>> due;
  std::vector<Node> keep;
  for (auto& n : waiting) {
    if (n->cancelled) continue;
    double overshoot;
    if (IsDue(*n, frame, realtimeNow, overshoot))
      due.emplace_back(overshoot, std::move(n));
    else
      keep.push_back(std::move(n));
  }
  // A predicate may have parked new waits meanwhile; they go after the older ones.
  keep.insert(keep.end(), s.waiting[idx].begin(), s.waiting[idx].end());
  s.waiting[idx] = std::move(keep);
  auto earlierDue = [](const auto& a, const auto& b) { return a.first > b.first; };
  // The longest overdue goes first: waits of 0.10 s and 0.15 s begun together and both found due
  // at 0.16 s have overshoots of 0.06 and 0.01, so the shorter one resumes first. The stable sort
  // keeps parking order among equals, such as frame and poll waits, whose overshoot is 0.
  if (!std::is_sorted(due.begin(), due.end(), earlierDue)) std::stable_sort(due.begin(), due.end(), earlierDue);
  std::vector<Node> out;
  out.reserve(due.size());
  for (auto& d : due) out.push_back(std::move(d.second));
  return out;
}

// Destroys outermost frames first, meaning those no other task is waiting on, since the frames
// they await may go down with them. Each pass looks up the tops again, and the loop ends only
// because destroying a frame takes its promise out of `live`.
void DestroySuspendedFrames(State& s) {
  while (!s.live.empty()) {
    std::vector<uint64_t> tops;
    for (auto& [id, p] : s.live)
      if (!p->continuation) tops.push_back(id);
    // When every remaining task has a continuation, as in a cycle, one is picked anyway so that
    // the loop makes progress.
    if (tops.empty()) tops.push_back(s.live.begin()->first);
    // The map has no useful order, so sorting by id destroys tasks in the order they were tracked.
    std::sort(tops.begin(), tops.end());
    for (uint64_t id : tops) {
      auto it = s.live.find(id);
      if (it == s.live.end()) continue;  // went down with a frame destroyed before it
      detail::TaskPromiseBase* p = it->second;
      // The owner's reference is cleared before the frame goes, so it is not left pointing at
      // destroyed memory.
      if (p->owner) *p->owner = nullptr;
      p->owner = nullptr;
      p->self.destroy();
    }
  }
}

}  // namespace

void TaskScheduler::Schedule(const Node& node, coro::coroutine_handle<> handle) {
  EnsureInstalled();
  auto& s = S();
  node->handle = handle;
  node->startFrame = Time::frameCount();
  node->startClock = node->kind == detail::WaitNode::Kind::Realtime ? s.clock() : ClockOf(node->mode);
  // A Parked node gets its handle but joins no list; only Wake can bring it to a drain.
  if (node->kind != detail::WaitNode::Kind::Parked) s.waiting[static_cast<int>(node->point)].push_back(node);
}

void TaskScheduler::Wake(const Node& node) {
  if (node->cancelled || node->resumed) return;
  S().woken[static_cast<int>(node->point)].push_back(node);
}

void TaskScheduler::SetRealtimeClock(RealtimeClock clock) { S().clock = clock ? clock : &SteadySeconds; }

void TaskScheduler::Drain(FramePoint point) {
  auto& s = S();
  int idx = static_cast<int>(point);
  std::vector<Node> ready = std::move(s.woken[idx]);
  s.woken[idx].clear();
  auto due = CollectDue(s, idx, Time::frameCount());
  if (ready.empty())
    ready = std::move(due);
  else
    for (auto& n : due) ready.push_back(std::move(n));
  // Both lists were taken out before this loop, so a wait parked or woken by a resumed coroutine
  // is left for a later drain.
  for (auto& n : ready) Resume(n);
}

size_t TaskScheduler::WaitingCount() {
  auto& s = S();
  size_t n = 0;
  for (int i = 0; i < 2; ++i) {
    for (auto& w : s.waiting[i]) n += w->cancelled ? 0 : 1;
    for (auto& w : s.woken[i]) n += w->cancelled ? 0 : 1;
  }
  return n;
}

size_t TaskScheduler::SuspendedTaskCount() { return S().live.size(); }

void TaskScheduler::Shutdown() {
  auto& s = S();
  s.shuttingDown = true;
  for (int i = 0; i < 2; ++i) {
    // Awaiters share these nodes, so clearing the lists alone would not tell them that the wait is
    // over.
    for (auto& n : s.waiting[i]) n->cancelled = true;
    for (auto& n : s.woken[i]) n->cancelled = true;
    s.waiting[i].clear();
    s.woken[i].clear();
  }
  DestroySuspendedFrames(s);
  s.shuttingDown = false;
}

bool TaskScheduler::ShuttingDown() { return S().shuttingDown; }

void TaskScheduler::EnsureInstalled() {
  auto& s = S();
  if (s.installed) return;
  s.installed = true;
  Engine::AddPhaseHook(FramePhase::UpdateTasks, [] { Drain(FramePoint::Update); });
  Engine::AddPhaseHook(FramePhase::EndOfFrame, [] { Drain(FramePoint::EndOfFrame); });
  Engine::AddShutdownHook([] { Shutdown(); });
}

void TaskScheduler::ReleaseHold(std::shared_ptr<const Object>& hold) {
  // A count of 1 means this hold is the last one; with others left, the object is not buried here
  // and a later release decides.
  if (hold && hold->IsDestroyed() && hold.use_count() == 1) World::Bury(std::const_pointer_cast<Object>(hold));
  hold.reset();
}

void TaskScheduler::Track(detail::TaskPromiseBase* promise) {
  EnsureInstalled();
  auto& s = S();
  promise->id = s.nextId++;
  promise->tracked = true;
  s.live.emplace(promise->id, promise);
}

void TaskScheduler::Untrack(detail::TaskPromiseBase* promise) {
  // The flag makes a second call, or a call for a promise that was never tracked, do nothing.
  if (!promise->tracked) return;
  promise->tracked = false;
  S().live.erase(promise->id);
}

}  // namespace engine
