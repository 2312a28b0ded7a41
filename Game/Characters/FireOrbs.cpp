/*
 * Creates a ring of orbiting shots as children of this object and ties their removal to a
 * countdown and to the hero's death. AttachFireOrbs builds the ring first and subscribes and
 * restarts the countdown only once that has succeeded. FadeOrbs and RemoveFireOrbs are handed to
 * the countdown and work on whatever children exist, so orbs from earlier uses fade and go
 * together with the newest.
 */
#include "Game/Characters/FireOrbs.h"

#include "Game/Characters/HeroPowerSupport.h"
#include "Game/Characters/OrbitingProjectile.h"
#include "Game/Characters/PowerCountdown.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Items/SpeckConfig.h"
#include "Game/Progress/BusHandler.h"
#include "Kits/InterfaceToolkit/Tweens/TweenAlpha.h"
#include "Kits/InterfaceToolkit/Tweens/TweenColor.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector2;
using RevazErevav::Vector3;
}

void FireOrbs::AttachFireOrbs()
{
    Tobbin* shooter = PoweredHero();
    RevazErevav::Transform* hero = shooter->get_transform();
    const int32_t count = static_cast<int32_t>(SpeckConfig::ITEM_FIRE_ORBS_PROJECTILE_COUNT);
    const float distance = SpeckConfig::ITEM_FIRE_ORBS_DISTANCE_FROM_SPAWN_POINT;
    // The orbs of this use: a bad prefab (none, or one that cannot be shot) fails on its first orb,
    // and what was made by then goes with the failure, since no countdown or death would take it.
    ScriptVector<RevazErevav::GameObject*> made;
    try
    {
        for (int32_t i = 0; i < count; ++i)
        {
            // Spreads the orbs evenly: five give steps of 72 degrees, at 0, 72, 144, 216 and 288,
            // with the first straight above the hero.
            const float angle = static_cast<float>(i) * (360.0f / static_cast<float>(count));
            const Vector3 d = Vector3::Normalize(RevazErevav::Quaternion::AngleAxis(angle, Vector3(0.0f, 0.0f, 1.0f)) *
                                                 Vector3(0.0f, 1.0f, 0.0f));
            auto* orb = FrameworkViewAs<OrbitingProjectile>(
                RevazErevav::Object::Instantiate(m_fireOrbPrefab, hero->get_position(), hero->get_rotation()));
            if (orb == nullptr)
                continue;
            // Recorded before Init, so an orb whose Init throws is among those the handler
            // removes.
            made.push_back(orb->get_gameObject());
            orb->get_transform()->set_parent(get_transform());
            // Set as a world position after the parenting, so the ring is centred on the hero
            // wherever this object's own transform stands.
            orb->get_transform()->set_position(hero->get_position() + d * distance);
            orb->set_angle(angle);
            orb->set_radius(distance);
            orb->set_clockwise(SpeckConfig::ITEM_FIRE_ORBS_ROTATE_CLOCKWISE);
            orb->Init(shooter, Vector2(d.x, d.y) * SpeckConfig::ITEM_FIRE_ORBS_PROJECTILE_SPEED);
            // Zeroed after Init, so any speed the body picked up there does not carry the orb off
            // its circle.
            if (auto* body = orb->GetComponent<RevazErevav::Rigidbody>())
                body->set_velocity(Vector3(0.0f, 0.0f, 0.0f));
            orb->set_destroyOnEnemyHit(false);
            orb->set_destroyOnRoomChange(false);
        }
    }
    catch (const ScriptThrownException&)
    {
        // Only this use's orbs are in the list. The subscription and the countdown come after the
        // try block, so those of an earlier use are untouched when the exception travels on.
        for (RevazErevav::GameObject* orb : made)
            RevazErevav::Object::DestroyImmediate(orb);
        throw;
    }
    // One subscription however many uses: a second would outlive the orbs' removal.
    EventBus* bus = EventBus::get_instance();
    bus->RemoveListener<TobbinDeathEvent>(BusHandler<&FireOrbs::HandleTobbinDeath>(this));
    bus->AddListener<TobbinDeathEvent>(BusHandler<&FireOrbs::HandleTobbinDeath>(this));
    RestartPowerCountdown<FireOrbs, &FireOrbs::FadeOrbs, &FireOrbs::RemoveFireOrbs>(this,
                                                                                     SpeckConfig::ITEM_FIRE_ORBS_DURATION);
}

void FireOrbs::FadeOrbs()
{
    // Searching the children rather than keeping a list also catches orbs of earlier uses; a null
    // array simply ends the loop.
    ScriptArrayOf<OrbitingProjectile*>* orbs = GetComponentsInChildren<OrbitingProjectile>();
    for (int32_t i = 0; orbs != nullptr && i < orbs->GetLength(); ++i)
    {
        RevazErevav::GameObject* orb = (*orbs)[i]->get_gameObject();
        // The three tweens share one duration, so colour, transparency and size finish together.
        TweenColor::Begin(orb, kFadeSeconds, RevazErevav::Color::get_white());
        TweenAlpha::Begin(orb, kFadeSeconds, 0.0f);
        TweenScale::Begin(orb, kFadeSeconds, Vector3(0.0f, 0.0f, 0.0f));
    }
}

void FireOrbs::RemoveFireOrbs()
{
    EventBus::get_instance()->RemoveListener<TobbinDeathEvent>(BusHandler<&FireOrbs::HandleTobbinDeath>(this));
    RevazErevav::Transform* own = get_transform();
    // Goes from the last child to the first, so the remaining indexes stay valid even if a child
    // leaves the list at once. Each child is destroyed without a check of its type, so nothing
    // that should outlast the orbs may be parented here.
    for (int32_t i = own->get_childCount() - 1; i >= 0; --i)
        RevazErevav::Object::Destroy(own->GetChild(i)->get_gameObject());
}

void FireOrbs::HandleTobbinDeath(ScriptObject*)
{
    RemoveFireOrbs();
}
}

SCRIPT_MEMBERS(Corvane::Speck::FireOrbs)
{
    SCRIPT_FIELD(m_fireOrbPrefab);
    SCRIPT_FIELD(m_gameTimeToDestruct).Private().NotSerialized();
}
