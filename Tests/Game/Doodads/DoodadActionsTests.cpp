// Level objects' state actions and triggers: steps skipped while paused, the terrain felt around a
// collider, a walk of a set distance on the game clock, the placement's machine handed over, and
// triggers only the hero fires.
#include <limits>
#include <string>

#include "Game/Doodads/DoodadActions.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/StateKitDoodad.h"
#include "Game/Doodads/StatekitTriggerDoodad.h"
#include "Game/Doodads/TobbinTriggerDoodad.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace doodad_actions_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// Counts the steps that get through. The tests call OnUpdate and OnFixedUpdate, and the base class
// passes them on to these overrides unless the game is paused.
class CountingAction : public DoodadStateAction
{
    SCRIPT_CLASS(CountingAction, DoodadStateAction, kGameAssemblyName, "DoodadActionsTests", "CountingAction")
public:
    void DoOnUpdate() override { ++updates; }
    void DoOnFixedUpdate() override { ++fixedUpdates; }

    int32_t updates = 0;
    int32_t fixedUpdates = 0;
};

// A doodad with no behaviour of its own, there to be found and walked by a move action.
class StepDoodad : public Doodad
{
    SCRIPT_CLASS(StepDoodad, Doodad, kGameAssemblyName, "DoodadActionsTests", "StepDoodad")
};

// Counts the entries that the base class has accepted as the hero's, so filtering and the
// once-only rule are seen from the outside.
class CountingTrigger : public TobbinTriggerDoodad
{
    SCRIPT_CLASS(CountingTrigger, TobbinTriggerDoodad, kGameAssemblyName, "DoodadActionsTests", "CountingTrigger")
public:
    void OnTobbinTriggerEnter() override { ++entries; }

    int32_t entries = 0;
};

class DoodadActionsTest : public hero_fixture::HeroTest
{
protected:
    // Makes an action with its owner set by hand, as no state machine runs here. The test itself
    // calls OnEnter and OnUpdate, in that order where both are needed.
    template <class T>
    T* MakeAction(GameObject* owner)
    {
        auto* action = ScriptNew<T>();
        action->owner = owner;
        return action;
    }

    // A unit box of terrain whose bottom edge is at `bottom`, spanning x -1..1.
    GameObject* MakeCeiling(float bottom)
    {
        GameObject* terrain = Object("Terrain");
        // The layer is what makes this box terrain to the actions that feel for it.
        terrain->set_layer(TobbinLayers::_terrain);
        // The box is one unit high, so its centre lies half a unit above its bottom edge: a bottom
        // of 0.55 puts the centre at 1.05.
        terrain->get_transform()->set_position(Vector3(0.0f, bottom + 0.5f, 0.0f));
        auto* box = terrain->AddComponent<RevazErevav::BoxCollider>();
        box->set_size(Vector3(2.0f, 1.0f, 1.0f));
        return terrain;
    }
};

TEST_F(DoodadActionsTest, DoodadStepsAreSkippedWhileTheGameIsPaused)
{
    StartClock();
    auto* action = MakeAction<CountingAction>(Object("Owner"));
    // One paused pass and one played pass leave each count at 1. A count of 2 would mean the pause
    // was ignored, and 0 that steps never come through.
    for (bool paused : {true, false})
    {
        Pause(paused);
        action->OnUpdate();
        action->OnFixedUpdate();
    }
    EXPECT_EQ(action->updates, 1);
    EXPECT_EQ(action->fixedUpdates, 1);
}

TEST_F(DoodadActionsTest, TheTerrainIsFeltOnlyWithinATenthOfTheCollidersEdge)
{
    auto* bare = MakeAction<CountingAction>(Object("Bare"));
    EXPECT_FALSE(bare->HitBoundary()) << "no collider";

    GameObject* owner = Object("Owner");
    // The default box reaches 0.5 above its centre, which is why the ceiling below is placed at
    // 0.5 plus the gap.
    owner->AddComponent<RevazErevav::BoxCollider>();
    auto* action = MakeAction<CountingAction>(owner);
    struct Case
    {
        float gap;
        bool above;
    };
    // The two gaps lie on either side of the tenth of a unit: 0.05 is felt and 0.15 is not.
    for (Case c : {Case{0.05f, true}, Case{0.15f, false}})
    {
        GameObject* ceiling = MakeCeiling(0.5f + c.gap);
        // A frame passes between placing the terrain and feeling for it, so physics has taken in
        // the new box.
        RunFrame();
        EXPECT_EQ(action->HitAbove(), c.above) << "gap " << c.gap;
        EXPECT_EQ(action->HitBoundary(), c.above) << "gap " << c.gap;
        EXPECT_FALSE(action->HitBelow());
        // Destroyed at once. Were the near ceiling still there, the second case would feel it and
        // report a hit at the wider gap.
        RevazErevav::Object::DestroyImmediate(ceiling);
    }
}

