/*
 * Hands the scene's references to EmojiFactory on waking. Initialize also clears the factory's
 * registered pieces, so nothing should be spawned before this runs.
 */
#include "game/board/EmojiSpawn.h"

#include "game/board/Emoji.h"
#include "game/board/EmojiFactory.h"

void EmojiSpawn::Awake() {
  EmojiFactory::Initialize(_emojiPrefab.get(), _parent.get(), _singleSpriteRenderer.get(),
                           _doubleSpriteRenderer.get());
}

ENGINE_REGISTER_TYPE(EmojiSpawn, engine::Behaviour, PRIVATE_FIELD(_emojiPrefab), PRIVATE_FIELD(_parent),
                     PRIVATE_FIELD(_singleSpriteRenderer), PRIVATE_FIELD(_doubleSpriteRenderer))
