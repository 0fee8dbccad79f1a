/*
 * Registers the settings asset together with its nested revive settings.
 */
#include "game/flow/GameConfigSO.h"

#include "engine/data/Registration.h"

using ReviveSettings = GameConfigSO::ReviveSettings;
ENGINE_REGISTER_STRUCT(ReviveSettings, FIELD(amountLivesToReceive))
ENGINE_REGISTER_TYPE(GameConfigSO, engine::ScriptableObject, FIELD(reviveSettings))
