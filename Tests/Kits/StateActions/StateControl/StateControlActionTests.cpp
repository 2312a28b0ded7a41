// State-control and timing actions in stored machines: waits in game and real time, switches to
// states named at run time, the previous state, tests and switches on another machine's state,
// enabling machines, stopping the own one, and template machines run inside a state.
#include <limits>

#include "Kits/StateActions/StateControl/StateControlActions.h"
#include "Kits/StateKit/FsmLog.h"
#include "Kits/StateKit/FsmTemplate.h"
#include "ScriptEngine/ScriptableObject.h"
#include "ScriptEngine/Time.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"
#include "Tools/MachineWriter/MachineWriter.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;

namespace StateActionsTests
{
namespace
{
class StateControlActionsTest : public StateActionsTest
{
protected:
    // A template holding the machine of the description.
    FsmTemplate* NewTemplate(const char* name, const Json& machine)
    {
        // Keep records the template's id, which lets later descriptions refer to it as "@name" and
        // has it destroyed at tear-down.
        auto* made = SE::ScriptableObject::CreateInstance<FsmTemplate>();
        made->set_name(Text(name));
        Keep(made);
        std::string error;
        // There is no object resolver here and "@Name" texts are not translated, so a template's
        // description must not refer to objects.
        made->fsm = static_cast<Fsm*>(MachineWriter::BuildMachine(machine, nullptr, error));
        EXPECT_EQ(error, "");
        return made;
    }

