// The record of a level: the villagers rescued there, whether it was completed and whether the
// world map opened its road.
#pragma once

#include "Game/Items/Ids.h"

namespace Corvane::Speck
{
class LevelRecord : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(LevelRecord, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LevelRecord")
public:
    LevelRecord() : villagersFound(Ids::NewList()) {}

    ScriptString* levelId = nullptr;
    IdList* villagersFound = nullptr;
    bool isCompleted = false;
    bool isAccessibleByRoad = false;
};
}
