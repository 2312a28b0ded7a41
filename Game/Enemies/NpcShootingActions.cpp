/*
 * Fires an enemy's projectiles as actions of its state machine. The timed shots share one path:
 * entry notes the game clock and settles the delay, then the updates check the numbers, wait,
 * check the references, fire and end the action. TimedShotAction owns that order and its state,
 * and the derived actions supply settings and volley through its hooks. Entry has to come first,
 * because it clears the flag that stops a second shot. The cross and X attacks do their checks and
 * shots on entry and differ just in their directions.
 */
#include "Game/Enemies/NpcShootingActions.h"

#include <cmath>
#include <string>

#include "Game/Characters/Npc.h"
#include "Game/Characters/OrbitingProjectile.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Positive degrees turn counter-clockwise with x to the right and y up: up (0, 1) turned by 90
// becomes (-1, 0), which is left, and by -90 it becomes right.
SE::Vector3 TurnedAboutZ(SE::Vector3 direction, float degrees)
{
    return SE::Quaternion::AngleAxis(degrees, SE::Vector3::get_forward()) * direction;
}

SE::Vector2 ShotPlane(SE::Vector3 v)
{
    return SE::Vector2(v.x, v.y);
}
}

void TimedShotAction::OnEnter()
{
    startTime = GameTime::get_gameTime();
    // The flag outlives the state, so without this reset a second entry would never fire.
    m_fired = false;
    // A delay that is no finite number counts as 0: an infinite one would hold the machine in the
    // state for good.
    m_delay = Delay();
    if (!std::isfinite(m_delay))
    {
        Framework::LogError(Framework::RealTimeInBraces() + ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(this)) +
                            " delay is not a finite number; it counts as 0.");
        m_delay = 0.0f;
    }
}

void TimedShotAction::DoUpdate()
{
    // Updates that still arrive after the shot or the refusal stop here, so neither the volley nor
    // the event is repeated until the next entry.
    if (m_fired)
        return;
    // Asked before the delay is looked at, so a damaged number ends the action on the first update
    // instead of after the wait, and one that turns bad during the wait is still caught.
    if (const char* unfinite = UnfiniteSetting())
    {
        m_fired = true;
        Npc* npc = get_parent();
        Framework::LogError(Framework::RealTimeInBraces() + ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(this)) +
                            (npc != nullptr ? " in " + Framework::Utf8(npc->get_name()) + "'s MovementController FSM" : std::string()) +
                            " does not have a finite " + unfinite + "; it fires nothing.");
        EndWith(this, FinishedEvent());
        return;
    }
    // With entry at 12.0 and a delay of 0.5, updates return here while the clock is below 12.5;
    // the first at or past 12.5 fires.
    if (GameTime::get_gameTime() < startTime + m_delay)
        return;
    // Set before Fire and EndWith: should the event lead straight back into OnEnter, the flag
    // cleared there must not be overwritten afterwards.
    m_fired = true;
    if (CanFire())
        Fire();
    EndWith(this, FinishedEvent());
}

// Gate for Fire, which uses the enemy, prefab and spawn point without asking again. The enemy is
// checked first because the second message needs its name.
bool TimedShotAction::Ready(SE::Object* prefab, SE::Transform* spawnPoint)
{
    const std::string self = ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(this));
    Npc* npc = get_parent();
    if (npc == nullptr)
    {
        Framework::LogError(Framework::RealTimeInBraces() + self + " does not have a parent NPC set up properly.");
        return false;
    }
    const char* missing = !Framework::IsAlive(prefab) ? "projectile prefab" : !Framework::IsAlive(spawnPoint) ? "spawn point" : nullptr;
    if (missing == nullptr)
        return true;
    Framework::LogError(Framework::RealTimeInBraces() + self + " in " + Framework::Utf8(npc->get_name()) +
                        "'s MovementController FSM does not have its " + missing + " set properly.");
    return false;
}

// The order of the list decides which name is reported: with an infinite speed and a NaN cone
// angle, the fan reports projectileSpeed. Zero and negative values pass.
const char* TimedShotAction::FirstUnfinite(std::initializer_list<std::pair<const char*, float>> settings)
{
    for (const auto& [name, value] : settings)
        if (!std::isfinite(value))
            return name;
    return nullptr;
}

