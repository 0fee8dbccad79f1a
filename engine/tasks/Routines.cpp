/*
 * Owns the started routines and steps them from the frame loop. Start stores a record and runs the
 * first step; after that RunDue and RunEndOfFrame pick the routines whose innermost wait is over
 * and pass them to Advance. Ending a routine only empties its record, and RunDue removes empty
 * records after its loop, so indices stay valid while routine code runs. The id map holds only
 * routines that have not ended.
 */
#include "engine/tasks/Routines.h"

#include <fmt/format.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {
namespace {

using Handle = coro::coroutine_handle<Routine::promise_type>;
using Kind = detail::RoutineWait::Kind;

// Absorbs rounding in the accumulated clock: a wait of 0.5 seconds is already due at 0.499995.
constexpr double kDueSlack = 1e-5;

// A null root marks an ended routine. While running is set its frame is on the call stack and must
// not be destroyed, so a stop is only noted in stopRequested.
struct Record {
  uint64_t id = 0;
  const Behaviour* host = nullptr;  // nulled when the routine ends, with the hold below
  std::shared_ptr<const Object> keep;  // the host's memory, for code after a self-destroy
  Handle root;
  bool running = false;
  bool stopRequested = false;
};

struct State {
  std::vector<std::unique_ptr<Record>> records;
  std::unordered_map<uint64_t, Record*> byId;
  uint64_t nextId = 1;
  bool installed = false;
};

State& S() {
  static State state;
  return state;
}

// Only the innermost routine carries the wait that counts; the outer ones merely wait for their
// child.
Handle Leaf(Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}

// Reads the host's name, so it has to run before Destroy clears the host.
void Report(const Record& r, std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::Exception(e, fmt::format("Routine of '{}'", r.host->name()), r.host);
  } catch (...) {
    Log::Error(fmt::format("Routine of '{}': unknown exception", r.host->name()), r.host);
  }
}

void Destroy(Record& r) {
  if (!r.root) return;
  // The root and the map entry go first, so destructors of the frame's locals that call Stop find
  // nothing left to destroy. The hold on the host is released last, because those destructors may
  // still use its memory.
  auto root = std::exchange(r.root, nullptr);
  S().byId.erase(r.id);
  root.destroy();
  r.host = nullptr;
  TaskScheduler::ReleaseHold(r.keep);
}

// Runs the innermost routine until it waits; a nested routine that ends hands back to its
// parent within the same step.
void Advance(Record& r) {
  r.running = true;
  bool finished = false;
  // Checked before each resume, so a nested routine that ends after a stop request does not wake
  // its parent.
  while (!r.stopRequested) {
    Handle leaf = Leaf(r.root);
    leaf.resume();
    auto& p = leaf.promise();
    if (leaf.done()) {
      // A failure in a nested routine ends the whole chain; it is not rethrown in the parent.
      if (p.error) {
        Report(r, p.error);
        finished = true;
        break;
      }
      if (leaf == r.root) {
        finished = true;
        break;
      }
      Handle parent = p.parent;
      // Unlinked before the destroy below, since the parent's promise would otherwise destroy the
      // same child again.
      parent.promise().child = nullptr;
      parent.promise().wait = {};
      leaf.destroy();
      continue;
    }
    // None means there was nothing to wait for, and Child means a nested routine was just
    // attached; both go on within this step.
    if (p.wait.kind != Kind::None && p.wait.kind != Kind::Child) break;
  }
  r.running = false;
  if (finished || r.stopRequested) Destroy(r);
}

bool IsDue(detail::RoutineWait& w, int frame) {
  // No wait ends in the frame it began, not even one of zero seconds. Three frames yielded in
  // frame 10 are due in frame 13.
  if (frame <= w.startFrame) return false;
  switch (w.kind) {
    case Kind::Frames: return frame - w.startFrame >= w.frames;
    case Kind::Seconds: return Time::timeAsDouble() - w.startClock >= w.seconds - kDueSlack;
    case Kind::Realtime: return Time::unscaledTimeAsDouble() - w.startClock >= w.seconds - kDueSlack;
    case Kind::Until: return w.condition();
    default: return false;
  }
}

void Compact() {
  auto& recs = S().records;
  std::erase_if(recs, [](const std::unique_ptr<Record>& r) { return !r->root; });
}

void OnHostStopped(Behaviour* host) { Routines::StopAll(host); }

}  // namespace

