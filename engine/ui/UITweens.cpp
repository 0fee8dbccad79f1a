/*
 * Builds UI tweens by giving Tweens::To a getter, a setter and an end value for one property of
 * the target. Each call first passes its target through Missing, so a null or destroyed one yields
 * a logged error and an empty handle. The lambdas hold the raw target pointer, which is also
 * handed to the tween as its first argument, so they rely on the tween ending with its target.
 */
#include "engine/ui/UITweens.h"

#include "engine/log/Log.h"
#include "engine/tasks/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {
namespace {

template <class T>
bool Missing(const T* target, const char* what) {
  // The null test comes first, so IsDestroyed is reached only through a real pointer.
  if (target && !target->IsDestroyed()) return false;
  Log::Error(std::string("UITweens::") + what + ": the target is missing or destroyed; no tween was started");
  return true;
}

}  // namespace

TweenHandle UITweens::FillAmount(UIImage* image, float end, float duration) {
  if (Missing(image, "FillAmount")) return {};
  return Tweens::To<float>(
      image, [image] { return image->fillAmount(); }, [image](const float& v) { image->setFillAmount(v); }, end,
      duration);
}

TweenHandle UITweens::AnchoredPosition(RectTransform* target, const Vector2& end, float duration) {
  if (Missing(target, "AnchoredPosition")) return {};
  return Tweens::To<Vector2>(
      target, [target] { return target->anchoredPosition(); },
      [target](const Vector2& v) { target->setAnchoredPosition(v); }, end, duration);
}

TweenHandle UITweens::SizeDelta(RectTransform* target, const Vector2& end, float duration) {
  if (Missing(target, "SizeDelta")) return {};
  return Tweens::To<Vector2>(
      target, [target] { return target->sizeDelta(); }, [target](const Vector2& v) { target->setSizeDelta(v); }, end,
      duration);
}

TweenHandle UITweens::Color(Graphic* target, const engine::Color& end, float duration) {
  if (Missing(target, "Color")) return {};
  return Tweens::To<engine::Color>(
      target, [target] { return target->color(); }, [target](const engine::Color& c) { target->setColor(c); }, end,
      duration);
}

TweenHandle UITweens::Fade(Graphic* target, float end, float duration) {
  if (Missing(target, "Fade")) return {};
  return Tweens::To<float>(
      target, [target] { return target->color().a; },
      [target](const float& a) {
        // Reads the colour afresh on each update and replaces only alpha, so a change to red,
        // green or blue during the fade survives.
        engine::Color c = target->color();
        c.a = a;
        target->setColor(c);
      },
      end, duration);
}

}  // namespace engine
