// What the records read of the play above them: the hero's form levels and place (the checkpoint
// snapshots and the roll-back to the map), the text of a room (the deaths tallied per room), the
// hero's body (the loot's detectors). The hero and the rooms stand above the records, so the world
// answers through one reader, which the game's start-up tells how it is found
// (Game/FrontEnd/GameFaces.cpp); without a reader there is no hero and a room has no text.
#pragma once

#include <cstdint>
#include <utility>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class SpeckRoom;
class Tobbin;

class PlayReader
{
public:
    using Finder = PlayReader* (*)();

    virtual ~PlayReader() = default;
    // The hero's current and highest form level from his stats; false, leaving both, when the hero
    // or his stats are missing.
    virtual bool ReadFormLevels(Tobbin* hero, int32_t* level, int32_t* maxLevel) = 0;
    // The hero's place; he must be there.
    virtual RevazErevav::Vector2 PositionOf(Tobbin* hero) = 0;
    // The highest form level of the hero in play, when he is there with his stats.
    virtual void SetHeroMaxLevel(int32_t maxLevel) = 0;
    // The room's "zone/section/room"; the room must be there.
    virtual ScriptString* RoomText(SpeckRoom* room) = 0;
    // The hero in play as the component whose collider the loot's detectors compare with what
    // touches them; null without him.
    virtual RevazErevav::Component* get_heroBody() = 0;

    // The reader; null before the world tells how it is found.
    static PlayReader* get_current() { return s_finder != nullptr ? s_finder() : nullptr; }
    // Installs how the reader is found (null takes it back) and returns the finder it replaces.
    static Finder set_finder(Finder finder) { return std::exchange(s_finder, finder); }

private:
    static inline Finder s_finder = nullptr;
};
}
