// An area blast around its object: it hurts the hit boxes in its sphere that accept a devolution
// blast (credited to the hero), or the hero when the hero's own collider is inside.
#pragma once

#include "Game/DoodadBase/IDoodad.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class SlamDetector : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SlamDetector, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "SlamDetector")
public:
    // Layers 12, 16 and 17.
    static constexpr int32_t _blastLayerMask = 0x31000;
    // Layer 20.
    static constexpr int32_t _heroLayerMask = 0x100000;

    void Attack(IDoodad* attacker);
    void AttackTobbin(IDoodad* attacker);

    float m_radius = 0.0f;
    bool m_destroySmashBlocks = false;
    bool m_damageEnemies = false;
};
}
