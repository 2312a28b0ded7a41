/*
 * Keeps the active room matched to the hero's position. Update does nothing while he is inside the
 * room or a switch is queued; otherwise it asks ChangeRoom, whose false answer means that no room
 * takes him, which can end in his death below or in leaving the level at the sides. ChangeRoom
 * either switches at once or fills queuedRoom, pauses and hands over to the GUI, whose callback
 * lets HandleRoomTransitionComplete finish. New rooms become active through set_activeRoom; in a
 * level that is not preloaded they are copies made by FindRoomWithTobbin and destroyed by
 * LeaveRoom.
 */
#include "Game/World/World.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/DeathDoodad.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/Progress/CAchievementMgr.h"
#include "Game/Progress/LevelStatistics.h"
#include "Game/Progress/SaveService.h"
#include "Game/World/RoomMetaDataTypes.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Zone.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;

// The fall test's ray: from a unit above the hero, this far down, against death zones only.
constexpr float kDeathZoneRayLength = 10.0f;
// A physics mask holds one bit per layer, so the layer's index is shifted, not passed as it is:
// index 3 would give 8.
constexpr int32_t kDeathZoneLayerMask = 1 << TobbinLayers::_doodadsTrigger;

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The callback carries its target untyped; ChangeRoom passes the World itself, which is what makes
// the cast valid.
void RoomTransitionCompleteHandler(const CvCallback& callback)
{
    static_cast<World*>(callback.target)->HandleRoomTransitionComplete();
}

Corvane::Audio::MusicService* FindMusicService()
{
    // With the locator disabled there is simply no music service; the code that uses m_music tests
    // it before each call.
    if (!ServiceLocator::get_isEnabled())
        return nullptr;
    return ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>();
}
}

void World::Update()
{
    // A queued room means a fade is still running. Looking for rooms again now would replace the
    // queued one.
    if (!Framework::IsAlive(m_activeRoom) || queuedRoom.room != nullptr)
        return;
    Tobbin* hero = Tobbin::get_instance();
    if (hero == nullptr || hero->get_isDying())
        return;
    const Vector3 at = TobbinPosition();
    if (m_activeRoom->Contains(RevazErevav::Vector2(at.x, at.y), 0.0f))
        return;
    if (ChangeRoom())
        return;
    const RevazErevav::Bounds bounds = m_activeRoom->get_bounds();
    // A drop kills only beyond two units below the room: with its bottom at 0, a hero at -1.5
    // between the sides is left falling and one at -2.5 dies. The fall is tested before the sides,
    // so a hero who is past both dies instead of reaching the map.
    if (at.y + 2.0f < bounds.get_min().y)
        hero->StartDeath();
    else if (at.x < bounds.get_min().x || at.x > bounds.get_max().x)
        LeaveLevel();
}

void World::LeaveLevel()
{
    // Every frame outside all rooms lands here; the map is asked for once.
    if (m_leftLevel)
        return;
    m_leftLevel = true;
    // Walking out of a town keeps what was earned there: its pixels join the slot's totals, the
    // slot is saved and the achievements look at it. Any other level is left unsaved.
    LevelData* level = LevelStatistics::get_currentLevel();
    LevelStatistics* statistics = LevelStatistics::get_instance();
    SaveService* save = SaveService::Find();
    if (level != nullptr && level->get_isTown() && Framework::IsAlive(statistics) && save != nullptr)
    {
        // A negative count adds nothing: totals of 100 with a count of -5 stay at 100. The sum
        // must be in place before Save writes the slot.
        save->get_gameStats()->pixelsCollected += std::max(0, statistics->get_pixelsCollectedThisLevel());
        save->Save();
        // Over the totals just saved. A scene without the manager has no achievements to grant.
        if (CAchievementMgr* achievements = CAchievementMgr::get_instance())
            achievements->Process();
    }
    Corvane::App::AppController::GoToPlace(SpeckPlaces::get_MAP());
}

void World::Init()
{
    if (m_initialized)
        return;
    // The flag is set last, so if there is no hero yet and TobbinPosition raises, a later Init can
    // try again. Until it is set, ChangeRoom does nothing.
    EnterRoomWithTobbin();
    gui = CvUtils::FindObjectOfType<IRoomTransitionGui>();
    m_initialized = true;
}

