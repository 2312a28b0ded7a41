/*
 * Runs the states in which two stationary shooters wait, pace their attacks and launch
 * projectiles. Entering an attack state checks the machine's values, resets the clock and the
 * counter, and registers OnTrigger on the bone animation. DoUpdate then adds up time and, once an
 * interval has passed, calls Attack, which plays the clip. The projectile comes either straight
 * from Attack or later, when the clip's trigger reaches OnTrigger; both paths end in
 * FireProjectile. FireProjectile relies on the prefab component resolved by OnEnter, so OnEnter
 * has to run first.
 */
#include "Game/Enemies/BombeeAndMuckshroomActions.h"

#include <cmath>

#include "Game/Characters/CharacterSfx.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Platform/ScriptRuntime/ScriptMembers.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using StateWorks::StateKit::FsmFloat;
using StateWorks::StateKit::FsmGameObject;
using StateWorks::StateKit::FsmInt;

namespace
{
// Null and zero-length text count as the same, so a tag left unset behaves like one set to
// nothing.
bool EmptyText(const ScriptString* text)
{
    return text == nullptr || text->GetLength() == 0;
}

void LogStamped(const std::string& message)
{
    Framework::LogError(Framework::RealTimeInBraces() + message);
}

// An unset speed passes here, because this test is only about NaN and infinity; FireProjectile
// asks IsUnset separately before it reads the value.
bool ProjectileSpeedIsFinite(FsmFloat* speed)
{
    return IsUnset(speed) || std::isfinite(speed->get_Value());
}

// The checks of a shooter's machine values, each logged and finishing the action; all run.
void ValidateShooter(NpcAction* action, const std::string& who, FsmInt* consecutive, FsmFloat* between,
                     FsmFloat* speed, FsmGameObject* prefab, Projectile*& projectilePrefab)
{
    const std::string where = " Please check the FSM on Bombee's movement controller.";
    if (IsUnset(consecutive) || consecutive->get_Value() < 1)
    {
        LogStamped(who + " consecutive attacks is not set up properly." + where);
        action->Finish();
    }
    // "Not above 0", so NaN is refused too: it would fire every frame.
    if (IsUnset(between) || !(between->get_Value() > 0.0f))
    {
        LogStamped(who + " time between attacks is not set up properly." + where);
        action->Finish();
    }
    // A projectile speed that is no finite number would send every shot to NaN or infinity.
    if (!ProjectileSpeedIsFinite(speed))
    {
        LogStamped(who + " projectile speed is not a finite number." + where);
        action->Finish();
    }
    // Resolved to the component once per entry, so a shot can instantiate it directly. It is
    // overwritten with null when the prefab is unset, its object is gone or it carries no
    // Projectile, and FireProjectile then shoots nothing.
    SE::GameObject* object = IsUnset(prefab) ? nullptr : prefab->get_Value().Get();
    projectilePrefab = Framework::IsAlive(object) ? object->GetComponent<Projectile>() : nullptr;
    if (projectilePrefab == nullptr)
    {
        LogStamped(who + " does not have its projectile prefab set up properly." + where);
        action->Finish();
    }
}

// The first bone animation below the enemy, with the action's trigger handler registered on it.
template <class Shooter>
ZiruvoZedez::BoneAnimation* ListenToBones(Shooter* action)
{
    // An action without a parent is treated like an enemy without bones: it is logged and the
    // caller gets null.
    Npc* npc = action->get_parent();
    auto* bones = npc != nullptr ? npc->template GetComponentInChildren<ZiruvoZedez::BoneAnimation>() : nullptr;
    if (bones == nullptr)
    {
        Framework::LogError("Can't find bone animation.");
        return nullptr;
    }
    // The handler is looked up by its name as text, so renaming OnTrigger means changing this
    // string as well. The static belongs to one template instance, so the Bombee and the
    // Muckshroom each keep their own method.
    static const ScriptMethod* method = ScriptMembers::FindPublicMethod(ScriptClassOf<Shooter>(), "OnTrigger");
    bones->RegisterUserTriggerDelegate(ScriptDelegateCreate<ZiruvoZedez::UserTriggerDelegate>(action, method));
    return bones;
}

// Decides whether a clip's trigger is the one that shoots. The comparison is ordinal, so "Fire"
// and "fire" differ.
bool TagMatches(ZiruvoZedez::UserTriggerEvent* trigger, ScriptString* wanted)
{
    if (trigger == nullptr)
        return false;
    // Two empty tags match and an empty one never matches a filled one, so a shooter without a tag
    // still reacts to triggers that carry none.
    if (EmptyText(trigger->tag) || EmptyText(wanted))
        return EmptyText(trigger->tag) && EmptyText(wanted);
    return ScriptRuntime::StringEqualsOrdinal(trigger->tag, wanted);
}

void PlayAttackSound(Npc* npc)
{
    if (CharacterSfx* sfx = npc->get_characterSfx(); Framework::IsAlive(sfx))
        sfx->Attack();
}

// Drops the depth so that projectiles start on the z = 0 plane: (3, 2, 5) becomes (3, 2, 0).
SE::Vector3 Flattened(SE::Vector3 position)
{
    return SE::Vector3(position.x, position.y, 0.0f);
}
}

