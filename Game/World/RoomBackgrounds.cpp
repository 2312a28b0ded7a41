/*
 * Keeps one backdrop in step with the active room, in two kinds that share the same steps. A
 * RoomChangeEvent reaches a plain handler function, which casts the target back to its component
 * and leads to HandleRoomChangeOf. That template compares the room's zone with the remembered one,
 * calls the component's ChangeBackground if they differ, moves the component and applies the
 * room's own switch. GameplayBackgrounds turns on one of its children, found in a dictionary made
 * in Start, while BackgroundPresenter instantiates a prefab found by name through BackgroundView.
 */
#include "Game/World/RoomBackgrounds.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// The record is cast without a check, so this may be registered for RoomChangeEvent only.
void HandleBackgroundRoomChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<GameplayBackgrounds*>(target)->OnRoomChanged(static_cast<RoomChangeEvent*>(record));
}

void HandlePresenterRoomChange(ScriptObject* target, ScriptObject* record)
{
    static_cast<BackgroundPresenter*>(target)->HandleRoomChange(static_cast<RoomChangeEvent*>(record));
}

bool SameText(ScriptString* a, ScriptString* b)
{
    // A null name equals only another null; the text comparison below runs with two real strings.
    if (a == nullptr || b == nullptr)
        return a == b;
    return ScriptStringEqual()(a, b);
}

// Both kinds: a new zone swaps the backdrop, every room moves it under itself and may hide it.
template <class Backgrounds>
void HandleRoomChangeOf(Backgrounds& backgrounds, SpeckRoom* room)
{
    // Without a living room nothing changes: the old backdrop stays where it is, and so does the
    // remembered zone.
    if (!Framework::IsAlive(room))
        return;
    ScriptString* zoneName = room->get_zoneName();
    if (!SameText(zoneName, backgrounds.m_previousZoneName))
    {
        backgrounds.ChangeBackground(zoneName);
        // Stored after ChangeBackground, because the removal inside it can reset this field in
        // GameplayBackgrounds. It is stored even when no backdrop was found, so the search and its
        // warning wait for the next change of zone.
        backgrounds.m_previousZoneName = zoneName;
    }
    backgrounds.RecenterBackground(room);
    // Comes last because GameplayBackgrounds::CreateBackground switches the object on. It also
    // runs within a zone, so a backdrop hidden for one room returns in the next room that allows
    // it.
    if (Framework::IsAlive(backgrounds.m_activeBackgroundObject))
        backgrounds.m_activeBackgroundObject->SetActive(!room->m_disableDefaultBackground);
}

// A zone called "Cave" gives "CaveBackground", which the child object or prefab must be named
// exactly.
std::string BackgroundName(ScriptString* zoneName)
{
    return Framework::Utf8(zoneName) + GameplayBackgrounds::kBackgroundSuffix;
}

SE::Vector3 UnderTheRoom(SpeckRoom* room, float depth)
{
    // Bounds from x 0 to 40 and y -10 to 20 with a depth of 500 give (20, 9, 500): the centre's x,
    // and -10 + 19 for y.
    const SE::Bounds bounds = room->get_bounds();
    return SE::Vector3(bounds.get_center().x, bounds.get_min().y + GameplayBackgrounds::kAboveRoomBottom, depth);
}

// Objects by name; a second of a name already taken is reported and left out.
template <class Dictionary>
void AddByName(Dictionary* dictionary, SE::GameObject* object, const char* kind)
{
    ScriptString* name = object->get_name();
    // Tested first because Add does not accept a key twice; the object met first keeps the name.
    if (dictionary->ContainsKey(name))
    {
        Framework::LogError(Framework::TimePrefix() + " " + kind + " " + Framework::Utf8(name) +
                            " is named twice; the second one is left out.");
        return;
    }
    dictionary->Add(name, object);
}

}

GameplayBackgrounds::GameplayBackgrounds() : m_previousZoneName(Framework::Text("")) {}

void GameplayBackgrounds::Start()
{
    // Made before the listener is added, so the first room change can already find the children.
    CreateBackgroundDictionary();
    m_previousZoneName = Framework::Text("");
    EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&HandleBackgroundRoomChange, this));
}

void GameplayBackgrounds::OnDestroy()
{
    // The handler is made from the same function and target as in Start, which is what identifies
    // the listener to remove.
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(
        EventBusHandler::Make(&HandleBackgroundRoomChange, this));
}

void GameplayBackgrounds::OnLevelWasLoaded(int32_t level)
{
    // Other scenes leave the backdrop alone until a room change reaches it.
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
    // The old backdrop goes before the search, so a zone without a matching child shows none.
    RemoveBackground();
    const std::string name = BackgroundName(zoneName);
    SE::GameObject* background = nullptr;
    if (m_backgroundDictionary != nullptr && m_backgroundDictionary->TryGetValue(Framework::Text(name), &background))
        CreateBackground(background);
    else
        Framework::LogWarning(Framework::TimePrefix() + " Unable to find background prefab " + name + ".");
}

void GameplayBackgrounds::RecenterBackground(SpeckRoom* room)
{
    // Moves the holder, and with it the children, so the active backdrop needs no placing of its
    // own.
    get_transform()->set_position(UnderTheRoom(room, m_zPosition));
}

