// DeathDoodad: a zone on the doodads' trigger layer (pits, crushers) that kills the hero on contact,
// whatever his health, and shows its effects only while it is near the game camera's view. The
// world's fall test also looks for it below a falling hero, so that he is not taken into the room
// under a pit.
#pragma once

#include "Game/Doodads/TobbinTriggerDoodad.h"

namespace Corvane::Speck
{
class DeathDoodad : public TobbinTriggerDoodad
{
    SCRIPT_CLASS(DeathDoodad, TobbinTriggerDoodad, kGameAssemblyName, "Corvane.Speck", "DeathDoodad")
public:
    // How far outside the camera's view the effects stay on.
    static constexpr float kEffectsMargin = 3.0f;

    void OnTobbinTriggerEnter() override;
    // The effects switched on near the camera's view and off away from it, only on a change.
    void DoUpdate() override;

    RevazErevav::GameObject* effects = nullptr;
};
}
