/*
 * Registers the level asset under its framework base, with no added fields.
 */
#include "game/flow/LevelDataSO.h"

#include "engine/data/Registration.h"

ENGINE_REGISTER_TYPE(LevelDataSO, Solvane::GameLoop::LevelDataBaseSO)