    // The caller gives only the timing fields; the type and the finish event are filled in here.
    // Each call creates another object called "Waiter", so tests tell the machines apart by the
    // returned component.
    StateKitFSM* AddWait(Json wait)
    {
        wait["type"] = "Wait";
        wait["finishEvent"] = "done";
        return AddMachine(NewGameObject("Waiter"), Machine("wait", {State("Wait", {wait}, {Transition("done", "Done")}),
                                                                    State("Done", Json::array())}));
    }
};
}

TEST_F(StateControlActionsTest, AWaitInGameTimeStandsStillAtTimeScaleZeroAndOneInRealTimeDoesNot)
{
    // A step of 0.25 is exact in binary, so the sums land on whole seconds without rounding error.
    SetFrameTime(0.25f);
    SE::Time::set_timeScale(0.0f);
    // At scale zero each frame adds nothing to game time, so this wait cannot end however many
    // frames run.
    StateKitFSM* gameTime = AddWait({{"time", 1.0}});
    StateKitFSM* realTime = AddWait({{"time", 1.0}, {"realTime", true}});
    // Real time starts at the first machine update: the fifth frame reaches one second.
    RunFrames(4);
    EXPECT_EQ(ActiveState(realTime), "Wait");
    RunFrame();
    EXPECT_EQ(ActiveState(realTime), "Done");
    // That makes 25 frames, or 6.25 s on the clock, with the game-time wait still at its start.
    RunFrames(20);
    EXPECT_EQ(ActiveState(gameTime), "Wait");
}

TEST_F(StateControlActionsTest, AWaitOfNothingSendsItsEventOnEntryAndOneOfAFrameTakesAFrame)
{
    StateKitFSM* none = AddWait({{"time", 0.0}});
    // Never reached, a wait of NaN seconds would hold its state for good: it is one of none.
    StateKitFSM* notANumber = AddWait({{"time", std::numeric_limits<float>::quiet_NaN()}});
    // Shorter than the 0.02 s frame, so the update in the frame of entry already ends it.
    StateKitFSM* short_ = AddWait({{"time", 0.001}});
    // One frame gives 0.02 s, short of 0.03; the second brings it to 0.04 and the wait ends.
    StateKitFSM* twoFrames = AddWait({{"time", 0.03}});
    RunFrame();
    EXPECT_EQ(ActiveState(none), "Done");
    EXPECT_EQ(ActiveState(notANumber), "Done");
    EXPECT_EQ(ActiveState(short_), "Done");
    EXPECT_EQ(ActiveState(twoFrames), "Wait");
    RunFrame();
    EXPECT_EQ(ActiveState(twoFrames), "Done");
}

TEST_F(StateControlActionsTest, GoToStateByNameSwitchesTheOwnMachineUnlessAnotherIsNamed)
{
    SE::GameObject* other = NewGameObject("Other");
    // Neither state has actions or transitions, so this machine can only move when another one
    // switches it.
    StateKitFSM* otherMachine =
        AddMachine(other, Machine("other", {State("Idle", Json::array()), State("Far", Json::array())}));
    // A null fsmName leaves the field out of the description, which is the None case. The
    // gameObject always names Other, so the first part of the test can show that it is ignored
    // then.
    auto goTo = [](Json fsmName, const char* stateName) {
        Json action = {{"type", "GoToStateByName"},
                       {"gameObject", {{"ownerOption", 1}, {"gameObject", "@Other"}}},
                       {"stateName", stateName},
                       {"stateFoundEvent", "found"},
                       {"stateNotFoundEvent", "missing"}};
        if (!fsmName.is_null())
            action["fsmName"] = std::move(fsmName);
        return action;
    };
    // Each event is handled in one state only: "missing" in Start and "found" in Far. Reaching
    // FoundHere therefore proves that the switch came before the event, because Start would have
    // ignored "found" and the machine would have stayed in Far.
    auto machine = [](Json action) {
        return Machine("own", {State("Start", {std::move(action)}, {Transition("missing", "Missing")}),
                               State("Far", Json::array(), {Transition("found", "FoundHere")}),
                               State("FoundHere", Json::array()), State("Missing", Json::array())});
    };

    // fsmName left None: the own machine switches, whatever gameObject names, and the found event
    // reaches its new state.
    StateKitFSM* own = AddMachine(NewGameObject("Own"), machine(goTo(nullptr, "Far")));
    RunFrame();
    EXPECT_EQ(ActiveState(own), "FoundHere");
    EXPECT_EQ(ActiveState(otherMachine), "Idle");

    // With "other" named, the switch happens over there. This machine remains in Start, which has
    // no transition for "found".
    StateKitFSM* named = AddMachine(NewGameObject("Named"), machine(goTo("other", "Far")));
    RunFrame();
    EXPECT_EQ(ActiveState(otherMachine), "Far");
    EXPECT_EQ(ActiveState(named), "Start");

    // No state is called "Nowhere", so the machine stays in Start long enough to take "missing" to
    // its own Missing state.
    StateKitFSM* missing = AddMachine(NewGameObject("Missing"), machine(goTo(nullptr, "Nowhere")));
    RunFrame();
    EXPECT_EQ(ActiveState(missing), "Missing");
}

TEST_F(StateControlActionsTest, GotoPreviousStateGoesBackOnlyWhenThereIsOne)
{
    // A leads to B, B to C, and C returns to B. B stores the name of the state it was entered
    // from, so the variable shows which way the machine arrived: "A" the first time and "C" the
    // second.
    StateKitFSM* component = AddMachine(
        NewGameObject("Back"),
        Machine("back",
                {State("A", {{{"type", "GotoPreviousState"}}, {{"type", "NextFrameEvent"}, {"sendEvent", "on"}}},
                       {Transition("on", "B")}),
                 State("B", {{{"type", "GetPreviousStateName"}, {"storeName", Bound("previous")}},
                             {{"type", "NextFrameEvent"}, {"sendEvent", "back"}}},
                       {Transition("back", "C")}),
                 State("C", {{{"type", "GotoPreviousState"}}})},
                {Var("previous", "string", "")}));
    // Has to come after AddMachine, because initialising a machine turns the logs off, and before
    // the frames whose entries are counted.
    EnableMachineLogs();
    // Counts entries of this machine's own log that mention a return to B; the comparison adds 1
    // or 0.
    auto goBackEntries = [&] {
        int count = 0;
        KitList<FsmLogEntry*>* entries = component->get_Fsm()->get_MyLog()->entries;
        for (int32_t i = 0; i < entries->Count(); ++i)
            count += UTF8((*entries)[i]->Text).find("Goto Previous State: B") != std::string::npos;
        return count;
    };
    RunFrame();
    // A had no previous state: no switch and nothing logged; then on to B.
    EXPECT_EQ(ActiveState(component), "B");
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "previous")), "A");
    EXPECT_EQ(goBackEntries(), 0);
    // C goes straight back to B.
    RunFrame();
    EXPECT_EQ(ActiveState(component), "B");
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "previous")), "C");
    EXPECT_EQ(goBackEntries(), 1);
}

