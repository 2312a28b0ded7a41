/*
 * Puts copies of prefabs into the world from an enemy's states. The single spawns check their
 * references, make the copy, place it and finish within the same call, and they finish as well
 * when something is missing. The repeating spawn and the row of pillars run as routines whose step
 * function is called again and again, so their progress lives in fields and not in locals. The
 * guard's attack creates such a row, listens for its end before starting it, and ends its own
 * state when the row reports done.
 */
#include "Game/Enemies/NpcSpawningActions.h"

#include "Game/Characters/Npc.h"
#include "Game/Characters/RoomView.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/RoutineState.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
SE::Transform* ActiveRoomTransform()
{
    IRoomView* room = IRoomView::get_active();
    return room != nullptr ? room->get_roomTransform() : nullptr;
}

SE::Transform* ParentOf(Npc* npc)
{
    return npc != nullptr ? npc->get_transform()->get_parent() : nullptr;
}

// Call it after set_parent: both values are relative to the parent, so the copy then takes on the
// parent's turn and size.
void Settle(SE::Transform* transform)
{
    transform->set_localScale(SE::Vector3::get_one());
    transform->set_localRotation(SE::Quaternion::get_identity());
}

// Callers chain these checks with ||, so the first gap is the one reported, and npc serves as the
// owner in the log once it is known to be there.
bool Has(SE::Object* value, const char* className, SE::Object* owner, const char* field)
{
    if (Framework::IsAlive(value))
        return true;
    ReportMissingField(className, owner, field);
    return false;
}
}

void NpcSpawnAction::OnEnter()
{
    Npc* npc = get_parent();
    if (!Has(npc, "NpcSpawnAction", get_Owner(), "enemy") || !Has(npcPrefab, "NpcSpawnAction", npc, "npcPrefab"))
    {
        Finish();
        return;
    }
    SE::Transform* from = spawnSpoint != nullptr ? spawnSpoint : npc->get_transform();
    SE::Vector3 offset = SE::Vector3::get_zero();
    if (randomizePositionInCircle)
    {
        // Both parts lie between -1 and 1, and normalising keeps just the direction. Draws of 0.6
        // for up and 0.8 for right with a fixed radius of 3 give an offset of (2.4, 1.8); without
        // the fixed radius the distance is drawn between 0 and 3.
        const SE::Vector3 direction =
            (SE::Vector3::get_up() * SE::Random::Range(-1.0f, 1.0f) + SE::Vector3::get_right() * SE::Random::Range(-1.0f, 1.0f))
                .get_normalized();
        offset = direction * (doNotRandomizeRadius ? radius : SE::Random::Range(0.0f, radius));
    }
    auto* spawned = FrameworkViewAs<Npc>(SE::Object::Instantiate(npcPrefab));
    SE::Transform* transform = Framework::Required(spawned)->get_transform();
    transform->set_position(from->get_position() + offset);
    transform->set_parent(parentTo != nullptr ? parentTo : ParentOf(npc));
    transform->set_localRotation(SE::Quaternion::get_identity());
    spawned->OnInit(nullptr);
    Finish();
}

void NpcSpawnDoodadAction::Reset()
{
    m_objectDescription = Framework::Text(
        "Check below to use an object pool. Only use for things that return themselves to the pool. Eg: projectiles.");
}

void NpcSpawnDoodadAction::OnEnter()
{
    // Without a spawn point the doodad lands on the enemy's parent, not on the enemy, and without
    // a parent at the world's origin with no rotation. The same transform becomes its parent
    // below.
    SE::Transform* at = spawnPoint != nullptr ? spawnPoint : ParentOf(get_parent());
    const SE::Vector3 position = at != nullptr ? at->get_position() : SE::Vector3::get_zero();
    const SE::Quaternion rotation = at != nullptr ? at->get_rotation() : SE::Quaternion::get_identity();
    Doodad* instance = nullptr;
    if (!Framework::IsAlive(prefab))
        instance = nullptr;
    else if (!IsUnset(m_useObjectPool) && m_useObjectPool->get_Value())
        instance = ScriptCastTo<Doodad>(PrefabPool::Get(prefab, position, rotation));
    else
        instance = FrameworkViewAs<Doodad>(SE::Object::Instantiate(prefab, position, rotation));
    if (instance == nullptr)
    {
        Framework::LogError(std::to_string(SE::Time::get_frameCount()) + " Error spawning instance of doodad.");
        Finish();
        return;
    }
    instance->get_transform()->set_parent(at);
    instance->get_transform()->set_localScale(SE::Vector3::get_one());
    instance->OnInit(nullptr);
    Finish();
}