// Stores the range squared, so that the range test can compare squared lengths without a square
// root: a range of 5 is kept as 25. The variable is read once, so a later change to it does not
// reach get_tobbinInRange.
void BombeeAction::Init()
{
    FsmFloat* range = get_Fsm()->variables->FindFsmFloat(Framework::Text("attackRange"));
    if (range == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Bombee is missing the FsmFloat variable attackRange");
        squaredAttackRange = 0.0f;
    }
    else
        squaredAttackRange = range->get_Value() * range->get_Value();
    // Set in both branches, so a missing variable is warned about once and not at every range
    // test.
    m_init = true;
}

// Combines a distance test with an angle test. With a squared range of 25, a hero offset by (3,
// -3) has a squared distance of 18 and stands 135 degrees from up, so he is in range; at (1, 3)
// the squared distance is only 10, but the angle is about 18 degrees, so he is not.
bool BombeeAction::get_tobbinInRange()
{
    if (!m_init)
        Init();
    Tobbin* hero = get_tobbin();
    BaseController* controller = get_controller();
    if (hero == nullptr || controller == nullptr)
        return false;
    const SE::Vector3 heroPosition = hero->get_transform()->get_position();
    const SE::Vector2 between = SE::Vector2(heroPosition.x, heroPosition.y) - controller->get_position();
    // Unlike the distance, the angle is measured in three dimensions and from the owner's
    // transform, so a difference in z pulls it towards 90 degrees.
    const SE::Vector3 fromOwner = heroPosition - get_Owner()->get_transform()->get_position();
    return between.get_sqrMagnitude() < squaredAttackRange &&
           SE::Vector3::Angle(fromOwner, SE::Vector3::get_up()) > kAboveAngle;
}

void BombeeIdleAction::OnEnter()
{
    // The negated comparison refuses NaN along with zero and negative times. Finish does not leave
    // this method, so the position, clock and clip below are still set.
    if (IsUnset(m_minimumIdleTime) || !(m_minimumIdleTime->get_Value() > 0.0f))
    {
        LogStamped("Minimum Idle Time for Bombee is not set properly. Please check the FSM on its movement controller.");
        Finish();
    }
    if (Npc* npc = get_parent())
    {
        SE::Vector3 position = npc->get_transform()->get_position();
        position.z = 0.0f;
        npc->get_transform()->set_position(position);
    }
    elapsedTime = 0.0f;
    if (Anim* art = ArtOrNull())
        art->Queue(Framework::Text("idle"));
}

void BombeeIdleAction::DoUpdate()
{
    elapsedTime += SE::Time::get_deltaTime();
    // Time alone does not end the wait. Once the minimum has passed, the state ends at the first
    // update in which the enemy is visible and the hero is in range; the range test comes last, so
    // it is skipped until the other conditions hold.
    if (!IsUnset(m_minimumIdleTime) && elapsedTime >= m_minimumIdleTime->get_Value() && get_isVisible() &&
        get_tobbinInRange())
        Finish();
}