void World::EnterRoomWithTobbin()
{
    const RoomAddress found = FindRoomWithTobbin();
    // When no room holds the hero, the empty address passes harmlessly through: set_activeRoom
    // ignores a null room and PlayIfNotPlaying a null clip.
    set_activeRoom(found.room);
    m_music = FindMusicService();
    PlayIfNotPlaying(GetMusic(found));
}

// True means the caller has nothing more to do, not that the room changed: it is also the answer
// before Init, during a fade and while the hero is still inside. False means that no room takes
// him.
bool World::ChangeRoom()
{
    if (!m_initialized || m_roomIsTransitioning)
        return true;
    const Vector3 at = TobbinPosition();
    if (Framework::IsAlive(m_activeRoom) && m_activeRoom->Contains(RevazErevav::Vector2(at.x, at.y), 0.0f))
        return true;
    // Below the room, a death zone wins over any room underneath, so the hero falls to his death
    // without a switch. The test comes before the search because the search may create a room
    // copy.
    if (Framework::IsAlive(m_activeRoom) && at.y < m_activeRoom->get_bounds().get_min().y && IsFallingIntoDeathZone(at))
        return false;
    queuedRoom = FindRoomWithTobbin();
    if (queuedRoom.room == nullptr)
        return false;
    RevazErevav::AudioClip* music = GetMusic(queuedRoom);
    // A room without a clip never counts as having the same music, so it takes the fade, or the
    // direct switch when there is no GUI.
    if (music != nullptr && Framework::IsAlive(m_music) && m_music->IsPlaying(music))
    {
        set_activeRoom(queuedRoom.room);
        queuedRoom = RoomAddress{};
        return true;
    }
    if (!HasGui())
    {
        // Pausing for a fade that no GUI will run would leave the game paused and the room
        // queued for good; without one the switch is made at once, with the new music.
        Framework::LogWarning("[" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), "") + "] World " +
                              Framework::Utf8(get_gameObject()->get_name()) +
                              " has no GUI to fade the room change behind and changes rooms at once.");
        PlayIfNotPlaying(music);
        set_activeRoom(queuedRoom.room);
        queuedRoom = RoomAddress{};
        return true;
    }
    // This pause is lifted by the matching PauseEvent in HandleRoomTransitionComplete, so each way
    // out of that method that drops or completes a queued room has to raise it.
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, true));
    gui->StartRoomTransition(CvCallback::Make(&RoomTransitionCompleteHandler, this));
    m_roomIsTransitioning = true;
    // The new room stays switched off while the screen fades; HandleRoomTransitionComplete turns
    // it on.
    queuedRoom.room->get_gameObject()->SetActive(false);
    return true;
}

bool World::HasGui() const
{
    // The GUI is a scene component: a destroyed one is as good as none.
    auto* component = dynamic_cast<RevazErevav::Object*>(gui);
    return component != nullptr ? Framework::IsAlive(component) : gui != nullptr;
}

bool World::IsFallingIntoDeathZone(Vector3 at)
{
    RevazErevav::RaycastHit hit{};
    // The ray starts one unit above the hero and so reaches nine below him: at y 4 it runs from 5
    // to -5. Raycast reports the nearest hit, so another trigger of this layer lying above a death
    // zone makes the answer false.
    if (!RevazErevav::Physics::Raycast(Vector3(at.x, at.y + 1.0f, at.z), Vector3(0.0f, -1.0f, 0.0f), hit,
                                       kDeathZoneRayLength, kDeathZoneLayerMask))
        return false;
    RevazErevav::Collider* collider = hit.get_collider();
    return collider != nullptr && collider->get_gameObject()->GetComponent<DeathDoodad>() != nullptr;
}

void World::HandleRoomTransitionComplete()
{
    // Cleared ahead of the early returns, as ChangeRoom refuses to work while it is set.
    m_roomIsTransitioning = false;
    if (queuedRoom.room == nullptr)
        return;
    if (!Framework::IsAlive(queuedRoom.room))
    {
        // The room went while the screen faded (its level or its copy destroyed): the switch is
        // dropped, its pause lifted and room tracking resumes, rather than the world raising here
        // and waiting on that room for good.
        queuedRoom = RoomAddress{};
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "The room queued for the switch no longer exists; the switch is dropped.");
        EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(false, false));
        return;
    }
    if (Framework::IsAlive(m_music))
        m_music->PlayMusic(GetMusic(queuedRoom), true, true);
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(false, false));
    SpeckRoom* room = queuedRoom.room;
    room->get_gameObject()->SetActive(true);
    // The map is built before set_activeRoom initialises and announces the room, so both find its
    // tiles in place.
    if (sk2dTileMap* map = room->get_tilemap())
        map->Build();
    set_activeRoom(room);
    queuedRoom = RoomAddress{};
    m_activeRoom->get_gameObject()->SetActive(true);
}