void NpcSpawnGameObjectAction::OnEnter()
{
    Npc* npc = get_parent();
    if (!Has(npc, "NpcSpawnGameObjectAction", get_Owner(), "enemy") ||
        !Has(prefab, "NpcSpawnGameObjectAction", npc, "prefab"))
    {
        Finish();
        return;
    }
    SE::Transform* parent = spawnPoint != nullptr ? spawnPoint : ParentOf(npc);
    auto* copy = FrameworkViewAs<SE::GameObject>(SE::Object::Instantiate(prefab));
    SE::Transform* transform = copy->get_transform();
    transform->set_parent(parent);
    Settle(transform);
    // Here spawnPoint gives the parent alone; the place is the enemy's own. The world position is
    // set last, so neither the parent nor Settle shifts it.
    transform->set_position(npc->get_transform()->get_position());
    Finish();
}

namespace
{
// The wait of `delay` game seconds (step 0), then a copy at once and one per interval (step 1).
bool RepeatingSpawnStep(FrameworkRoutine& routine)
{
    // State 0 is the wait and state 1 the repeating part. No path returns false, so the routine
    // runs until it is stopped from outside, as OnExit does.
    auto* action = static_cast<NpcRepeatingSpawnGameObjectAction*>(routine.self);
    if (routine.state == 0)
    {
        if (action->m_waited < action->delay)
        {
            action->m_waited += GameTime::get_deltaTime();
            return routine.Yield(0, nullptr);
        }
        action->m_timer = 0.0f;
        action->Spawn();
    }
    else if (action->m_timer >= action->interval)
    {
        // Reset to 0 rather than lowered by the interval, so time past the mark is dropped and a
        // step makes at most one copy. With an interval of 1.0 and steps of 0.3, copies come 4
        // steps or 1.2 seconds apart.
        action->m_timer = 0.0f;
        action->Spawn();
    }
    action->m_timer += GameTime::get_deltaTime();
    return routine.Yield(1, nullptr);
}
}

void NpcRepeatingSpawnGameObjectAction::OnEnter()
{
    Npc* npc = get_parent();
    if (!Has(npc, "NpcRepeatingSpawnGameObjectAction", get_Owner(), "enemy") ||
        !Has(prefab, "NpcRepeatingSpawnGameObjectAction", npc, "prefab"))
    {
        Finish();
        return;
    }
    if (spawnPoint == nullptr)
        spawnPoint = npc->get_transform();
    // Both values outlive the state; with an old m_waited a second entry would skip the delay.
    m_waited = 0.0f;
    m_timer = 0.0f;
    npc->StartCoroutine(FrameworkRoutine::Make(&RepeatingSpawnStep, this));
}

void NpcRepeatingSpawnGameObjectAction::OnExit()
{
    // Ends the repeating routine, and with it whatever else runs as a coroutine on this enemy.
    if (Npc* npc = get_parent())
        npc->StopAllCoroutines();
}

void NpcRepeatingSpawnGameObjectAction::Spawn()
{
    Npc* npc = get_parent();
    // Asked anew for each copy, since any of the three may be destroyed between two copies. A gap
    // skips this copy without a log line and the timer goes on.
    if (npc == nullptr || !Framework::IsAlive(spawnPoint) || !Framework::IsAlive(prefab))
        return;
    auto* copy = FrameworkViewAs<SE::GameObject>(SE::Object::Instantiate(prefab));
    SE::Transform* transform = copy->get_transform();
    transform->set_parent(parentToNpc ? npc->get_transform() : ParentOf(npc));
    Settle(transform);
    transform->set_position(spawnPoint->get_position());
}

void SpawnDoodadAction::OnEnter()
{
    if (!Has(prefab, "SpawnDoodadAction", get_Owner(), "prefab"))
    {
        Finish();
        return;
    }
    auto* instance = FrameworkViewAs<Doodad>(SE::Object::Instantiate(prefab));
    SE::Transform* transform = Framework::Required(instance)->get_transform();
    transform->set_parent(spawnPoint);
    Settle(transform);
    transform->set_localPosition(SE::Vector3::get_zero());
    instance->OnInit(nullptr);
    Finish();
}

