/*
 * Registers the emoji asset type with its icon and name.
 */
#include "game/board/EmojiSO.h"

ENGINE_REGISTER_TYPE(EmojiSO, engine::ScriptableObject, PRIVATE_FIELD(_icon), PRIVATE_FIELD(_name))
