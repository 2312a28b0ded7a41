/*
 * Moves one object along a list of points in the physics step. Awake takes the points from the
 * child transforms, StartSystem puts the object on the first one and sets the run flags, and
 * FixedUpdate then passes its gates in order: pause, run state, event, stop time. Past them it
 * moves the object and its riders by one step, and on arrival NextWaypoint picks the next segment
 * by the wrap mode. waypointIndexFrom and waypointIndexTo are the shared state: the first selects
 * the record and, with the wrap mode, the edge, the second the target. HandleIdEvent can open the
 * event gate or choose another target.
 */
#include "Game/Doodads/WaypointManager.h"
#include "Game/Doodads/WaypointTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"

#include <algorithm>
#include <cmath>

#include "Game/Doodads/IModifySpeed.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Doodads/WaypointSupport.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void HandleWaypointIdEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<WaypointManager*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

// A null id matches nothing, not even another null, so records without an id are never picked by
// an event.
bool SameId(ScriptString* a, ScriptString* b)
{
    return a != nullptr && b != nullptr && ScriptStringEqual()(a, b);
}
}

void WaypointManager::Awake()
{
    // Comes first because the test below reads the list it creates. Two points are the least a
    // path can have, as Reset heads from index 0 to index 1.
    RecalculateWaypoints();
    if (m_cachedWaypoints->Count() < 2 || waypoints == nullptr || waypoints->Count() == 0)
        DestroyImmediate(this);
}

void WaypointManager::OnEnable()
{
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&HandleWaypointIdEvent, this));
    // ResetSystem leaves the run flags alone, so a path already running goes back to its first
    // point and keeps running.
    if (playOnStart)
        ResetSystem();
}

void WaypointManager::OnDisable()
{
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleWaypointIdEvent, this));
}

void WaypointManager::Start()
{
    if (playOnStart)
        StartSystem();
}

// Clears the progress along the path only; isPlaying, isStarted and m_isMoving keep their values.
void WaypointManager::Reset()
{
    waypointIndexFrom = 0;
    waypointIndexTo = 1;
    isGoingForward = true;
    isCurrentWaypointEventTriggered = false;
    elapsedDelay = 0.0f;
    isFinished = false;
}

void WaypointManager::StartSystem()
{
    // The reset also clears isFinished, so a finished or stopped path can be started again;
    // setting isPlaying lifts an earlier pause.
    ResetSystem();
    isPlaying = true;
    isStarted = true;
}

void WaypointManager::ResetSystem()
{
    Reset();
    InstaWarpToStart();
}

// The object stays where it is and no finish event is raised; the next unpaused physics step
// reports it as standing. ResumeSystem alone does not undo this, StartSystem does.
void WaypointManager::StopSystem()
{
    isFinished = true;
    isStarted = false;
}

void WaypointManager::InstaWarpToStart()
{
    if (Framework::IsAlive(movingObject) && m_cachedWaypoints != nullptr && m_cachedWaypoints->Count() > 0)
        movingObject->set_position((*m_cachedWaypoints)[0]);
}

// Takes world positions in child order as a snapshot: children moved later do not change the path
// until this runs again. A new list is made each time, so one handed out earlier keeps its points.
void WaypointManager::RecalculateWaypoints()
{
    auto* points = ScriptNew<PointList>();
    SE::Transform* parent = get_transform();
    const int32_t children = parent->get_childCount();
    for (int32_t i = 0; i < children; ++i)
        points->Add(parent->GetChild(i)->get_position());
    m_cachedWaypoints = points;
}

WaypointManager::PointList* WaypointManager::get_cachedWaypoints()
{
    if (SE::Application::get_isPlaying() && m_cachedWaypoints != nullptr)
        return m_cachedWaypoints;
    // RecalculateWaypoints writes to the member, so the old list is put back afterwards and
    // reading the property changes no state.
    PointList* cached = m_cachedWaypoints;
    RecalculateWaypoints();
    PointList* fresh = m_cachedWaypoints;
    m_cachedWaypoints = cached;
    return fresh;
}

void WaypointManager::set_isMoving(bool value)
{
    if (value == m_isMoving)
        return;
    // Stored before the event is raised, so a handler that asks get_isMoving gets the new value.
    m_isMoving = value;
    RaiseEvent(IsMovingEvent, value);
    SetCollidersEnabled(value);
}

