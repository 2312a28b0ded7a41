// A snapshot of the level in play that the level statistics roll back to: the hero's form, position
// and coins, the villagers rescued, the chests opened and the level-only script keys.
#pragma once

#include "Game/Items/Ids.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class CheckpointData : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CheckpointData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "CheckpointData")
public:
    CheckpointData();
    explicit CheckpointData(CheckpointData* checkpointToClone);

    int32_t maxLevel = 0;
    int32_t tobbinLevel = 0;
    RevazErevav::Vector2 tobbinPosition;
    int32_t coins = 0;
    IdList* villagers = nullptr;
    IdList* chests = nullptr;
    IdList* saveServiceKeyActionKeys = nullptr;
    IdList* levelKeyActionKeys = nullptr;
};
}
