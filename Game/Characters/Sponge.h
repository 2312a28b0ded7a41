// The sponge, a consumable that pulls loose coins toward the hero by a trigger sphere, the closer
// the faster: 15 game seconds on a child of the hero, radius 3, or 6 for the super style, the last
// 3 shown as a warning.
#pragma once

#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace RevazErevav
{
class Collider;
class SphereCollider;
}

namespace Corvane::Speck
{
class Sponge : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Sponge, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "Sponge")
public:
    static constexpr float kSeconds = 15.0f;

    // The one sponge under the hero, made when missing, (re)started in the style.
    static void AttachSponge(RevazErevav::Transform* parent, bool superStyle);
    void Init(bool superStyle);
    void OnTriggerStay(RevazErevav::Collider* c);
    // The countdown's end of the active phase and of the sponge, in game time.
    void WarnEnding();
    void End();

    RevazErevav::SphereCollider* m_collider = nullptr;
    bool m_superStyle = false;
    float m_radius = 3.0f;
    float m_gameTimeToDestruct = 0.0f;
};
}
