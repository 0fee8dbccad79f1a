#include "game/board/EmojiSO.h"

ENGINE_REGISTER_TYPE(EmojiSO, engine::ScriptableObject, FIELD(_icon), FIELD(_name))
