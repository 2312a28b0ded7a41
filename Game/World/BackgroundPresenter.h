// Room backgrounds by prefabs: on every room change it makes a copy of its view's prefab for the
// new room's zone (the default one for a zone without), places it under the room and destroys the
// old; a room can ask for no backdrop. Uses the event bus, the rooms, the universe and the places.
#pragma once

#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/Model.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/World/BackgroundView.h"

class RoomChangeEvent;

namespace Corvane::Speck
{
class SpeckRoom;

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