// The diagonals are sums of two unit axes and so about 1.41 long; callers normalise before they
// multiply by the speed. With useNpcOrientation, an enemy turned by 180 degrees about y has its
// right at (-1, 0, 0), so a right shot flies to world left while an up shot stays up.
SE::Vector3 TimedShotAction::DirectionVector(ShotDirection direction, bool useNpcOrientation)
{
    Npc* npc = get_parent();
    SE::Vector3 up = SE::Vector3::get_up();
    SE::Vector3 right = SE::Vector3::get_right();
    if (useNpcOrientation && npc != nullptr)
    {
        const SE::Quaternion rotation = npc->get_transform()->get_rotation();
        up = rotation * up;
        right = rotation * right;
    }
    switch (direction)
    {
    case ShotDirection::up:
        return up;
    case ShotDirection::down:
        return up * -1.0f;
    case ShotDirection::left:
        return right * -1.0f;
    case ShotDirection::right:
        return right;
    case ShotDirection::upRight:
        return up + right;
    case ShotDirection::upLeft:
        return up - right;
    case ShotDirection::downRight:
        return right - up;
    default:
        return (up + right) * -1.0f;
    }
}

SE::Transform* TimedShotAction::EnemyParent()
{
    Npc* npc = get_parent();
    return npc != nullptr ? npc->get_transform()->get_parent() : nullptr;
}

// Places and parents the projectile, but the caller must still call Init to give it its owner and
// velocity. CanFire has to have found the enemy and prefab beforehand.
Projectile* TimedShotAction::TakeProjectile(Projectile* prefab, SE::Vector3 position, SE::Transform* parent)
{
    Npc* npc = Framework::Required(get_parent());
    auto* projectile = ScriptCastTo<Projectile>(
        PrefabPool::Get(Framework::Required(prefab), position, npc->get_transform()->get_rotation()));
    Framework::Required(projectile)->get_transform()->set_parent(parent);
    return projectile;
}

// Writes into the action's own field, so the substitute stays for later entries as long as it is
// alive. Without an enemy the field is left as it was and Ready reports the gap.
void TimedShotAction::SpawnAtEnemyUnlessSet(SE::Transform*& spawnPoint)
{
    if (!Framework::IsAlive(spawnPoint) && get_parent() != nullptr)
        spawnPoint = get_parent()->get_transform();
}

// With an offset of 45 and a count of 4 the angles are 45, 135, 225 and 315; the result is not
// wrapped at 360. The count must not be 0, which the callers' loops ensure, as they do not run for
// a count below 1.
float TimedShotAction::RingAngle(float startingAngleOffset, int32_t index, int32_t count)
{
    return startingAngleOffset + static_cast<float>(index) * 360.0f / static_cast<float>(count);
}

const char* ShootProjectileAction::UnfiniteSetting()
{
    return FirstUnfinite({{"projectileSpeed", projectileSpeed}});
}

bool ShootProjectileAction::CanFire()
{
    return Ready(projectilePrefab, spawnPoint);
}

