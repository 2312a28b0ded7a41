// The level's hierarchy above its rooms: the Universe at the level's root holds one World, whose
// zones hold sections and rooms. One room at a time is active; every switch is announced as a
// RoomChangeEvent once the new room is active and initialised. What is here: finding the room that
// holds the hero (a fresh copy of a template room when the level is not preloaded), the switch of
// the active room, its music and the announcement.
#pragma once

#include "Game/World/SpeckRoom.h"

namespace Corvane::Speck
{
class World;

// A zone and one of its rooms; the empty address has neither.
struct RoomAddress
{
    Zone* zone = nullptr;
    SpeckRoom* room = nullptr;
};

class World : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(World, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "World")
public:
    void OnDisable();

    // The first room, zone by zone in hierarchy order, whose bounds (computed afresh, edges
    // included) hold the hero; with templates, a fresh active copy of it under its section.
    RoomAddress FindRoomWithTobbin();

    SpeckRoom* get_activeRoom() const { return m_activeRoom; }
    // The switch: the old room exits and is switched off (preloaded) or destroyed, the new one is
    // switched on, initialised and announced.
    void set_activeRoom(SpeckRoom* room);
    void DispatchActiveRoomChanged() { RaiseEvent(ActiveRoomChanged); }
    void add_ActiveRoomChanged(CvCallback* handler) { ActiveRoomChanged.push_back(handler); }
    void remove_ActiveRoomChanged(CvCallback* handler) { RemoveLastSame(ActiveRoomChanged, handler); }

    // The room's own music when it overrides its zone's, else the zone's.
    static RevazErevav::AudioClip* GetMusic(RoomAddress addy);
    // The same by the room alone: its zone found among the child zones by name.
    RevazErevav::AudioClip* GetMusic(SpeckRoom* r);
    // The first room record, zone by zone, whose rectangle holds the hero.
    RoomMetaData* GetRoomRoomMetaData();

    RevazErevav::Transform* get_tobbinTransform();
    ScriptArrayOf<Zone*>* get_childZones();
    RoomAddress get_queuedRoom() const { return queuedRoom; }
    void set_queuedRoom(RoomAddress value) { queuedRoom = value; }

    bool m_preloadEntireLevel = false;
    RevazErevav::Transform* m_tobbinTransform = nullptr;
    ScriptArrayOf<Zone*>* m_childZones = nullptr;
    SpeckRoom* m_activeRoom = nullptr;
    bool m_initialized = false;
    bool m_roomIsTransitioning = false;
    CvCallbackList ActiveRoomChanged;
    RoomAddress queuedRoom;

private:
    // Exit, then off (preloaded) or gone.
    void LeaveRoom(SpeckRoom* room);
    RevazErevav::Vector3 TobbinPosition();
};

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
    void OnDestroy() { Unbind(); }

    static Universe* get_instance() { return instance; }
    static void set_instance(Universe* value) { instance = value; }
    World* get_activeWorld() const { return m_frontWorld; }
    SpeckRoom* get_activeRoom() const { return m_frontWorld != nullptr ? m_frontWorld->get_activeRoom() : nullptr; }

    // Announces the world's switches as RoomChangeEvents.
    void Bind();
    void Unbind();
    void DispatchNewRoom();

    static inline Universe* instance = nullptr;
    World* m_frontWorld = nullptr;
    RevazErevav::Vector2 m_debugStartPoint;
    bool m_loadStartLevel = false;
    bool m_initialized = false;
};
}
