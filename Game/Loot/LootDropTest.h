// LootDropTest: a developer's component for trying drops by hand. Outside a development build it
// switches itself off and removes its object, so a level that still carries one plays without it.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class LootDropTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LootDropTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LootDropTest")
public:
    void Awake() { RemoveOutsideDevelopment(); }
    void Update() { RemoveOutsideDevelopment(); }

private:
    void RemoveOutsideDevelopment();
};
}
