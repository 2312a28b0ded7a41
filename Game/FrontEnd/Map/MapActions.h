// The world map's state-machine actions: BaseMapAction (the map presenter of the machine's own
// object, the current icon, the town's position, the zones reached by road) and the flow of the
// map's phases: waiting for the map, idling on an icon, the options menu, picking a zone,
// building a new road and walking onto it. The map's machine (scene data) names them by full
// class name; the camera and zoom actions are in MapCameraActions.h.
//
// Holds BaseMapAction, InitMapAction, IdleMapAction, OptionsMapAction, PickZoneMapAction,
// TeleportToZoneMapAction, HelloMapAction, CheckRoadConstructionAction, BuildRoadAction and
// WalkToNewMapIconAction.
#pragma once

#include "Game/FrontEnd/Map/MapOverlays.h"
#include "Game/FrontEnd/Map/MapPresenter.h"
#include "Game/FrontEnd/Map/MapZoneButtons.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/NamedVariable.h"

namespace Corvane::Audio
{
class CvAudioSource;
}

namespace Corvane::Speck
{
// Makes the main camera a child of the avatar again. While the scene is torn down the camera or
// the avatar may already be destroyed; then there is nothing to reattach.
void FollowWithMainCamera(TobbinAvatar* avatar);

class BaseMapAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(BaseMapAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "BaseMapAction")
public:
    static constexpr const char* _roadConstructionEvent = "road";
    static constexpr const char* _idleEvent = "idle";
    static constexpr const char* _optionsEvent = "options";
    static constexpr const char* _zoomEvent = "zoom";
    static constexpr const char* _wiiTeleportEvent = "teleport";

    using FsmStateAction::Init;
    // True once the machine's object has a map presenter that finished building the map.
    bool Init();
    // The presenter (after Init), or none.
    MapPresenter* get_mapPresenter();
    MapIcon* get_currentIcon();
    void set_currentIcon(MapIcon* icon);
    // The first town icon's position; the avatar's, with a warning, without one.
    RevazErevav::Vector3 get_townPosition();
    // The worlds of the icons reached by road, in icon order, each once.
    WorldList* get_accessibleZones();

protected:
    // The first icon of the world's first level; none without one.
    MapIcon* FirstLevelOf(WorldType world);
    // The furthest level reached along the chain from the icon, which is marked reachable first.
    static MapIcon* FurthestReachedLevel(MapIcon* icon);
    // Halfway between two icons in x and y, at depth z.
    static RevazErevav::Vector3 Midpoint(MapIcon* a, MapIcon* b, float z);
    void SendEvent(const char* eventName);

    static inline WorldType m_desiredWiiTeleportZone = WorldType::debug;

private:
    MapPresenter* m_mapPresenter = nullptr;
    bool m_initialized = false;
};

// Finishes once the map is built; it has no OnEnter, so it waits at least one update.
class InitMapAction : public BaseMapAction
{
    SCRIPT_CLASS(InitMapAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck", "InitMapAction")
public:
    void OnUpdate() override;
};
}

namespace Corvane::Speck::Map
{
// Standing on an icon: Start opens the options, Option zooms out, a click on a reachable level
// walks there through every icon in between. Never finishes.
class IdleMapAction : public BaseMapAction
{
    SCRIPT_CLASS(IdleMapAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck.Map", "IdleMapAction")
public:
    static constexpr int32_t kMaxTravel = 100;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void CheckInput();
    void HandleWiiTeleport(WorldType) {}
    void HandleMapIconClicked(MapIcon* icon);

    MapZoneButtons* m_zoneButtons = nullptr;

private:
    TobbinAvatar* tobbin = nullptr;
};
}

namespace Corvane::Speck
{
// The options menu over the map, input off until it closes.
class OptionsMapAction : public BaseMapAction
{
    SCRIPT_CLASS(OptionsMapAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck", "OptionsMapAction")
public:
    void OnEnter() override;
    void OnExit() override;
    void HandleOptionsClose() { Finish(); }

    MapHud* m_mapHud = nullptr;
};

// The zone picker on the zoomed-out map: an accessible zone moves the avatar to its first level;
// Cancel or the cancel button leaves it where it was. The zoom-in after it turns input back on.
class PickZoneMapAction : public BaseMapAction
{
    SCRIPT_CLASS(PickZoneMapAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck", "PickZoneMapAction")
public:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;
    void HandleCancelClick() { Finish(); }
    void HandleZoneTouched(WorldType world) { HandleZoneSelected(world); }
    void HandleZoneSelected(WorldType world);
    bool IsStillLocked(WorldType world);

    MapOverlays* m_mapOverlays = nullptr;
    Map::MapZoneButtons* m_zoneButtons = nullptr;
    CvUIBtn* m_cancelButton = nullptr;
};

// Puts the avatar on the first level of the requested zone, the camera staying where it was.
class TeleportToZoneMapAction : public BaseMapAction
{
    SCRIPT_CLASS(TeleportToZoneMapAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck",
                 "TeleportToZoneMapAction")
public:
    void OnEnter() override;
    void HandleZoneSelected(WorldType world);
};

// A notification made at the town's position (the offset is not added).
class HelloMapAction : public BaseMapAction
{
    SCRIPT_CLASS(HelloMapAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck", "HelloMapAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmGameObject* m_notifyPrefab = nullptr;
    StateWorks::StateKit::FsmVector3* m_offsetFromTown = nullptr;
};

// "yes" when a road must be built before the player may move, else "no".
class CheckRoadConstructionAction : public BaseMapAction
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CheckRoadConstructionAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck",
                                   "CheckRoadConstructionAction")
public:
    CheckRoadConstructionAction();
    void OnEnter() override;

    ScriptString* m_description = nullptr;
};

// Draws the new road from the furthest reached level to the next one, link by link at 45 units a
// second; each empty node on the way sounds, the opened level gets its effect and sound.
class BuildRoadAction : public BaseMapAction
{
    SCRIPT_CLASS(BuildRoadAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck", "BuildRoadAction")
public:
    static constexpr float kRoadSpeed = 45.0f;

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    CvAnim* m_levelUnlockVfxPrefab = nullptr;
    Corvane::Audio::CvAudioSource* buildRoadSfxPlayer = nullptr;
    RevazErevav::AudioClip* m_unlockSfx = nullptr;
    RevazErevav::AudioClip* m_emptyNodeSfx = nullptr;

private:
    void StartLine();
    void UnlockEnd();

    MapIcon* m_start = nullptr;
    MapIcon* m_nextIcon = nullptr;
    MapIcon* m_end = nullptr;
    RevazErevav::Vector3 currentRoadEndPosition;
    RevazErevav::LineRenderer* m_currentlyBuildingRoad = nullptr;
    // A segment is under way (its line may be missing when the prefab is not a line).
    bool m_drawingLine = false;
};

// Walks the avatar from the current icon onto the new road, through its empty nodes, with the
// camera left where it is until the state ends.
class WalkToNewMapIconAction : public BaseMapAction
{
    SCRIPT_CLASS(WalkToNewMapIconAction, BaseMapAction, kGameAssemblyName, "Corvane.Speck", "WalkToNewMapIconAction")
public:
    void OnEnter() override;
    void OnExit() override;
    void HandleTobbinArrived();

private:
    // Toward the current icon's next icon; false when there is none.
    bool WalkOn();

    MapIcon* m_currentIcon = nullptr;
    TobbinAvatar* m_mapTobbin = nullptr;
};
}
