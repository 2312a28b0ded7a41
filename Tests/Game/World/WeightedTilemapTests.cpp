// Weighted tile maps over real physics and fixed steps of 0.02 s: the hero's form as his weight
// (the first form stays on top, the second sinks at 0.4, the third from 0.5 to 2 at 8 a second
// squared), carried down to the bottom marker, the rise once relieved, a ledge hanger counted, the
// pause, the deactivation id, the weights of other characters (and of a hero without his stats)
// and the rise's two-stage ramp.
#include "Game/Characters/Npc.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/IWeight.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/World/WeightedTilemap.h"
#include "Kits/Sk2d/TileMap.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Doodads/PlatformScenes.h"

namespace weighted_tilemap_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using SE::GameObject;
using SE::Vector2;
using SE::Vector3;

// Something on the platform that says its own weight, as a push block does.
class HeavyCrate : public SE::ScriptBehaviour, public virtual IWeight
{
    SCRIPT_CLASS(HeavyCrate, SE::ScriptBehaviour, kGameAssemblyName, "WeightedTilemapTests", "HeavyCrate")
public:
    int32_t get_weight() override { return 4; }
};

class WeightedTilemapTest : public platform_scenes::PlatformSceneTest
{
protected:
    void SetUp() override
    {
        PlatformSceneTest::SetUp();
        MakeManager();
        Step();
    }

    // A 4 x 1 map at the origin (its top at y 0.5) with a solid tile row, moving between y 0 and
    // y -3, started.
    WeightedTilemap* MakePlatform()
    {
        GameObject* object = Object("Weighted");
        auto* map = object->AddComponent<sk2dTileMap>();
        map->width = 4;
        map->height = 1;
        GameObject* tiles = Object("Tiles");
        tiles->get_transform()->set_parent(object->get_transform());
        tiles->get_transform()->set_localPosition(Vector3(1.5f, 0.0f, 0.0f));
        tiles->AddComponent<SE::BoxCollider>()->set_size(Vector3(4.0f, 1.0f, 1.0f));
        auto* body = object->AddComponent<SE::Rigidbody>();
        body->set_isKinematic(true);
        auto* platform = object->AddComponent<WeightedTilemap>();
        platform->m_tileMap = map;
        platform->m_topLocation = Object("Top")->get_transform();
        platform->m_bottomLocation = Object("Bottom")->get_transform();
        platform->m_bottomLocation->set_position(Vector3(0.0f, -3.0f, 0.0f));
        Step();
        return platform;
    }

    Hero HeroOfForm(int32_t level, float x = 1.5f)
    {
        Hero hero = MakeHero(x, 0.5f);
        auto* stats = hero.tobbin->get_gameObject()->AddComponent<TobbinStats>();
        hero.tobbin->m_tobbinStats = stats;
        stats->set_level(level);
        Tobbin::m_instance = hero.tobbin;
        return hero;
    }

    static float Y(WeightedTilemap* platform) { return platform->get_transform()->get_position().y; }
};

TEST_F(WeightedTilemapTest, TheHerosFormIsHisWeight)
{
    WeightedTilemap* platform = MakePlatform();
    Hero hero = HeroOfForm(1);
    Step(20);
    EXPECT_FLOAT_EQ(Y(platform), 0.0f) << "the first form stays on top";
    EXPECT_EQ(platform->m_speed, 0.0f);

    hero.tobbin->get_stats()->set_level(2);
    Step();
    EXPECT_FLOAT_EQ(platform->m_speed, -0.4f);
    const float start = Y(platform);
    Step(10);
    EXPECT_NEAR(Y(platform) - start, -0.4f * 0.2f, 1e-4f) << "0.4 a second";
    EXPECT_NEAR(hero.box->get_position().y - 1.0f, Y(platform) + 0.5f, 0.02f) << "carried down on it";

    hero.tobbin->get_stats()->set_level(3);
    Step();
    EXPECT_NEAR(platform->m_speed, -0.66f, 1e-5f) << "0.5, then the step's 8 a second squared";
    Step(9);
    EXPECT_FLOAT_EQ(platform->m_speed, -2.0f);
    Step(100);
    EXPECT_NEAR(Y(platform), -3.0f, 1e-4f);
    EXPECT_EQ(platform->m_speed, 0.0f) << "at rest on the bottom marker";

    // Off it, it rises back to the top.
    hero.box->set_velocity(Vector2(0.0f, 0.0f));
    hero.box->set_position(Vector2(10.0f, 10.0f));
    Step(5);
    EXPECT_GT(platform->m_speed, 0.0f);
    Step(400);
    EXPECT_NEAR(Y(platform), 0.0f, 1e-4f);
    EXPECT_EQ(platform->m_speed, 0.0f);
}

