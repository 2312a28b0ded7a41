// The shield's trigger zone: an attack collider staying in it is a block for the boss's machine.
#pragma once

#include "Game/Characters/Npc.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace Corvane::Speck
{
class SlimeBossAttackDetector : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SlimeBossAttackDetector, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "SlimeBossAttackDetector")
public:
    void OnTriggerStay(RevazErevav::Collider* other);
    Npc* get_character() const { return m_character; }
    void set_character(Npc* value) { m_character = value; }

    Npc* m_character = nullptr;
};
}