void AttachPrefabAction::OnEnter()
{
    if (!Has(attachPoint, "AttachPrefabAction", get_Owner(), "attachPoint") ||
        !Has(prefab, "AttachPrefabAction", get_Owner(), "prefab"))
    {
        Finish();
        return;
    }
    SE::Transform* point = attachPoint;
    // An active direct child counts as something already attached, so entering the state again
    // does not add a second copy beside it; inactive children are passed over.
    for (int32_t i = 0; i < point->get_childCount(); ++i)
        if (point->GetChild(i)->get_gameObject()->get_activeSelf())
        {
            Finish();
            return;
        }
    auto* copy = FrameworkViewAs<SE::GameObject>(SE::Object::Instantiate(prefab));
    SE::Transform* transform = copy->get_transform();
    transform->set_parent(point);
    transform->set_localPosition(SE::Vector3::get_zero());
    Settle(transform);
    Finish();
}

SE::Vector3 FirePillarAttack::PillarPosition(int32_t n)
{
    // The row runs along world x toward the side the attack faces. With a distance of 1.5 and
    // facing left, pillar 0 stands at the attack itself and pillar 2 stands 3 units to its left.
    const float side = get_transform()->get_right().x >= 0.0f ? 1.0f : -1.0f;
    return get_transform()->get_position() +
           SE::Vector3(inBetweenDistance * static_cast<float>(n) * side, 0.0f, 0.0f);
}

bool FirePillarAttack::HasGroundBelow(SE::Vector3 position)
{
    return SE::Physics::Raycast(position, SE::Vector3::get_down(), kGroundReach, kGroundMask);
}

void FirePillarAttack::SpawnPillar(SE::Vector3 position)
{
    auto* pillar = FrameworkViewAs<SE::GameObject>(SE::Object::Instantiate(firePillarPrefab));
    pillar->get_transform()->set_parent(ActiveRoomTransform());
    pillar->get_transform()->set_position(position);
}

namespace
{
// A pillar, then game time until the next one (the spawning frame's time counts), until the
// count is full or a place has no ground; then the row is done.
bool FirePillarStep(FrameworkRoutine& routine)
{
    auto* attack = static_cast<FirePillarAttack*>(routine.self);
    if (routine.state == 1)
    {
        attack->m_waited += GameTime::get_deltaTime();
        if (attack->m_waited < attack->timeInterval)
            return routine.Yield(1, nullptr);
    }
    // pillarCount is both the number placed and the index of the next. The end is noticed after
    // the wait: with a maximum of 3 and ground throughout, the finish is raised one interval after
    // the third pillar.
    const SE::Vector3 next = attack->PillarPosition(attack->pillarCount);
    if (attack->pillarCount >= attack->maxPillarCount || !FirePillarAttack::HasGroundBelow(next))
    {
        attack->RaiseAttackFinished();
        return false;
    }
    attack->SpawnPillar(next);
    ++attack->pillarCount;
    attack->m_waited = GameTime::get_deltaTime();
    // Goes on without yielding when this frame's time already covers the interval; with an
    // interval of 0 the whole row goes up in one step. The full count or missing ground ends the
    // recursion.
    if (attack->m_waited >= attack->timeInterval)
        return FirePillarStep(routine);
    return routine.Yield(1, nullptr);
}
}

void FirePillarAttack::StartAttack()
{
    // The progress fields belong to the object, so an older routine left running would advance the
    // same row.
    StopAllCoroutines();
    // Without a pillar the row is done before it starts, so whoever waits for it goes on.
    if (!Has(firePillarPrefab, "FirePillarAttack", get_gameObject(), "firePillarPrefab"))
    {
        RaiseAttackFinished();
        return;
    }
    StartCoroutine(FrameworkRoutine::Make(&FirePillarStep, this));
}

namespace
{
void SkelGuardRowDone(const CvCallback& callback)
{
    static_cast<SkelGuardAttackAction*>(callback.target)->OnAttackFinished();
}
}

