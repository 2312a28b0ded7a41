// One denomination: its value and the coin prefabs that show it.
#pragma once

#include "Game/Loot/VaderLoot.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class VaderLootValues : public ScriptObject
{
    SCRIPT_CLASS(VaderLootValues, ScriptObject, kGameAssemblyName, "Corvane.Speck", "VaderLootValues")
public:
    int32_t coinValue = 0;
    ScriptArrayOf<VaderLoot*>* vaderLootPrefabs = nullptr;
};
}