TEST_F(DoodadActionsTest, AMoveCoversItsDistanceOnTheGameClockAndFinishes)
{
    StartClock();
    GameObject* owner = Object("Owner");
    GameObject* walker = Object("Walker");
    // The action moves a doodad found beneath its owner, not the owner itself, so the walker has
    // to be a child.
    walker->get_transform()->SetParent(owner->get_transform(), false);
    walker->AddComponent<StepDoodad>();
    auto* move = MakeAction<DoodadMoveAction>(owner);
    move->direction = DoodadMoveAction::Direction::right;
    move->OnEnter();
    int frames = 0;
    // The cap of 200 ends the loop if the action never finishes. The check on get_Finished then
    // fails instead of the test hanging.
    while (!move->get_Finished() && frames < 200)
    {
        RunFrame();
        // A pause in mid-walk: ten frames and ten steps that must add no distance. They are left
        // out of `frames`, so if they did move the walker the count would end near 80 rather than
        // 90.
        if (frames == 30)
        {
            Pause(true);
            RunFrames(10);
            for (int i = 0; i < 10; ++i)
                move->OnUpdate();
            Pause(false);
            // A played frame follows the pause, so the next step measures unpaused time.
            RunFrame();
        }
        move->OnUpdate();
        ++frames;
    }
    EXPECT_TRUE(move->get_Finished());
    // Three units in 90 steps is about 0.033 a step. One step more or less is allowed for
    // rounding, and the 0.05 tolerance on the position covers such a step.
    EXPECT_NEAR(frames, 90, 1);
    EXPECT_NEAR(walker->get_transform()->get_position().x, 3.0f, 0.05f);
    EXPECT_EQ(walker->get_transform()->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
    // Finishing sets the covered distance back to zero, so a later entry starts a full walk.
    EXPECT_EQ(move->distanceCovered, 0.0f);

    // Entering again halfway keeps what was covered only when asked to.
    for (bool preserve : {true, false})
    {
        move->distanceCovered = 1.5f;
        move->preserveDistanceCovered = preserve;
        move->OnEnter();
        EXPECT_EQ(move->distanceCovered, preserve ? 1.5f : 0.0f);
    }
}

// Stored numbers that are no length would walk the doodad to NaN or infinity without end.
TEST_F(DoodadActionsTest, AMoveWhoseSpeedOrDistanceIsNoNumberEndsAtOnceWithAnError)
{
    StartClock();
    RunFrame();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float speed;
        float distance;
    };
    // Each case spoils one number and keeps the other usable, so both fields are shown to be
    // checked for NaN and for infinity.
    for (Case c : {Case{nan, 3.0f}, Case{inf, 3.0f}, Case{1.0f, nan}, Case{1.0f, inf}})
    {
        GameObject* owner = Object("Owner");
        GameObject* walker = Object("Walker");
        walker->get_transform()->SetParent(owner->get_transform(), false);
        // A start away from the origin, so that staying put can be told from being reset to zero.
        walker->get_transform()->set_position(Vector3(2.0f, 1.0f, 0.0f));
        walker->AddComponent<StepDoodad>();
        auto* move = MakeAction<DoodadMoveAction>(owner);
        move->speed = c.speed;
        move->distance = c.distance;
        // Capturing starts before OnEnter, so the error is caught whichever of the two calls
        // reports it.
        ConsoleCapture console;
        move->OnEnter();
        move->OnUpdate();
        EXPECT_TRUE(move->get_Finished()) << c.speed << " " << c.distance;
        EXPECT_EQ(walker->get_transform()->get_position(), Vector3(2.0f, 1.0f, 0.0f));
        EXPECT_EQ(move->distanceCovered, 0.0f);
        EXPECT_NE(console.Text().find("DoodadMoveAction on Owner has a speed or distance that is not a number"),
                  std::string::npos)
            << console.Text();
    }
}

// A walker destroyed halfway is absent: the action looks again and, finding none, waits.
TEST_F(DoodadActionsTest, AMoveWhoseDoodadWasDestroyedLooksAgainAndOtherwiseWaits)
{
    StartClock();
    RunFrame();
    GameObject* owner = Object("Owner");
    GameObject* walker = Object("Walker");
    walker->get_transform()->SetParent(owner->get_transform(), false);
    walker->AddComponent<StepDoodad>();
    auto* move = MakeAction<DoodadMoveAction>(owner);
    move->OnEnter();
    // Destroyed after OnEnter, so any reference the action took to the walker is now to a dead
    // object.
    RevazErevav::Object::DestroyImmediate(walker);
    move->OnUpdate();
    EXPECT_FALSE(move->get_Finished());

    // The replacement hangs under the same owner, which is where the action searches again on its
    // next step.
    GameObject* next = Object("Next");
    next->get_transform()->SetParent(owner->get_transform(), false);
    auto* replacement = next->AddComponent<StepDoodad>();
    move->OnUpdate();
    EXPECT_EQ(move->doodad, replacement) << "found again";
}

