/*
 * Runs two timed powers that share one pattern: start the effect, hand RestartPowerCountdown an
 * ending step and a removal step, and listen for the hero's death to remove the effect early.
 * FireOrbs keeps its orbs as children of its own transform, which is how the fading and removal
 * steps find them. BitForce instead changes state on the hero, so its removal has to undo the
 * flag, the look and the collision mask. The hero is looked up afresh through PoweredHero, which
 * insists that he exists.
 */
#include "Game/Characters/HeroPowers.h"

#include "Game/Characters/PowerCountdown.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinVfx.h"
#include "Game/Characters/controllers/CharacterController.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventRecords.h"
#include "Game/Math/Kinematics.h"
#include "Game/Progress/SaveParts.h"
#include "Kits/InterfaceToolkit/Tweens/TweenAlpha.h"
#include "Kits/InterfaceToolkit/Tweens/TweenColor.h"
#include "Kits/InterfaceToolkit/Tweens/TweenScale.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector2;
using RevazErevav::Vector3;

Tobbin* PoweredHero()
{
    return Framework::Required(Tobbin::get_instance());
}

TobbinVfx* PowerEffects()
{
    return FrameworkViewAs<TobbinVfx>(PoweredHero()->get_characterVfx());
}

ICharacterController* HeroController()
{
    return Framework::Required(PoweredHero()->get_tobbinMovementController())->get_controller();
}

// The two flags give three looks: active without warning while the power runs, warning alone near
// its end, and both off once it is removed. Without a TobbinVfx the call does nothing.
void SetSpongeLook(bool active, bool warn)
{
    if (TobbinVfx* effects = PowerEffects())
    {
        effects->SpongeActive(active, true);
        effects->SpongeWarn(warn, true);
    }
}
}

