// The Stekelon's shield zone: it blocks the hero's blows, unless he has the weapon, which breaks
// it.
#pragma once

#include "Game/Characters/Npc.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class ShieldStekelonAttackDetector : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ShieldStekelonAttackDetector, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ShieldStekelonAttackDetector")
public:
    void OnTriggerEnter(RevazErevav::Collider* other);

    Npc* m_character = nullptr;
};
}