TEST_F(StateControlActionsTest, StateTestsAndSwitchesReadAnotherMachinesActiveState)
{
    SE::GameObject* other = NewGameObject("Other");
    AddMachine(other, Machine("other", {State("Patrol", Json::array())}));
    // Only the expected events have transitions. A wrong test result would leave the machine in
    // Test, and a wrong match would leave it in Switch.
    StateKitFSM* tester = AddMachine(
        NewGameObject("Tester"),
        Machine("tester",
                {State("Test",
                       {{{"type", "FsmStateTest"}, {"gameObject", "@Other"}, {"stateName", "Patrol"},
                         {"trueEvent", "yes"}, {"falseEvent", "no"}, {"storeResult", Bound("result")}}},
                       {Transition("yes", "Switch")}),
                 State("Switch",
                       {{{"type", "FsmStateSwitch"}, {"gameObject", "@Other"}, {"compareTo", {"Idle", "Patrol"}},
                         {"sendEvent", {"idle", "patrol"}}}},
                       {Transition("patrol", "Patrolling")}),
                 State("Patrolling", Json::array())},
                {Var("result", "bool", false)}));
    // Both actions decide on entry, so one frame carries the machine through Test and Switch into
    // Patrolling.
    RunFrame();
    EXPECT_TRUE(ValueOf<FsmBool>(tester, "result"));
    EXPECT_EQ(ActiveState(tester), "Patrolling");
}

TEST_F(StateControlActionsTest, EnableFsmDisablesWhileItsStateIsActiveAndResetsOnExit)
{
    SE::GameObject* other = NewGameObject("Other");
    StateKitFSM* otherMachine = AddMachine(other, Machine("other", {State("Idle", Json::array())}));
    // The state On has no actions, so the other machine can only be enabled again by leaving Off.
    // The wait of 0.05 s covers two frames (0.04 s) and ends in the third (0.06 s).
    AddMachine(NewGameObject("Switcher"),
               Machine("switcher",
                       {State("Off",
                              {{{"type", "EnableFSM"}, {"gameObject", {{"ownerOption", 1}, {"gameObject", "@Other"}}},
                                {"enable", false}},
                               {{"type", "Wait"}, {"time", 0.05}, {"finishEvent", "on"}}},
                              {Transition("on", "On")}),
                        State("On", Json::array())}));
    RunFrames(2);
    EXPECT_FALSE(otherMachine->get_enabled());
    RunFrame();
    EXPECT_TRUE(otherMachine->get_enabled());

    // No machine of that name on the owner: reported to the machine's log.
    AddMachine(NewGameObject("Lonely"), Machine("lonely", {State("Off", {{{"type", "EnableFSM"}, {"fsmName", "nobody"}}})}));
    // Needed after AddMachine, which turned the logs off, and before the frame in which the action
    // reports its error.
    EnableMachineLogs();
    RunFrame();
    // The console has not been cleared since the start of the test, so the count of one also shows
    // that the first half logged no error. The assertion guards the access to errors[0].
    const std::vector<std::string> errors = ConsoleTexts('E');
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Missing FsmComponent!"), std::string::npos) << errors[0];
}

TEST_F(StateControlActionsTest, FinishFsmStopsTheMachine)
{
    // IntAdd stands after FinishFSM in the same state and would add every frame. The global
    // transition "go" would take a machine that still handled events to Never.
    StateKitFSM* component = AddMachine(
        NewGameObject("Stop"),
        Machine("stop", {State("Stop", {{{"type", "FinishFSM"}}, {{"type", "IntAdd"}, {"intVariable", Bound("count")},
                                                                   {"add", 1}, {"everyFrame", true}}}),
                         State("Never", Json::array())},
                {Var("count", "int", 0)}, {Transition("go", "Never")}));
    RunFrames(3);
    // The machine restarts on enable, so stopping left and cleared its state; no update ran the
    // counter after its entry, and events find the machine finished.
    EXPECT_EQ(ValueOf<FsmInt>(component, "count"), 1);
    EXPECT_TRUE(component->get_Fsm()->Finished);
    component->SendEvent(Text("go"));
    EXPECT_EQ(ActiveState(component), "");
}

