/*
 * Shows one child object at a time as the backdrop by switching children active and inactive.
 * Start indexes the children by name and then listens for room changes, which pass through
 * OnRoomChanged to the shared HandleRoomChangeOf. ChangeBackground takes down the current child,
 * builds the wanted name from the zone and activates the match, while m_activeBackgroundObject
 * remembers what RemoveBackground has to switch off later.
 */
#include "Game/World/GameplayBackgrounds.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/World/BackgroundSupport.h"
#include "Game/World/SpeckRoom.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void HandleBackgroundRoomChange(ScriptObject* target, ScriptObject* record)
{
    // Both casts rely on the registration in Start, which pairs this function with RoomChangeEvent
    // and passes the component itself as target.
    static_cast<GameplayBackgrounds*>(target)->OnRoomChanged(static_cast<RoomChangeEvent*>(record));
}
}

GameplayBackgrounds::GameplayBackgrounds() : m_previousZoneName(Framework::Text("")) {}

void GameplayBackgrounds::Start()
{
    // Built before the listener is added, so the first room change already finds the children
    // indexed.
    CreateBackgroundDictionary();
    m_previousZoneName = Framework::Text("");
    EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&HandleBackgroundRoomChange, this));
}

void GameplayBackgrounds::OnDestroy()
{
    // Names the same function and target as the registration in Start; the two have to be changed
    // together.
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(
        EventBusHandler::Make(&HandleBackgroundRoomChange, this));
}

void GameplayBackgrounds::OnLevelWasLoaded(int32_t level)
{
    // Any other scene leaves the current backdrop as it is.
    if (level == SpeckPlaces::get_TITLE()->sceneIx || level == SpeckPlaces::get_MAP()->sceneIx)
        RemoveBackground();
}

void GameplayBackgrounds::OnRoomChanged(RoomChangeEvent* e)
{
    HandleRoomChange(e->get_room());
}

void GameplayBackgrounds::HandleRoomChange(SpeckRoom* room)
{
    HandleRoomChangeOf(*this, room);
}

void GameplayBackgrounds::ChangeBackground(ScriptString* zoneName)
{
    // The old backdrop goes before the lookup, so a zone with no matching child ends with no
    // backdrop and a warning, not with the previous zone's picture.
    RemoveBackground();
    const std::string name = BackgroundName(zoneName);
    // A child destroyed since the dictionary was made reads as missing, as every destroyed object does.
    SE::GameObject* background = nullptr;
    // A dictionary not yet built is treated like an unknown name and ends in the warning.
    if (m_backgroundDictionary != nullptr && m_backgroundDictionary->TryGetValue(Framework::Text(name), &background) &&
        Framework::IsAlive(background))
        CreateBackground(background);
    else
        Framework::LogWarning(Framework::TimePrefix() + " Unable to find background prefab " + name + ".");
}

void GameplayBackgrounds::RecenterBackground(SpeckRoom* room)
{
    // Moves the holder, not the single backdrop; the children move with their parent.
    get_transform()->set_position(UnderTheRoom(room, m_zPosition));
}

void GameplayBackgrounds::CreateBackground(SE::GameObject* background)
{
    // Overwrites the reference without switching off the object it held. Call RemoveBackground
    // first, as ChangeBackground does, or the earlier backdrop stays visible with nothing left to
    // remove it.
    m_activeBackgroundObject = background;
    background->SetActive(true);
}

void GameplayBackgrounds::RemoveBackground()
{
    // Covers both no backdrop and one destroyed in the meantime; the pointer is dropped without
    // calling SetActive on it.
    if (!Framework::IsAlive(m_activeBackgroundObject))
    {
        m_activeBackgroundObject = nullptr;
        return;
    }
    m_activeBackgroundObject->SetActive(false);
    m_previousZoneName = Framework::Text("");
    m_activeBackgroundObject = nullptr;
}

void GameplayBackgrounds::CreateBackgroundDictionary()
{
    m_backgroundDictionary = ScriptNew<Dictionary>();
    SE::Transform* holder = get_transform();
    // Only direct children are indexed, so a backdrop nested deeper is not found by its zone.
    for (int32_t i = 0; i < holder->get_childCount(); ++i)
        AddByName(m_backgroundDictionary, holder->GetChild(i)->get_gameObject(), "Background");
}
}

SCRIPT_MEMBERS(Corvane::Speck::GameplayBackgrounds)
{
    SCRIPT_FIELD(m_zPosition);
    SCRIPT_FIELD(m_backgroundDictionary).Private().NotSerialized();
    SCRIPT_FIELD(m_previousZoneName).Private().NotSerialized();
    SCRIPT_FIELD(m_activeBackgroundObject).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnLevelWasLoaded);
    SCRIPT_METHOD(OnRoomChanged);
    SCRIPT_METHOD(ChangeBackground);
    SCRIPT_METHOD(RecenterBackground);
    SCRIPT_METHOD(CreateBackground);
    SCRIPT_METHOD(RemoveBackground);
    SCRIPT_METHOD(CreateBackgroundDictionary);
    SCRIPT_METHOD(get_activeBackgroundObject);
    SCRIPT_METHOD(set_activeBackgroundObject);
}
