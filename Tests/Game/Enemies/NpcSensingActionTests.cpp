// The enemy's senses in its machine: where the fans of rays go (each ray found by a thin target at
// its height), no ray below a count of one, the radius test on one side, the position checks on
// entry and the platform check of a hero too small to count.
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Enemies/NpcSensingActions.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace npc_sensing_action_tests
{
using namespace Corvane::Speck;
using namespace StateWorks::StateKit;
using RevazErevav::Vector3;

// Checks what enemy sensing actions detect by reading which state the machine ends in: an action
// sends its success or fail event, and a state of the same name shows which one came. Rays can't
// be observed directly, so FanFinds puts a thin block at one height and sees whether the fan
// reports it. Enter starts "idle" or "getHit" afresh, which lets one enemy be asked again after
// the hero or a block has moved. The tests for an absent hero or platform read the console as
// well.
class NpcSensingActionTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    template <class Fan>
    static Fan* FanToTheRight(float height, int32_t rayCount)
    {
        // Both fan types have the same settings, so one template fills either. The direction is
        // fixed to the right and the enemy's orientation is left out of it.
        auto* fan = ScriptNew<Fan>();
        fan->direction = RaycastDirection::right;
        fan->useTransformOrientation = false;
        fan->height = height;
        fan->rayCount = rayCount;
        fan->successEvent = EventNamed("seen");
        fan->failEvent = EventNamed("missed");
        return fan;
    }

    // Whether the fan, entered afresh, finds a thin target 3 right of the enemy at that height
    // above it.
    bool FanFinds(Npc* npc, int32_t layer, float heightAboveEnemy)
    {
        const Vector3 at = npc->get_transform()->get_position() + Vector3(3.0f, heightAboveEnemy, 0.0f);
        // The block is 0.1 tall, so a level ray finds it only within 0.05 of the tested height.
        // That is far less than the gaps between rays in these tests, so a hit points to one
        // particular ray.
        RevazErevav::GameObject* target = Block("Target", layer, at, Vector3(0.2f, 0.1f, 1.0f));
        Enter(npc, "idle");
        RunFrame();
        const bool seen = State(npc) == "seen";
        // Without this check a fan that sent no event would leave the machine in "idle" and pass
        // for a miss.
        EXPECT_TRUE(seen || State(npc) == "missed");
        // Removed at once rather than at the end of the frame, so that the next height is not
        // answered by this block.
        RevazErevav::Object::DestroyImmediate(target);
        return seen;
    }
};

TEST_F(NpcSensingActionTest, TheHeroFanCastsFromTheBottomToTheTopOfItsHeight)
{
    Npc* npc = EnemySensing({FanToTheRight<TobbinRaycastWithHeightAction>(2.0f, 3)}, {"seen", "missed"});
    // Three rays over a height of 2 centred on the enemy are 2 / (3 - 1) = 1 apart: -1, 0 and 1.
    // The two halves lie in the gaps and must find nothing.
    const std::pair<float, bool> cases[] = {{-1.0f, true}, {0.0f, true}, {1.0f, true}, {-0.5f, false}, {0.5f, false}};
    for (auto [height, cast] : cases)
        EXPECT_EQ(FanFinds(npc, TobbinLayers::_friendlyHitBoxes, height), cast) << "a ray at y " << height;
    // Height 0 was found for hit boxes above, so a miss here is down to the layer alone.
    EXPECT_FALSE(FanFinds(npc, TobbinLayers::_terrain, 0.0f)) << "the hero fan looks for hit boxes only";
}

TEST_F(NpcSensingActionTest, TheTerrainFanStepsByHeightOverCountAndStopsBelowTheTop)
{
    Npc* npc = EnemySensing({FanToTheRight<TerrainAndCollideDoodadRaycastWithHeightAction>(2.0f, 3)},
                            {"seen", "missed"});
    // This fan divides by the count itself: 2 / 3 apart from -1 gives -1, -1/3 and 1/3. The next
    // step would be the top at 1, which gets no ray, and 0 falls between two rays.
    const std::pair<float, bool> cases[] = {
        {-1.0f, true}, {-1.0f / 3.0f, true}, {1.0f / 3.0f, true}, {1.0f, false}, {0.0f, false}};
    for (auto [height, cast] : cases)
        EXPECT_EQ(FanFinds(npc, TobbinLayers::_terrain, height), cast) << "a ray at y " << height;
    EXPECT_TRUE(FanFinds(npc, TobbinLayers::_doodadsCollide, -1.0f)) << "doodads that collide count as terrain";
}

TEST_F(NpcSensingActionTest, FansOfNoRaysFail)
{
    Npc* npc = EnemySensing({FanToTheRight<TobbinRaycastWithHeightAction>(2.0f, 0)}, {"seen", "missed"},
                            [](Fsm* machine) {
                                StoreActions(machine, "getHit",
                                             {FanToTheRight<TerrainAndCollideDoodadRaycastWithHeightAction>(2.0f, 0)});
                            });
    // Both fans would send their first ray at -1, so that is where a stray ray would show up.
    EXPECT_FALSE(FanFinds(npc, TobbinLayers::_friendlyHitBoxes, -1.0f));
    // The terrain fan is in "getHit" while FanFinds enters "idle", so its target is placed and
    // removed here by hand.
    RevazErevav::GameObject* ground = Block("Ground", TobbinLayers::_terrain,
                                            npc->get_transform()->get_position() + Vector3(3.0f, -1.0f, 0.0f),
                                            Vector3(0.2f, 0.1f, 1.0f));
    RunFrame();
    // The machine still stands in "missed" from the first fan; entering "getHit" is what makes the
    // next check speak for the second.
    Enter(npc, "getHit");
    RunFrame();
    EXPECT_EQ(State(npc), "missed");
    RevazErevav::Object::DestroyImmediate(ground);
}

