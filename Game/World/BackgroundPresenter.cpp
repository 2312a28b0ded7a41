/*
 * Swaps the backdrop when the zone changes and keeps it placed under the current room. Init and
 * the event bus both lead to the room overload of HandleRoomChange, whose shared helper calls back
 * into ChangeBackground and RecenterBackground. The remembered zone name decides whether a new
 * copy is needed, and m_activeBackgroundObject refers to the copy on show.
 */
#include "Game/World/BackgroundPresenter.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/World/BackgroundSupport.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The handler receives plain script objects. The casts hold because DoBind pairs this function
// with a BackgroundPresenter and with RoomChangeEvent.
void HandlePresenterRoomChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<BackgroundPresenter*>(target)->HandleRoomChange(static_cast<RoomChangeEvent*>(record));
}
}

void BackgroundPresenter::Init()
{
    ResetBindGo();
    Universe* universe = Universe::get_instance();
    // Without a living universe the room is null, which HandleRoomChange ignores; the first
    // backdrop then comes with a later room change.
    SpeckRoom* room = Framework::IsAlive(universe) ? universe->get_activeRoom() : nullptr;
    HandleRoomChange(room);
    if (Framework::IsAlive(room))
        m_previousZoneName = room->get_zoneName();
}

void BackgroundPresenter::DoBind()
{
    EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&HandlePresenterRoomChange, this));
}

void BackgroundPresenter::DoUnbind()
{
    // The handler is made anew here, so its function and target must be the same pair that DoBind
    // passed.
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&HandlePresenterRoomChange, this));
}

void BackgroundPresenter::HandleRoomChange(RoomChangeEvent* e)
{
    HandleRoomChange(e->get_room());
}

void BackgroundPresenter::HandleRoomChange(SpeckRoom* room)
{
    // Rooms of the same zone share one copy: moving between them only shifts it and sets whether
    // it shows.
    HandleRoomChangeOf(*this, room);
}

void BackgroundPresenter::ChangeBackground(ScriptString* zoneName)
{
    // The old copy goes before the view is looked up, so without a view there is no backdrop at
    // all.
    RemoveBackground();
    BackgroundView* view = TypedView();
    if (view == nullptr)
        return;
    const std::string name = BackgroundName(zoneName);
    SE::GameObject* prefab = nullptr;
    // The default stands in for a missing entry only; an entry whose prefab is no longer alive
    // leaves the zone without a backdrop.
    if (view->get_backgroundPrefabDictionary()->TryGetValue(Framework::Text(name), &prefab))
    {
        CreateBackground(prefab);
        return;
    }
    Framework::LogWarning(Framework::TimePrefix() + " Unable to find background prefab " + name +
                          ". Using default background.");
    CreateBackground(view->get_defaultBackgroundPrefab());
}

void BackgroundPresenter::RecenterBackground(SpeckRoom* room)
{
    // Moves the presenter itself; the copy is its child at the origin and follows.
    get_transform()->set_position(UnderTheRoom(room, m_zPosition));
}

void BackgroundPresenter::CreateBackground(SE::GameObject* prefab)
{
    if (!Framework::IsAlive(prefab))
        return;
    auto* copy = ScriptCastTo<SE::GameObject>(Instantiate(prefab));
    m_activeBackgroundObject = copy;
    SE::Transform* placed = copy->get_transform();
    // The parent comes first: attaching keeps the copy's place in the world and recomputes its
    // local values, which the next lines then set.
    placed->set_parent(get_transform());
    placed->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    placed->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    placed->set_localRotation(SE::Quaternion::get_identity());
}

void BackgroundPresenter::RemoveBackground()
{
    if (Framework::IsAlive(m_activeBackgroundObject))
        Destroy(m_activeBackgroundObject);
    // Cleared even if no new copy follows, so the room change helper does not switch a destroyed
    // one on or off.
    m_activeBackgroundObject = nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::BackgroundPresenter)
{
    SCRIPT_FIELD(m_zPosition);
    SCRIPT_FIELD(m_previousZoneName).Private().NotSerialized();
    SCRIPT_FIELD(m_activeBackgroundObject).Private().NotSerialized();
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(ChangeBackground);
    SCRIPT_METHOD(RecenterBackground);
    SCRIPT_METHOD(CreateBackground);
    SCRIPT_METHOD(RemoveBackground);
    SCRIPT_METHOD(get_activeBackgroundObject);
    SCRIPT_METHOD(set_activeBackgroundObject);
}
