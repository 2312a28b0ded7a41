// The world map's presenter. MapPresenter owns the icons, the avatar and the player's choice of
// level: it opens on the saved current level, walks the avatar icon to icon by held directions,
// and enters a level through the loading display, a fade and a saved slot. The map's state
// machine (on the presenter's object) runs the phases with the map actions (MapActions.h).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/FrontEnd/Map/MapModel.h"
#include "Game/FrontEnd/Map/MapView.h"

namespace StateWorks::StateKit
{
class StateKitFSM;
}

namespace RevazErevav
{
class AudioClip;
}

namespace Corvane::Speck
{
class IgnoredKeyHint;
class SaveService;

// Icons still to walk through, first in front; a zeroed vector is a valid empty one, as the
// runtime makes components without their constructors.
using MapIconQueue = ScriptVector<MapIcon*>;

// Callbacks of ReachedPlayableLevel and MapIconClicked: void(const CvCallback&, MapIcon* icon).
class MapPresenter : public PresenterTypes<MBGenericViewComponentPresenter, MapModel, MapView>
{
    SCRIPT_CLASS(MapPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck", "MapPresenter")
public:
    static constexpr const char* _idleStateName = "IdleOnIcon";

    void Awake();
    void OnEnable();
    void OnDisable();
    void Update();
    // Builds the map: icons, current location, avatar, camera, roads, HUD and the fade in.
    void Go() override;
    bool get_ViewIsChildComponent() override { return true; }

    MapIcon* get_currentLocation() const { return m_currentLocation; }
    // Never set to nothing; an icon with a level announces ReachedPlayableLevel.
    void set_currentLocation(MapIcon* icon);
    TobbinAvatar* get_tobbinAvatar() const { return tobbinAvatar; }
    MapHud* get_hud() const { return m_hud; }
    bool get_initialized() const { return initialized; }
    bool get_contructionNeeded() const { return contructionNeeded; }
    bool get_inputActive() const { return inputActive; }
    void set_inputActive(bool value) { inputActive = value; }
    void add_ReachedPlayableLevel(CvCallback* callback) { ReachedPlayableLevel.push_back(callback); }
    void remove_ReachedPlayableLevel(CvCallback* callback) { RemoveLastSame(ReachedPlayableLevel, callback); }
    void add_MapIconClicked(CvCallback* callback) { MapIconClicked.push_back(callback); }
    void remove_MapIconClicked(CvCallback* callback) { RemoveLastSame(MapIconClicked, callback); }

    // Walks the avatar through the queued icons, one after the other.
    void TravelThrough(const MapIconQueue& queue);
    // The current location's level, for a HUD button; only while the avatar stands with input on.
    void SelectLevel();
    // Once per map visit: the loading display, the level as the current one, then the fade out,
    // the saved slot and the gameplay place.
    void LoadLevel(ScriptString* levelId);
    void ShowOptions();
    void ZoomOut();
    void RefreshHud();
    // Debug aid: every icon reachable and every level completed.
    void CHEATUnlockAllLevels();

    // The hearts the hero has in a level: his saved form's health (3 without the levels table or
    // its row) and the heart pieces held; 0 without an inventory service.
    int32_t get_heartQuantity();
    RevazErevav::GameObject* GetIconPrefab(MapIcon* icon);
    void CheckMapInput();
    void MoveToIcon(RevazErevav::Vector2 direction);
    void GoToIcon(MapIcon* icon);
    // Degrees between the direction and the way from one icon to the other; the largest float
    // for no direction or a missing icon.
    static float Angle(MapIcon* from, MapIcon* to, RevazErevav::Vector2 direction);
    void HandleTobbinArrived();
    void AnnounceMapIconClicked(MapIcon* icon);
    ScriptObject* FadeOutAndLoadGameplay();
    // The rest of the fade out: the slot saved, then the gameplay place.
    void SaveAndLoadGameplay();

    MapHud* m_hud = nullptr;
    CvCallbackList ReachedPlayableLevel;
    Scrim* m_globalScrim = nullptr;
    RevazErevav::AudioClip* m_nodeReachedSfx = nullptr;
    RevazErevav::AudioClip* m_levelSelectSfx = nullptr;
    // "Tobbin is on his way...", for a key pressed during the map's opening (roads built, the walk
    // from the town, the camera's glide), which takes no keys; set in the scene, may be absent.
    IgnoredKeyHint* m_walkHint = nullptr;

private:
    void UpdateIcons();
    void FindCurrentLocation();
    void SaveIfFirstTimeAtMap();
    void CreateTobbinAvatar();
    bool AvatarWalking() const;
    // From the first state until the avatar first idles on his icon.
    bool InOpening() const;

    MapIconQueue m_currentTravel;

public:
    MapIcon* m_currentLocation = nullptr;

private:
    bool m_loadingLevelInProgress = false;
    StateWorks::StateKit::StateKitFSM* m_fsm = nullptr;
    SaveService* m_saves = nullptr;
    CvCallbackList MapIconClicked;
    bool initialized = false;
    bool contructionNeeded = false;
    TobbinAvatar* tobbinAvatar = nullptr;
    bool inputActive = false;
};
}