TEST_F(StateControlActionsTest, RunFsmFinishingOnEntrySendsItsEventInOnEnter)
{
    // The template has to exist before the host is added, since "@Quitter" is looked up at that
    // moment. The returned pointer itself is not needed.
    FsmTemplate* quitter = NewTemplate("Quitter", Machine("quitter", {State("Quit", {{{"type", "FinishFSM"}}})}));
    (void)quitter;
    // id starts at -1, so the 0 expected below must have been written by RunFSM. IntAdd comes
    // second in the list to reveal whether the state was left before its entry finished.
    StateKitFSM* component = AddMachine(
        NewGameObject("Host"),
        Machine("host",
                {State("Run",
                       {{{"type", "RunFSM"}, {"fsmTemplateControl", {{"fsmTemplate", "@Quitter"}}},
                         {"storeID", Bound("id")}, {"finishEvent", "done"}},
                        {{"type", "IntAdd"}, {"intVariable", Bound("after")}, {"add", 1}}},
                       {Transition("done", "Done")}),
                 State("Done", Json::array())},
                {Var("id", "int", -1), Var("after", "int", 0)}));
    RunFrame();
    // The event came from OnEnter: the action after RunFSM was never entered.
    EXPECT_EQ(ActiveState(component), "Done");
    EXPECT_EQ(ValueOf<FsmInt>(component, "after"), 0);
    EXPECT_EQ(ValueOf<FsmInt>(component, "id"), 0);
}

// A damaged template without its machine runs nothing: the host loads whole, the action ends on
// entry as one without a template (no event) and the console names the template.
TEST_F(StateControlActionsTest, RunFsmOverATemplateWithoutItsMachineLogsAndEndsOnEntry)
{
    // The machine is built first and then taken away, leaving a template that can still be found
    // by name but has nothing to run.
    NewTemplate("Hollow", Machine("hollow", {State("Idle", Json::array())}))->fsm = nullptr;
    StateKitFSM* component = AddMachine(
        NewGameObject("Host"),
        Machine("host",
                {State("Run",
                       {{{"type", "RunFSM"}, {"fsmTemplateControl", {{"fsmTemplate", "@Hollow"}}},
                         {"finishEvent", "done"}},
                        {{"type", "IntAdd"}, {"intVariable", Bound("after")}, {"add", 1}}},
                       {Transition("done", "Done")}),
                 State("Done", Json::array())},
                {Var("after", "int", 0)}));
    // AddMachine returns null when the machine cannot be built, so this stops the test before the
    // pointer is used.
    ASSERT_NE(component, nullptr);
    RunFrame();
    // Still in Run, so "done" was not sent, and after is 1 because entry went on to the second
    // action.
    EXPECT_EQ(ActiveState(component), "Run");
    EXPECT_EQ(ValueOf<FsmInt>(component, "after"), 1);
    EXPECT_EQ(ActionOf<Actions::RunFSM>(component, "Run", 0)->get_RunFsm(), nullptr);
    // Comparing the whole list demands exactly this one error. It reaches the console although
    // machine logs were not turned on.
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>{"RunFSM: the template Hollow holds no state machine"});
}

