// Room water over real physics on the game clock: the box and quad sized from the room and the
// water's height, the move to a named height on its id at 2 a second (stopped by a pause), one
// splash sound a game second however many splashes, the hero's entry slowed to 3 a second, the
// third form that splashes but does not swim, water that wakes before its room still spanning
// the room's tile map, and the surface kept to the water's level.
#include <cmath>

#include "Game/Characters/BruiserTobbinWater.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/Liquid.h"
#include "Game/Doodads/LiquidSineWave.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Game/World/KeyedTransform.h"
#include "Game/World/RoomWater.h"
#include "Game/World/SpeckRoom.h"
#include "Tests/Game/Doodads/HazardFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace room_water_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

class RoomWaterTest : public hazard_fixture::HazardTest
{
protected:
    void SetUp() override
    {
        HazardTest::SetUp();
        m_SavedWater = RoomWater::m_boxCollider.Get();
        StartClock();
    }
    void TearDown() override
    {
        HazardTest::TearDown();
        RoomWater::m_boxCollider = m_SavedWater;
    }

    // A room 20 wide from (0, 4.5), its water object at (10, 10), with a height "rise" at y 12 and
    // a splash prefab.
    RoomWater* Water()
    {
        GameObject* roomObject = Object("Room");
        roomObject->SetActive(false);
        auto* room = roomObject->AddComponent<SpeckRoom>();
        room->set_bounds(RevazErevav::Bounds(Vector3(10.0f, 9.5f, 0.0f), Vector3(20.0f, 10.0f, 1.0f)));

        GameObject* object = Object("Water");
        object->SetActive(false);
        object->get_transform()->set_position(Vector3(10.0f, 10.0f, 0.0f));
        object->AddComponent<RevazErevav::BoxCollider>();
        object->AddComponent<RevazErevav::Rigidbody>()->set_useGravity(false);
        auto* water = object->AddComponent<RoomWater>();
        water->m_parentRoom = room;
        auto* rise = ScriptNew<KeyedTransform>();
        rise->idKey = Framework::Text("rise");
        rise->transformValue = Object("RiseTo")->get_transform();
        rise->transformValue->set_position(Vector3(10.0f, 12.0f, 0.0f));
        water->m_eventPositions = ScriptNew<System::Collections::Generic::List<KeyedTransform*>>();
        water->m_eventPositions->Add(rise);
        GameObject* prefabs = Object("Prefabs");
        prefabs->SetActive(false);
        GameObject* splash = Object("Splash");
        splash->get_transform()->SetParent(prefabs->get_transform(), false);
        water->m_splashEffectPrefab = splash->AddComponent<CvStubAnim>();
        water->m_waterSurfacePrefab = m_Surface;
        object->SetActive(true);
        RunFrame();
        return water;
    }

    // The surface prefab (under an inactive holder): its waves reach 0.06 + 0.04 above its rest
    // line (a wave of no period adds nothing).
    static Liquid* SurfacePrefab()
    {
        GameObject* prefabs = Object("SurfacePrefabs");
        prefabs->SetActive(false);
        GameObject* surface = Object("Surface");
        surface->get_transform()->SetParent(prefabs->get_transform(), false);
        surface->AddComponent<RevazErevav::MeshFilter>();
        surface->AddComponent<RevazErevav::MeshRenderer>();
        auto* liquid = surface->AddComponent<Liquid>();
        liquid->m_defaultSineWaves = ScriptNewArray<LiquidSineWave*>(3);
        const float waves[3][3] = {{0.6f, 0.06f, 2.5f}, {-0.35f, -0.04f, 1.3f}, {1.0f, 1.0f, 0.0f}};
        for (int32_t i = 0; i < 3; ++i)
        {
            auto* wave = ScriptNew<LiquidSineWave>();
            wave->speed = waves[i][0];
            wave->amplitude = waves[i][1];
            wave->period = waves[i][2];
            (*liquid->m_defaultSineWaves)[i] = wave;
        }
        return liquid;
    }

    static RevazErevav::Collider* HeroCollider()
    {
        return ScriptCastTo<RevazErevav::Collider>(Tobbin::get_instance()->get_collider());
    }

    static void DestroyImmediateHero()
    {
        RevazErevav::Object::DestroyImmediate(Tobbin::get_instance()->get_gameObject());
        Tobbin::m_instance = nullptr;
    }

    // Set before Water() for water with a surface.
    Liquid* m_Surface = nullptr;

private:
    static inline RevazErevav::BoxCollider* m_SavedWater = nullptr;
};