void FireOrbs::AttachFireOrbs()
{
    RevazErevav::Transform* hero = PoweredHero()->get_transform();
    const int32_t count = static_cast<int32_t>(SpeckConfig::ITEM_FIRE_ORBS_PROJECTILE_COUNT);
    const float distance = SpeckConfig::ITEM_FIRE_ORBS_DISTANCE_FROM_SPAWN_POINT;
    for (int32_t i = 0; i < count; ++i)
    {
        // Spreads the orbs evenly around the circle: with five, the step is 72 degrees, so they
        // start at 0, 72, 144, 216 and 288. Angle 0 points straight up, since the rotated vector
        // is (0, 1, 0).
        const float angle = static_cast<float>(i) * (360.0f / static_cast<float>(count));
        const Vector3 d =
            Vector3::Normalize(RevazErevav::Quaternion::AngleAxis(angle, Vector3(0.0f, 0.0f, 1.0f)) * Vector3(0.0f, 1.0f, 0.0f));
        auto* orb = FrameworkViewAs<OrbitingProjectile>(
            RevazErevav::Object::Instantiate(m_fireOrbPrefab, hero->get_position(), hero->get_rotation()));
        if (orb == nullptr)
            continue;
        // Parenting comes before the position is set, so the orb ends at its place on the circle
        // around the hero wherever this transform stands.
        orb->get_transform()->set_parent(get_transform());
        orb->get_transform()->set_position(hero->get_position() + d * distance);
        orb->set_angle(angle);
        orb->set_radius(distance);
        orb->set_clockwise(SpeckConfig::ITEM_FIRE_ORBS_ROTATE_CLOCKWISE);
        orb->Init(PoweredHero(), Vector2(d.x, d.y) * SpeckConfig::ITEM_FIRE_ORBS_PROJECTILE_SPEED);
        // Comes after Init, which is handed a launch velocity, so that the body starts with no
        // linear speed of its own.
        if (auto* body = orb->GetComponent<RevazErevav::Rigidbody>())
            body->set_velocity(Vector3(0.0f, 0.0f, 0.0f));
        orb->set_destroyOnEnemyHit(false);
        orb->set_destroyOnRoomChange(false);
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
    // Takes in the orbs of earlier uses too, as they are children of the same object. The tweens
    // only make them vanish from sight; the objects stay until RemoveFireOrbs destroys them.
    ScriptArrayOf<OrbitingProjectile*>* orbs = GetComponentsInChildren<OrbitingProjectile>();
    for (int32_t i = 0; orbs != nullptr && i < orbs->GetLength(); ++i)
    {
        RevazErevav::GameObject* orb = (*orbs)[i]->get_gameObject();
        TweenColor::Begin(orb, kFadeSeconds, RevazErevav::Color::get_white());
        TweenAlpha::Begin(orb, kFadeSeconds, 0.0f);
        TweenScale::Begin(orb, kFadeSeconds, Vector3(0.0f, 0.0f, 0.0f));
    }
}

void FireOrbs::RemoveFireOrbs()
{
    EventBus::get_instance()->RemoveListener<TobbinDeathEvent>(BusHandler<&FireOrbs::HandleTobbinDeath>(this));
    RevazErevav::Transform* own = get_transform();
    // Counting down keeps the remaining indices valid even as children go. Every child is
    // destroyed, whether it is an orb or not, so nothing lasting should be parented here.
    for (int32_t i = own->get_childCount() - 1; i >= 0; --i)
        RevazErevav::Object::Destroy(own->GetChild(i)->get_gameObject());
}

void FireOrbs::HandleTobbinDeath(ScriptObject*)
{
    RemoveFireOrbs();
}

void BitForce::AttachBitForce(RevazErevav::Transform* parent)
{
    if (parent == nullptr)
        return;
    // An existing component is reused because it holds the saved layer mask; a second component
    // would save the mask with the lava bit already in it.
    BitForce* force = parent->GetComponent<BitForce>();
    if (force == nullptr)
        force = parent->get_gameObject()->AddComponent<BitForce>();
    force->Init();
}

void BitForce::Init()
{
    m_activated = true;
    PoweredHero()->set_isBitForceActivated(true);
    SetSpongeLook(true, false);
    RestartPowerCountdown<BitForce, &BitForce::WarnEnding, &BitForce::RemoveBitForce>(
        this, SpeckConfig::ITEM_BIT_FORCE_DURATION);
    EventBus* bus = EventBus::get_instance();
    bus->RemoveListener<TobbinDeathEvent>(BusHandler<&BitForce::HandleTobbinDeath>(this));
    bus->AddListener<TobbinDeathEvent>(BusHandler<&BitForce::HandleTobbinDeath>(this));
    ICharacterController* controller = HeroController();
    if (!m_layerMaskSaved)
    {
        m_savedLayerMask = controller->get_collisionLayerMask();
        m_layerMaskSaved = true;
    }
    // Adds one bit and keeps the others: a mask of 0x5 becomes 0x8000005. Repeating it during a
    // second use changes nothing.
    controller->set_collisionLayerMask(controller->get_collisionLayerMask() | kLavaLayerBit);
}

void BitForce::WarnEnding()
{
    SetSpongeLook(false, true);
}

void BitForce::RemoveBitForce()
{
    SetSpongeLook(false, false);
    m_activated = false;
    PoweredHero()->set_isBitForceActivated(false);
    EventBus::get_instance()->RemoveListener<TobbinDeathEvent>(BusHandler<&BitForce::HandleTobbinDeath>(this));
    // Clearing the flag lets the next use save a fresh mask, and keeps a repeated removal from
    // writing an outdated one over the controller's.
    if (m_layerMaskSaved)
    {
        HeroController()->set_collisionLayerMask(m_savedLayerMask);
        m_layerMaskSaved = false;
    }
}

void BitForce::HandleTobbinDeath(ScriptObject*)
{
    if (!m_activated)
        return;
    // Stopped before the clean-up, so that no coroutine of this component carries on after the
    // power has been removed.
    StopAllCoroutines();
    RemoveBitForce();
}
}

SCRIPT_MEMBERS(Corvane::Speck::FireOrbs)
{
    SCRIPT_FIELD(m_fireOrbPrefab);
    SCRIPT_FIELD(m_gameTimeToDestruct).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::BitForce)
{
    SCRIPT_FIELD(m_activated).Private().NotSerialized();
    SCRIPT_FIELD(m_layerMaskSaved).Private().NotSerialized();
    SCRIPT_FIELD(m_savedLayerMask).Private().NotSerialized();
    SCRIPT_FIELD(m_gameTimeToDestruct).Private().NotSerialized();
}