RoutineHandle Routines::Start(Behaviour* host, Routine routine) {
  EnsureInstalled();
  if (!routine.IsValid()) {
    Log::Error("Routines::Start: the routine is empty (moved from or already started)", host);
    return {};
  }
  if (!host) {
    Log::Error("Routines::Start: no host; start routines from a live behaviour");
    return {};
  }
  if (host->IsDestroyed()) {
    Log::Error(fmt::format("Routine couldn't be started because '{}' has been destroyed", host->name()), host);
    return {};
  }
  GameObject* go = host->gameObject();
  if (!go->activeInHierarchy()) {
    Log::Error(fmt::format("Routine couldn't be started because the game object '{}' is inactive", go->name()), host);
    return {};
  }
  auto& s = S();
  auto rec = std::make_unique<Record>();
  // Ids start at 1, so a default handle, whose id is 0, never matches a routine.
  rec->id = s.nextId++;
  rec->host = host;
  rec->keep = host->weak_from_this().lock();
  rec->root = routine.Release();
  // The record lives on the heap, so this reference survives when the first step starts more
  // routines and the vector grows.
  Record& r = *rec;
  s.byId.emplace(r.id, &r);
  s.records.push_back(std::move(rec));
  RoutineHandle handle(r.id);
  Advance(r);
  return handle;
}

void Routines::Stop(RoutineHandle handle) {
  auto& s = S();
  auto it = s.byId.find(handle.id());
  if (it == s.byId.end()) return;
  Record& r = *it->second;
  if (r.running)
    r.stopRequested = true;  // torn down when its current step yields
  else
    Destroy(r);
}

void Routines::StopAll(const Behaviour* host) {
  auto& s = S();
  // Goes by index because destroying a frame can run code that starts routines and reallocates the
  // vector.
  for (size_t i = 0; i < s.records.size(); ++i) {
    Record& r = *s.records[i];
    if (r.host != host || !r.root) continue;
    if (r.running)
      r.stopRequested = true;
    else
      Destroy(r);
  }
}

bool Routines::IsRunning(RoutineHandle handle) { return S().byId.count(handle.id()) != 0; }

size_t Routines::RunningCount(const Behaviour* host) {
  size_t n = 0;
  for (auto& r : S().records) n += (r->root && r->host == host) ? 1 : 0;
  return n;
}

size_t Routines::RunningCount() { return S().byId.size(); }

void Routines::RunDue() {
  auto& s = S();
  int frame = Time::frameCount();
  size_t count = s.records.size();  // routines started meanwhile wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Record& r = *s.records[i];
    if (!r.root || r.running || r.stopRequested) continue;
    auto& wait = Leaf(r.root).promise().wait;
    bool due;
    // A WaitUntil condition is caller code and may throw; that ends its own routine and the others
    // still get their turn.
    try {
      due = IsDue(wait, frame);
    } catch (...) {
      Report(r, std::current_exception());
      Destroy(r);
      continue;
    }
    if (due) Advance(r);
  }
  Compact();
}

void Routines::RunEndOfFrame() {
  auto& s = S();
  // Ids are gathered first and looked up again, since one routine may stop another. A routine that
  // yields WaitForEndOfFrame again during this pass therefore waits for the next one.
  std::vector<uint64_t> due;
  for (auto& r : s.records)
    if (r->root && !r->running && Leaf(r->root).promise().wait.kind == Kind::EndOfFrame) due.push_back(r->id);
  for (uint64_t id : due) {
    auto it = s.byId.find(id);
    if (it != s.byId.end() && !it->second->running) Advance(*it->second);
  }
}

void Routines::Shutdown() {
  auto& s = S();
  // Moved out first, so code run by the dying frames sees an empty list while the records stay
  // alive until the map is cleared.
  auto records = std::move(s.records);
  s.records.clear();
  for (auto& r : records) Destroy(*r);
  s.byId.clear();
}

void Routines::EnsureInstalled() {
  auto& s = S();
  // Start calls this each time; the flag keeps the hooks from being added twice.
  if (s.installed) return;
  s.installed = true;
  Engine::AddPhaseHook(FramePhase::Routines, [] { RunDue(); });
  Engine::AddPhaseHook(FramePhase::EndOfFrame, [] { RunEndOfFrame(); });
  Engine::AddShutdownHook([] { Shutdown(); });
  Behaviour::HostStopped().Add(&OnHostStopped);
}

}  // namespace engine
