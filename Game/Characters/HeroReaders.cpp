// Fills the slots through which the areas below the characters reach the hero: the loot's
// detectors compare what touches them with his collider.
#include "Game/Characters/Tobbin.h"
#include "Game/Loot/BaseLoot.h"

namespace
{
RevazErevav::Component* ReadLootHero()
{
    return Corvane::Speck::Tobbin::get_instance();
}

// The game is linked whole into the program and the test programs, so this runs before main in
// each of them; the slot it fills is constant-initialized empty.
const bool kInstalled = (Corvane::Speck::SetLootHeroReader(&ReadLootHero), true);
}