void WaypointManager::SetCollidersEnabled(bool enabled)
{
    if (!m_disableCollisionWhenStationary || !Framework::IsAlive(movingObject))
        return;
    for (SE::Collider* collider : *movingObject->GetComponentsInChildren<SE::Collider>())
        collider->set_enabled(enabled);
}

// Without a gameplay manager the game counts as paused, and no path moves.
bool WaypointManager::get_gameIsPaused()
{
    return GameplayManager::get_instance() == nullptr || GameplayManager::IsGameplayPaused();
}

int32_t WaypointManager::PointCount() const
{
    return m_cachedWaypoints != nullptr ? m_cachedWaypoints->Count() : 0;
}

Waypoint* WaypointManager::GetCurrentWaypoint()
{
    // The records are a list apart from the child points and can be shorter, so an index valid for
    // the points may have no record.
    const int32_t count = waypoints != nullptr ? waypoints->Count() : 0;
    if (waypointIndexFrom >= count)
    {
        Framework::LogError("waypointIndexFrom: " + std::to_string(waypointIndexFrom) +
                            " waypoints.Count: " + std::to_string(count));
        SE::Transform* parent = get_transform()->get_parent();
        Framework::LogError(parent != nullptr ? Framework::Utf8(parent->get_gameObject()->get_name()) : std::string());
        return nullptr;
    }
    return (*waypoints)[waypointIndexFrom];
}

float WaypointManager::GetSpeed()
{
    if (waypointEdges == nullptr || waypointEdges->Count() == 0)
        return 0.0f;
    // Edge i joins points i and i + 1, so ping-pong takes the lower index both ways: 3 to 2 uses
    // edge 2. A loop's closing segment uses the last point's index: with four points, 3 to 0 needs
    // edge 3.
    const int32_t edge =
        wrapMode == WaypointWrapMode::pingPong ? std::min(waypointIndexFrom, waypointIndexTo) : waypointIndexFrom;
    if (edge >= waypointEdges->Count())
    {
        // A path with fewer edges than the segments it travels: that segment is not travelled.
        if (!m_warnedMissingEdge)
        {
            m_warnedMissingEdge = true;
            Framework::LogWarning(Framework::TimePrefix() + " Waypoint path " +
                                  Framework::Utf8(get_gameObject()->get_name()) + " has no edge " +
                                  std::to_string(edge) + "; its object stays at point " +
                                  std::to_string(waypointIndexFrom) + ".");
        }
        return 0.0f;
    }
    float modifier = 1.0f;
    if (Framework::IsAlive(movingObject))
        if (IModifySpeed* speedModifier = CvUtils::GetComponent<IModifySpeed>(movingObject))
            modifier = speedModifier->get_speedModifier();
    const float speed = modifier * (*waypointEdges)[edge]->speed;
    if (std::isnan(speed))
    {
        // A step of no number would carry the riders to no place; the object waits instead.
        if (!m_warnedUnmeasuredSpeed)
        {
            m_warnedUnmeasuredSpeed = true;
            Framework::LogWarning(Framework::TimePrefix() + " Waypoint path " +
                                  Framework::Utf8(get_gameObject()->get_name()) + " has edge " +
                                  std::to_string(edge) + " of no speed; 0 is taken.");
        }
        return 0.0f;
    }
    return speed;
}

