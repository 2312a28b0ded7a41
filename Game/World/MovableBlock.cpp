/*
 * Moves a block along a path of points and carries the characters on it. OnInit copies the points,
 * works out the speed, gathers the moving parts and starts listening; until it has finished,
 * FixedUpdate does nothing. Each moving step heads for the target point, has NextWaypoint choose
 * another on arrival, and hands the displacement to the parts. The enabled flag starts and stops
 * the block: id events set it, and NextWaypoint clears it at the end of a run. The hero's level
 * and presence only change speedModifier, which scales the step.
 */
#include "Game/World/MovableBlock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/IModifySpeed.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Math/Interpolate.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Audio/CvAudioSource.h"
#include "Kits/Sk2d/TileMap.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

namespace
{
void HandleBlockIdEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<MovableBlock*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}

void HandleBlockLevelChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<MovableBlock*>(target)->HandleTobbinLevelChanged(static_cast<TobbinLevelChangeEvent*>(record));
}

void BlockRidersChanged(const CvCallback& callback)
{
    static_cast<MovableBlock*>(callback.target)->HandleCharactersOnPlatformChanged();
}

bool SameNonEmptyId(ScriptString* configured, ScriptString* id)
{
    return configured != nullptr && ScriptRuntime::StringLength(configured) > 0 && ScriptStringEqual()(configured, id);
}
}

void MovableBlock::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    // Comes before the search for MovingPlatform parts below, since it may add such parts to the
    // tilemap's pieces.
    if (Framework::IsAlive(m_tilemap))
        InitTileMap();
    targetWaypointIndex = 0;
    backwards = false;
    waypoints = ScriptNew<PointList>();
    if (m_wayPoints != nullptr)
        for (int32_t i = 0; i < m_wayPoints->Count(); ++i)
        {
            // A point removed from the scene is left out, so the block still starts and listens.
            SE::Transform* point = (*m_wayPoints)[i];
            if (!Framework::IsAlive(point))
            {
                Framework::LogWarning(Framework::TimePrefix() + " MovableBlock " +
                                      Framework::Utf8(get_gameObject()->get_name()) + " has no point " +
                                      std::to_string(i) + " on its path; it goes without it.");
                continue;
            }
            // The positions are copied, without z, so the path stays put even when a point is a
            // child of the block and travels with it.
            waypoints->Add(static_cast<Vector2>(point->get_position()));
        }
    speedModifier = 1.0f;
    CalculateSpeed();
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&HandleBlockIdEvent, this));
    set_enabled(m_moveOnStart);
    // Below 0 means no wait is running; reaching a point sets 0, which starts one.
    elapsedWaypointStopTime = -1.0f;
    allMovingParts = ScriptNew<PlatformList>();
    for (MovingPlatform* part : *get_gameObject()->GetComponentsInChildren<MovingPlatform>())
    {
        allMovingParts->Add(part);
        part->set_notConvex(!m_allowNotches);
        if (m_slowOnHeavyTobbin)
            part->add_CharactersOnPlatformChanged(CvCallback::Make(&BlockRidersChanged, this));
    }
    EventBus::get_instance()->AddListener<TobbinLevelChangeEvent>(EventBusHandler::Make(&HandleBlockLevelChange, this));
    // Set last: FixedUpdate reads waypoints and allMovingParts without a null check and relies on
    // this flag.
    m_blockInitialized = true;
}

void MovableBlock::BuildTileMap()
{
    m_tilemap->ForceBuild();
    if (SE::GameObject* renderData = m_tilemap->renderData.Get())
        for (SE::MeshFilter* filter : *renderData->GetComponentsInChildren<SE::MeshFilter>())
            if (SE::Mesh* mesh = filter->get_mesh())
                mesh->RecalculateBounds();
}

ScriptArrayOf<SE::Collider*>* MovableBlock::TileMapColliders()
{
    return m_tilemap->get_gameObject()->GetComponentsInChildren<SE::Collider>();
}

// The colliders are looked up after the build, so they are those of the built map. A piece that
// has a MovingPlatform keeps it, and a second call adds no duplicate.
void MovableBlock::InitTileMap()
{
    BuildTileMap();
    for (SE::Collider* collider : *TileMapColliders())
    {
        SE::GameObject* piece = collider->get_gameObject();
        piece->set_layer(TobbinLayers::_terrain);
        if (piece->GetComponent<MovingPlatform>() == nullptr)
            piece->AddComponent<MovingPlatform>();
    }
}

