#include "Game/World/RoomBackgrounds.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventRecords.h"
#include "Game/Framework/App/Places.h"
#include "Game/World/SpeckPlaces.h"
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
    static_cast<GameplayBackgrounds*>(target)->OnRoomChanged(static_cast<RoomChangeEvent*>(record));
}

bool SameText(ScriptString* a, ScriptString* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return ScriptStringEqual()(a, b);
}
}

GameplayBackgrounds::GameplayBackgrounds() : m_previousZoneName(Framework::Text("")) {}

void GameplayBackgrounds::Start()
{
    CreateBackgroundDictionary();
    m_previousZoneName = Framework::Text("");
    EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&HandleBackgroundRoomChange, this));
}

void GameplayBackgrounds::OnDestroy()
{
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(
        EventBusHandler::Make(&HandleBackgroundRoomChange, this));
}

void GameplayBackgrounds::OnLevelWasLoaded(int32_t level)
{
    if (level == SpeckPlaces::get_TITLE()->sceneIx || level == SpeckPlaces::get_MAP()->sceneIx)
        RemoveBackground();
}

void GameplayBackgrounds::OnRoomChanged(RoomChangeEvent* e)
{
    HandleRoomChange(e->get_room());
}

void GameplayBackgrounds::HandleRoomChange(SpeckRoom* room)
{
    if (!Framework::IsAlive(room))
        return;
    ScriptString* zoneName = room->get_zoneName();
    if (!SameText(zoneName, m_previousZoneName))
    {
        ChangeBackground(zoneName);
        m_previousZoneName = zoneName;
    }
    RecenterBackground(room);
    if (m_activeBackgroundObject != nullptr)
        m_activeBackgroundObject->SetActive(!room->m_disableDefaultBackground);
}

void GameplayBackgrounds::ChangeBackground(ScriptString* zoneName)
{
    RemoveBackground();
    const std::string name = Framework::Utf8(zoneName) + kBackgroundSuffix;
    SE::GameObject* background = nullptr;
    if (m_backgroundDictionary != nullptr && m_backgroundDictionary->TryGetValue(Framework::Text(name), &background))
        CreateBackground(background);
    else
        Framework::LogWarning(Framework::TimePrefix() + " Unable to find background prefab " + name + ".");
}

void GameplayBackgrounds::RecenterBackground(SpeckRoom* room)
{
    const SE::Bounds bounds = room->get_bounds();
    get_transform()->set_position(
        SE::Vector3(bounds.get_center().x, bounds.get_min().y + kAboveRoomBottom, m_zPosition));
}

void GameplayBackgrounds::CreateBackground(SE::GameObject* background)
{
    m_activeBackgroundObject = background;
    background->SetActive(true);
}

void GameplayBackgrounds::RemoveBackground()
{
    if (m_activeBackgroundObject == nullptr)
        return;
    m_activeBackgroundObject->SetActive(false);
    m_previousZoneName = Framework::Text("");
    m_activeBackgroundObject = nullptr;
}

void GameplayBackgrounds::CreateBackgroundDictionary()
{
    m_backgroundDictionary = ScriptNew<Dictionary>();
    SE::Transform* holder = get_transform();
    for (int32_t i = 0; i < holder->get_childCount(); ++i)
    {
        SE::GameObject* child = holder->GetChild(i)->get_gameObject();
        ScriptString* name = child->get_name();
        if (m_backgroundDictionary->ContainsKey(name))
        {
            Framework::LogError(Framework::TimePrefix() + " Background " + Framework::Utf8(name) +
                                " is named twice; the second one is left out.");
            continue;
        }
        m_backgroundDictionary->Add(name, child);
    }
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
