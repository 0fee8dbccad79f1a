/*
 * Calls a Behaviour's method by name once a delay has passed. Invoke records the host, the clock
 * and the frame; RunDue, hooked into the Routines phase, sorts the records into due and kept ones
 * and fires the due ones through the installed invoker. Cancelling only marks a record, and RunDue
 * drops it on its next pass. Invoke installs the hooks itself, but a method invoker must be set
 * before a call comes due.
 */
#include "engine/tasks/DelayedCalls.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tasks/Routines.h"

namespace engine {
namespace {

// Lets a call fire on the frame that reaches its delay despite rounding: 0.1f widens to
// 0.1000000015, so a clock difference of exactly 0.1 would otherwise wait one more frame.
constexpr double kDueSlack = 1e-5;

struct Call {
  // A Ref does not keep the host alive; RunDue drops the calls of a host that is gone.
  Ref<Behaviour> host;
  std::string method;
  double startClock = 0;
  double delay = 0;
  int startFrame = 0;
  bool cancelled = false;
};

struct State {
  std::vector<std::shared_ptr<Call>> calls;
  DelayedCalls::MethodInvoker invoker;
  bool installed = false;
};

State& S() {
  static State state;
  return state;
}

std::string TypeName(const Behaviour& b) {
  const char* raw = typeid(b).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  // Copied into the string before the free below, since the demangled name is a malloc buffer that
  // the caller owns. On failure it is null, which free accepts, and the raw name is used.
  std::string name = status == 0 && demangled ? demangled : raw;
  std::free(demangled);
  return name;
}

// Cancelled calls never match, so IsInvoking turns false right after CancelInvoke although the
// record is still in the list.
bool Matches(const Call& c, const Behaviour* host) { return !c.cancelled && host && c.host.get() == host; }

void Fire(Behaviour& host, const std::string& method) {
  auto& invoker = S().invoker;
  if (!invoker) {
    Log::Error(fmt::format("Invoke of '{}' on '{}': no method lookup is installed; the type registry "
                           "installs one with DelayedCalls::SetMethodInvoker",
                           method, host.name()),
               &host);
    return;
  }
  // Whatever the method throws ends here, so the other calls due in this frame still run.
  try {
    if (!invoker(host, method))
      Log::Error(fmt::format("Invoke: type '{}' has no method '{}'", TypeName(host), method), &host);
  } catch (const std::exception& e) {
    Log::Exception(e, fmt::format("Invoke of '{}' on '{}'", method, host.name()), &host);
  } catch (...) {
    Log::Error(fmt::format("Invoke of '{}' on '{}': unknown exception", method, host.name()), &host);
  }
}

}  // namespace

void DelayedCalls::SetMethodInvoker(MethodInvoker invoker) { S().invoker = std::move(invoker); }

void DelayedCalls::Invoke(Behaviour* host, const std::string& method, float delay) {
  EnsureInstalled();
  if (!host || host->IsDestroyed()) {
    Log::Error(fmt::format("Invoke of '{}': the host is missing or destroyed", method));
    return;
  }
  auto call = std::make_shared<Call>();
  call->host = host;
  call->method = method;
  call->delay = delay;
  // The delay is measured on the engine's Time clock, read here once and compared in RunDue.
  call->startClock = Time::timeAsDouble();
  call->startFrame = Time::frameCount();
  S().calls.push_back(std::move(call));
}

void DelayedCalls::CancelInvoke(const Behaviour* host, const std::string& method) {
  for (auto& c : S().calls)
    if (Matches(*c, host) && c->method == method) c->cancelled = true;
}

void DelayedCalls::CancelInvoke(const Behaviour* host) {
  for (auto& c : S().calls)
    if (Matches(*c, host)) c->cancelled = true;
}

bool DelayedCalls::IsInvoking(const Behaviour* host, const std::string& method) {
  for (auto& c : S().calls)
    if (Matches(*c, host) && c->method == method) return true;
  return false;
}

bool DelayedCalls::IsInvoking(const Behaviour* host) {
  for (auto& c : S().calls)
    if (Matches(*c, host)) return true;
  return false;
}

size_t DelayedCalls::PendingCount() {
  const auto& calls = S().calls;
  // Calls whose host has died are still counted until the next RunDue removes them.
  return static_cast<size_t>(
      std::count_if(calls.begin(), calls.end(), [](const std::shared_ptr<Call>& c) { return !c->cancelled; }));
}

void DelayedCalls::RunDue() {
  auto& s = S();
  int frame = Time::frameCount();
  double now = Time::timeAsDouble();
  std::vector<std::shared_ptr<Call>> due;
  std::vector<std::shared_ptr<Call>> keep;
  for (auto& c : s.calls) {
    if (c->cancelled || !c->host) continue;  // a dead host takes its calls with it
    // Both conditions must hold: a call made in frame 10 with delay 0 or less fires in frame 11 at
    // the earliest, so a method that invokes itself again cannot loop within one frame.
    bool ready = frame > c->startFrame && now - c->startClock >= c->delay - kDueSlack;
    (ready ? due : keep).push_back(c);
  }
  // Stored before anything fires, so calls that the fired methods add go to this list and leave
  // the loop over due undisturbed.
  s.calls = std::move(keep);
  // A call may cancel a later one of this frame, or destroy its host.
  for (auto& c : due) {
    if (c->cancelled) continue;
    if (Behaviour* host = c->host.get()) Fire(*host, c->method);
  }
}

// Only the calls go; the invoker and the hooks stay for another run.
void DelayedCalls::Shutdown() { S().calls.clear(); }

void DelayedCalls::EnsureInstalled() {
  auto& s = S();
  if (s.installed) return;
  // Stays set after Shutdown, so repeated calls from Invoke do not add the hooks again.
  s.installed = true;
  Routines::EnsureInstalled();  // routines step before delayed calls within the phase
  Engine::AddPhaseHook(FramePhase::Routines, [] { RunDue(); });
  Engine::AddShutdownHook([] { Shutdown(); });
}

}  // namespace engine
