// The level-end machine's hooks: entering the tally's state raises one level-end event and
// never finishes; darkening without an interface presenter finishes at once.
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/FrontEnd/Tally/LevelEndActions.h"
#include "Tests/Game/FrontEnd/FrontEndMachines.h"
#include "Tests/Game/Time/LevelFrames.h"

namespace FrontEndTests
{
namespace
{
// The handler is a plain function with no target object, so its count has to be a global. It
// outlives a test, which is why SetUp clears it.
int g_LevelEnds = 0;
void CountLevelEnd(ScriptObject*, ScriptObject*)
{
    ++g_LevelEnds;
}

class LevelEndHooksTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        g_LevelEnds = 0;
        EventBus::get_instance()->AddListener<LevelEndReachedEvent>(
            EventBusHandler::Make(&CountLevelEnd, nullptr));
    }
    void TearDown() override
    {
        // The handler is made anew, so function and target must stay the same pair as in SetUp for
        // the listener to be found. The bus is a shared instance, and a listener left on it would
        // go on counting in later tests.
        EventBus::get_instance()->RemoveListener<LevelEndReachedEvent>(
            EventBusHandler::Make(&CountLevelEnd, nullptr));
        LevelFramesTest::TearDown();
    }
};
}

TEST_F(LevelEndHooksTest, EachEntryOfTheTallyStateRaisesOneLevelEndAndTheStateNeverFinishes)
{
    // The FINISHED transition to Done is a trap: if the action ever finished, the machine would
    // leave Tally and the state checks would fail.
    auto* machine = AddMachine(Object("LevelEnd"), R"({"name": "LevelEnd",
        "states": [{"name": "Tally", "actions": [{"type": "Corvane.Speck.StartTally"}],
                    "transitions": [{"event": "FINISHED", "to": "Done"}, {"event": "again", "to": "Tally"}]},
                   {"name": "Done", "actions": []}],
        "globalTransitions": [{"event": "again", "to": "Tally"}]})");
    ASSERT_NE(machine, nullptr);
    // Five frames tell one event per entry from one per frame, which would count 5.
    RunFrames(5);
    EXPECT_EQ(ActiveState(machine), "Tally");
    EXPECT_EQ(g_LevelEnds, 1);
    // The event leads from Tally to Tally, so the state is entered afresh and the count goes from
    // 1 to 2.
    machine->get_Fsm()->Event(Framework::Text("again"));
    RunFrame();
    EXPECT_EQ(g_LevelEnds, 2);
    EXPECT_EQ(ActiveState(machine), "Tally");
}

TEST_F(LevelEndHooksTest, DarkeningWithoutAnInterfacePresenterFinishesAtOnce)
{
    auto* machine = AddMachine(Object("LevelEnd"), R"({"name": "LevelEnd",
        "states": [{"name": "Dark", "actions": [{"type": "Corvane.Speck.TallyDarkenScreen"}],
                    "transitions": [{"event": "FINISHED", "to": "After"}]},
                   {"name": "After", "actions": []}]})");
    ASSERT_NE(machine, nullptr);
    // The test makes no presenter, so the action has nothing to wait for. It must send FINISHED,
    // or the machine would hang in Dark.
    RunFrame();
    EXPECT_EQ(ActiveState(machine), "After");
}
}
