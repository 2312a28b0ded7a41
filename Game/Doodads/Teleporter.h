// A door that moves the hero to the position of its TransformParameter; all doors share a 0.3 s
// lock of engine time.
#pragma once

#include "Game/Doodads/InteractiveDoodad.h"

namespace Corvane::Speck
{
class Teleporter : public InteractiveDoodad
{
    SCRIPT_CLASS(Teleporter, InteractiveDoodad, kGameAssemblyName, "Corvane.Speck", "Teleporter")
public:
    static constexpr float _waitBetweenDoorUses = 0.3f;

    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // Offers the door without a clip or prompt.
    void InRange() override;
    void Idle() override;
    void OnInteract() override;
    void Warp();

    bool m_inRange = false;
    // When any door last opened, engine seconds.
    static inline float m_lastDoorTime = 0.0f;
};
}
