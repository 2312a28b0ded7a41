// Waypoint paths: `WaypointManager` moves one object along the points of its child transforms in
// the physics step, waiting at each point for its stop time or its id event, travelling each
// segment at its edge's speed and, at the end, stopping, turning back, looping or warping to the
// start. Platforms on the moved object carry their riders. `WaypointParameter` (its own header)
// ties a placed object (a lava pillar, an enemy) to its path. Uses the game's event bus and pause
// state.
#pragma once

#include "Game/Doodads/WaypointTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

class IdEvent;

namespace Corvane::Speck
{
enum class WaypointWrapMode : int32_t
{
    once = 0,
    pingPong = 1,
    loop = 2,
    instaWarp = 3,
};
}
SCRIPT_ENUM(Corvane::Speck::WaypointWrapMode, kGameAssemblyName, "Corvane.Speck", "WaypointWrapMode");

namespace Corvane::Speck
{
class WaypointManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(WaypointManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "WaypointManager")
public:
    using WaypointList = System::Collections::Generic::List<Waypoint*>;
    using EdgeList = System::Collections::Generic::List<WaypointEdge*>;
    using PointList = System::Collections::Generic::List<RevazErevav::Vector3>;
    // Below this squared step the object counts as standing still.
    static constexpr float kMovingSquaredStep = 0.0001f;

    // Caches the points; fewer than two points or no records remove the component at once.
    void Awake();
    // Listens for id events; with `playOnStart`, back on the first point.
    void OnEnable();
    void OnDisable();
    void Start();
    void FixedUpdate();

    void StartSystem();
    // Back to the first point; the run state stays.
    void ResetSystem();
    void PauseSystem() { isPlaying = false; }
    void ResumeSystem() { isPlaying = true; }
    void StopSystem();
    void InstaWarpToStart();
    void RecalculateWaypoints();
    // The cached points in play; a fresh list of the child positions while editing.
    PointList* get_cachedWaypoints();

    bool get_isMoving() const { return m_isMoving; }
    // A change is stored, announced and switches the colliders.
    void set_isMoving(bool value);
    void SetCollidersEnabled(bool enabled);
    void add_IsMovingEvent(CvCallback* handler) { IsMovingEvent.push_back(handler); }
    void remove_IsMovingEvent(CvCallback* handler) { RemoveLastSame(IsMovingEvent, handler); }
    void add_FinishEvent(CvCallback* handler) { FinishEvent.push_back(handler); }
    void remove_FinishEvent(CvCallback* handler) { RemoveLastSame(FinishEvent, handler); }

    // An id that would send the object to a point past its points is warned about and ignored.
    void HandleIdEvent(IdEvent* e);
    // The record of the point last reached; a missing record logs two errors and is null, which
    // the path reads as no stop and no event.
    Waypoint* GetCurrentWaypoint();
    // The edge's speed times the moved object's speed modifier; 0 without edges, and 0 with one
    // warning when the edge travelled has no record or its speed is no number.
    float GetSpeed();
    static bool get_gameIsPaused();

    bool get_isFinished() const { return isFinished; }
    bool get_isPlaying() const { return isPlaying; }
    bool get_isStarted() const { return isStarted; }
    int32_t get_waypointIndexFrom() const { return waypointIndexFrom; }
    int32_t get_waypointIndexTo() const { return waypointIndexTo; }

    WaypointList* waypoints = nullptr;
    EdgeList* waypointEdges = nullptr;
    WaypointWrapMode wrapMode = WaypointWrapMode::pingPong;
    RevazErevav::Transform* movingObject = nullptr;
    bool playOnStart = true;
    bool m_displayDebug = false;
    bool m_disableCollisionWhenStationary = false;
    ScriptString* m_finishEventId = nullptr;
    PointList* m_cachedWaypoints = nullptr;
    float elapsedDelay = 0.0f;
    bool isCurrentWaypointEventTriggered = false;
    bool isGoingForward = true;
    int32_t waypointIndexFrom = 0;
    int32_t waypointIndexTo = 1;
    bool m_isMoving = false;
    // void(const CvCallback&, bool)
    CvCallbackList IsMovingEvent;
    // void(const CvCallback&)
    CvCallbackList FinishEvent;
    bool isFinished = false;
    bool isPlaying = false;
    bool isStarted = false;
    bool m_warnedMissingEdge = false;
    bool m_warnedUnmeasuredSpeed = false;

private:
    void Reset();
    void NextWaypoint();
    int32_t PointCount() const;
};
}