// Divides the length of one full cycle by its time. For points (0,0), (3,0) and (3,4) the path is
// 7; ping-pong makes it 14, while a loop adds the way back of 5 for 12. A ping-pong cycle of 7
// seconds then has a speed of 2. Ping-pong wins when both are set. With fewer than two points the
// speed is left as it was.
void MovableBlock::CalculateSpeed()
{
    const int32_t count = waypoints != nullptr ? waypoints->Count() : 0;
    if (count < 2)
        return;
    totalDistance = 0.0f;
    for (int32_t i = 1; i < count; ++i)
        totalDistance += Vector2::Distance((*waypoints)[i - 1], (*waypoints)[i]);
    if (m_pingPong)
        totalDistance *= 2.0f;
    else if (m_loop)
        totalDistance += Vector2::Distance((*waypoints)[count - 1], (*waypoints)[0]);
    if (!(m_secondsForOneCycle > 0.0f))
    {
        // The speed would be the path over no time, or a speed that backs away from the target
        // for good (a time below zero) or is no number: the block stays where it is.
        idealSpeed = 0.0f;
        if (!m_warnedNoCycleTime)
        {
            m_warnedNoCycleTime = true;
            Framework::LogWarning(Framework::TimePrefix() + " MovableBlock " +
                                  Framework::Utf8(get_gameObject()->get_name()) +
                                  " has no seconds for one cycle; it does not move.");
        }
        return;
    }
    idealSpeed = totalDistance / m_secondsForOneCycle;
}

Vector2 MovableBlock::get_targetPosition() const
{
    return (*waypoints)[targetWaypointIndex];
}

void MovableBlock::FixedUpdate()
{
    if (!m_blockInitialized || GameplayManager::IsGameplayPaused() || m_wayPoints == nullptr ||
        m_wayPoints->Count() == 0)
        return;
    SE::Transform* moved = get_transform();
    const Vector2 start = static_cast<Vector2>(moved->get_position());
    const float frameTime = SE::Time::get_deltaTime();
    // One branch runs per step: first the start delay, then the wait at a point, then movement.
    // The step that uses up the delay or the wait does not move yet.
    if (m_delaySeconds > 0.0f)
        m_delaySeconds -= frameTime;
    else if (elapsedWaypointStopTime >= 0.0f && elapsedWaypointStopTime < m_waypointStopTime)
        elapsedWaypointStopTime += frameTime;
    else if (waypoints->Count() >= 2)
    {
        const float step = idealSpeed * speedModifier * SE::Time::get_fixedDeltaTime();
        Vector2 position = Vector2::MoveTowards(start, get_targetPosition(), step);
        moved->set_position(Vector3(position.x, position.y, 0.0f));
        // Measured against the point just headed for, so it has to come before NextWaypoint
        // changes the index.
        if (Vector2::SqrMagnitude(position - get_targetPosition()) < kArrivedSquaredDistance)
        {
            NextWaypoint();
            // NextWaypoint may have stopped the block, at the end of its run or as an on/off
            // block; then it stays on the point and starts neither a wait nor the next leg.
            if (get_enabled())
            {
                // Every point reached waits its stop time; a short one is passed with the step's rest.
                // A stop timer left exactly at the stop time does not skip the wait: that equality
                // hangs on how the step times happen to add up, not on the path.
                if (m_waypointStopTime <= kNoStopTime)
                {
                    // With a step of 0.5 and the point 0.2 away, the remaining 0.3 goes toward the
                    // new target, so the block does not lose time at its points.
                    const float rest = step - Vector2::Distance(start, position);
                    position = Vector2::MoveTowards(position, get_targetPosition(), rest);
                    moved->set_position(Vector3(position.x, position.y, 0.0f));
                }
                else
                    elapsedWaypointStopTime = 0.0f;
            }
        }
    }
    // Read back from the transform, so it covers the rest of the step as well and riders get the
    // whole movement at once. During a delay or a wait it is zero.
    const Vector2 displacement = static_cast<Vector2>(moved->get_position()) - start;
    for (int32_t i = 0; i < allMovingParts->Count(); ++i)
        (*allMovingParts)[i]->MoveCharacters(displacement);
}

// Chooses the target after the one just reached. With three points, ping-pong goes 0, 1, 2, 1, 0,
// 1 and a loop 0, 1, 2, 0. Without m_loop the block is disabled at the end of its run, with the
// next target already chosen for an event to start it again.
void MovableBlock::NextWaypoint()
{
    if (m_onOffBlock)
    {
        set_enabled(false);
        return;
    }
    const int32_t count = waypoints->Count();
    if (backwards)
    {
        if (targetWaypointIndex == 0)
        {
            targetWaypointIndex = 1;
            backwards = false;
            set_enabled(m_loop);
        }
        else
            --targetWaypointIndex;
        return;
    }
    if (++targetWaypointIndex < count)
        return;
    if (m_pingPong)
    {
        // The last point was just reached, so the way back begins one before it: index 1 of three
        // points. The max keeps a single point from giving -1.
        targetWaypointIndex = std::max(count - 2, 0);
        backwards = true;
    }
    else
    {
        targetWaypointIndex = 0;
        set_enabled(m_loop);
    }
}

