#pragma once
// Calls of a behaviour's method by name after a delay in game time, with cancellation by name.
// The method is found through a lookup that the type registry installs; a call is due in the
// routine phase of the first later frame whose accumulated game time reaches the delay, and it
// is dropped silently once its host has been destroyed.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class Behaviour;

class DelayedCalls {
 public:
  // Calls `method` on `target`; false when the type has no such method.
  using MethodInvoker = std::function<bool(Behaviour& target, const std::string& method)>;
  static void SetMethodInvoker(MethodInvoker invoker);

  static void Invoke(Behaviour* host, const std::string& method, float delay);
  static void CancelInvoke(const Behaviour* host, const std::string& method);
  static void CancelInvoke(const Behaviour* host);
  static bool IsInvoking(const Behaviour* host, const std::string& method);
  static bool IsInvoking(const Behaviour* host);

  // Calls scheduled and not yet run or cancelled.
  static size_t PendingCount();

  static void RunDue();
  static void Shutdown();
  static void EnsureInstalled();
};

}  // namespace engine