void WaypointManager::FixedUpdate()
{
    // Returns before the delay is counted, so a pause does not use up stop time.
    if (get_gameIsPaused())
        return;
    if (!isStarted || !isPlaying || isFinished)
    {
        set_isMoving(false);
        return;
    }
    // A missing record reads as a point without a stop or an event.
    Waypoint* current = GetCurrentWaypoint();
    // Tested before the delay grows: the stop time of such a point starts to run only after its
    // event has come.
    if (current != nullptr && current->get_requireEventTrigger() && !isCurrentWaypointEventTriggered)
    {
        set_isMoving(false);
        return;
    }
    // Goes on growing during travel and is cleared on arrival, so the gate stays open once passed.
    // With steps of 0.02 and a stop time of 0.05, the object waits two steps and leaves on the
    // third.
    elapsedDelay += SE::Time::get_fixedDeltaTime();
    if (current != nullptr && elapsedDelay < current->stopTime)
    {
        set_isMoving(false);
        return;
    }
    // A destroyed moved object reads as none, as the engine's objects do.
    if (!Framework::IsAlive(movingObject) || waypointIndexTo >= PointCount())
    {
        set_isMoving(false);
        return;
    }

    ScriptArrayOf<MovingPlatform*>* platforms = movingObject->GetComponentsInChildren<MovingPlatform>();
    const float speed = GetSpeed();
    const SE::Vector3 target = (*m_cachedWaypoints)[waypointIndexTo];
    const SE::Vector3 offset = target - movingObject->get_position();
    const float distance = offset.get_magnitude();
    // Reaching the target takes the whole remaining offset, so arrival never hangs on rounding.
    const float travel = speed * SE::Time::get_fixedDeltaTime();
    const bool arrives = travel >= distance;
    // At speed 2 and steps of 0.02 the travel is 0.04; with 0.03 left the step is 0.03, and the
    // remaining 0.01 is not carried into the next segment. An object already on its target arrives
    // with a zero step, so no zero offset is normalized.
    const SE::Vector3 step = arrives ? offset : offset.get_normalized() * travel;
    movingObject->set_position(movingObject->get_position() + step);
    if (m_displayDebug)
        Framework::LogInfo(std::to_string(GameTime::get_fixedFrameCount()) + " Platform is moving characters by " +
                           Framework::Utf8(SE::Vector2(step.x, step.y).ToString()));
    // Riders get the same step as the object, without its z part.
    for (MovingPlatform* platform : *platforms)
        platform->MoveCharacters(SE::Vector2(step.x, step.y));
    // The step was fixed above, so a warp to the start made here is not passed on to the riders.
    if (arrives)
        NextWaypoint();
    // The limit is a step of length 0.01: with steps of 0.02 seconds, speeds up to about 0.5 count
    // as standing.
    set_isMoving(step.get_sqrMagnitude() > kMovingSquaredStep);
}

// Called on arrival: the target becomes the point left from, and the wrap mode sets the new
// target.
void WaypointManager::NextWaypoint()
{
    const int32_t n = PointCount();
    waypointIndexFrom = waypointIndexTo;
    switch (wrapMode)
    {
    case WaypointWrapMode::once:
        if (waypointIndexTo + 1 == n)
        {
            // Set before the events go out, so a handler finds the path finished, and one that
            // starts it again is not overruled afterwards.
            isFinished = true;
            RaiseEvent(FinishEvent);
            if (!IsEmpty(m_finishEventId))
                EventBus::get_instance()->Raise(ScriptNew<IdEvent>(m_finishEventId));
        }
        else
            ++waypointIndexTo;
        break;
    case WaypointWrapMode::pingPong:
        // The direction turns before the index moves: with three points the targets run 1, 2, 1,
        // 0, 1.
        if (isGoingForward && waypointIndexTo + 1 == n)
            isGoingForward = false;
        else if (!isGoingForward && waypointIndexTo == 0)
            isGoingForward = true;
        waypointIndexTo += isGoingForward ? 1 : -1;
        break;
    case WaypointWrapMode::loop:
        // With three points the targets run 1, 2, 0, 1.
        waypointIndexTo = (waypointIndexTo + 1) % n;
        break;
    case WaypointWrapMode::instaWarp:
        if (waypointIndexTo + 1 == n)
        {
            // The last point is left in the same step it is reached, so its own stop time and
            // event are not waited for; those of point 0 apply.
            waypointIndexFrom = 0;
            waypointIndexTo = 1;
            InstaWarpToStart();
        }
        else
            ++waypointIndexTo;
        break;
    }
    // The point just reached starts its own wait, with nothing left over from the one before.
    elapsedDelay = 0.0f;
    isCurrentWaypointEventTriggered = false;
}