TEST_F(DoodadActionsTest, OnlyTheHeroFiresATriggerAndOnlyOnceUnlessItRepeats)
{
    Tobbin* hero = MakeHero();
    auto* heroCollider = hero->get_gameObject()->AddComponent<RevazErevav::BoxCollider>();
    GameObject* enemy = Object("Enemy");
    enemy->set_layer(TobbinLayers::_enemyCharacterControllers);
    auto* enemyCollider = enemy->AddComponent<RevazErevav::BoxCollider>();
    // The trigger callbacks are called by hand with a collider, so no physics step is involved.
    // Both kinds of trigger go through the same sequence.
    for (bool repeatable : {false, true})
    {
        GameObject* object = Object("Trigger");
        auto* trigger = object->AddComponent<CountingTrigger>();
        // The collider is added before OnInit and is watched below, since switching it off is how
        // a trigger that does not repeat is spent.
        auto* own = object->AddComponent<RevazErevav::BoxCollider>();
        trigger->m_repeatable = repeatable;
        trigger->OnInit(nullptr);
        EXPECT_EQ(object->get_layer(), TobbinLayers::_doodadsTrigger);
        // The enemy comes first: he must neither count nor use the trigger up, or the hero's entry
        // after him would go unseen.
        trigger->OnTriggerEnter(enemyCollider);
        EXPECT_EQ(trigger->entries, 0);
        EXPECT_TRUE(own->get_enabled());
        trigger->OnTriggerEnter(heroCollider);
        EXPECT_EQ(trigger->entries, 1);
        EXPECT_EQ(own->get_enabled(), repeatable);
    }
}

TEST_F(DoodadActionsTest, AStatekitTriggerWakesItsSleepingMachineWhenTheHeroComes)
{
    Tobbin* hero = MakeHero();
    auto* heroCollider = hero->get_gameObject()->AddComponent<RevazErevav::BoxCollider>();
    GameObject* object = Object("Trigger");
    // Kept inactive while it is put together, so the trigger wakes with its machine already
    // beneath it. On waking, it puts the machine's object to sleep until the hero comes.
    object->SetActive(false);
    GameObject* machineObject = Object("Machine");
    machineObject->get_transform()->SetParent(object->get_transform(), false);
    machineObject->AddComponent<StateWorks::StateKit::StateKitFSM>();
    auto* trigger = object->AddComponent<StatekitTriggerDoodad>();
    ConsoleCapture console;
    object->SetActive(true);
    EXPECT_FALSE(machineObject->get_activeSelf());
    trigger->OnTriggerEnter(heroCollider);
    EXPECT_TRUE(machineObject->get_activeSelf());
    // The machine is a proper child here, so waking the trigger must not have logged the warning
    // expected further down.
    EXPECT_EQ(console.Text().find("should have it's StateKitFSM"), std::string::npos);

    // A machine on the trigger's own object is warned about and switches the trigger off with it.
    GameObject* flat = Object("FlatTrigger");
    flat->SetActive(false);
    flat->AddComponent<StateWorks::StateKit::StateKitFSM>();
    flat->AddComponent<StatekitTriggerDoodad>();
    flat->SetActive(true);
    EXPECT_NE(console.Text().find("] InteractiveStatekitDoodad should have it's StateKitFSM as a child object."),
              std::string::npos);
    EXPECT_FALSE(flat->get_activeSelf());
}

TEST_F(DoodadActionsTest, AStateKitDoodadTakesThePlacementsMachine)
{
    GameObject* placement = Object("Placement");
    // Inactive until complete, so the parameter wakes with the machine already beside it.
    placement->SetActive(false);
    auto* machine = placement->AddComponent<StateWorks::StateKit::StateKitFSM>();
    placement->AddComponent<StateKitParameter>();
    placement->SetActive(true);
    auto* doodad = Object("Ghost")->AddComponent<StateKitDoodad>();
    // The doodad gets its machine through the StateKitParameter among the placement's components,
    // not by searching the scene.
    doodad->OnInit(placement->GetComponents<DoodadParameters>());
    EXPECT_EQ(doodad->get_stateKitFsm(), machine);
    // A new initialisation without parameters must drop the earlier machine rather than keep a
    // stale one.
    doodad->OnInit(nullptr);
    EXPECT_EQ(doodad->get_stateKitFsm(), nullptr);
    EXPECT_EQ(doodad->get_doodadParameterTypes()->GetLength(), 1);
}
}

// The two counters are not registered as script fields: they are tallies for the test to read, not
// stored data.
SCRIPT_MEMBERS(doodad_actions_tests::CountingAction)
{
}

SCRIPT_MEMBERS(doodad_actions_tests::StepDoodad)
{
}

SCRIPT_MEMBERS(doodad_actions_tests::CountingTrigger)
{
}
