// Movable blocks: a piece of level built from its own small tile map that travels its path of
// points in the fixed step, carrying what stands on its moving platforms: a moving platform, or a
// two-position block that id events send back and forth. A room's `MovableBlockManager` (its own
// header) starts its blocks. Uses the moving platforms, the game's pause state, the event bus and
// the easing curves.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/IModifySpeed.h"
#include "ScriptEngine/PhysicsTypes.h"

class IdEvent;
class TobbinLevelChangeEvent;
class sk2dTileMap;

namespace Corvane::Speck
{
class MovingPlatform;

class MovableBlock : public Doodad, public virtual IModifySpeed
{
    SCRIPT_CLASS(MovableBlock, Doodad, kGameAssemblyName, "Corvane.Speck", "MovableBlock")
public:
    using PointList = System::Collections::Generic::List<RevazErevav::Vector2>;
    using PlatformList = System::Collections::Generic::List<MovingPlatform*>;
    // Stop times up to this pass through a point without waiting.
    static constexpr float kNoStopTime = 0.05f;
    // Closer than this (squared) the block has reached its target.
    static constexpr float kArrivedSquaredDistance = 0.00001f;
    // The hero's levels over which a slowing block eases to a stop.
    static constexpr float kHeavyLevels = 4.0f;

    // Builds the tiles, takes the path and its speed, listens for ids and level changes and
    // collects the moving parts; enabled when it moves from the start.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    // Builds the map now; every collider under it is terrain and a moving platform.
    virtual void InitTileMap();
    float get_speedModifier() override { return speedModifier; }
    sk2dTileMap* get_tilemap() const { return m_tilemap; }
    // One cycle's length over its time; a time that is not above zero warns once and leaves the
    // block still.
    void CalculateSpeed();
    void NextWaypoint();
    void FixedUpdate();
    void OnDestroy();
    void HandleIdEvent(IdEvent* e);
    void HandleTobbinLevelChanged(TobbinLevelChangeEvent* e);
    // A hero riding the block slows it by his level (when the block slows at all).
    void HandleCharactersOnPlatformChanged();
    RevazErevav::Vector2 get_targetPosition() const;

    sk2dTileMap* m_tilemap = nullptr;
    System::Collections::Generic::List<RevazErevav::Transform*>* m_wayPoints = nullptr;
    float m_secondsForOneCycle = 0.0f;
    float m_delaySeconds = 0.0f;
    bool m_pingPong = false;
    bool m_loop = false;
    bool m_moveOnStart = true;
    ScriptString* m_moveOnEventId = nullptr;
    float m_waypointStopTime = 0.0f;
    bool m_slowOnHeavyTobbin = false;
    bool m_allowNotches = false;
    bool m_onOffBlock = false;
    ScriptString* m_offEventId = nullptr;

    bool m_blockInitialized = false;
    PlatformList* allMovingParts = nullptr;
    PointList* waypoints = nullptr;
    int32_t targetWaypointIndex = 0;
    bool backwards = false;
    float totalDistance = 0.0f;
    float idealSpeed = 0.0f;
    float speedModifier = 1.0f;
    float elapsedWaypointStopTime = -1.0f;
    bool m_warnedNoCycleTime = false;

protected:
    void BuildTileMap();
    ScriptArrayOf<RevazErevav::Collider*>* TileMapColliders();
};
}
