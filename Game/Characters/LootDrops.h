// ILootDrops: the level's loot manager as what lives in a room sees it (a beaten enemy, a bush, a
// chest): the manager stands above it with the world, and the game's start-up tells this one how
// the manager in play is found (Game/FrontEnd/GameFaces.cpp).
#pragma once

#include <utility>

#include "ScriptEngine/Values/Vectors.h"

class ScriptString;

namespace Corvane::Speck
{
class CharacterSheet;

struct ILootDrops
{
    using Finder = ILootDrops* (*)();

    virtual ~ILootDrops() = default;

    // One draw of the table at the spot.
    virtual void GenerateLoot(ScriptString* lootTableId, RevazErevav::Vector2 worldPosition) = 0;
    // One draw of the character's table where it died.
    virtual void GenerateLoot(CharacterSheet* characterSheet, RevazErevav::Vector2 corpseWorldLocation,
                              bool generateOnlyCurrency) = 0;

    // The registered manager; null without one (or no manager kind told how it is found).
    static ILootDrops* get_instance() { return s_finder != nullptr ? s_finder() : nullptr; }
    static Finder set_finder(Finder finder) { return std::exchange(s_finder, finder); }

private:
    static inline Finder s_finder = nullptr;
};
}
