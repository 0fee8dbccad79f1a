#pragma once
// A listener of an event channel with an identity: two callbacks are the same listener when
// they call the same method on the same target. Also carries the text the channel logs.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/core/TypeNames.h"

namespace Solvane {

template <class... Args>
class GameEventCallback {
 public:
  using Function = std::function<void(Args...)>;

  GameEventCallback() = default;
  GameEventCallback(std::nullptr_t) {}
  // A member function; a null target gives a null listener. Name the method for the log lines.
  template <class C>
  GameEventCallback(C* target, void (C::*method)(Args...), std::string methodName = "")
      : methodName_(std::move(methodName)) {
    if (!target || !method) return;
    key_ = engine::EventKey::Of(target, method);
    function_ = [target, method](Args... args) { (target->*method)(args...); };
    targetText_ = TargetText(target);
  }
  // A free function: it has no target.
  GameEventCallback(void (*function)(Args...), std::string methodName = "") : methodName_(std::move(methodName)) {
    if (!function) return;
    key_ = engine::EventKey::Of(nullptr, function);
    function_ = function;
  }
  // Any callable with an explicit identity (lambdas that must be removable).
  GameEventCallback(const engine::EventKey& key, Function function, std::string targetText, std::string methodName)
      : key_(key), function_(std::move(function)), targetText_(std::move(targetText)),
        methodName_(std::move(methodName)) {}

  bool IsNull() const { return !function_; }
  bool SameAs(const GameEventCallback& other) const { return key_ == other.key_; }
  const engine::EventKey& Key() const { return key_; }
  const std::string& TargetText() const { return targetText_; }
  const std::string& MethodName() const { return methodName_; }
  void operator()(Args... args) const { function_(args...); }

  // "name (Type)" for engine objects, the type's name for anything else.
  template <class C>
  static std::string TargetText(const C* target) {
    if constexpr (std::is_base_of_v<engine::Object, C>)
      return target->name() + " (" + TypeNames::ShortName(typeid(*target)) + ")";
    else if constexpr (std::is_polymorphic_v<C>)
      return TypeNames::FullName(typeid(*target));
    else
      return TypeNames::FullName(typeid(C));
  }

 private:
  engine::EventKey key_;
  Function function_;
  std::string targetText_;
  std::string methodName_;
};

}  // namespace Solvane
