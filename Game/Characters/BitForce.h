// The hero's bit force, a timed power of 15 game seconds ended by his death: it makes him
// invulnerable and solid against lava, with the warning effect in its last 3 seconds.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class BitForce : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BitForce, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BitForce")
public:
    static constexpr int32_t kLavaLayerBit = 0x8000000;

    static void AttachBitForce(RevazErevav::Transform* parent);
    // The hero's controller mask is saved only when none is saved, so a second use while one
    // runs still restores the mask from before the first.
    void Init();
    void WarnEnding();
    void RemoveBitForce();
    void HandleTobbinDeath(ScriptObject* e);

    bool m_activated = false;
    bool m_layerMaskSaved = false;
    int32_t m_savedLayerMask = 0;
    float m_gameTimeToDestruct = 0.0f;
};
}
