// The World under the level's Universe: its zones hold sections and rooms, and one room at a time is
// active. It follows the hero every frame: into a room of the same music at once, into one of other
// music behind the GUI's fade with the gameplay and the hero paused; out of the level's sides to the
// world map. What lives in the rooms sees the world as its IWorldView.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/World/IRoomTransitionGui.h"
#include "Game/World/RoomMetaDataTypes.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Zone.h"

namespace Corvane::Speck
{
// A zone and one of its rooms; the empty address has neither.
struct RoomAddress
{
    Zone* zone = nullptr;
    SpeckRoom* room = nullptr;
};

class World : public RevazErevav::ScriptBehaviour, public IWorldView
{
    SCRIPT_CLASS(World, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "World")
public:
    // Room tracking: while idle and the hero (alive) has left the active room, the room that holds
    // him now; with none, his death more than 2 units below the room or the walk out of the level's
    // sides.
    void Update();
    // The active room exits as the level goes, unless the application is quitting: its objects
    // are then torn down in no set order, and the room's placements may already be gone.
    void OnDisable();
    void OnApplicationQuit() { m_applicationQuitting = true; }

    // Once: the room that holds the hero becomes active and its music plays; the GUI is found.
    void Init();
    // True when nothing more is to be done: not initialised, a fade running, the hero still in the
    // active room, or a switch made or started (at once, with a warning, when no GUI can fade).
    // False when no room was entered.
    bool ChangeRoom();
    // The fade's callback once the screen is covered: the queued room's music, the gameplay
    // running again, the room built and made active.
    void HandleRoomTransitionComplete();
    // The hero back at a checkpoint: the active room left and the room that holds him entered
    // afresh.
    void ReloadCurrentRoom() override;
    // Looping and faded in, unless there is no service or clip or it already plays.
    void PlayIfNotPlaying(RevazErevav::AudioClip* clip);

    // The first room, zone by zone in hierarchy order, whose bounds (computed afresh, edges
    // included) hold the hero; with templates, a fresh active copy of it under its section.
    RoomAddress FindRoomWithTobbin();

    SpeckRoom* get_activeRoom() const { return m_activeRoom; }
    // The switch: the old room exits and is switched off (preloaded) or destroyed, the new one is
    // switched on, initialised and announced.
    void set_activeRoom(SpeckRoom* room);
    void DispatchActiveRoomChanged() { RaiseEvent(ActiveRoomChanged); }
    void add_ActiveRoomChanged(CvCallback* handler) override { ActiveRoomChanged.push_back(handler); }
    void remove_ActiveRoomChanged(CvCallback* handler) override { RemoveLastSame(ActiveRoomChanged, handler); }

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
    IRoomTransitionGui* get_gui() const { return gui; }
    void set_gui(IRoomTransitionGui* value) { gui = value; }

    bool m_preloadEntireLevel = false;
    RevazErevav::Transform* m_tobbinTransform = nullptr;
    ScriptArrayOf<Zone*>* m_childZones = nullptr;
    SpeckRoom* m_activeRoom = nullptr;
    bool m_initialized = false;
    bool m_roomIsTransitioning = false;
    // The hero has walked out of the level's sides; the map was asked for once.
    bool m_leftLevel = false;
    bool m_applicationQuitting = false;
    Corvane::Audio::MusicService* m_music = nullptr;
    CvCallbackList ActiveRoomChanged;
    RoomAddress queuedRoom;
    IRoomTransitionGui* gui = nullptr;

private:
    // Exit, then off (preloaded) or gone.
    void LeaveRoom(SpeckRoom* room);
    // The room that holds the hero becomes active and its music plays.
    void EnterRoomWithTobbin();
    void LeaveLevel();
    // A death zone (the doodads' trigger layer) within the ray from a unit above the hero down:
    // he falls into it, and no room below is entered.
    bool IsFallingIntoDeathZone(RevazErevav::Vector3 at);
    // A GUI to run the fade, present and not destroyed.
    bool HasGui() const;
    RevazErevav::Vector3 TobbinPosition();
};
}
