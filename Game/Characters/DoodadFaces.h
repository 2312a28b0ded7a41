// What the bodies and the hero ask of the placed objects, which stand above them: IPushBlock, the
// block the hero grabs, pushes and pulls; ICarryingPlatform (with its Finders), a moving platform his
// box stands on; IInteractive, the object in his reach; ISmashBlock, a block his slam breaks;
// IWarpPoint, the level's end he walks to; SteamLift, whether vertical steam holds him up. The placed
// objects implement the faces; the game's start-up tells how they are found
// (Game/FrontEnd/GameFaces.cpp).
#pragma once

#include <utility>

#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/IDoodad.h"

namespace RevazErevav
{
class Component;
class GameObject;
class Transform;
}

namespace Corvane::Speck
{
class CharacterControllerHitDoodad;
class MovingPlatform;

// A push block as the hero's block actions move it: found on a game object by this face.
struct IPushBlock
{
    SCRIPT_VIRTUAL_INTERFACE(IPushBlock, kGameAssemblyName, "Corvane.Speck", "IPushBlock")
public:
    virtual ~IPushBlock() = default;
    // The block as a placed object: its game object, collider and alive test.
    virtual Doodad* get_doodad() = 0;
    virtual RevazErevav::Vector2 get_velocity() = 0;
    virtual void set_velocity(RevazErevav::Vector2 value) = 0;
    virtual void set_tobbinIsCurrentlyMoving(bool value) = 0;
    virtual void set_tobbinIsGrabbingMe(bool value) = 0;
    virtual ICharacterController* get_controller() const = 0;
};

// A moving platform as the hero's box meets it.
struct ICarryingPlatform
{
    struct Finders
    {
        // A platform of a room's list seen through its face.
        ICarryingPlatform* (*of)(MovingPlatform* platform);
        // Every platform of the loaded scenes.
        ScriptArrayOf<MovingPlatform*>* (*findAll)();
    };

    virtual ~ICarryingPlatform() = default;
    // The platform as the doodad a character's box hits: its alive test and `HandleHit`.
    virtual CharacterControllerHitDoodad* get_hitDoodad() = 0;
    // Kept on the platform collider's centre.
    virtual IBox* get_box() = 0;

    // Null for a null platform, or before the platforms tell how they are found.
    static ICarryingPlatform* Of(MovingPlatform* platform)
    {
        return platform != nullptr && s_finders.of != nullptr ? s_finders.of(platform) : nullptr;
    }
    // Null before the platforms tell how they are found.
    static ScriptArrayOf<MovingPlatform*>* FindAll() { return s_finders.findAll != nullptr ? s_finders.findAll() : nullptr; }
    static Finders set_finders(Finders finders) { return std::exchange(s_finders, finders); }

private:
    static inline Finders s_finders = {nullptr, nullptr};
};

// The placed object the hero can use now (the one that last said he is in its reach).
struct IInteractive
{
    virtual ~IInteractive() = default;
    // The object as a placed object, for the alive test.
    virtual Doodad* get_doodad() = 0;
    virtual void Interact() = 0;
};

// A block that breaks when the hero's slam blasts it.
struct ISmashBlock
{
    // The smash block (or, with `devolutionOnly`, the devolution block) on the collider's object.
    using Finder = ISmashBlock* (*)(RevazErevav::Component* collider, bool devolutionOnly);

    virtual ~ISmashBlock() = default;
    virtual void StartSmash(IDoodad* attacker, int32_t timesChained, float elapsedTime) = 0;

    // Null without such a block, or before the blocks tell how they are found.
    static ISmashBlock* On(RevazErevav::Component* collider, bool devolutionOnly)
    {
        return s_finder != nullptr ? s_finder(collider, devolutionOnly) : nullptr;
    }
    static Finder set_finder(Finder finder) { return std::exchange(s_finder, finder); }

private:
    static inline Finder s_finder = nullptr;
};

// The level's end.
struct IWarpPoint
{
    using Finder = IWarpPoint* (*)();

    virtual ~IWarpPoint() = default;
    virtual RevazErevav::Transform* get_warpTransform() = 0;

    // The first warp point of the loaded scenes; null without one (or before the warp points tell
    // how they are found).
    static IWarpPoint* Find() { return s_finder != nullptr ? s_finder() : nullptr; }
    static Finder set_finder(Finder finder) { return std::exchange(s_finder, finder); }

private:
    static inline Finder s_finder = nullptr;
};

// Whether a vertical steam vent holds the hero up; the vents tell how to ask.
struct SteamLift
{
    using Query = bool (*)();

    // False before the vents tell how to ask.
    static bool get_isAffectingTobbin() { return s_query != nullptr && s_query(); }
    static Query set_query(Query query) { return std::exchange(s_query, query); }

private:
    static inline Query s_query = nullptr;
};
}