void ShootProjectileAction::Fire()
{
    Npc* npc = Framework::Required(get_parent());
    SE::Vector3 aim = DirectionVector(direction, useNpcOrientation);
    const SE::Vector3 from = Framework::Required(spawnPoint)->get_position();
    Projectile* projectile = TakeProjectile(projectilePrefab, from, EnemyParent());
    projectile->set_destroyOnEnemyHit(destroyOnEnemyHit);
    if (shootAtTobbin && get_tobbin() != nullptr)
        aim = get_tobbin()->get_transform()->get_position() - from;
    // Normalising takes the distance out of the speed: a Tobbin 6 to the right and 8 up of the
    // spawn point, with a speed of 5, gives a velocity of (3, 4).
    projectile->Init(npc, ShotPlane(aim.get_normalized() * projectileSpeed));
    if (fireSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(fireSfx);
    else
        Framework::LogWarning(std::to_string(SE::Time::get_frameCount()) + " Missing sfx for " +
                              Framework::Utf8(npc->get_name()) + ".");
}

const char* ShootMultipleProjectileAction::UnfiniteSetting()
{
    return FirstUnfinite({{"projectileSpeed", projectileSpeed}, {"coneAngle", coneAngle}});
}

bool ShootMultipleProjectileAction::CanFire()
{
    return Ready(projectilePrefab, spawnPoint);
}

void ShootMultipleProjectileAction::Fire()
{
    Npc* npc = Framework::Required(get_parent());
    if (projectileCount <= 0)
        return;
    const SE::Vector3 from = Framework::Required(spawnPoint)->get_position();
    SE::Vector3 centre = DirectionVector(direction, useNpcOrientation);
    if (shootAtTobbin && get_tobbin() != nullptr)
        centre = (get_tobbin()->get_transform()->get_position() - from).get_normalized();
    // A fan of n shots has n - 1 gaps, and the test keeps a single shot from dividing by zero. A
    // cone of 20 degrees with 3 shots gives a step of 10 and the angles -10, 0 and 10.
    const float step = projectileCount > 1 ? coneAngle / static_cast<float>(projectileCount - 1) : 0.0f;
    for (int32_t i = 0; i < projectileCount; ++i)
    {
        const SE::Vector3 shot = TurnedAboutZ(centre, -coneAngle * 0.5f + step * static_cast<float>(i));
        Projectile* projectile = TakeProjectile(projectilePrefab, npc->get_transform()->get_position(), EnemyParent());
        // Moved to the spawn point once it has its parent and before Init, so the flight starts
        // from the final place.
        projectile->get_transform()->set_position(from);
        projectile->Init(npc, ShotPlane(shot.get_normalized() * projectileSpeed));
    }
    if (fireSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(fireSfx);
}

void ShootRadialProjectileAction::OnEnter()
{
    // The base entry must run, as it restarts the clock and clears the fired flag. The spawn point
    // is filled in here because CanFire would refuse an empty one.
    TimedShotAction::OnEnter();
    SpawnAtEnemyUnlessSet(spawnPoint);
}

const char* ShootRadialProjectileAction::UnfiniteSetting()
{
    return FirstUnfinite({{"projectileSpeed", projectileSpeed}, {"startingAngleOffset", startingAngleOffset},
                          {"distanceFromSpawnPoint", distanceFromSpawnPoint}});
}

bool ShootRadialProjectileAction::CanFire()
{
    return Ready(projectilePrefab, spawnPoint);
}

void ShootRadialProjectileAction::Fire()
{
    Npc* npc = Framework::Required(get_parent());
    const SE::Vector3 from = Framework::Required(spawnPoint)->get_position();
    for (int32_t i = 0; i < projectileCount; ++i)
    {
        const float angle = RingAngle(startingAngleOffset, i, projectileCount);
        const SE::Vector3 shot = TurnedAboutZ(SE::Vector3::get_up(), angle);
        // One unit vector gives both place and flight: with a distance of 2, the shot at 90
        // degrees starts 2 to the left of the spawn point and flies on to the left. Turning keeps
        // the length at 1, so nothing is normalised.
        Projectile* projectile = TakeProjectile(projectilePrefab, from + shot * distanceFromSpawnPoint, EnemyParent());
        projectile->Init(npc, ShotPlane(shot * projectileSpeed));
    }
    if (fireSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(fireSfx);
}

void OrbitProjectileAction::OnEnter()
{
    TimedShotAction::OnEnter();
    SpawnAtEnemyUnlessSet(spawnPoint);
}

const char* OrbitProjectileAction::UnfiniteSetting()
{
    return FirstUnfinite({{"projectileSpeed", projectileSpeed}, {"startingAngleOffset", startingAngleOffset},
                          {"distanceFromSpawnPoint", distanceFromSpawnPoint}});
}

bool OrbitProjectileAction::CanFire()
{
    return Ready(projectilePrefab, spawnPoint);
}

void OrbitProjectileAction::Fire()
{
    Npc* npc = Framework::Required(get_parent());
    const SE::Vector3 centre = Framework::Required(spawnPoint)->get_position();
    for (int32_t i = 0; i < projectileCount; ++i)
    {
        const float angle = RingAngle(startingAngleOffset, i, projectileCount);
        const SE::Vector3 shot = TurnedAboutZ(SE::Vector3::get_up(), angle);
        // The cast rests on the type of projectilePrefab: it is an OrbitingProjectile, so the copy
        // taken from it is one as well.
        auto* orbiting = static_cast<OrbitingProjectile*>(
            TakeProjectile(projectilePrefab, npc->get_transform()->get_position(), npc->get_transform()));
        // Position, angle and radius describe the same point on the ring and have to agree. All of
        // them are set before Init.
        orbiting->get_transform()->set_position(centre + shot * distanceFromSpawnPoint);
        orbiting->set_angle(angle);
        orbiting->set_radius(distanceFromSpawnPoint);
        orbiting->set_clockwise(clockwise);
        orbiting->Init(npc, ShotPlane(shot * projectileSpeed));
        // Stopped after Init, because Init is given an outward velocity and would undo an earlier
        // stop if it passes that on to the body. A projectile without a Rigidbody skips this.
        if (auto* body = orbiting->GetComponent<SE::Rigidbody>())
            body->set_velocity(SE::Vector3::get_zero());
        if (tag != nullptr && tag->GetLength() > 0)
            orbiting->set_orbTag(tag);
    }
    if (m_Sfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(m_Sfx);
}

const SE::Vector2* ProjectileCrossAttackAction::Directions()
{
    // Up, left, right, down. OnEnter reads four entries, so an override must supply at least that
    // many; being static, the array outlives the call.
    static const SE::Vector2 cross[] = {{0.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}};
    return cross;
}

const SE::Vector2* ProjectileXAttackAction::Directions()
{
    // Normalised so a diagonal shot is as fast as a straight one: at speed 10 the first goes at
    // about (7.07, 7.07).
    static const SE::Vector2 diagonals[] = {SE::Vector2(1.0f, 1.0f).get_normalized(),
                                            SE::Vector2(1.0f, -1.0f).get_normalized(),
                                            SE::Vector2(-1.0f, 1.0f).get_normalized(),
                                            SE::Vector2(-1.0f, -1.0f).get_normalized()};
    return diagonals;
}

// Besides checking, it leaves the component in projectilePrefab, which OnEnter uses right after.
// The lookup is repeated on each validated entry, so a prefab changed in the machine between
// entries is picked up.
bool ProjectileCrossAttackAction::Validate()
{
    const std::string self = ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(this));
    Npc* npc = get_parent();
    ScriptString* name = npc != nullptr ? npc->get_name() : nullptr;
    if (name == nullptr || name->GetLength() == 0)
    {
        Framework::LogError(Framework::RealTimeInBraces() + self + " does not have a parent NPC set up properly.");
        return false;
    }
    const std::string enemy = Framework::Utf8(name);
    SE::GameObject* prefab = IsUnset(m_projectilePrefab) ? nullptr : m_projectilePrefab->get_Value().Get();
    if (!Framework::IsAlive(prefab))
    {
        Framework::LogError(Framework::RealTimeInBraces() + "Projectile is not set properly in " + enemy +
                            "'s MovementController FSM. See the " + self + ".");
        return false;
    }
    // A speed that is no finite number is refused as a missing one: it would send the four shots
    // to no place.
    if (IsUnset(m_projectileSpeed) || !std::isfinite(m_projectileSpeed->get_Value()))
    {
        Framework::LogError(Framework::RealTimeInBraces() + self + " in " + enemy +
                            "'s MovementController FSM does not have a projectile speed set properly.");
        return false;
    }
    projectilePrefab = prefab->GetComponent<Projectile>();
    if (projectilePrefab == nullptr)
    {
        Framework::LogError(Framework::RealTimeInBraces() +
                            "Could not find a Projectile ScriptBehaviour on the provided prefab. Check the " + self +
                            " in " + enemy + "'s MovementController FSM.");
        return false;
    }
    return true;
}

void ProjectileCrossAttackAction::OnEnter()
{
    const bool offScreenAllowed = !IsUnset(m_fireOffScreen) && m_fireOffScreen->get_Value();
    // Visibility is asked first, so an enemy off screen neither fires nor logs a bad setting. An
    // unset m_fireOffScreen counts as false.
    if ((offScreenAllowed || get_isVisible()) && Validate())
    {
        Npc* npc = get_parent();
        SE::Transform* root = npc->get_transform();
        const SE::Vector2* directions = Directions();
        for (int32_t i = 0; i < 4; ++i)
        {
            auto* projectile = ScriptCastTo<Projectile>(
                PrefabPool::Get(projectilePrefab, root->get_position(), root->get_rotation()));
            Framework::Required(projectile)->get_transform()->set_parent(root->get_parent());
            projectile->Init(npc, directions[i] * m_projectileSpeed->get_Value());
        }
    }
    Finish();
}
}

SCRIPT_ENUM_MEMBERS(Corvane::Speck::ShotDirection)
{
    SCRIPT_ENUM_MEMBER(up);
    SCRIPT_ENUM_MEMBER(down);
    SCRIPT_ENUM_MEMBER(left);
    SCRIPT_ENUM_MEMBER(right);
    SCRIPT_ENUM_MEMBER(upRight);
    SCRIPT_ENUM_MEMBER(upLeft);
    SCRIPT_ENUM_MEMBER(downRight);
    SCRIPT_ENUM_MEMBER(downLeft);
}
SCRIPT_MEMBERS(Corvane::Speck::TimedShotAction)
{
    builder.Abstract();
    SCRIPT_FIELD(startTime).Protected().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::ShootProjectileAction)
{
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(projectileSpeed);
    SCRIPT_FIELD(projectilePrefab);
    SCRIPT_FIELD(shootAtTobbin);
    SCRIPT_FIELD(spawnPoint);
    SCRIPT_FIELD(fireSfx);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(useNpcOrientation);
    SCRIPT_FIELD(destroyOnEnemyHit);
    SCRIPT_FIELD(finishedEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::ShootMultipleProjectileAction)
{
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(projectileSpeed);
    SCRIPT_FIELD(projectilePrefab);
    SCRIPT_FIELD(projectileCount);
    SCRIPT_FIELD(coneAngle);
    SCRIPT_FIELD(shootAtTobbin);
    SCRIPT_FIELD(spawnPoint);
    SCRIPT_FIELD(fireSfx);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(useNpcOrientation);
    SCRIPT_FIELD(finishedEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::ShootRadialProjectileAction)
{
    SCRIPT_FIELD(projectileSpeed);
    SCRIPT_FIELD(projectilePrefab);
    SCRIPT_FIELD(projectileCount);
    SCRIPT_FIELD(startingAngleOffset);
    SCRIPT_FIELD(spawnPoint);
    SCRIPT_FIELD(fireSfx);
    SCRIPT_FIELD(distanceFromSpawnPoint);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(finishedEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::OrbitProjectileAction)
{
    SCRIPT_FIELD(projectileSpeed);
    SCRIPT_FIELD(projectilePrefab);
    SCRIPT_FIELD(projectileCount);
    SCRIPT_FIELD(startingAngleOffset);
    SCRIPT_FIELD(spawnPoint);
    SCRIPT_FIELD(distanceFromSpawnPoint);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(clockwise);
    SCRIPT_FIELD(finishedEvent);
    SCRIPT_FIELD(tag);
    SCRIPT_FIELD(m_Sfx);
}
// The projectilePrefab component is not listed, since Validate fills it before the shots.
SCRIPT_MEMBERS(Corvane::Speck::ProjectileCrossAttackAction)
{
    SCRIPT_FIELD(m_projectilePrefab);
    SCRIPT_FIELD(m_projectileSpeed);
    SCRIPT_FIELD(m_fireOffScreen);
}
// The X adds no settings; it uses the three of the cross.
SCRIPT_MEMBERS(Corvane::Speck::ProjectileXAttackAction) {}
