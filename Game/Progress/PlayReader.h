// What the records read of the play above them: the hero's form levels and place (the checkpoint
// snapshots and the roll-back to the map), the text of a room (the deaths tallied per room). The hero
// and the rooms stand above the records, so the world installs the one reader when the program
// loads (Game/World/PlayReaders.cpp); without a reader there is no hero and a room has no text.
#pragma once

#include <cstdint>

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class SpeckRoom;
class Tobbin;

class PlayReader
{
public:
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
};

// Installs the reader (null takes it back) and returns the one it replaces.
PlayReader* SetPlayReader(PlayReader* reader);
PlayReader* GetPlayReader();
}
