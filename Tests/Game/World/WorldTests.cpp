// The world over a level made by the test (zone Meadow: R1 40 x 18 at (0, 0), R2 20 x 12 at
// (40, 0); zone Cave: R3 32 x 18 at (60, 0)): the room that holds the hero, the switch of the active
// room and its announcement, template rooms copied per entry, and the rooms' music.
#include <string>
#include <vector>

#include "Game/Characters/Tobbin.h"
#include "Game/World/Universe.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace world_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

std::vector<std::string> g_Rooms;

void NoteRoom(ScriptObject*, ScriptObject* record)
{
    SpeckRoom* room = static_cast<RoomChangeEvent*>(record)->get_room();
    g_Rooms.push_back(Framework::Utf8(room->ToString()) + (room->get_gameObject()->get_activeSelf() ? " on" : " off"));
}

class WorldTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        m_SavedUniverse = Universe::instance;
        m_SavedTobbin = Tobbin::m_instance;
        Tobbin::m_instance = nullptr;
        g_Rooms.clear();
        EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&NoteRoom, nullptr));
    }
    void TearDown() override
    {
        EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&NoteRoom, nullptr));
        g_Rooms.clear();
        LevelFramesTest::TearDown();
        Universe::instance = m_SavedUniverse;
        Tobbin::m_instance = m_SavedTobbin;
    }

    static GameObject* Child(const char* name, GameObject* parent)
    {
        GameObject* child = Object(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    Zone* AddZone(const char* name, RevazErevav::AudioClip* music)
    {
        GameObject* zone = Child(name, m_World->get_gameObject());
        zone->AddComponent<Zone>()->m_defaultZoneMusic = music;
        Child("S1", zone)->AddComponent<Section>();
        return zone->GetComponent<Zone>();
    }

    // An inactive room of width x height tiles at `at` in the zone's section.
    SpeckRoom* AddRoom(Zone* zone, const char* name, Vector3 at, int32_t width, int32_t height)
    {
        GameObject* room = Object(name);
        room->SetActive(false);
        room->get_transform()->set_parent(zone->get_transform()->GetChild(0));
        room->get_transform()->set_position(at);
        auto* map = Child("Tilemap", room)->AddComponent<sk2dTileMap>();
        map->width = width;
        map->height = height;
        return room->AddComponent<SpeckRoom>();
    }

    // The level of the header, the hero at `hero`.
    void MakeLevel(bool preload, Vector3 hero)
    {
        GameObject* universe = Object("Level");
        m_Universe = universe->AddComponent<Universe>();
        m_World = Child("World", universe)->AddComponent<World>();
        m_World->m_preloadEntireLevel = preload;
        m_Universe->m_frontWorld = m_World;
        Zone* meadow = AddZone("Meadow", m_Meadow);
        Zone* cave = AddZone("Cave", m_Cave);
        R1 = AddRoom(meadow, "R1", Vector3(0.0f, 0.0f, 0.0f), 40, 18);
        R2 = AddRoom(meadow, "R2", Vector3(40.0f, 0.0f, 0.0f), 20, 12);
        R3 = AddRoom(cave, "R3", Vector3(60.0f, 0.0f, 0.0f), 32, 18);
        m_Hero = Object("Tobbin")->AddComponent<Tobbin>();
        MoveHero(hero);
        m_Universe->Bind();
    }

    void MoveHero(Vector3 to) { m_Hero->get_transform()->set_position(to); }

    RevazErevav::AudioClip* m_Meadow = ScriptNew<RevazErevav::AudioClip>();
    RevazErevav::AudioClip* m_Cave = ScriptNew<RevazErevav::AudioClip>();
    Universe* m_Universe = nullptr;
    World* m_World = nullptr;
    Tobbin* m_Hero = nullptr;
    SpeckRoom* R1 = nullptr;
    SpeckRoom* R2 = nullptr;
    SpeckRoom* R3 = nullptr;

private:
    Universe* m_SavedUniverse = nullptr;
    Tobbin* m_SavedTobbin = nullptr;
};

TEST_F(WorldTest, TheRoomHoldingTheHeroCountsItsEdgesAndTheSwitchIsAnnounced)
{
    MakeLevel(true, Vector3(39.5f, 1.5f, 0.0f));
    EXPECT_EQ(Tobbin::get_instance(), m_Hero) << "found in the scene";
    RoomAddress found = m_World->FindRoomWithTobbin();
    EXPECT_EQ(found.room, R1) << "on R1's right edge";
    EXPECT_EQ(Framework::Utf8(found.zone->get_gameObject()->get_name()), "Meadow");
    m_World->set_activeRoom(found.room);
    EXPECT_EQ(m_Universe->get_activeRoom(), R1);

    MoveHero(Vector3(39.6f, 1.5f, 0.0f));
    m_World->set_activeRoom(m_World->FindRoomWithTobbin().room);
    m_World->set_activeRoom(R2);
    EXPECT_EQ(g_Rooms, (std::vector<std::string>{"Meadow/S1/R1 on", "Meadow/S1/R2 on"})) << "one event per switch";
    EXPECT_FALSE(R1->get_gameObject()->get_activeSelf()) << "a preloaded room is switched off";

    ConsoleCapture console;
    MoveHero(Vector3(100.0f, 1.0f, 0.0f));
    EXPECT_EQ(m_World->FindRoomWithTobbin().room, nullptr);
    EXPECT_NE(console.Text().find("] World World did not find tobbin in a room. Tobbin's position: (100.0, 1.0, 0.0)"),
              std::string::npos)
        << console.Text();
}

TEST_F(WorldTest, TemplateRoomsAreCopiedForEachEntryAndTheOldCopyGoes)
{
    MakeLevel(false, Vector3(45.0f, 1.0f, 0.0f));
    SpeckRoom* first = m_World->FindRoomWithTobbin().room;
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, R2);
    EXPECT_EQ(Framework::Utf8(first->get_gameObject()->get_name()), "R2");
    EXPECT_EQ(first->get_transform()->get_parent(), R2->get_transform()->get_parent());
    EXPECT_TRUE(first->get_gameObject()->get_activeSelf());
    m_World->set_activeRoom(first);

    SpeckRoom* second = m_World->FindRoomWithTobbin().room;
    m_World->set_activeRoom(second);
    RunFrame();
    EXPECT_NE(second, first);
    EXPECT_FALSE(Framework::IsAlive(first)) << "the previous copy is destroyed";
    EXPECT_FALSE(R2->get_gameObject()->get_activeSelf()) << "the template stays off";
    EXPECT_EQ(g_Rooms, (std::vector<std::string>{"Meadow/S1/R2 on", "Meadow/S1/R2 on"}));
}

TEST_F(WorldTest, ARoomPlaysItsOwnMusicOrItsZones)
{
    MakeLevel(true, Vector3(1.0f, 1.0f, 0.0f));
    auto* own = ScriptNew<RevazErevav::AudioClip>();
    Zone* meadow = R1->get_transform()->get_parent()->get_parent()->get_gameObject()->GetComponent<Zone>();
    EXPECT_EQ(World::GetMusic(RoomAddress{meadow, R1}), m_Meadow);
    EXPECT_EQ(World::GetMusic(RoomAddress{}), nullptr);
    EXPECT_EQ(m_World->GetMusic(R3), m_Cave) << "its zone by name";
    R3->m_overrideDefaultMusic = true;
    R3->m_musicToPlay = own;
    EXPECT_EQ(World::GetMusic(RoomAddress{meadow, R3}), own);
    EXPECT_EQ(m_World->GetMusic(R3), own);
    EXPECT_EQ(m_World->GetMusic(static_cast<SpeckRoom*>(nullptr)), nullptr);
}
}