void GameplayBackgrounds::CreateBackground(SE::GameObject* background)
{
    // The child itself is used, not a copy; RemoveBackground therefore only switches it off and it
    // can be shown again.
    m_activeBackgroundObject = background;
    background->SetActive(true);
}

void GameplayBackgrounds::RemoveBackground()
{
    if (m_activeBackgroundObject == nullptr)
        return;
    m_activeBackgroundObject->SetActive(false);
    // The zone is forgotten along with its backdrop. Otherwise, after the title or the map, a room
    // of the same zone would count as no change and the backdrop would stay off.
    m_previousZoneName = Framework::Text("");
    m_activeBackgroundObject = nullptr;
}

void GameplayBackgrounds::CreateBackgroundDictionary()
{
    m_backgroundDictionary = ScriptNew<Dictionary>();
    SE::Transform* holder = get_transform();
    for (int32_t i = 0; i < holder->get_childCount(); ++i)
        AddByName(m_backgroundDictionary, holder->GetChild(i)->get_gameObject(), "Background");
}

BackgroundView::Dictionary* BackgroundView::get_backgroundPrefabDictionary()
{
    // Made once and then kept, so prefabs added to the list later are not found.
    if (m_backgroundPrefabDictionary == nullptr)
        CreateBackgroundPrefabDictionary();
    return m_backgroundPrefabDictionary;
}

void BackgroundView::CreateBackgroundPrefabDictionary()
{
    // Assigned before the list is tested: a missing list leaves an empty dictionary, and each zone
    // then falls back to the default prefab.
    m_backgroundPrefabDictionary = ScriptNew<Dictionary>();
    if (m_backgroundPrefabs == nullptr)
        return;
    for (int32_t i = 0; i < m_backgroundPrefabs->Count(); ++i)
        if (SE::GameObject* prefab = (*m_backgroundPrefabs)[i]; Framework::IsAlive(prefab))
            AddByName(m_backgroundPrefabDictionary, prefab, "Background prefab");
}

void BackgroundPresenter::Init()
{
    ResetBindGo();
    // The listener only hears later changes, so the room that is already active is handled here by
    // hand. With no living universe or room, nothing is shown until the first event.
    Universe* universe = Universe::get_instance();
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
    EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&HandlePresenterRoomChange, this));
}

void BackgroundPresenter::HandleRoomChange(RoomChangeEvent* e)
{
    HandleRoomChange(e->get_room());
}

void BackgroundPresenter::HandleRoomChange(SpeckRoom* room)
{
    HandleRoomChangeOf(*this, room);
}

void BackgroundPresenter::ChangeBackground(ScriptString* zoneName)
{
    RemoveBackground();
    BackgroundView* view = TypedView();
    // The old copy is already destroyed here, so without a view there is no backdrop, and the
    // caller still records the zone as handled.
    if (view == nullptr)
        return;
    const std::string name = BackgroundName(zoneName);
    SE::GameObject* prefab = nullptr;
    if (view->get_backgroundPrefabDictionary()->TryGetValue(Framework::Text(name), &prefab))
    {
        CreateBackground(prefab);
        return;
    }
    Framework::LogWarning(Framework::TimePrefix() + " Unable to find background prefab " + name +
                          ". Using default background.");
    // If the default prefab is missing too, CreateBackground returns early and the zone has no
    // backdrop.
    CreateBackground(view->get_defaultBackgroundPrefab());
}

void BackgroundPresenter::RecenterBackground(SpeckRoom* room)
{
    // The copy sits at the presenter's local origin, so moving the presenter places it.
    get_transform()->set_position(UnderTheRoom(room, m_zPosition));
}

void BackgroundPresenter::CreateBackground(SE::GameObject* prefab)
{
    if (!Framework::IsAlive(prefab))
        return;
    auto* copy = ScriptCastTo<SE::GameObject>(Instantiate(prefab));
    m_activeBackgroundObject = copy;
    SE::Transform* placed = copy->get_transform();
    // Parented first, since the scale, position and rotation set below are relative to the parent.
    placed->set_parent(get_transform());
    placed->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    placed->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
    placed->set_localRotation(SE::Quaternion::get_identity());
}

void BackgroundPresenter::RemoveBackground()
{
    // The copy may have been destroyed elsewhere, so it is tested for life, but the pointer is
    // cleared in either case. Unlike in GameplayBackgrounds, the remembered zone is kept.
    if (Framework::IsAlive(m_activeBackgroundObject))
        Destroy(m_activeBackgroundObject);
    m_activeBackgroundObject = nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::GameplayBackgrounds)
{
    SCRIPT_FIELD(m_zPosition);
    // This and the next two fields are play state and are not saved; Start makes the dictionary
    // anew.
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

SCRIPT_MEMBERS(Corvane::Speck::BackgroundView)
{
    SCRIPT_FIELD(m_defaultBackgroundPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_backgroundPrefabs).Private().Attribute<RevazErevav::SerializeField>();
    // Not saved, so it starts null and the getter builds it from the serialized list.
    SCRIPT_FIELD(m_backgroundPrefabDictionary).Private().NotSerialized();
    SCRIPT_METHOD(get_defaultBackgroundPrefab);
    SCRIPT_METHOD(get_backgroundPrefabDictionary);
    SCRIPT_METHOD(CreateBackgroundPrefabDictionary);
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
