// What lives in a room (the bodies, the placed objects, the enemies) asks of the room and the world,
// which stand above it: IRoomView, the active room (its bounds, place, names, platforms, water);
// IWorldView, the world's reload at a checkpoint and the word of its next room switch; IRoomWater,
// the water the hero swims in. The game's start-up tells these how the rooms' side finds them
// (Game/FrontEnd/GameFaces.cpp).
#pragma once

#include <utility>

#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Vectors.h"

class CvCallback;

namespace RevazErevav
{
class BoxCollider;
class Object;
class Transform;
}

namespace Corvane::Speck
{
class MovingPlatform;
class SpeckRoom;

struct IRoomView
{
    using Finder = IRoomView* (*)();

    virtual ~IRoomView() = default;

    // The room itself, for the records that name it.
    virtual SpeckRoom* get_room() = 0;
    // The room as an engine object, for the alive test.
    virtual RevazErevav::Object* get_roomObject() = 0;
    virtual RevazErevav::Transform* get_roomTransform() = 0;
    virtual RevazErevav::Bounds get_bounds() const = 0;
    // Inside the bounds grown by `padding` on every side, edges included.
    virtual bool Contains(RevazErevav::Vector2 worldPosition, float padding) const = 0;
    virtual ScriptString* get_roomName() = 0;
    virtual ScriptString* get_zoneName() = 0;
    virtual ScriptArrayOf<MovingPlatform*>* get_movingPlatforms() = 0;
    // The room's water is set and alive.
    virtual bool get_hasWater() = 0;

    // The active room of the universe in play; null without a universe (or no room kind told how
    // it is found).
    static IRoomView* get_active() { return s_finder != nullptr ? s_finder() : nullptr; }
    static Finder set_finder(Finder finder) { return std::exchange(s_finder, finder); }

private:
    static inline Finder s_finder = nullptr;
};

// Set, and its engine object not destroyed.
bool IsRoomAlive(IRoomView* room);

struct IWorldView
{
    using Finder = IWorldView* (*)();

    virtual ~IWorldView() = default;

    // The hero back at a checkpoint: the active room left and the room that holds him entered
    // afresh.
    virtual void ReloadCurrentRoom() = 0;
    // Called once the next room is active and initialised.
    virtual void add_ActiveRoomChanged(CvCallback* handler) = 0;
    virtual void remove_ActiveRoomChanged(CvCallback* handler) = 0;

    // The world of the universe in play; null without a universe or world.
    static IWorldView* get_active() { return s_finder != nullptr ? s_finder() : nullptr; }
    static Finder set_finder(Finder finder) { return std::exchange(s_finder, finder); }

private:
    static inline Finder s_finder = nullptr;
};

// The rooms' water answers for the water that woke up last, whichever room it is in.
struct IRoomWater
{
    using Finder = IRoomWater* (*)();

    virtual ~IRoomWater() = default;

    // The top of the water box; 0 without one.
    virtual float get_waterLevel() = 0;
    // The surface's height above the hero's controller; 0 without water or hero.
    virtual float get_depth() = 0;
    virtual RevazErevav::BoxCollider* get_boxCollider() = 0;

    // The water's answers; null before the rooms' water tells how they are found.
    static IRoomWater* get_current() { return s_finder != nullptr ? s_finder() : nullptr; }
    static Finder set_finder(Finder finder) { return std::exchange(s_finder, finder); }

private:
    static inline Finder s_finder = nullptr;
};
}