TEST_F(WeightedTilemapTest, ALedgeHangerCountsAndThePauseHoldsItWhileCounting)
{
    WeightedTilemap* platform = MakePlatform();
    Hero hero = HeroOfForm(2, 10.0f);
    hero.box->set_velocity(Vector2(0.0f, 0.0f));
    Step(2);
    EXPECT_EQ(platform->m_speed, 0.0f) << "away from it";
    platform->AddObject(hero.box);
    platform->AddObject(hero.box);
    EXPECT_EQ(platform->manuallyAttachedObjects.size(), 1u);
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, false));
    Step(5);
    EXPECT_FLOAT_EQ(platform->m_speed, -0.4f) << "weighed while paused";
    EXPECT_FLOAT_EQ(Y(platform), 0.0f) << "but not moved";
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(false, false));
    Step(5);
    EXPECT_LT(Y(platform), 0.0f);
    platform->RemoveObject(hero.box);
    EXPECT_TRUE(platform->manuallyAttachedObjects.empty());
}

TEST_F(WeightedTilemapTest, TheDeactivationIdStopsTheSinkingForGood)
{
    WeightedTilemap* platform = MakePlatform();
    platform->deactivateEventId = Framework::Text("stopSinking");
    HeroOfForm(3);
    Step(10);
    ASSERT_LT(Y(platform), 0.0f);
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("other")));
    EXPECT_TRUE(platform->activated);
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text("stopSinking")));
    Step(400);
    EXPECT_NEAR(Y(platform), 0.0f, 1e-4f) << "risen under the heaviest form";
}

TEST_F(WeightedTilemapTest, OtherCharactersWeighOneAndADeadEnemyNothing)
{
    WeightedTilemap* platform = MakePlatform();
    GameObject* enemyObject = KinematicBody("Enemy", 0.0f, 2.0f, 1.0f, 1.0f);
    auto* enemy = enemyObject->AddComponent<Npc>();
    auto* enemyBox = enemyObject->AddComponent<RigidbodySkinnedBoxController>();
    GameObject* crateObject = KinematicBody("Crate", 3.0f, 2.0f, 1.0f, 1.0f);
    auto* crateBox = crateObject->AddComponent<RigidbodySkinnedBoxController>();
    EXPECT_EQ(platform->GetWeightOf(enemyBox), 1);
    EXPECT_EQ(platform->GetWeightOf(crateBox), 1);
    enemy->m_completelyDead = true;
    EXPECT_EQ(platform->GetWeightOf(enemyBox), 0);
    crateObject->AddComponent<HeavyCrate>();
    EXPECT_EQ(platform->GetWeightOf(crateBox), 4) << "its own weight";

    // A hero without his stats has no form to weigh: the runtime's null reference, not a crash.
    Hero hero = MakeHero(10.0f, 0.5f);
    Tobbin::m_instance = hero.tobbin;
    EXPECT_THROW(platform->GetWeightOf(hero.box), ScriptThrownException);
}
}

SCRIPT_MEMBERS(weighted_tilemap_tests::HeavyCrate)
{
    builder.Interface<Corvane::Speck::IWeight>();
}

namespace weighted_tilemap_tests
{
// A relieved platform's speed after one step of 0.02 s: first toward 3 at the rate its old speed
// names (8 below 0, 0.1 up to 0.2, 1 up to 1, 4 up to 2, 8 from 2), then at 0.1 when the new speed
// lies above 0 and below 0.2, else 4.
TEST_F(WeightedTilemapTest, ARelievedPlatformsSpeedRampsInTwoStagesTowardThree)
{
    WeightedTilemap* platform = MakePlatform();
    struct Case
    {
        float speed;
        float next;
    };
    const Case cases[] = {{-1.0f, -0.76f}, {0.0f, 0.004f},  {0.19f, 0.194f}, {0.1999f, 0.2819f},
                          {0.5f, 0.6f},    {1.5f, 1.66f},   {2.5f, 2.74f},   {2.95f, 3.0f}};
    for (const Case& c : cases)
    {
        platform->get_transform()->set_position(Vector3(0.0f, -1.5f, 0.0f));
        platform->m_speed = c.speed;
        Step();
        EXPECT_NEAR(platform->m_speed, c.next, 1e-5f) << c.speed;
    }
}
}
