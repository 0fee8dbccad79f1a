/*
 * Clones tray pieces from a stored template and records each one in a shared list. Initialize has
 * to run before Spawn, which otherwise logs an error and returns null. The list grows with each
 * spawn until Clear destroys the pieces and empties it.
 */
#include "game/board/EmojiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/StaticState.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/tasks/Tweens.h"
#include "game/board/AnimationsConfigOverrideSO.h"
#include "game/board/Emoji.h"

void EmojiFactory::Initialize(Emoji* prefab, engine::Transform* parent, engine::Renderer* singleSpriteRenderer,
                              engine::Renderer* doubleSpriteRenderer) {
  // Pieces left from an earlier setup go before the new template and parent are stored.
  Clear();
  _prefab = prefab;
  _parent = parent;
  _singleSpriteRenderer = singleSpriteRenderer;
  _doubleSpriteRenderer = doubleSpriteRenderer;
}

Emoji* EmojiFactory::Spawn(EmojiSO* data, engine::Vector3 position, int index,
                           const AnimationsConfigOverrideSO* animationConfigs) {
  if (_prefab == nullptr) {
    engine::Log::Error(PrefabMissingError);
    return nullptr;
  }
  Emoji* emoji = engine::Instantiate(_prefab.get(), position, engine::Quaternion::identity, _parent.get());
  if (animationConfigs && !animationConfigs->IsDestroyed()) {
    engine::Transform* t = emoji->transform();
    // Zero scale hides the piece at once, through its delay as well. With a spawn delay of 0.1 s,
    // index 3 starts growing after 0.3 s, so the tray fills one piece after another.
    t->setLocalScale(engine::Vector3::zero);
    auto tween = engine::Tweens::LocalScale(t, engine::Vector3::one, animationConfigs->EmojiSpawnDuration());
    tween.SetDelay(animationConfigs->EmojiSpawnDelay() * static_cast<float>(index));
    AnimationsConfigOverrideSO::EaseBy(tween, animationConfigs->EmojiSpawnCurve());
  }
  emoji->Setup(data);
  _spawnedEmojis.emplace_back(emoji);
  return emoji;
}

void EmojiFactory::Clear() {
  for (const auto& emoji : _spawnedEmojis)
    if (emoji != nullptr) engine::Object::Destroy(emoji->gameObject());
  _spawnedEmojis.clear();
}

void EmojiFactory::ResetForTests() {
  // Forgets the pieces without destroying them, unlike Clear.
  _spawnedEmojis.clear();
  _parent.reset();
  _prefab.reset();
  _singleSpriteRenderer.reset();
  _doubleSpriteRenderer.reset();
}

ENGINE_STATIC_RESET(EmojiFactory, &EmojiFactory::ResetForTests)
