/*
 * Gives static access to one shared set of pieces, template and scene references. The setup comes
 * first, then spawning, and a new setup discards the earlier pieces.
 */
#pragma once
// Spawns the current board's tray pieces from the gameplay scene's template and keeps their
// registry, which the board reads to know whether every piece is placed.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

class AnimationsConfigOverrideSO;
class Emoji;
class EmojiSO;

class EmojiFactory {
 public:
  EmojiFactory() = delete;

  static constexpr const char* PrefabMissingError = "[EmojiFactory] Prefab not initialized!";

  static void Initialize(Emoji* prefab, engine::Transform* parent, engine::Renderer* singleSpriteRenderer,
                         engine::Renderer* doubleSpriteRenderer);
  // The index affects only the stagger of the spawn animation, not the position or the order in
  // the list. Without animation settings the piece appears at once, with no scaling.
  static Emoji* Spawn(EmojiSO* data, engine::Vector3 position, int index,
                      const AnimationsConfigOverrideSO* animationConfigs);
  static void Clear();
  // An entry stays listed after its piece is destroyed elsewhere, so check each for null. Spawn
  // and Clear change this same vector; do not call them while iterating over it.
  static const std::vector<engine::Ref<Emoji>>& GetAll() { return _spawnedEmojis; }

  static engine::Transform* Parent() { return _parent.get(); }
  static engine::Renderer* SingleSpriteRenderer() { return _singleSpriteRenderer.get(); }
  static engine::Renderer* DoubleSpriteRenderer() { return _doubleSpriteRenderer.get(); }

  static void ResetForTests();

 private:
  static inline std::vector<engine::Ref<Emoji>> _spawnedEmojis;
  static inline engine::Ref<engine::Transform> _parent;
  static inline engine::Ref<Emoji> _prefab;
  static inline engine::Ref<engine::Renderer> _singleSpriteRenderer;
  static inline engine::Ref<engine::Renderer> _doubleSpriteRenderer;
};
