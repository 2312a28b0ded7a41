// Loot bodies on the terrain: a thrown coin settles on the floor it lands on, kinematic and a child
// of it; the floor guard puts a coin that crossed a one-tile floor within a step back on top,
// asleep; the ceiling guard puts one that crossed a ceiling back below, awake; each guard looks
// only toward its own side; a touch with no terrain below settles nothing; the detector hears only
// the hero and, in a development build, is made a trigger.
#include "Game/Framework/CvCallback.h"
#include "Game/Loot/DontFallThroughGround.h"
#include "Game/Loot/DontGoThroughCeiling.h"
#include "Runtime/settings/BuildSettings.h"
#include "Tests/Game/Loot/LootFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace loot_landing_tests
{
using namespace loot_fixture;

int g_Detections = 0;

void NoteDetection(const CvCallback&)
{
    ++g_Detections;
}

class LootLandingTest : public LootTest
{
protected:
    // A coin thrown from (x, y), then sent at the velocity.
    VaderLoot* Throw(float x, float y, Vector3 velocity)
    {
        auto* coin = static_cast<VaderLoot*>(PrefabPool::Get(Coin(1), Vector3(x, y, 0.0f)));
        coin->get_transform()->set_position(Vector3(x, y, 0.0f));
        coin->ReadyForTheWorld();
        static_cast<RevazErevav::Rigidbody*>(coin->get_rigidbody())->set_velocity(velocity);
        return coin;
    }
    static RevazErevav::Rigidbody* Body(VaderLoot* coin)
    {
        return static_cast<RevazErevav::Rigidbody*>(coin->get_rigidbody());
    }
};

TEST_F(LootLandingTest, AThrownCoinSettlesOnTheFloorItLandsOnAsItsChild)
{
    RevazErevav::BoxCollider* floor = Floor(0.0f, -0.5f, 20.0f, 1.0f);
    VaderLoot* coin = Throw(0.0f, 1.0f, Vector3(0.0f, 2.0f, 0.0f));
    Step(60);
    EXPECT_NEAR(coin->get_transform()->get_position().y, 0.25f, 0.05f) << "the floor guard or the landing stops it";
    EXPECT_NEAR(Body(coin)->get_velocity().y, 0.0f, 1e-3f);

    // Without the floor guard the landing check settles it as it touches the floor.
    coin = Throw(2.0f, 1.0f, Vector3(0.0f, 2.0f, 0.0f));
    coin->m_dontFallComponent->set_enabled(false);
    Step(60);
    EXPECT_TRUE(Body(coin)->get_isKinematic());
    EXPECT_EQ(coin->get_transform()->get_parent(), floor->get_transform());
    EXPECT_NEAR(coin->get_transform()->get_position().y, 0.25f, 0.05f);
}

// Coins that settle against each other rest where they are: were one the other's child, the
// other's return to the pool would take it along, switched off and never returned.
TEST_F(LootLandingTest, CoinsSettlingAgainstEachOtherAreNotCarriedOffWhenOneIsPooled)
{
    RevazErevav::BoxCollider* floor = Floor(0.0f, -0.5f, 20.0f, 1.0f);
    VaderLoot* resting = Throw(0.0f, 0.5f, Vector3(0.0f, 0.0f, 0.0f));
    resting->m_dontFallComponent->set_enabled(false);
    Step(30);
    ASSERT_EQ(resting->get_transform()->get_parent(), floor->get_transform());
    VaderLoot* coin = Throw(0.6f, 0.3f, Vector3(-10.0f, 0.0f, 0.0f));
    coin->m_dontFallComponent->set_enabled(false);
    Step(5);
    ASSERT_TRUE(Body(coin)->get_isKinematic()) << "settled on touching the resting coin";
    EXPECT_NE(coin->get_transform()->get_parent(), resting->get_transform());
    EXPECT_EQ(resting->get_transform()->get_parent(), floor->get_transform()) << "the touch settles it again, in place";
    PrefabPool::Return(coin);
    EXPECT_TRUE(resting->get_gameObject()->get_activeInHierarchy());
    PrefabPool::Return(resting);
    EXPECT_TRUE(PrefabPool::IsInPool(coin));
    EXPECT_TRUE(PrefabPool::IsInPool(resting));
}

TEST_F(LootLandingTest, ACoinTouchingAWallWithNoTerrainBelowKeepsMoving)
{
    RevazErevav::BoxCollider* wall = Floor(2.0f, 5.0f, 1.0f, 4.0f);
    Floor(0.0f, -0.5f, 20.0f, 1.0f);
    VaderLoot* coin = Throw(0.0f, 5.0f, Vector3(20.0f, 0.0f, 0.0f));
    coin->m_dontFallComponent->set_enabled(false);
    Step(8);
    ASSERT_LT(coin->get_transform()->get_position().x, 1.5f) << "it met the wall";
    EXPECT_FALSE(Body(coin)->get_isKinematic());
    EXPECT_NE(coin->get_transform()->get_parent(), wall->get_transform());
    EXPECT_LT(Body(coin)->get_velocity().y, 0.0f) << "falling on";
}

TEST_F(LootLandingTest, TheFloorGuardPutsACoinThatCrossedAOneTileFloorBackOnTopAsleep)
{
    Floor(0.0f, 0.0f, 1.0f, 1.0f);
    VaderLoot* coin = Throw(0.0f, 2.0f, Vector3(0.0f, -150.0f, 0.0f));
    Step();
    Step();
    const Vector3 at = coin->get_transform()->get_position();
    EXPECT_NEAR(at.y, 0.5f + 0.25f + 0.0001f, 1e-3f) << "on the tile, not below it";
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_TRUE(Body(coin)->IsSleeping());
    Step(5);
    EXPECT_NEAR(coin->get_transform()->get_position().y, 0.7501f, 1e-3f);
}

TEST_F(LootLandingTest, TheCeilingGuardPutsACoinThatCrossedACeilingBackBelowAwake)
{
    Floor(0.0f, 3.0f, 1.0f, 1.0f);
    VaderLoot* coin = Throw(0.0f, 0.0f, Vector3(0.0f, 200.0f, 0.0f));
    Step();
    Step();
    // Put back below it with no speed at the step's start, then one step of gravity.
    EXPECT_NEAR(coin->get_transform()->get_position().y, 2.5f - 0.25f - 0.0001f, 0.01f);
    EXPECT_LT(coin->get_transform()->get_position().y, 2.25f);
    EXPECT_FALSE(Body(coin)->IsSleeping());
    Step(3);
    EXPECT_LT(coin->get_transform()->get_position().y, 2.25f) << "it falls back";
}

// Each guard looks only toward its own side: the floor guard never at a body that went sideways or
// up through terrain, the ceiling guard never at one that went sideways or down.
TEST_F(LootLandingTest, EachGuardLooksOnlyTowardItsOwnSide)
{
    Floor(0.0f, 2.0f, 6.0f, 0.2f);
    Floor(10.0f, 0.0f, 0.2f, 6.0f);
    const struct
    {
        bool floorGuard;
        Vector3 from, to;
    } cases[] = {
        {true, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 4.0f, 0.0f)},
        {true, Vector3(8.0f, 1.0f, 0.0f), Vector3(12.0f, 1.0f, 0.0f)},
        {false, Vector3(0.0f, 4.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)},
        {false, Vector3(12.0f, 1.0f, 0.0f), Vector3(8.0f, 1.0f, 0.0f)},
    };
    for (const auto& move : cases)
    {
        VaderLoot* coin = Throw(move.from.x, move.from.y, Vector3(0.0f, 0.0f, 0.0f));
        Body(coin)->set_isKinematic(true);
        coin->m_dontFallComponent->set_enabled(move.floorGuard);
        coin->m_dontGoThroughCeiling->set_enabled(!move.floorGuard);
        Step();
        coin->get_transform()->set_position(move.to);
        Step();
        const Vector3 at = coin->get_transform()->get_position();
        EXPECT_FLOAT_EQ(at.x, move.to.x) << (move.floorGuard ? "floor" : "ceiling") << " guard to " << move.to.x;
        EXPECT_FLOAT_EQ(at.y, move.to.y) << (move.floorGuard ? "floor" : "ceiling") << " guard to " << move.to.y;
        PrefabPool::Return(coin);
    }
}

