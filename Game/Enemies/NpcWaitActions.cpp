/*
 * Implements small steps of state machines that hold a state until something is true or choose the
 * event that leaves it. Most waits poll: they test their condition at each update and finish once
 * it holds. The random choice and the collider switch do their work on entry. The waypoint step is
 * driven by a callback instead: entry starts the path and subscribes, the path's finish event ends
 * the step, and leaving the state unsubscribes and stops the path.
 */
#include "Game/Enemies/NpcWaitActions.h"

#include <cmath>

#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/WaypointManager.h"
#include "Game/Doodads/WaypointTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{

void GenericWaitAction::OnEnter()
{
    // A wait of NaN seconds would never be reached and hold its state for good: it ends at once,
    // as one without a length does.
    if (IsUnset(m_waitSeconds) || std::isnan(m_waitSeconds->get_Value()))
    {
        EndWait();
        return;
    }
    // With the time preserved, a 3 second wait left after 2 seconds needs only 1 more on the next
    // visit.
    if (!preserveTimeUntilCompleted)
        m_elapsedTime = 0.0f;
}

void GenericWaitAction::OnUpdate()
{
    if (GameplayManager::IsGameplayPaused())
        return;
    m_elapsedTime += GameTime::get_deltaTime();
    // The length is read again at each update, so a change to the variable during the wait takes
    // effect. Zero or less ends the wait on the first update that isn't paused.
    if (m_elapsedTime >= m_waitSeconds->get_Value())
        EndWait();
}

void GenericWaitAction::EndWait()
{
    // Cleared before the event goes out, so the next visit starts from zero even when the time is
    // preserved.
    m_elapsedTime = 0.0f;
    EndWith(this, m_finishedEvent);
}

void RandomAction::OnEnter()
{
    // The whole-number Range leaves out its upper bound, so it gives 0 or 1, one for each event.
    EndWith(this, RevazErevav::Random::Range(0, 2) == 0 ? random1Event : random2Event);
}

void RemoveColliderAction::OnEnter()
{
    RevazErevav::GameObject* owner = get_Owner();
    if (auto* collider = owner != nullptr ? owner->GetComponentInChildren<RevazErevav::Collider>() : nullptr)
        collider->set_enabled(false);
    // Reached without a collider or an owner too, so the state is not held up.
    Finish();
}

void WaitForRoomInitializationAction::OnUpdate()
{
    if (IRoomView::get_active() != nullptr)
        Finish();
}

void WaitForIsGroundedAction::OnFixedUpdate()
{
    ApplyNormalGravity(1.0f);
}

void WaitForIsGroundedAction::DoUpdate()
{
    // One of the two events goes out at each call and the action never finishes itself, so the
    // machine's transitions decide when the wait is over.
    get_Fsm()->Event(Framework::Text(HitBelow() ? "grounded" : "wait"));
}

void WaitForParentInitAction::DoUpdate()
{
    if (get_parent() != nullptr)
        Finish();
}

void WaitForTobbinToBeWithinRangeAction::DoUpdate()
{
    if (IsUnset(m_squaredDistance))
        return;
    const bool lineOfSight = !IsUnset(m_requiresLineOfSight) && m_requiresLineOfSight->get_Value();
    // The limit is compared with a squared distance: for a range of 5 units the data must hold 25.
    if (WithinSquaredDistanceToPlayer(m_squaredDistance->get_Value(), lineOfSight))
        Finish();
}

void WaitForTobbinGrounded::DoUpdate()
{
    // Any missing link from the hero to the controller counts as not landed, and the test is made
    // again on the next update.
    Tobbin* hero = get_tobbin();
    MovementController* movement = hero != nullptr ? hero->get_movementController() : nullptr;
    BaseController* controller = Framework::IsAlive(movement) ? movement->get_controller() : nullptr;
    if (Framework::IsAlive(controller) && controller->get_hitBelow())
        Finish();
}

namespace
{
// The target is the action that OnEnter and OnExit pass to Make, which is what makes the cast
// valid.
void WaypointPathDone(const CvCallback& callback)
{
    static_cast<PlayWaypointManagerAction*>(callback.target)->OnPathFinished();
}
}

void PlayWaypointManagerAction::OnEnter()
{
    // Without its path the state would wait for an end that never comes: the data is reported and
    // the action ends.
    if (!Framework::IsAlive(waypointManager))
    {
        RevazErevav::GameObject* owner = get_Owner();
        const std::string on = Framework::IsAlive(owner) ? " on " + Framework::Utf8(owner->get_name()) : std::string();
        Framework::LogError(Framework::RealTimeInBraces() + "PlayWaypointManagerAction" + on +
                            " has no waypointManager.");
        EndWith(this, finishedEvent);
        return;
    }
    // Overwrites the speed of each edge before the path runs, so its first stretch already uses
    // it. The old speeds are not restored on exit.
    WaypointManager::EdgeList* edges = waypointManager->waypointEdges;
    for (int32_t i = 0; edges != nullptr && i < edges->Count(); ++i)
        if (WaypointEdge* edge = (*edges)[i])
            edge->speed = speed;
    if (waypointManager->get_isStarted())
        waypointManager->ResumeSystem();
    else
        waypointManager->StartSystem();
    waypointManager->add_FinishEvent(CvCallback::Make(&WaypointPathDone, this));
}

void PlayWaypointManagerAction::OnPathFinished()
{
    // When the event leaves the state, OnExit stops the path a second time.
    waypointManager->StopSystem();
    EndWith(this, finishedEvent);
}

void PlayWaypointManagerAction::OnExit()
{
    // The path may have been destroyed during the state, or never set, in which case OnEnter
    // subscribed to nothing.
    if (!Framework::IsAlive(waypointManager))
        return;
    // This is a new callback, so the removal depends on the same function and target as in
    // OnEnter.
    waypointManager->remove_FinishEvent(CvCallback::Make(&WaypointPathDone, this));
    waypointManager->StopSystem();
}
}

SCRIPT_MEMBERS(Corvane::Speck::GenericWaitAction)
{
    SCRIPT_FIELD(m_waitSeconds);
    SCRIPT_FIELD(m_finishedEvent);
    SCRIPT_FIELD(preserveTimeUntilCompleted);
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_METHOD(get_elapsedTime);
}
SCRIPT_MEMBERS(Corvane::Speck::RandomAction)
{
    SCRIPT_FIELD(random1Event);
    SCRIPT_FIELD(random2Event);
}
SCRIPT_MEMBERS(Corvane::Speck::RemoveColliderAction) {}
SCRIPT_MEMBERS(Corvane::Speck::WaitForRoomInitializationAction) {}
SCRIPT_MEMBERS(Corvane::Speck::WaitForIsGroundedAction) {}
SCRIPT_MEMBERS(Corvane::Speck::WaitForParentInitAction) {}
SCRIPT_MEMBERS(Corvane::Speck::WaitForTobbinToBeWithinRangeAction)
{
    SCRIPT_FIELD(m_requiresLineOfSight);
    SCRIPT_FIELD(m_squaredDistance);
}
SCRIPT_MEMBERS(Corvane::Speck::WaitForTobbinGrounded) {}
SCRIPT_MEMBERS(Corvane::Speck::PlayWaypointManagerAction)
{
    SCRIPT_FIELD(waypointManager);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(finishedEvent);
}