TEST_F(RoomWaterTest, TheBoxSpansTheRoomUpToTheWaterAndMovesToANamedHeightOnItsId)
{
    RoomWater* water = Water();
    RevazErevav::BoxCollider* box = RoomWater::get_boxCollider();
    ASSERT_EQ(box, water->get_gameObject()->GetComponent<RevazErevav::BoxCollider>());
    EXPECT_EQ(box->get_size(), Vector3(20.0f, 5.5f, 255.0f));
    EXPECT_FLOAT_EQ(RoomWater::get_waterLevel(), 10.0f);
    EXPECT_FLOAT_EQ(box->get_bounds().get_min().y, 4.5f);
    EXPECT_EQ(water->get_targetWorldCenter(), Vector3(10.0f, 7.25f, -1000.0f));
    EXPECT_EQ(water->m_quadObject->get_transform()->get_position(), Vector3(10.0f, 7.25f, 1.0f))
        << "drawn behind the room's tiles, in front of the camera and the backdrops";
    EXPECT_EQ(water->get_gameObject()->get_layer(), 4);
    EXPECT_TRUE(box->get_isTrigger());
    EXPECT_EQ(water->get_gameObject()->GetComponents<BruiserTobbinWater>()->GetLength(), 1) << "the heavy form's water, once";

    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("somewhere else")));
    RunFrames(15);
    EXPECT_FLOAT_EQ(water->get_transform()->get_position().y, 10.0f) << "an id it does not know";
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("rise")));
    RunFrames(15);  // half a second
    EXPECT_NEAR(water->get_transform()->get_position().y, 11.0f, 0.05f);
    EXPECT_NEAR(box->get_size().y, 6.5f, 0.05f) << "resized as it moves";
    Pause(true);
    RunFrames(15);
    EXPECT_NEAR(water->get_transform()->get_position().y, 11.0f, 0.05f) << "paused";
    Pause(false);
    RunFrames(45);
    EXPECT_NEAR(water->get_transform()->get_position().y, 12.0f, 0.032f) << "arrived";
    EXPECT_NEAR(RoomWater::get_waterLevel(), 12.0f, 0.032f);
}

// A speed below zero (or not a number) from the scene holds the water where it is: moved away
// from its target, it would drain out of its room for good.
TEST_F(RoomWaterTest, AWaterSpeedBelowZeroOrNotANumberHoldsTheWater)
{
    for (const float speed : {-2.0f, std::nanf("")})
    {
        RoomWater* water = Water();
        water->m_speed = speed;
        EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("rise")));
        RunFrames(15);
        EXPECT_EQ(water->get_transform()->get_position(), Vector3(10.0f, 10.0f, 0.0f)) << speed;
        EXPECT_FLOAT_EQ(RoomWater::get_waterLevel(), 10.0f) << speed;
        water->get_gameObject()->SetActive(false);
    }
}

// The named heights: keys that are empty, heights without a transform and repeated keys (the
// first stays) are left out; water without a splash prefab says so on waking.
TEST_F(RoomWaterTest, TheNamedHeightsKeepTheFirstOfEachKeyAndWaterWithoutASplashSaysSo)
{
    using Entries = System::Collections::Generic::List<KeyedTransform*>;
    auto entry = [](const char* key, RevazErevav::Transform* at) {
        auto* made = ScriptNew<KeyedTransform>();
        made->idKey = key != nullptr ? Framework::Text(key) : nullptr;
        made->transformValue = at;
        return made;
    };
    RevazErevav::Transform* low = Object("Low")->get_transform();
    low->set_position(Vector3(1.0f, 2.0f, 3.0f));
    RevazErevav::Transform* high = Object("High")->get_transform();
    high->set_position(Vector3(4.0f, 5.0f, 6.0f));
    auto* list = ScriptNew<Entries>();
    for (KeyedTransform* made : {entry("", low), entry(nullptr, low), entry("none", nullptr), entry("a", low),
                                 entry("a", high), entry("b", high)})
        list->Add(made);
    list->Add(nullptr);
    auto* map = ScriptNew<RoomWater::EventPositions>();
    RoomWater::FillEventPositionsDictionary(map, list);
    ASSERT_EQ(map->get_Count(), 2);
    Vector2 at;
    ASSERT_TRUE(map->TryGetValue(Framework::Text("a"), &at));
    EXPECT_EQ(at, Vector2(1.0f, 2.0f)) << "the first of the key";
    ASSERT_TRUE(map->TryGetValue(Framework::Text("b"), &at));
    EXPECT_EQ(at, Vector2(4.0f, 5.0f));
    RoomWater::FillEventPositionsDictionary(nullptr, list);
    RoomWater::FillEventPositionsDictionary(map, nullptr);
    EXPECT_EQ(map->get_Count(), 2);

    GameObject* object = Object("Water");
    object->SetActive(false);
    object->AddComponent<RevazErevav::BoxCollider>();
    object->AddComponent<RevazErevav::Rigidbody>()->set_useGravity(false);
    object->AddComponent<RoomWater>();
    ConsoleCapture console;
    object->SetActive(true);
    EXPECT_NE(console.Text().find("RoomWater is missing splash prefab."), std::string::npos) << console.Text();
}

