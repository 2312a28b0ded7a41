// The vertical steam vent: it holds or lifts the hero against gravity while its steam touches him.
#pragma once

#include "Game/Doodads/BaseVent.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class VerticalSteamVent : public BaseVent
{
    SCRIPT_CLASS(VerticalSteamVent, BaseVent, kGameAssemblyName, "Corvane.Speck", "VerticalSteamVent")
public:
    static constexpr const char* _ventType = "VertSteamVent";

    ScriptString* GetVentType() override;
    RevazErevav::Vector2 get_direction() override;
    // The base's, then an error when the prefab gives no spawn point for the marker's ray.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void DoUpdate() override;
    // Inside: the first form falls at most 6 a second and is carried up by reversed gravity; the
    // second hovers once it stops rising (normal on the ground); the third is not affected.
    void UpdateTobbinGravityModifier();
    void OnAnyStartedTriggeringTobbin() override {}
    void OnAllStoppedTriggeringTobbin() override;
    void OnDisable() override;
    void SetSteamVfxCollisionTransform() override;
    // Some vertical vent's column touches the hero (the slam reads it).
    static bool get_isAffectingTobbin();

    float m_tobbin1MinYVelocity = -6.0f;

private:
    void ClearGravity();
};
}