void World::ReloadCurrentRoom()
{
    if (!Framework::IsAlive(m_activeRoom))
    {
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "Cannot reload current room because there is no current room to reload.");
        return;
    }
    LeaveRoom(m_activeRoom);
    // Forgotten before the search because set_activeRoom ignores the room it already holds. In a
    // preloaded level the search can return the very same room, which would then stay left and
    // switched off. If no room is found, the field stays null and Update idles.
    m_activeRoom = nullptr;
    EnterRoomWithTobbin();
}

void World::PlayIfNotPlaying(RevazErevav::AudioClip* clip)
{
    // Asking for the clip that is already playing is ignored, so its playback is not started over
    // on a reload.
    if (!Framework::IsAlive(m_music) || clip == nullptr || m_music->IsPlaying(clip))
        return;
    m_music->PlayMusic(clip, true, true);
}

RevazErevav::Transform* World::get_tobbinTransform()
{
    // The cached transform is fetched again once the hero it belonged to is destroyed; with no
    // hero at all the result is null.
    if (!RevazErevav::ObjectRef<RevazErevav::Transform>(m_tobbinTransform).IsAlive())
    {
        Tobbin* tobbin = Tobbin::get_instance();
        m_tobbinTransform = tobbin != nullptr ? tobbin->get_transform() : nullptr;
    }
    return m_tobbinTransform;
}

ScriptArrayOf<Zone*>* World::get_childZones()
{
    // Searched once and kept, so zones added to the level later are not seen.
    if (m_childZones == nullptr)
        m_childZones = get_gameObject()->GetComponentsInChildren<Zone>();
    return m_childZones;
}

Vector3 World::TobbinPosition()
{
    RevazErevav::Transform* hero = get_tobbinTransform();
    // Callers use the position without a test of their own, so a missing hero raises here instead
    // of giving them a made-up point.
    if (hero == nullptr)
        ScriptRuntime::RaiseNullReference();
    return hero->get_position();
}

RoomAddress World::FindRoomWithTobbin()
{
    const Vector3 at = TobbinPosition();
    // The bounds test covers depth as well, so the hero's own z is replaced by 0 to let x and y
    // decide.
    const Vector3 point(at.x, at.y, 0.0f);
    for (Zone* zone : *get_childZones())
    {
        // Passing true includes inactive rooms, which matters because LeaveRoom switches preloaded
        // rooms off. Where rooms overlap, the first in the zone's order wins.
        ScriptArrayOf<SpeckRoom*>* rooms = zone->get_gameObject()->GetComponentsInChildren<SpeckRoom>(true);
        for (SpeckRoom* room : *rooms)
        {
            if (!room->CalculateRoomBounds().Contains(point))
                continue;
            if (m_preloadEntireLevel)
                return RoomAddress{zone, room};
            RevazErevav::Transform* source = room->get_transform();
            // The room in the scene serves as a template and a copy is played, so each entry
            // starts from the template's state. Each successful call creates another copy, which
            // the caller has to make active or queue, or it is left in the scene.
            auto* copy = ScriptCastTo<SpeckRoom>(
                RevazErevav::Object::Instantiate(room, source->get_position(), source->get_rotation()));
            copy->get_transform()->set_parent(source->get_parent());
            std::string name = Framework::Utf8(copy->get_gameObject()->get_name());
            // Instantiate appends the suffix to the name; taking out its 7 characters turns
            // "Cave(Clone)" back into "Cave", the template's name.
            for (std::size_t clone = name.find("(Clone)"); clone != std::string::npos; clone = name.find("(Clone)"))
                name.erase(clone, 7);
            copy->get_gameObject()->set_name(Framework::Text(name));
            copy->get_gameObject()->SetActive(true);
            return RoomAddress{zone, copy};
        }
    }
    Framework::LogWarning("[" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), "") + "] World " +
                          Framework::Utf8(get_gameObject()->get_name()) +
                          " did not find tobbin in a room. Tobbin's position: " + Framework::Utf8(at.ToString()));
    return RoomAddress{};
}

void World::LeaveRoom(SpeckRoom* room)
{
    // Exit runs first, while the room's objects are still there and active.
    room->Exit();
    if (m_preloadEntireLevel)
        room->get_gameObject()->SetActive(false);
    else
        Destroy(room->get_gameObject());
}

