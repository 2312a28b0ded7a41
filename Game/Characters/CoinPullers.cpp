/*
 * Draws loose coins in through trigger spheres, for a timed Sponge and for a MagnetBracelet that
 * lasts once switched on. Both size their sphere with TriggerSphere and move coins with PullCoin
 * from OnTriggerStay. AttachSponge finds or makes the sponge, and Init starts its effects and a
 * countdown that is given WarnEnding and End. The bracelet waits in Update until the inventory
 * holds its upgrade, and it also collects coins that come close to the hero.
 */
#include "Game/Characters/CoinPullers.h"

#include "Game/Characters/PowerCountdown.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinVfx.h"
#include "Game/Loot/VaderLoot.h"
#include "Game/Math/Kinematics.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The trigger sphere of the radius, on a kinematic body (the physics reports triggers of bodies).
RevazErevav::SphereCollider* TriggerSphere(RevazErevav::Component* owner, RevazErevav::SphereCollider* sphere,
                                           float radius)
{
    RevazErevav::GameObject* object = owner->get_gameObject();
    if (sphere == nullptr)
        sphere = object->AddComponent<RevazErevav::SphereCollider>();
    // A sphere that Sponge::End switched off is reused here, so it has to be enabled again.
    sphere->set_enabled(true);
    sphere->set_radius(radius);
    sphere->set_isTrigger(true);
    auto* body = object->GetComponent<RevazErevav::Rigidbody>();
    if (body == nullptr)
        body = object->AddComponent<RevazErevav::Rigidbody>();
    body->set_isKinematic(true);
    return sphere;
}

// Moves a loose coin toward `toward` by dt * 0.5 * (r² - d²): fast near the centre, still at the
// rim, pushed away beyond it; `stopBody` makes its body kinematic first. Null for anything that is
// no coin still loose.
VaderLoot* PullCoin(RevazErevav::Collider* c, Vector3 toward, float radius, float dt, bool stopBody)
{
    auto* coin = c != nullptr ? c->GetComponent<VaderLoot>() : nullptr;
    if (coin == nullptr || coin->get_collected())
        return nullptr;
    // A kinematic body is no longer moved by gravity or forces, which would otherwise work against
    // the position set below.
    if (auto* body = coin->GetComponent<RevazErevav::Rigidbody>(); stopBody && body != nullptr && !body->get_isKinematic())
        body->set_isKinematic(true);
    RevazErevav::Transform* transform = coin->get_transform();
    const Vector3 at = transform->get_position();
    const Vector2 p(at.x, at.y);
    const Vector2 q(toward.x, toward.y);
    // With radius 3, dt 0.02 and a coin 1 away, the step is 0.02 * 0.5 * (9 - 1) = 0.08; at
    // distance 3 it is 0. MoveTowards stops at the target, so a large step cannot overshoot, while
    // a negative one moves the coin away.
    const float step = dt * 0.5f * (radius * radius - Vector2::SqrMagnitude(p - q));
    const Vector2 moved = Vector2::MoveTowards(p, q, step);
    // The pull works in x and y only, and the coin is put on the z = 0 plane.
    transform->set_position(Vector3(moved.x, moved.y, 0.0f));
    return coin;
}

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
    // A sponge already under the parent is reused, so a second pickup restarts its countdown
    // instead of adding another puller.
    Sponge* sponge = parent->GetComponentInChildren<Sponge>();
    if (sponge == nullptr)
    {
        auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Sponge"));
        // Setting the parent keeps the world pose, so the local position and scale are reset after
        // it to centre the sponge on the parent.
        object->get_transform()->set_parent(parent);
        object->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        object->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
        sponge = object->AddComponent<Sponge>();
    }
    sponge->Init(superStyle);
}

void Sponge::Init(bool superStyle)
{
    // Kept because WarnEnding and End must later address the effect of the same style.
    m_superStyle = superStyle;
    m_radius = superStyle ? 6.0f : 3.0f;
    m_collider = TriggerSphere(this, m_collider, m_radius);
    if (TobbinVfx* effects = HeroEffects())
        effects->SpongeActive(true, superStyle);
    RestartPowerCountdown<Sponge, &Sponge::WarnEnding, &Sponge::End>(this, kSeconds);
}

// Only the visuals change here; the collider stays on, so coins are still pulled until End.
void Sponge::WarnEnding()
{
    if (TobbinVfx* effects = HeroEffects())
    {
        effects->SpongeActive(false, m_superStyle);
        effects->SpongeWarn(true, m_superStyle);
    }
}

void Sponge::End()
{
    if (TobbinVfx* effects = HeroEffects())
        effects->SpongeWarn(false, m_superStyle);
    // The object and component stay in place for the next AttachSponge. Init has set the collider
    // before it starts the countdown, so it is not null here.
    m_collider->set_enabled(false);
}

void Sponge::OnTriggerStay(RevazErevav::Collider* c)
{
    PullCoin(c, get_transform()->get_position(), m_radius, RevazErevav::Time::get_fixedDeltaTime(), true);
}

void MagnetBracelet::Start()
{
    m_radius = SpeckConfig::WEAPON_MAGNET_BRACELET_RADIUS;
    m_activated = false;
}

void MagnetBracelet::Update()
{
    // Once activated, the inventory is not asked again, so the collider stays even if the quantity
    // later drops to 0.
    if (m_activated)
        return;
    InventoryService* inventory = InventoryService::Find();
    if (inventory != nullptr && inventory->GetQuantity(Framework::Text(kUpgradeId)) > 0)
    {
        AttachMagnetBraceletCollider();
        m_activated = true;
    }
}

void MagnetBracelet::AttachMagnetBraceletCollider()
{
    m_collider = TriggerSphere(this, m_collider, m_radius);
}

void MagnetBracelet::OnTriggerStay(RevazErevav::Collider* c)
{
    // The coin's body is left as it is, so a non-kinematic coin keeps its own physics motion
    // besides the pull.
    VaderLoot* coin = PullCoin(c, get_transform()->get_position(), m_radius, GameTime::get_deltaTime(), false);
    Tobbin* hero = Tobbin::get_instance();
    if (coin == nullptr || coin->get_collected() || hero == nullptr)
        return;
    // Measured after the pull and from the hero, not from the bracelet's own position that the
    // coin is drawn to.
    if (Vector3::Distance(coin->get_transform()->get_position(), hero->get_transform()->get_position()) <=
        kCollectDistance)
        coin->GetCollected();
}
}

// OnTriggerStay is registered for the engine to call; Init, WarnEnding and End are reached from
// C++ directly.
SCRIPT_MEMBERS(Corvane::Speck::Sponge)
{
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_FIELD(m_collider).Private().NotSerialized();
    SCRIPT_FIELD(m_superStyle).Private().NotSerialized();
    SCRIPT_FIELD(m_radius).Private().NotSerialized();
    SCRIPT_FIELD(m_gameTimeToDestruct).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::MagnetBracelet)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_FIELD(m_collider).Private().NotSerialized();
    SCRIPT_FIELD(m_activated).Private().NotSerialized();
    SCRIPT_FIELD(m_radius).Private().NotSerialized();
}
