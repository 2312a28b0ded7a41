/*
 * Runs the coin-pulling power from pick-up to end. AttachSponge finds or builds the component and
 * calls Init, which sets the style, sizes the trigger and restarts the countdown; the countdown
 * then calls WarnEnding and End. Meanwhile the trigger callback pulls coins using the radius that
 * Init stored.
 */
#include "Game/Characters/Sponge.h"

#include "Game/Characters/CoinPullerSupport.h"
#include "Game/Characters/PowerCountdown.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinVfx.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;

// Null without a hero or when his effects are of another kind, so callers must test the result.
TobbinVfx* HeroEffects()
{
    Tobbin* hero = Tobbin::get_instance();
    return hero != nullptr ? FrameworkViewAs<TobbinVfx>(hero->get_characterVfx()) : nullptr;
}
}

void Sponge::AttachSponge(RevazErevav::Transform* parent, bool superStyle)
{
    if (parent == nullptr)
        return;
    // An earlier sponge is reused, because End only disables its collider and leaves the component
    // in place. A second pick-up thus restarts the time instead of adding a second pull.
    Sponge* sponge = parent->GetComponentInChildren<Sponge>();
    if (sponge == nullptr)
    {
        auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Sponge"));
        object->get_transform()->set_parent(parent);
        object->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        object->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        sponge = object->AddComponent<Sponge>();
    }
    sponge->Init(superStyle);
}

void Sponge::Init(bool superStyle)
{
    m_superStyle = superStyle;
    m_radius = superStyle ? 6.0f : 3.0f;
    m_collider = TriggerSphere(this, m_collider, m_radius);
    if (TobbinVfx* effects = HeroEffects())
        effects->SpongeActive(true, superStyle);
    RestartPowerCountdown<Sponge, &Sponge::WarnEnding, &Sponge::End>(this, kSeconds);
}

void Sponge::WarnEnding()
{
    if (TobbinVfx* effects = HeroEffects())
    {
        // The stored style is used so that the effect switched off is the one Init switched on.
        effects->SpongeActive(false, m_superStyle);
        effects->SpongeWarn(true, m_superStyle);
    }
}

void Sponge::End()
{
    if (TobbinVfx* effects = HeroEffects())
        effects->SpongeWarn(false, m_superStyle);
    m_collider->set_enabled(false);
}

void Sponge::OnTriggerStay(RevazErevav::Collider* c)
{
    // Trigger callbacks follow the physics step, hence the fixed step time.
    PullCoin(c, get_transform()->get_position(), m_radius, RevazErevav::Time::get_fixedDeltaTime(), true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Sponge)
{
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_FIELD(m_collider).Private().NotSerialized();
    SCRIPT_FIELD(m_superStyle).Private().NotSerialized();
    SCRIPT_FIELD(m_radius).Private().NotSerialized();
    SCRIPT_FIELD(m_gameTimeToDestruct).Private().NotSerialized();
}