// A template that runs itself would make sub machines inside sub machines until the stack ran
// out: the host runs it once, and inside it the template is reported and not run again.
TEST_F(StateControlActionsTest, RunFsmOfATemplateThatRunsItselfRunsItOnceAndLogs)
{
    // NewTemplate does not fit here: the machine refers to its own template, so the template and
    // its id must exist before the machine is built.
    auto* loop = SE::ScriptableObject::CreateInstance<FsmTemplate>();
    loop->set_name(Text("Loop"));
    Keep(loop);
    // Uses the numeric id and not "@Loop", because the direct build below does not translate
    // names. The host can use the same action, since numbers pass through name resolution
    // untouched.
    const Json runLoop = {{"type", "RunFSM"}, {"fsmTemplateControl", {{"fsmTemplate", loop->GetInstanceID()}}}};
    std::string error;
    // The template is the one object this description refers to, so the resolver returns it
    // whatever id is asked for.
    loop->fsm = static_cast<Fsm*>(MachineWriter::BuildMachine(
        Machine("loop", {State("Again", {runLoop})}),
        [loop](int64_t, ScriptClass*, std::string&) -> ScriptObject* { return loop; }, error));
    ASSERT_EQ(error, "");
    StateKitFSM* component = AddMachine(NewGameObject("Host"), Machine("host", {State("Run", {runLoop})}));
    ASSERT_NE(component, nullptr);
    RunFrame();
    // Follows the nesting down one level: the host's action holds the first run of Loop, and the
    // same action inside that run must hold none.
    Fsm* sub = ActionOf<Actions::RunFSM>(component, "Run", 0)->get_RunFsm();
    ASSERT_NE(sub, nullptr);
    auto* inner = static_cast<Actions::RunFSM*>((*sub->GetState(Text("Again"))->get_Actions())[0]);
    EXPECT_EQ(inner->get_RunFsm(), nullptr);
    EXPECT_EQ(ConsoleTexts('E'),
              std::vector<std::string>{"RunFSM: the template Loop runs itself and is not run again inside itself"});
}

// Both variables are called hp but start at 0 in the template and 7 in the host, so the result
// tells which value was used. Without the override the two adds would give 2 and not 9.
TEST_F(StateControlActionsTest, RunFsmPassesTheHostsVariableThroughAnOverrideAndRunsWithTheState)
{
    NewTemplate("Counter",
                Machine("counter",
                        {State("Count", {{{"type", "FloatAdd"}, {"floatVariable", Bound("hp")}, {"add", 1.0},
                                          {"everyFrame", true}}})},
                        {Var("hp", "float", 0.0)}));
    StateKitFSM* component = AddMachine(
        NewGameObject("Host"),
        Machine("host",
                {State("Run", {{{"type", "RunFSM"},
                                {"fsmTemplateControl",
                                 {{"fsmTemplate", "@Counter"},
                                  {"fsmVarOverrides",
                                   {{{"variable", {{"useVariable", true}, {"name", "hp"}}},
                                     {"fsmVar", {{"variableName", "hp"}, {"useVariable", true}, {"type", 0}}}}}}}}}})},
                {Var("hp", "float", 7.0)}));
    RunFrame();
    Fsm* sub = ActionOf<Actions::RunFSM>(component, "Run", 0)->get_RunFsm();
    ASSERT_NE(sub, nullptr);
    // The override's 7 on entry, one add there and one in the frame's update.
    EXPECT_FLOAT_EQ(sub->variables->GetFsmFloat(Text("hp"))->value, 9.0f);
    // The adds went to the sub machine's own variable. The override passes the value in, and the
    // host's hp does not follow it.
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "hp"), 7.0f);
    EXPECT_EQ(sub->host, component->get_Fsm());
}

TEST_F(StateControlActionsTest, SmallUtilitiesStoreTheOwnerAndShowTheLabel)
{
    SE::GameObject* owner = NewGameObject("Owner");
    // The variable "me" is declared without a value and is filled by GetOwner. Comment has no
    // expectation of its own; it only has to load and run beside the others.
    StateKitFSM* component = AddMachine(
        owner, Machine("small", {State("Run", {{{"type", "GetOwner"}, {"storeGameObject", Bound("me")}},
                                               {{"type", "DrawStateLabel"}, {"showLabel", false}},
                                               {{"type", "Comment"}, {"comment", "for authors"}}})},
                       {Var("me", "gameObject")}));
    // Turned on by hand before the frame, so that finding it off afterwards can only be the work
    // of DrawStateLabel.
    component->get_Fsm()->showStateLabel = true;
    RunFrame();
    EXPECT_EQ(ValueOf<FsmGameObject>(component, "me").Get(), owner);
    EXPECT_FALSE(component->get_Fsm()->showStateLabel);
}
}
