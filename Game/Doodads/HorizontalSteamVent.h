// The horizontal steam vent: it pushes the hero sideways while its steam touches him.
#pragma once

#include "Game/Doodads/BaseVent.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class HorizontalSteamVent : public BaseVent
{
    SCRIPT_CLASS(HorizontalSteamVent, BaseVent, kGameAssemblyName, "Corvane.Speck", "HorizontalSteamVent")
public:
    static constexpr float kFirstFormPush = 1.5f;
    static constexpr float kSecondFormPush = 1.1f;

    ScriptString* GetVentType() override;
    RevazErevav::Vector2 get_direction() override;
    // Its column is not kept short of the marker.
    void DoUpdate() override;
    // Along the vent's right: the movement speed times 1.5 in the first form, 1.1 in the second,
    // nothing in the third or while no vent of the type touches the hero.
    void UpdateTobbinSpeedModifier();
    void OnAnyStartedTriggeringTobbin() override { UpdateTobbinSpeedModifier(); }
    void OnAllStoppedTriggeringTobbin() override;
    void OnDisable() override;
    void SetSteamVfxCollisionTransform() override;

    bool m_debugDisplay = false;

private:
    void ClearPush();
};
}