// An on/off block is sent to point 0 by the move id and to point 1 by the off id, even in the
// middle of a move. Other blocks ignore the off id and on the move id go on toward the target they
// had.
void MovableBlock::HandleIdEvent(IdEvent* e)
{
    ScriptString* id = e != nullptr ? e->get_eventId() : nullptr;
    if (id == nullptr || ScriptRuntime::StringLength(id) == 0)
        return;
    if (m_onOffBlock)
    {
        if (SameNonEmptyId(m_moveOnEventId, id))
        {
            targetWaypointIndex = 0;
            set_enabled(true);
        }
        else if (SameNonEmptyId(m_offEventId, id))
        {
            targetWaypointIndex = 1;
            set_enabled(true);
        }
    }
    if (SameNonEmptyId(m_moveOnEventId, id))
        set_enabled(true);
}

// A rider may change level without stepping off, and the slowdown depends on the level, so it is
// worked out again.
void MovableBlock::HandleTobbinLevelChanged(TobbinLevelChangeEvent*)
{
    if (m_slowOnHeavyTobbin)
        HandleCharactersOnPlatformChanged();
}

// Works the modifier out from scratch instead of counting arrivals and departures, so it may be
// called at any time, also before the parts are gathered: with no hero or no parts it goes back to
// 1.
void MovableBlock::HandleCharactersOnPlatformChanged()
{
    if (!m_slowOnHeavyTobbin)
        return;
    Tobbin* hero = Tobbin::get_instance();
    bool riding = false;
    if (hero != nullptr && allMovingParts != nullptr)
        for (int32_t i = 0; i < allMovingParts->Count(); ++i)
        {
            const auto& riders = (*allMovingParts)[i]->get_charactersOnPlatform();
            riding = riding || std::find(riders.begin(), riders.end(), static_cast<ICharacter*>(hero)) != riders.end();
        }
    if (!riding)
    {
        speedModifier = 1.0f;
        return;
    }
    // A hero without his stats raises the null reference here rather than crashing the frame.
    const float heavier =
        std::min(static_cast<float>(Framework::Required(hero->get_stats())->get_level() - 1), kHeavyLevels);
    // Level 1 gives a heavier of 0, the start of the easing, and the cap holds high levels at its
    // end, kHeavyLevels.
    speedModifier = Interpolate::EaseInCirc(1.0f, -1.0f, heavier, kHeavyLevels);
    Framework::LogInfo(Framework::RealTimeInBraces() + "Set SPEED MODIFIER TO " +
                       ScriptRuntime::FormatFloat(speedModifier, ""));
}

// The handlers are made from the same functions and target as in OnInit, so they name the same
// listeners; one left behind would point to a destroyed block.
void MovableBlock::OnDestroy()
{
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleBlockIdEvent, this));
    EventBus::get_instance()->RemoveListener<TobbinLevelChangeEvent>(
        EventBusHandler::Make(&HandleBlockLevelChange, this));
}
}

SCRIPT_MEMBERS(Corvane::Speck::MovableBlock)
{
    builder.Interface<Corvane::Speck::IModifySpeed>();
    SCRIPT_FIELD(m_tilemap).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_wayPoints).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_secondsForOneCycle).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_delaySeconds).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_pingPong).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_loop).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_moveOnStart).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_moveOnEventId).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_waypointStopTime).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_slowOnHeavyTobbin).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_allowNotches).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_onOffBlock).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_offEventId).Private().Attribute<RevazErevav::SerializeField>();
    // From here on the fields are run-time state and not saved; OnInit sets up what the steps
    // need.
    SCRIPT_FIELD(m_blockInitialized).Private().NotSerialized();
    SCRIPT_FIELD(allMovingParts).Private().NotSerialized();
    SCRIPT_FIELD(waypoints).Private().NotSerialized();
    SCRIPT_FIELD(targetWaypointIndex).Private().NotSerialized();
    SCRIPT_FIELD(backwards).Private().NotSerialized();
    SCRIPT_FIELD(totalDistance).Private().NotSerialized();
    SCRIPT_FIELD(idealSpeed).Private().NotSerialized();
    SCRIPT_FIELD(speedModifier).Private().NotSerialized();
    SCRIPT_FIELD(elapsedWaypointStopTime).Private().NotSerialized();
    SCRIPT_FIELD(m_warnedNoCycleTime).Private().NotSerialized();
    SCRIPT_METHOD(InitTileMap);
    SCRIPT_METHOD(get_speedModifier);
    SCRIPT_METHOD(get_tilemap);
    SCRIPT_METHOD(CalculateSpeed);
    SCRIPT_METHOD(NextWaypoint);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(HandleIdEvent);
    SCRIPT_METHOD(HandleTobbinLevelChanged);
    SCRIPT_METHOD(HandleCharactersOnPlatformChanged);
    SCRIPT_METHOD(get_targetPosition);
}
