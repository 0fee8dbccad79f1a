/*
 * Creates tweens for transforms and plain values, keeps them in one shared list and steps them
 * once per frame. The factories end in Add, which stamps the creation frame and shares ownership
 * between the list and the returned handle. RunFrame steps the tweens and then removes the ended
 * ones, so a killed tween stays listed until the next pass.
 */
#include "engine/tasks/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct State {
  std::vector<std::shared_ptr<Tween>> tweens;
  bool installed = false;
};

State& S() {
  static State state;
  return state;
}

using Vector3Tween = ValueTween<Vector3>;

// Returns an empty handle after logging when the target is unusable, so callers can go on chaining
// settings.
TweenHandle TransformTween(Transform* target, const char* what, std::function<Vector3()> get,
                           std::function<void(const Vector3&)> set, const Vector3& end, float duration) {
  if (!target || target->IsDestroyed()) {
    Log::Error(std::string("Tweens::") + what + ": the target transform is missing or destroyed");
    return {};
  }
  auto tween = std::make_shared<Vector3Tween>(std::move(get), std::move(set), end);
  tween->duration = duration;
  // The getter and setter hold a raw pointer to the target. Setting it here is what lets Step and
  // Kill notice that it was destroyed before they use them.
  tween->SetTarget(target);
  return Tweens::Add(std::move(tween));
}

float PunchOffset(float u, int vibrato, float elasticity) {
  if (u <= 0 || u >= 1) return 0;
  float swing = std::sin(3.14159265358979f * static_cast<float>(std::max(vibrato, 1)) * u);
  if (swing < 0) swing *= elasticity;
  return swing * (1 - u);
}

}  // namespace

TweenHandle Tweens::LocalScale(Transform* target, const Vector3& end, float duration) {
  return TransformTween(
      target, "LocalScale", [target] { return target->localScale(); },
      [target](const Vector3& v) { target->setLocalScale(v); }, end, duration);
}

TweenHandle Tweens::LocalScale(Transform* target, float uniformEnd, float duration) {
  return LocalScale(target, Vector3(uniformEnd, uniformEnd, uniformEnd), duration);
}

TweenHandle Tweens::Position(Transform* target, const Vector3& end, float duration) {
  return TransformTween(
      target, "Position", [target] { return target->position(); },
      [target](const Vector3& v) { target->setPosition(v); }, end, duration);
}

TweenHandle Tweens::LocalPosition(Transform* target, const Vector3& end, float duration) {
  return TransformTween(
      target, "LocalPosition", [target] { return target->localPosition(); },
      [target](const Vector3& v) { target->setLocalPosition(v); }, end, duration);
}

TweenHandle Tweens::LocalX(Transform* target, float end, float duration) {
  if (!target || target->IsDestroyed()) {
    Log::Error("Tweens::LocalX: the target transform is missing or destroyed");
    return {};
  }
  return To<float>(
      target, [target] { return target->localPosition().x; },
      [target](const float& x) {
        // The position is read again on every step, so changes made elsewhere to y and z are kept.
        Vector3 p = target->localPosition();
        p.x = x;
        target->setLocalPosition(p);
      },
      end, duration);
}

TweenHandle Tweens::PunchScale(Transform* target, const Vector3& punch, float duration, int vibrato,
                               float elasticity) {
  // The punch vector is passed as the end value, but the shape set below uses it as an offset from
  // the start. With an unusable target the handle is empty, the cast gives null and the shape is
  // skipped.
  TweenHandle handle = LocalScale(target, punch, duration);
  if (auto* t = dynamic_cast<Vector3Tween*>(handle.get())) {
    // Linear makes u plain progress, so the half-waves are evenly spaced in time.
    t->ease = Ease::Linear;
    t->SetShape([vibrato, elasticity](const Vector3& start, const Vector3& p, float u) {
      return start + p * PunchOffset(u, vibrato, elasticity);
    });
  }
  return handle;
}

TweenHandle Tweens::Float(const Object* target, float from, float to, float duration,
                          std::function<void(float)> setter) {
  auto tween = std::make_shared<ValueTween<float>>(
      nullptr, [set = std::move(setter)](const float& v) { set(v); }, to);
  tween->duration = duration;
  tween->SetTarget(target);
  // There is no getter to read a start value from, so it has to be supplied here. A null target is
  // allowed and means the tween is never stopped for a lost one.
  tween->SetStart(from);
  return Add(std::move(tween));
}

TweenHandle Tweens::Add(std::shared_ptr<Tween> tween) {
  EnsureInstalled();
  if (!tween) return {};
  tween->createdFrame = Time::frameCount();
  S().tweens.push_back(tween);
  return TweenHandle(std::move(tween));
}

int Tweens::KillAll(const Object* target, bool complete) {
  // Tweens without a target also report null, so without this test a null argument would kill all
  // of those.
  if (!target) return 0;
  std::vector<std::shared_ptr<Tween>> hit;
  for (auto& t : S().tweens)
    if (t->IsActive() && t->target() == target) hit.push_back(t);
  // Matches are gathered first because Kill runs callbacks that may add tweens and move the list.
  // The result counts the tweens that were active at the start, even if one hit's callback ends
  // another.
  for (auto& t : hit) t->Kill(complete);
  return static_cast<int>(hit.size());
}

size_t Tweens::ActiveCount() {
  size_t n = 0;
  for (auto& t : S().tweens) n += t->IsActive() ? 1 : 0;
  return n;
}

void Tweens::RunFrame() {
  auto& s = S();
  int frame = Time::frameCount();
  // The count is fixed up front, so tweens added by callbacks are not visited in this pass.
  size_t count = s.tweens.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = s.tweens[i];  // a callback may add tweens and move the vector
    // The frame test keeps a tween added earlier in this frame from being charged a delta that
    // began before it existed.
    if (!t->IsActive() || t->createdFrame >= frame) continue;
    t->Step(t->timeMode == TimeMode::Scaled ? Time::deltaTime() : Time::unscaledDeltaTime());
  }
  // Removal waits until the loop is over so that the indices stay valid while callbacks kill
  // tweens.
  std::erase_if(s.tweens, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

// Drops the list's hold without running callbacks or resuming waiters. A tween still held by a
// handle survives, but is no longer stepped.
void Tweens::Shutdown() { S().tweens.clear(); }

void Tweens::EnsureInstalled() {
  auto& s = S();
  if (s.installed) return;
  s.installed = true;
  Engine::AddPhaseHook(FramePhase::Tweens, [] { RunFrame(); });
  Engine::AddShutdownHook([] { Shutdown(); });
}

}  // namespace engine