void SkelGuardAttackAction::OnEnter()
{
    Npc* npc = get_parent();
    // An attack that cannot start ends as a row without pillars would, so the guard goes on.
    if (!Has(npc, "SkelGuardAttackAction", get_Owner(), "enemy") ||
        !Has(firePillarPrefab, "SkelGuardAttackAction", npc, "firePillarPrefab") ||
        !Has(spawnPointOrigin, "SkelGuardAttackAction", npc, "spawnPointOrigin"))
    {
        OnAttackFinished();
        return;
    }
    firePillarInstance = FrameworkViewAs<FirePillarAttack>(SE::Object::Instantiate(firePillarPrefab));
    SE::Transform* transform = Framework::Required(firePillarInstance)->get_transform();
    transform->set_parent(ActiveRoomTransform());
    transform->set_position(spawnPointOrigin->get_position());
    // PillarPosition reads the side from this vector, so it must be set before the start.
    transform->set_right(npc->get_transform()->get_right());
    // Subscribed before StartAttack, which raises the finish at once when its own pillar prefab is
    // missing; subscribed later, the guard would miss that and stay in the state.
    firePillarInstance->add_AttackFinished(CvCallback::Make(&SkelGuardRowDone, this));
    firePillarInstance->StartAttack();
}

void SkelGuardAttackAction::OnExit()
{
    // Built from the same function and target as in OnEnter, to match the callback added there.
    // The row itself is not stopped here; its end just no longer ends this state.
    if (firePillarInstance != nullptr)
        firePillarInstance->remove_AttackFinished(CvCallback::Make(&SkelGuardRowDone, this));
}

void SkelGuardAttackAction::OnAttackFinished()
{
    EndWith(this, finishEvent);
}

bool SkelGuardCanSpawnFirePillarAction::IsRaycastSuccessful()
{
    // The ground probe is the one FirePillarStep makes before each pillar, so where it fails the
    // guard does not begin a row that would be over at once. The point is tested for being alive
    // before its position is read.
    return TobbinRaycastWithHeightAction::IsRaycastSuccessful() && Framework::IsAlive(firePillarSpawnPoint) &&
           FirePillarAttack::HasGroundBelow(firePillarSpawnPoint->get_position());
}
}

SCRIPT_MEMBERS(Corvane::Speck::NpcSpawnAction)
{
    SCRIPT_FIELD(npcPrefab);
    SCRIPT_FIELD(spawnSpoint);
    SCRIPT_FIELD(parentTo);
    SCRIPT_FIELD(randomizePositionInCircle);
    SCRIPT_FIELD(doNotRandomizeRadius);
    SCRIPT_FIELD(radius);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcSpawnDoodadAction)
{
    SCRIPT_FIELD(prefab);
    SCRIPT_FIELD(spawnPoint);
    SCRIPT_FIELD(m_objectDescription);
    SCRIPT_FIELD(m_useObjectPool);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcSpawnGameObjectAction)
{
    SCRIPT_FIELD(prefab);
    SCRIPT_FIELD(spawnPoint);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcRepeatingSpawnGameObjectAction)
{
    SCRIPT_FIELD(prefab);
    SCRIPT_FIELD(spawnPoint);
    SCRIPT_FIELD(delay);
    SCRIPT_FIELD(interval);
    SCRIPT_FIELD(parentToNpc);
    // Neither this nor m_timer is saved, since OnEnter sets both to 0 before the routine starts.
    SCRIPT_FIELD(m_waited).Private().NotSerialized();
    SCRIPT_FIELD(m_timer).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::SpawnDoodadAction)
{
    SCRIPT_FIELD(prefab);
    SCRIPT_FIELD(spawnPoint);
}
SCRIPT_MEMBERS(Corvane::Speck::AttachPrefabAction)
{
    SCRIPT_FIELD(prefab);
    SCRIPT_FIELD(attachPoint);
}
SCRIPT_MEMBERS(Corvane::Speck::FirePillarAttack)
{
    SCRIPT_FIELD(firePillarPrefab);
    SCRIPT_FIELD(maxPillarCount);
    SCRIPT_FIELD(inBetweenDistance);
    SCRIPT_FIELD(timeInterval);
    SCRIPT_FIELD(pillarCount).Private();
    SCRIPT_FIELD(m_waited).Private().NotSerialized();
    SCRIPT_METHOD(StartAttack);
}
SCRIPT_MEMBERS(Corvane::Speck::SkelGuardAttackAction)
{
    SCRIPT_FIELD(firePillarPrefab);
    SCRIPT_FIELD(spawnPointOrigin);
    SCRIPT_FIELD(finishEvent);
    SCRIPT_FIELD(firePillarInstance).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::SkelGuardCanSpawnFirePillarAction)
{
    SCRIPT_FIELD(firePillarSpawnPoint);
}
