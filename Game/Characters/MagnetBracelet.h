// The magnet bracelet, an upgrade that pulls loose coins toward the hero by a trigger sphere, the
// closer the faster: on for good once the inventory holds it, radius 6, collecting each coin that
// reaches the hero.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
class Collider;
class SphereCollider;
}

namespace Corvane::Speck
{
class MagnetBracelet : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MagnetBracelet, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "MagnetBracelet")
public:
    static constexpr const char* kUpgradeId = "MagnetBracelet";
    // A coin this close to the hero is collected.
    static constexpr float kCollectDistance = 0.1f;

    void Start();
    void Update();
    void OnTriggerStay(RevazErevav::Collider* c);
    void AttachMagnetBraceletCollider();

    RevazErevav::SphereCollider* m_collider = nullptr;
    bool m_activated = false;
    float m_radius = 6.0f;
};
}
