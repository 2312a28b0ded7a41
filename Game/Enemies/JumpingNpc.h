// A jumping enemy: it leaps from its resting place at the height, delay, interval and horizontal
// distance its placement gives, through the hop cycle of the hopping enemies.
#pragma once

#include "Game/Characters/Npc.h"

namespace Corvane::Speck
{
class JumpingNpc : public Npc
{
    SCRIPT_CLASS(JumpingNpc, Npc, kGameAssemblyName, "Corvane.Speck", "JumpingNpc")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // Delay and interval 1 and distance 0 when the placement leaves them out; the height stays.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;

    float get_jumpHeight() const { return jumpHeight; }
    void set_jumpHeight(float value) { jumpHeight = value; }
    float get_jumpDelay() const { return jumpDelay; }
    void set_jumpDelay(float value) { jumpDelay = value; }
    float get_jumpInterval() const { return jumpInterval; }
    void set_jumpInterval(float value) { jumpInterval = value; }
    float get_horizontalJumpDistance() const { return horizontalJumpDistance; }
    void set_horizontalJumpDistance(float value) { horizontalJumpDistance = value; }
    float get_originalY() const { return originalY; }
    void set_originalY(float value) { originalY = value; }

private:
    float jumpHeight = 0.0f;
    float jumpDelay = 0.0f;
    float jumpInterval = 0.0f;
    float horizontalJumpDistance = 0.0f;
    float originalY = 0.0f;
};
}
