#pragma once
// Designer-bound callbacks (a button's click, a listener's response): entries of target object,
// method name and optional argument, called in order through the methods registered for the
// target's type; plus listeners added from code, called after them.
// In data files: [{"target": 12, "method": "ChangeState"}, {"target": 7, "method": "Play", "argument": "sfx"}].
// A target that is a game object without the method means its first component that has it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/CallbackArgument.h"
#include "engine/data/FieldCodec.h"

namespace engine {

struct MethodInfo;

struct CallbackEntry {
  Ref<Object> target;
  std::string method;
  CallbackArgument argument;
  const MethodInfo* resolved = nullptr;  // found at load; looked up at invoke otherwise
};

class CallbackList {
 public:
  void AddPersistent(Ref<Object> target, std::string method, CallbackArgument argument = {});
  const std::vector<CallbackEntry>& entries() const { return entries_; }
  void ClearPersistent() { entries_.clear(); }

  // Listeners added from code; they are not copied by Instantiate.
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  // Persistent entries in order, then listeners. A missing target or method is logged and
  // skipped; an exception from a callback propagates.
  void Invoke() const;

  // The object and method an entry calls (the target, or its component that has the method).
  static bool Resolve(Object* target, const std::string& method, Object*& callee, const MethodInfo*& info);

 private:
  friend struct FieldCodec<CallbackList>;
  std::vector<CallbackEntry> entries_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