void WaypointManager::HandleIdEvent(IdEvent* e)
{
    // Events that come before the start or during PauseSystem are dropped, not kept for later.
    if (!isStarted || !isPlaying || e == nullptr || IsEmpty(e->get_eventId()) || waypoints == nullptr)
        return;
    ScriptString* id = e->get_eventId();
    if (waypointIndexFrom < waypoints->Count())
    {
        Waypoint* current = (*waypoints)[waypointIndexFrom];
        if (current->get_requireEventTrigger() && SameId(current->eventTriggerId, id))
        {
            // The current point's own id only opens its gate; the target stays as it was.
            isCurrentWaypointEventTriggered = true;
            return;
        }
    }
    const int32_t count = waypoints->Count();
    int32_t k = -1;
    // With duplicate ids the first record wins.
    for (int32_t i = 0; i < count && k < 0; ++i)
        if (SameId((*waypoints)[i]->eventTriggerId, id))
            k = i;
    if (k < 0)
        return;
    // The object is sent to the neighbour of the matching point, not to the point itself: for
    // record 2 that is 3 going forward and 1 going back.
    int32_t next = isGoingForward ? k + 1 : k - 1;
    if (wrapMode == WaypointWrapMode::loop)
    {
        // With four records, 3 going forward leads to 0 and 0 going back leads to 3.
        if (next == count)
            next = 0;
        else if (next == -1)
            next = count - 1;
    }
    else if (wrapMode == WaypointWrapMode::pingPong)
    {
        // At an end the neighbour lies inwards: with four records, 3 going forward leads to 2 and
        // 0 going back leads to 1.
        if (next >= count)
            next = count - 2;
        else if (next < 0)
            next = 1;
    }
    // A path with fewer points than records, or a ping-pong path of one record, names a point
    // that is not there: heading for it would read past the points and edges.
    if (next < 0 || next >= PointCount())
    {
        Framework::LogWarning(Framework::TimePrefix() + " Waypoint path " +
                              Framework::Utf8(get_gameObject()->get_name()) + " has no point " + std::to_string(next) +
                              " to head for on " + Framework::Utf8(id) + "; the event is ignored.");
        return;
    }
    // With the gate already open, the point headed for until now counts as the one left, so its
    // record and edge apply from here.
    if (isCurrentWaypointEventTriggered)
        waypointIndexFrom = waypointIndexTo;
    waypointIndexTo = next;
    // Opens the gate of the point at waypointIndexFrom even if it waits for another id. The delay
    // is not cleared, so only the rest of a stop time is still waited for.
    isCurrentWaypointEventTriggered = true;
}
}

SCRIPT_MEMBERS(Corvane::Speck::WaypointManager)
{
    SCRIPT_FIELD(waypoints);
    SCRIPT_FIELD(waypointEdges);
    SCRIPT_FIELD(wrapMode);
    SCRIPT_FIELD(movingObject);
    SCRIPT_FIELD(playOnStart);
    // Private to scripts but marked with SerializeField, unlike the working state below, which is
    // marked as not serialized.
    SCRIPT_FIELD(m_displayDebug).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_disableCollisionWhenStationary).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_finishEventId).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_cachedWaypoints).Private().NotSerialized();
    SCRIPT_FIELD(elapsedDelay).Private().NotSerialized();
    SCRIPT_FIELD(isCurrentWaypointEventTriggered).Private().NotSerialized();
    SCRIPT_FIELD(isGoingForward).Private().NotSerialized();
    SCRIPT_FIELD(waypointIndexFrom).Private().NotSerialized();
    SCRIPT_FIELD(waypointIndexTo).Private().NotSerialized();
    SCRIPT_FIELD(m_isMoving).Private().NotSerialized();
    SCRIPT_FIELD(isFinished).Private().NotSerialized();
    SCRIPT_FIELD(isPlaying).Private().NotSerialized();
    SCRIPT_FIELD(isStarted).Private().NotSerialized();
    SCRIPT_FIELD(m_warnedMissingEdge).Private().NotSerialized();
    SCRIPT_FIELD(m_warnedUnmeasuredSpeed).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(StartSystem);
    SCRIPT_METHOD(ResetSystem);
    SCRIPT_METHOD(PauseSystem);
    SCRIPT_METHOD(ResumeSystem);
    SCRIPT_METHOD(StopSystem);
    SCRIPT_METHOD(InstaWarpToStart);
    SCRIPT_METHOD(RecalculateWaypoints);
    SCRIPT_METHOD(get_cachedWaypoints);
    SCRIPT_METHOD(get_isMoving);
    SCRIPT_METHOD(set_isMoving);
    SCRIPT_METHOD(SetCollidersEnabled);
    SCRIPT_METHOD(GetCurrentWaypoint);
    SCRIPT_METHOD(GetSpeed);
    SCRIPT_METHOD(get_gameIsPaused);
    SCRIPT_METHOD(get_isFinished);
    SCRIPT_METHOD(get_isPlaying);
    SCRIPT_METHOD(get_isStarted);
}
