// Room backgrounds: on every room change the backdrop of the new room's zone (the object named
// after the zone plus "Background") is shown and placed under the room, fixed to it rather than to
// the camera. `GameplayBackgrounds` switches child objects of its own; `BackgroundPresenter` makes a
// copy of its view's prefab for the zone (the default one for a zone without) and destroys the old;
// a room can ask for no backdrop. Uses the event bus, the rooms, the universe and the places.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/MBView.h"
#include "Game/Framework/Model.h"
#include "Game/Framework/PresenterTypes.h"

class RoomChangeEvent;

namespace Corvane::Speck
{
class SpeckRoom;

class GameplayBackgrounds : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GameplayBackgrounds, RevazErevav::ScriptBehaviour, kGameAssemblyName,
                                   "Corvane.Speck", "GameplayBackgrounds")
public:
    using Dictionary = System::Collections::Generic::Dictionary<ScriptString*, RevazErevav::GameObject*>;
    static constexpr float kAboveRoomBottom = 19.0f;
    static constexpr const char* kBackgroundSuffix = "Background";

    GameplayBackgrounds();
    // The children by name, no zone shown, listening for room changes.
    void Start();
    void OnDestroy();
    // The title and the map show no backdrop.
    void OnLevelWasLoaded(int32_t level);
    void OnRoomChanged(RoomChangeEvent* e);
    void HandleRoomChange(SpeckRoom* room);
    void ChangeBackground(ScriptString* zoneName);
    // The holder at the room's centre x, its bottom + 19, at the backdrops' depth.
    void RecenterBackground(SpeckRoom* room);
    void CreateBackground(RevazErevav::GameObject* background);
    void RemoveBackground();
    // A second child of a name already taken is reported and left out.
    void CreateBackgroundDictionary();

    RevazErevav::GameObject* get_activeBackgroundObject() const { return m_activeBackgroundObject; }
    void set_activeBackgroundObject(RevazErevav::GameObject* value) { m_activeBackgroundObject = value; }

    float m_zPosition = 500.0f;
    Dictionary* m_backgroundDictionary = nullptr;
    ScriptString* m_previousZoneName = nullptr;
    RevazErevav::GameObject* m_activeBackgroundObject = nullptr;
};

class BackgroundView : public MBView
{
    SCRIPT_CLASS(BackgroundView, MBView, kGameAssemblyName, "Corvane.Speck", "BackgroundView")
public:
    using Dictionary = System::Collections::Generic::Dictionary<ScriptString*, RevazErevav::GameObject*>;

    RevazErevav::GameObject* get_defaultBackgroundPrefab() const { return m_defaultBackgroundPrefab; }
    // The prefabs by name, made on first use.
    Dictionary* get_backgroundPrefabDictionary();
    // A second prefab of a name already taken is reported and left out.
    void CreateBackgroundPrefabDictionary();

    RevazErevav::GameObject* m_defaultBackgroundPrefab = nullptr;
    System::Collections::Generic::List<RevazErevav::GameObject*>* m_backgroundPrefabs = nullptr;
    Dictionary* m_backgroundPrefabDictionary = nullptr;
};

class BackgroundPresenter : public PresenterTypes<MBGenericViewComponentPresenter, Model, BackgroundView>
{
    SCRIPT_CLASS(BackgroundPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck",
                 "BackgroundPresenter")
public:
    bool get_ViewIsChildComponent() override { return true; }
    // Binds (listening for room changes) and shows the active room's backdrop.
    void Init();
    void DoBind() override;
    void DoUnbind() override;
    void HandleRoomChange(RoomChangeEvent* e);
    void HandleRoomChange(SpeckRoom* room);
    // Destroys the shown copy and makes one of the zone's prefab, or of the default prefab.
    void ChangeBackground(ScriptString* zoneName);
    void RecenterBackground(SpeckRoom* room);
    // The prefab's copy under the presenter at its origin, scale 1, unturned.
    void CreateBackground(RevazErevav::GameObject* prefab);
    void RemoveBackground();

    RevazErevav::GameObject* get_activeBackgroundObject() const { return m_activeBackgroundObject; }
    void set_activeBackgroundObject(RevazErevav::GameObject* value) { m_activeBackgroundObject = value; }

    float m_zPosition = 500.0f;
    ScriptString* m_previousZoneName = nullptr;
    RevazErevav::GameObject* m_activeBackgroundObject = nullptr;
};
}