// The surface spans the room as the water does, and stands on the water's level rather than above
// it: where the water meets the room's ground (a ledge it is filled to), its strip lies behind the
// tiles and its highest crest no higher than the level.
TEST_F(RoomWaterTest, TheSurfaceSpansTheRoomWithItsCrestsAtTheWatersLevel)
{
    MakeCamera(Vector3(10.0f, 9.5f, -10.0f));
    m_Surface = SurfacePrefab();
    RoomWater* water = Water();
    RunFrames(10);
    Liquid* surface = water->GetComponentInChildren<Liquid>();
    ASSERT_NE(surface, nullptr);
    EXPECT_NE(surface, m_Surface);
    EXPECT_FLOAT_EQ(surface->get_transform()->get_position().x, -0.5f + 10.0f);
    EXPECT_NEAR(surface->get_transform()->get_position().y, 10.0f - 0.1f, 1e-5f);
    float highest = -1000.0f;
    for (int32_t i = 0; i < surface->m_vertices->GetLength(); i += 2)
        highest = std::max(highest, (*surface->m_vertices)[i].y);
    EXPECT_LE(surface->get_transform()->get_position().y + highest, 10.0f + 1e-5f);
    EXPECT_GT(surface->get_transform()->get_position().y + highest, 10.0f - 0.1f) << "the waves still move";
}

TEST_F(RoomWaterTest, SplashesSoundOnceASecondAndTheHeroEntersSlowedUnlessInHisThirdForm)
{
    RoomWater* water = Water();
    RunFrames(40);  // past the first game second
    RigidbodySkinnedBoxController* box = StartHero(5.0f, 12.0f);
    const int32_t children = water->get_transform()->get_childCount();
    water->PlaySplash(HeroCollider());
    const float first = water->splashSfxLastPlayed;
    EXPECT_FLOAT_EQ(first, GameTime::get_gameTime());
    RunFrames(15);
    water->PlaySplash(HeroCollider());
    EXPECT_FLOAT_EQ(water->splashSfxLastPlayed, first) << "one sound within the second";
    EXPECT_EQ(water->get_transform()->get_childCount(), children + 2) << "both splashes shown";
    RunFrames(20);
    water->PlaySplash(HeroCollider());
    EXPECT_GT(water->splashSfxLastPlayed, first);

    ConsoleCapture console;
    box->set_velocity(Vector2(0.0f, -10.0f));
    RunFrames(15);
    EXPECT_NE(console.Text().find(" Tobbin entered water."), std::string::npos);
    EXPECT_FLOAT_EQ(box->get_velocity().y, -3.0f) << "went on at 3 a second";

    // The third form falling in: a splash, no swimming.
    DestroyImmediateHero();
    console.Clear();
    RigidbodySkinnedBoxController* heavy = StartHero(15.0f, 11.0f);
    Tobbin::get_instance()->get_stats()->set_level(3);
    heavy->set_velocity(Vector2(0.0f, -10.0f));
    const int32_t before = water->get_transform()->get_childCount();
    RunFrames(10);
    EXPECT_EQ(console.Text().find("Tobbin entered water."), std::string::npos);
    EXPECT_GT(water->get_transform()->get_childCount(), before) << "it still splashes";
    EXPECT_FLOAT_EQ(heavy->get_velocity().y, -10.0f);
}
TEST_F(RoomWaterTest, WaterLinkedToARoomThatWakesAfterItSpansTheRoomsTileMap)
{
    // The room's own component made last wakes after its water, as a room loaded from a level does.
    GameObject* roomObject = Object("Room");
    roomObject->SetActive(false);
    roomObject->get_transform()->set_position(Vector3(0.0f, 5.0f, 0.0f));
    GameObject* mapObject = Object("Tilemap");
    mapObject->get_transform()->set_parent(roomObject->get_transform());
    auto* map = mapObject->AddComponent<sk2dTileMap>();
    map->width = 20;
    map->height = 12;
    GameObject* object = Object("Water");
    object->get_transform()->set_parent(roomObject->get_transform());
    object->get_transform()->set_position(Vector3(10.0f, 10.0f, 0.0f));
    object->AddComponent<RevazErevav::BoxCollider>();
    object->AddComponent<RevazErevav::Rigidbody>()->set_useGravity(false);
    auto* water = object->AddComponent<RoomWater>();
    auto* room = roomObject->AddComponent<SpeckRoom>();
    water->m_parentRoom = room;
    roomObject->SetActive(true);
    RunFrame();

    RevazErevav::BoxCollider* box = RoomWater::get_boxCollider();
    ASSERT_EQ(box, object->GetComponent<RevazErevav::BoxCollider>());
    EXPECT_EQ(box->get_size(), Vector3(20.0f, 5.5f, 255.0f)) << "the room's width from its tile map";
    EXPECT_FLOAT_EQ(box->get_bounds().get_min().x, -0.5f);
    EXPECT_FLOAT_EQ(box->get_bounds().get_min().y, 4.5f);
    EXPECT_FLOAT_EQ(RoomWater::get_waterLevel(), 10.0f);
    EXPECT_EQ(water->m_quadObject->get_transform()->get_position(), Vector3(9.5f, 7.25f, 1.0f));
    StartHero(3.0f, 6.0f);
    EXPECT_TRUE(RoomWater::get_tobbinInBounds()) << "the hero in the pool is in the water";
}
}