void BombeeAttackAction::OnEnter()
{
    ValidateShooter(this, "Bombee", m_consecutiveAttacks, m_timeBetweenAttacks, m_projectileSpeed, m_projectilePrefab,
                    projectilePrefab);
    // Starting from zero puts the first attack a full interval after entry. The resets also run
    // when a value was refused above.
    elapsedTime = 0.0f;
    completedAttacks = 0;
    m_boneAnimation = ListenToBones(this);
}

void BombeeAttackAction::OnTrigger(ZiruvoZedez::UserTriggerEvent* trigger)
{
    if (TagMatches(trigger, m_attackEventTag))
        FireProjectile();
}

void BombeeAttackAction::Attack()
{
    if (Anim* art = ArtOrNull())
    {
        art->Play(Framework::Text("attack"));
        art->Queue(Framework::Text("idle"));
    }
    // Shoots at once only when there is neither a tag to wait for nor a bone animation to deliver
    // triggers; with either of them, the shot is left to OnTrigger.
    if (EmptyText(m_attackEventTag) && m_boneAnimation == nullptr)
        FireProjectile();
}

void BombeeAttackAction::FireProjectile()
{
    Npc* npc = get_parent();
    Tobbin* hero = get_tobbin();
    BaseController* controller = get_controller();
    // A trigger after a refused entry still comes here: a speed that is no finite number shoots nothing.
    if (npc == nullptr || hero == nullptr || projectilePrefab == nullptr || IsUnset(m_projectileSpeed) ||
        !ProjectileSpeedIsFinite(m_projectileSpeed))
        return;
    PlayAttackSound(npc);
    // The start point falls back in steps: the spawn point if it is alive, then the controller's
    // position, then the enemy's own transform.
    SE::Vector3 start = Framework::IsAlive(m_spawnPoint) ? m_spawnPoint->get_position()
                        : controller != nullptr ? SE::Vector3(controller->get_position().x, controller->get_position().y, 0.0f)
                                                : npc->get_transform()->get_position();
    start = Flattened(start);
    auto* shot = FrameworkViewAs<Projectile>(SE::Object::Instantiate(projectilePrefab, start, SE::Quaternion::get_identity()));
    // Normalizing before scaling makes the pace independent of the distance: a hero 3 to the right
    // and 4 up gives (0.6, 0.8), and a speed of 10 turns that into (6, 8).
    const SE::Vector3 aim = (hero->get_transform()->get_position() - start).get_normalized() * m_projectileSpeed->get_Value();
    Framework::Required(shot)->Init(npc, SE::Vector2(aim.x, aim.y));
}

void BombeeAttackAction::DoUpdate()
{
    // Out of range the clock stands still but is not reset, so an interrupted burst resumes with
    // its count and partial interval.
    if (!get_tobbinInRange() || IsUnset(m_timeBetweenAttacks) || IsUnset(m_consecutiveAttacks))
        return;
    elapsedTime += SE::Time::get_deltaTime();
    if (elapsedTime < m_timeBetweenAttacks->get_Value())
        return;
    // Subtracting instead of zeroing keeps the overshoot: with an interval of 0.5 and a clock at
    // 0.52, 0.02 carries over. One update starts at most one attack, so a long frame is caught up
    // over the following updates.
    elapsedTime -= m_timeBetweenAttacks->get_Value();
    Attack();
    // Counted as the attack starts, whether or not its projectile has left yet; the Muckshroom
    // counts in FireProjectile instead.
    ++completedAttacks;
    if (completedAttacks >= m_consecutiveAttacks->get_Value())
        Finish();
}

void MuckshroomAttackAction::OnEnter()
{
    ValidateShooter(this, "Muckshroom", m_consecutiveAttacks, m_timeBetweenAttacks, m_projectileSpeed, m_projectilePrefab,
                    projectilePrefab);
    elapsedTime = 0.0f;
    completedAttacks = 0;
    m_boneAnimation = ListenToBones(this);
}

void MuckshroomAttackAction::OnTrigger(ZiruvoZedez::UserTriggerEvent* trigger)
{
    if (TagMatches(trigger, m_attackEventTag))
        FireProjectile();
}

