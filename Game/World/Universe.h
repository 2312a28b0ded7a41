// The level's hierarchy above its rooms: the Universe at the level's root holds one World (its own
// header), whose zones hold sections and rooms. One room at a time is active; every switch is
// announced as a RoomChangeEvent once the new room is active and initialised. The world follows
// the hero every frame: into a room of the same music at once, into one of other music behind the
// GUI's fade with the gameplay and the hero paused; out of the level's sides to the world map.
#pragma once

#include "Game/Framework/FrameworkErrors.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/World.h"

namespace Corvane::Speck
{
class Universe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Universe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "Universe")
public:
    static constexpr const char* _debugStartKey = "debugStartEnabled";
    static constexpr const char* _debugStartScene = "debugStartScene";
    static constexpr const char* _debugStartX = "debugStartXPosition";
    static constexpr const char* _debugStartY = "debugStartYPosition";

    // In play: becomes the instance, and sends a level started without the start-up scene back
    // to it when asked to.
    void Awake();
    // Stops announcing the world's switches, and a destroyed universe is no longer the instance
    // (readers that only test the instance against none would take it for a live level).
    void OnDestroy();

    static Universe* get_instance() { return instance; }
    static void set_instance(Universe* value) { instance = value; }
    World* get_activeWorld() const { return m_frontWorld; }
    SpeckRoom* get_activeRoom() const { return m_frontWorld != nullptr ? m_frontWorld->get_activeRoom() : nullptr; }

    // Once: the world's switches announced, the world initialised and following the hero.
    void Init();
    void ReloadCurrentRoom() { FrontWorld()->ReloadCurrentRoom(); }
    // Announces the world's switches as RoomChangeEvents.
    void Bind();
    void Unbind();
    void DispatchNewRoom();

    static inline Universe* instance = nullptr;
    World* m_frontWorld = nullptr;
    RevazErevav::Vector2 m_debugStartPoint;
    bool m_loadStartLevel = false;
    bool m_initialized = false;

private:
    // The world, for the operations that need one: a universe without it raises the runtime's
    // null-reference error.
    World* FrontWorld() const { return Framework::Required(m_frontWorld); }
};

// IRoomView's and IWorldView's finders: what lives in the rooms finds the active room and the world
// through the universe in play.
IRoomView* FindActiveRoom();
IWorldView* FindActiveWorld();
}