void World::set_activeRoom(SpeckRoom* room)
{
    // Null is ignored, not taken as leaving the room; code that wants no active room calls
    // LeaveRoom and clears the field itself.
    if (room == nullptr || room == m_activeRoom)
        return;
    if (m_activeRoom != nullptr && Framework::IsAlive(m_activeRoom))
        LeaveRoom(m_activeRoom);
    // The field changes before Init and the announcement, so whoever asks for the active room
    // during either gets the new one. Garbage is collected in between, once the old room has been
    // let go.
    m_activeRoom = room;
    room->get_gameObject()->SetActive(true);
    room->Init();
    ScriptRuntime::CollectGarbage();
    DispatchActiveRoomChanged();
}

void World::OnDisable()
{
    // When the application quits the room is not left, as everything in it is going anyway.
    if (m_applicationQuitting || m_activeRoom == nullptr || !Framework::IsAlive(m_activeRoom))
        return;
    LeaveRoom(m_activeRoom);
    m_activeRoom = nullptr;
}

RevazErevav::AudioClip* World::GetMusic(RoomAddress addy)
{
    // The override flag decides, not the clip: a room that overrides with no clip set gets null
    // rather than its zone's music.
    if (addy.room != nullptr && Framework::IsAlive(addy.room) && addy.room->m_overrideDefaultMusic)
        return addy.room->m_musicToPlay;
    if (addy.zone != nullptr && Framework::IsAlive(addy.zone))
        return addy.zone->m_defaultZoneMusic;
    return nullptr;
}

RevazErevav::AudioClip* World::GetMusic(SpeckRoom* r)
{
    if (r == nullptr || !Framework::IsAlive(r))
        return nullptr;
    if (r->m_overrideDefaultMusic)
        return r->m_musicToPlay;
    const std::string zoneName = Lower(Framework::Utf8(r->get_zoneName()));
    // An empty text is found in every string, so without this return the first zone's music would
    // be chosen.
    if (zoneName.empty())
        return nullptr;
    // The room knows its zone only by name, so the first zone whose object name contains it is
    // taken, ignoring case: "cave" matches "Zone_Cave" but also "IceCaves".
    for (Zone* zone : *get_childZones())
        if (Lower(Framework::Utf8(zone->get_gameObject()->get_name())).find(zoneName) != std::string::npos)
            return zone->m_defaultZoneMusic;
    return nullptr;
}

RoomMetaData* World::GetRoomRoomMetaData()
{
    const Vector3 at = TobbinPosition();
    // Goes by the zones' stored records instead of the room objects, so unlike FindRoomWithTobbin
    // it creates no copy. The first record containing the hero wins; null means that none does.
    for (Zone* zone : *get_childZones())
    {
        System::Collections::Generic::List<RoomMetaData*>* records = zone->get_roomData();
        for (int32_t i = 0; i < records->Count(); ++i)
            if ((*records)[i]->roomBounds.Contains(RevazErevav::Vector2(at.x, at.y)))
                return (*records)[i];
    }
    return nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::World)
{
    // The one field listed here that is a level setting; the others are marked NotSerialized and
    // hold run state.
    SCRIPT_FIELD(m_preloadEntireLevel);
    SCRIPT_FIELD(m_tobbinTransform).Private().NotSerialized();
    SCRIPT_FIELD(m_childZones).Private().NotSerialized();
    SCRIPT_FIELD(m_activeRoom).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(m_roomIsTransitioning).Private().NotSerialized();
    SCRIPT_FIELD(m_leftLevel).Private().NotSerialized();
    SCRIPT_FIELD(m_applicationQuitting).Private().NotSerialized();
    SCRIPT_FIELD(m_music).Private().NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(OnApplicationQuit);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(ChangeRoom);
    SCRIPT_METHOD(HandleRoomTransitionComplete);
    SCRIPT_METHOD(ReloadCurrentRoom);
    SCRIPT_METHOD(PlayIfNotPlaying);
    SCRIPT_METHOD(get_activeRoom);
    SCRIPT_METHOD(set_activeRoom);
    SCRIPT_METHOD(DispatchActiveRoomChanged);
    SCRIPT_METHOD(GetRoomRoomMetaData);
    SCRIPT_METHOD(get_tobbinTransform);
    SCRIPT_METHOD(get_childZones);
}