TEST_F(NpcSensingActionTest, TheRadiusCastAcceptsTheHeroAheadOrBesideNotBehind)
{
    auto* cast = ScriptNew<NpcTobbinRadiusCastAction>();
    cast->direction = RadiusCastDirection::right;
    cast->useTransformOrientation = false;
    cast->successEvent = EventNamed("seen");
    cast->failEvent = EventNamed("missed");
    Npc* npc = EnemySensing({cast}, {"seen", "missed"});
    Tobbin* hero = MakeHero();
    const Vector3 enemy = npc->get_transform()->get_position();
    // Straight above, at x 0, counts as on the right side, while anything at a negative x is
    // refused even within reach. 8 is still in range and 8.5 is not, so the last case fails by
    // distance and not by side.
    const std::pair<Vector3, const char*> cases[] = {{Vector3(3.0f, 0.0f, 0.0f), "seen"},
                                                     {Vector3(-3.0f, 0.0f, 0.0f), "missed"},
                                                     {Vector3(0.0f, 3.0f, 0.0f), "seen"},
                                                     {Vector3(8.0f, 0.0f, 0.0f), "seen"},
                                                     {Vector3(-8.0f, 0.0f, 0.0f), "missed"},
                                                     {Vector3(8.5f, 0.0f, 0.0f), "missed"}};
    for (auto [offset, expected] : cases)
    {
        hero->get_transform()->set_position(enemy + offset);
        Enter(npc, "idle");
        RunFrame();
        EXPECT_EQ(State(npc), expected) << "the hero at " << offset.x << ", " << offset.y;
    }
}

TEST_F(NpcSensingActionTest, WithoutAHeroTheRadiusCastWarnsAndFails)
{
    auto* cast = ScriptNew<NpcTobbinRadiusCastAction>();
    cast->failEvent = EventNamed("missed");
    // Capturing starts before the enemy is made, since its machine enters "idle" while it is being
    // set up.
    ConsoleCapture console;
    Npc* npc = EnemySensing({cast}, {"missed"});
    RunFrame();
    EXPECT_EQ(State(npc), "missed");
    EXPECT_NE(console.Text().find("Cannot find tobbin."), std::string::npos);
}

TEST_F(NpcSensingActionTest, ThePositionChecksCountEqualPlacesAsAboveAndNotRight)
{
    auto* above = ScriptNew<NpcIsTobbinAboveAction>();
    above->tobbinIsAboveEvent = EventNamed("above");
    above->tobbinIsBelowEvent = EventNamed("below");
    auto* right = ScriptNew<NpcIsTobbinOnTheRightAction>();
    right->yesEvent = EventNamed("right");
    right->noEvent = EventNamed("notRight");
    Npc* npc = EnemySensing({above}, {"above", "below", "right", "notRight"},
                            [&](Fsm* machine) { StoreActions(machine, "getHit", {right}); });
    Tobbin* hero = MakeHero();
    const Vector3 enemy = npc->get_transform()->get_position();
    hero->get_transform()->set_position(enemy);
    // No frame is run after Enter in this test, so the answer has to come on entry.
    Enter(npc, "idle");
    EXPECT_EQ(State(npc), "above");
    hero->get_transform()->set_position(enemy + Vector3(0.0f, -0.1f, 0.0f));
    Enter(npc, "idle");
    EXPECT_EQ(State(npc), "below");

    // Undoes the drop of 0.1, so the second check also starts from equal places.
    hero->get_transform()->set_position(enemy);
    Enter(npc, "getHit");
    EXPECT_EQ(State(npc), "notRight");
    hero->get_transform()->set_position(enemy + Vector3(0.1f, 0.0f, 0.0f));
    Enter(npc, "getHit");
    EXPECT_EQ(State(npc), "right");
}

TEST_F(NpcSensingActionTest, ASmallHeroOnThePlatformIsOff)
{
    Npc* npc = EnemySensing({ScriptNew<CheckForTobbinOnPlatformAction>()}, {"tobbinOn", "tobbinOff"});
    RevazErevav::GameObject* back =
        Block("Back", TobbinLayers::_doodadsCollide, npc->get_transform()->get_position(), Vector3(2.0f, 0.5f, 1.0f));
    back->get_transform()->SetParent(npc->get_transform(), true);
    back->AddComponent<MovingPlatform>();
    Tobbin* hero = MakeHero();
    hero->get_transform()->set_position(npc->get_transform()->get_position() + Vector3(0.0f, 0.5f, 0.0f));
    RunFrame();
    // The first visit to "idle" came before there was a platform, and the check finishes when it
    // finds none; only a new entry can pick this one up.
    Enter(npc, "idle");
    RunFrame();
    EXPECT_EQ(State(npc), "tobbinOff") << "level " << hero->get_stats()->get_level();
}

TEST_F(NpcSensingActionTest, WithoutAPlatformTheRiderCheckWarnsAndFinishes)
{
    ConsoleCapture console;
    Npc* npc = EnemySensing({ScriptNew<CheckForTobbinOnPlatformAction>()}, {"tobbinOff"});
    // Finishing matters as much as the warning: the state must not be held up by a check with
    // nothing to look at.
    EXPECT_TRUE(Loaded<FsmStateAction>(npc, "idle")->get_Finished());
    EXPECT_NE(console.Text().find(" CheckForTobbinOnPlatformAction was not able to find a MovingPlatform. Finish()ing."),
              std::string::npos);
}
}
