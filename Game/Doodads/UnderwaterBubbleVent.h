// The bubble vent: it pushes the hero under water while its bubbles touch him.
#pragma once

#include "Game/Doodads/BaseVent.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class UnderwaterBubbleVent : public BaseVent
{
    SCRIPT_CLASS(UnderwaterBubbleVent, BaseVent, kGameAssemblyName, "Corvane.Speck", "UnderwaterBubbleVent")
public:
    ScriptString* GetVentType() override;
    RevazErevav::Vector2 get_direction() override;
    // The base's marker and clamp, then the push.
    void DoUpdate() override;
    // Inside: up at 9.5 in the first form, 7.5 in the second, nothing in the third; an unknown
    // form keeps what it has.
    void UpdateAdditionalVelocity();
    void OnAnyStartedTriggeringTobbin() override { UpdateAdditionalVelocity(); }
    void OnAllStoppedTriggeringTobbin() override;
    // At the first terrain above or the water's surface, whichever is lower.
    void SetSteamVfxCollisionTransform() override;

    float m_tobbin1PushSpeed = 9.5f;
    float m_tobbin2PushVelocity = 7.5f;
};
}
