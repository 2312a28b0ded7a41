// The hero as the items reach him when they are used: his health, the powers and detectors their
// use starts on him, his escape. The items stand below the characters and the rooms, so the world,
// which stands over both, answers through one user (Game/World/ItemUse.cpp), which the game's
// start-up tells how it is found (Game/FrontEnd/GameFaces.cpp); without a user there is no hero.
#pragma once

#include <cstdint>
#include <utility>

#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class Tobbin;

class ItemUser
{
public:
    using Finder = ItemUser* (*)();

    virtual ~ItemUser() = default;
    // The hero, or null when there is none.
    virtual Tobbin* get_hero() = 0;
    // Whether the hero is there with a live health controller at its maximum health.
    virtual bool HasFullHealth() = 0;
    // The hero's health; he and his health controller must be there.
    virtual float get_maxHealth() = 0;
    virtual float get_currentHealth() = 0;
    // Heals the hero, who must be there.
    virtual void Heal(int32_t amount) = 0;
    // Raises the hero's maximum health by one; he and his health controller must be there.
    virtual void AddMaxHealth() = 0;
    // Starts the effect of "Sponge", "SuperSponge", "BitForce", "FireOrbs", "VillagerDetector" or
    // "TreasureDetector" on the hero (the detectors and orbs among his descendants); nothing
    // without the hero.
    virtual void StartEffect(ScriptString* id) = 0;
    // The escape's end, for the hero who must be there: he is carried off as a bit stream and, 3 s
    // of engine time later, the world map is loaded behind the GUI's room transition.
    virtual void BitStreamAway() = 0;

    // The user; null before the world tells how it is found.
    static ItemUser* get_current() { return s_finder != nullptr ? s_finder() : nullptr; }
    // Installs how the user is found (null takes it back) and returns the finder it replaces.
    static Finder set_finder(Finder finder) { return std::exchange(s_finder, finder); }

private:
    static inline Finder s_finder = nullptr;
};
}