void MuckshroomAttackAction::Attack()
{
    if (Anim* art = ArtOrNull())
        art->Play(Framework::Text("attack"));
    if (EmptyText(m_attackEventTag) && m_boneAnimation == nullptr)
        FireProjectile();
}

// The volley counts as one attack however many points took part: four points of which one is
// destroyed give three projectiles and one count.
void MuckshroomAttackAction::FireProjectile()
{
    Npc* npc = get_parent();
    if (npc == nullptr || projectilePrefab == nullptr || IsUnset(m_projectileSpeed) ||
        !ProjectileSpeedIsFinite(m_projectileSpeed))
        return;
    PlayAttackSound(npc);
    IRoomView* room = IRoomView::get_active();
    for (int32_t i = 0; m_spawnPoints != nullptr && i < m_spawnPoints->GetLength(); ++i)
    {
        SE::Transform* point = (*m_spawnPoints)[i];
        if (!Framework::IsAlive(point))
            continue;
        auto* shot = FrameworkViewAs<Projectile>(
            SE::Object::Instantiate(projectilePrefab, Flattened(point->get_position()), SE::Quaternion::get_identity()));
        // The point's rotation alone aims the shot, so no hero is needed: a point turned 90
        // degrees about z has its right at (0, 1), and a speed of 4 gives (0, 4).
        const SE::Vector3 right = point->get_right() * m_projectileSpeed->get_Value();
        Framework::Required(shot)->Init(npc, SE::Vector2(right.x, right.y));
        // Placed under the room's transform, not under the shooter, so the projectile does not
        // hang on the enemy. Without an active room it gets no parent.
        shot->get_transform()->set_parent(room != nullptr ? room->get_roomTransform() : nullptr);
    }
    ++completedAttacks;
}

// There is no range test here, so the rhythm runs on wherever the hero is.
void MuckshroomAttackAction::DoUpdate()
{
    if (IsUnset(m_timeBetweenAttacks) || IsUnset(m_consecutiveAttacks))
        return;
    elapsedTime += SE::Time::get_deltaTime();
    if (elapsedTime < m_timeBetweenAttacks->get_Value())
        return;
    elapsedTime -= m_timeBetweenAttacks->get_Value();
    Attack();
    // The count rises in FireProjectile, so a shot released by a trigger is seen here only when a
    // later interval has passed.
    if (completedAttacks >= m_consecutiveAttacks->get_Value())
        Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::BombeeAction)
{
    SCRIPT_FIELD(m_init).Private();
    // Derived from the machine's variable by Init, so it is kept out of the serialized data.
    SCRIPT_FIELD(squaredAttackRange).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::BombeeIdleAction)
{
    SCRIPT_FIELD(m_minimumIdleTime);
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::BombeeAttackAction)
{
    SCRIPT_FIELD(m_consecutiveAttacks);
    SCRIPT_FIELD(m_timeBetweenAttacks);
    SCRIPT_FIELD(m_spawnPoint);
    SCRIPT_FIELD(m_attackEventTag);
    SCRIPT_FIELD(m_projectileSpeed);
    SCRIPT_FIELD(m_projectilePrefab);
    SCRIPT_FIELD(m_boneAnimation).Private();
    // Resolved anew from m_projectilePrefab at each entry.
    SCRIPT_FIELD(projectilePrefab).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(completedAttacks).Private().NotSerialized();
    // Lists the handler under the name that ListenToBones looks up.
    SCRIPT_METHOD(OnTrigger);
}
SCRIPT_MEMBERS(Corvane::Speck::MuckshroomAttackAction)
{
    SCRIPT_FIELD(m_consecutiveAttacks);
    SCRIPT_FIELD(m_timeBetweenAttacks);
    SCRIPT_FIELD(m_spawnPoints);
    SCRIPT_FIELD(m_attackEventTag);
    SCRIPT_FIELD(m_projectileSpeed);
    SCRIPT_FIELD(m_projectilePrefab);
    SCRIPT_FIELD(m_boneAnimation).Private();
    SCRIPT_FIELD(projectilePrefab).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(completedAttacks).Private().NotSerialized();
    SCRIPT_METHOD(OnTrigger);
}