TEST_F(LootLandingTest, TheGuardsSkipTheStepWhereTheColliderCameBack)
{
    Floor(0.0f, 0.0f, 1.0f, 1.0f);
    VaderLoot* coin = Throw(0.0f, 2.0f, Vector3(0.0f, 0.0f, 0.0f));
    auto* collider = static_cast<RevazErevav::Collider*>(coin->get_collider());
    Step();
    collider->set_enabled(false);
    Step();
    // Moved below the floor while the guard was not looking; back on, the first step only
    // remembers where it is.
    coin->get_transform()->set_position(Vector3(0.0f, -3.0f, 0.0f));
    Body(coin)->set_isKinematic(true);
    collider->set_enabled(true);
    Step();
    EXPECT_NEAR(coin->get_transform()->get_position().y, -3.0f, 1e-3f);
}

TEST_F(LootLandingTest, TheDetectorHearsOnlyTheHero)
{
    g_Detections = 0;
    Tobbin* hero = Hero();
    RevazErevav::GameObject* other = Object("Other");
    other->AddComponent<RevazErevav::BoxCollider>();
    other->AddComponent<RevazErevav::Rigidbody>()->set_isKinematic(true);
    RevazErevav::GameObject* object = Object("Detector");
    auto* sphere = object->AddComponent<RevazErevav::SphereCollider>();
    sphere->set_isTrigger(true);
    auto* detector = object->AddComponent<TobbinDetector>();
    detector->add_TobbinDetected(CvCallback::Make(&NoteDetection));
    Step(3);
    EXPECT_EQ(g_Detections, 0) << "another body overlaps";
    hero->get_transform()->set_position(Vector3(0.0f, 0.0f, 0.0f));
    Step(3);
    EXPECT_GE(g_Detections, 2) << "every step of the overlap";
}
}

namespace loot_landing_tests
{
// In a development build only, a detector whose collider is solid is reported and made a trigger.
TEST_F(LootLandingTest, ADetectorThatIsNoTriggerIsMadeOneInADevelopmentBuild)
{
    ::Object* previous = GetManagerPointerFromContext(kBuildSettingsSlot);
    BuildSettings* settings = CreateObjectOfType<BuildSettings>();
    SetManagerInContext(kBuildSettingsSlot, settings);
    for (bool developmentBuild : {true, false})
    {
        settings->isDebugBuild = developmentBuild;
        RevazErevav::GameObject* object = Object("SolidDetector");
        auto* sphere = object->AddComponent<RevazErevav::SphereCollider>();
        object->AddComponent<TobbinDetector>();
        ConsoleCapture console;
        Step();
        EXPECT_EQ(sphere->get_isTrigger(), developmentBuild);
        EXPECT_EQ(console.Text().find("] TobbinDetector SolidDetector should have collider.isTrigger = true.") !=
                      std::string::npos,
                  developmentBuild)
            << console.Text();
    }
    SetManagerInContext(kBuildSettingsSlot, previous);
    DestroySingleObject(settings);
}
}
