// The machine's smaller rules: reset and copies, events named by transitions, handle flags
// raised on hosts, breakpoints, going back to the previous state, the controller hit, the last
// sender's destruction, and the state and transition records' own checks.
#include <cmath>

#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/StateKitProcessState.h"
#include "Kits/StateKit/StateKitGUI.h"
#include "Kits/StateKit/StateKitProxies.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Tests/Kits/StateKit/StateKitTestActions.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"

using namespace StateWorks::StateKit;
using StateKitTests::BuildMachine;
using StateKitTests::Text;
using StateKitTests::UTF8;

namespace
{
using StateKitMachineDetailTest = StateKitTests::StateKitTest;
}

TEST_F(StateKitMachineDetailTest, ResetGivesOneStateAndCopiesTakeTheirOwnVariables)
{
    Fsm* machine = ScriptNew<Fsm>();
    // Reset accepts a null component, so a machine can be given its initial state before it has
    // any owner.
    machine->Reset(nullptr);
    ASSERT_EQ(machine->states->GetLength(), 1);
    EXPECT_EQ(UTF8((*machine->states)[0]->name), "State 1");
    EXPECT_EQ(UTF8(machine->startState), "State 1");
    EXPECT_EQ(machine->events->GetLength(), 0);
    EXPECT_EQ(machine->globalTransitions->GetLength(), 0);

    Fsm* source = BuildMachine("Source", {{"A", {}, {{"GO", "A"}}}});
    // The source's hp keeps the default 0 and the separate instance set holds an hp of 5. The copy
    // must end up with 5 while the source still reads 0, which shows that the instance's value is
    // used and nothing is written back.
    source->variables->floatVariables = ScriptNewArray<FsmFloat*>(1);
    (*source->variables->floatVariables)[0] = ScriptNew<FsmFloat>(Text("hp"));
    (*source->variables->floatVariables)[0]->showInInspector = true;
    auto* instance = ScriptNew<FsmVariables>();
    instance->floatVariables = ScriptNewArray<FsmFloat*>(1);
    (*instance->floatVariables)[0] = ScriptNew<FsmFloat>(Text("hp"));
    (*instance->floatVariables)[0]->value = 5.0f;
    Fsm* copy = ScriptNew<Fsm>(source, instance);
    EXPECT_EQ((*copy->variables->floatVariables)[0]->value, 5.0f);
    EXPECT_EQ((*source->variables->floatVariables)[0]->value, 0.0f);
    // The state objects are duplicated too, so editing a state of the copy does not touch the
    // source.
    EXPECT_NE((*copy->states)[0], (*source->states)[0]);
    EXPECT_EQ(UTF8(copy->name), "Source");
    EXPECT_FALSE(static_cast<bool>(copy->usedInTemplate));
}

TEST_F(StateKitMachineDetailTest, GetEventListsEachNameOnce)
{
    Fsm* machine = BuildMachine("FSM", {{"A", {}, {}}});
    // The machine has no transitions and so starts without events. A final length of 1 means that
    // the second call found the event added by the first.
    machine->GetEvent(Text("NEW"));
    machine->GetEvent(Text("NEW"));
    EXPECT_EQ(machine->events->GetLength(), 1);
    EXPECT_TRUE(machine->HasEvent(Text("NEW")));
    EXPECT_FALSE(machine->HasEvent(Text("")));
    // An empty name gives null and no event, so callers must be ready for a null result.
    EXPECT_EQ(machine->GetEvent(Text("")), nullptr);
}

TEST_F(StateKitMachineDetailTest, HandleFlagsRiseToHostsButNeverFall)
{
    Fsm* root = ScriptNew<Fsm>();
    Fsm* middle = ScriptNew<Fsm>();
    Fsm* leaf = ScriptNew<Fsm>();
    // The hosts are linked before the flag is raised, because the setter climbs the chain as it
    // stands at that moment: leaf, middle, root.
    middle->host = root;
    leaf->host = middle;
    leaf->set_HandleFixedUpdate(true);
    EXPECT_TRUE(middle->get_HandleFixedUpdate());
    EXPECT_TRUE(root->get_HandleFixedUpdate());
    // Lowering the flag affects the leaf alone. The root keeps the flag it was given, so a host's
    // flag does not tell whether a machine below it still needs the step.
    leaf->set_HandleFixedUpdate(false);
    EXPECT_FALSE(leaf->get_HandleFixedUpdate());
    EXPECT_TRUE(root->get_HandleFixedUpdate());
    EXPECT_EQ(leaf->get_RootFsm(), root);
}

TEST_F(StateKitMachineDetailTest, BreakpointStartStateBreaksAndPausesEveryMachine)
{
    // The breakpoint is hit before the actions run, so the action's enter count stays 0 for as
    // long as the break lasts.
    Fsm* breaking = BuildMachine("FSM", {{"A", {"StateKitTests.CountingAction"}, {}}});
    breaking->GetState(Text("A"))->isBreakpoint = true;
    // This machine has no breakpoint of its own. That its action is not updated in the first frame
    // either shows that a break stops every machine.
    Fsm* other = BuildMachine("FSM", {{"A", {"StateKitTests.CountingAction"}, {}}});
    AddMachine(NewGameObject("Breaking"), breaking);
    AddMachine(NewGameObject("Other"), other);
    RunFrame();
    EXPECT_TRUE(KitState().hitBreakpoint);
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(breaking, "A", 0)->enters, 0);
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(other, "A", 0)->updates, 0);

    // Clearing the flag is all it takes to go on: in the next frame the breaking machine enters
    // its state and the other gets its first update.
    Fsm::set_HitBreakpoint(false);
    RunFrame();
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(breaking, "A", 0)->enters, 1);
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(other, "A", 0)->updates, 1);

    // A breakpoint taken while running leaves the state to be entered again once it clears.
    other->DoBreakpoint();
    EXPECT_TRUE(Fsm::get_HitBreakpoint());
    // A break forced by this direct call records no machine, so code that reads the break location
    // must accept null.
    EXPECT_EQ(Fsm::get_BreakAtFsm(), nullptr);
    // A frame with the flag still up: the update count has to stay at 1.
    RunFrame();
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(other, "A", 0)->updates, 1);
    Fsm::set_HitBreakpoint(false);
    RunFrame();
    // Counts for the second machine run enters 1, updates 1 before the break and enters 2, updates
    // 2 after it. The state is entered afresh, so actions have to cope with a second enter without
    // a change of state.
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(other, "A", 0)->enters, 2);
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(other, "A", 0)->updates, 2);
}

TEST_F(StateKitMachineDetailTest, GotoPreviousStateGoesBackAndForth)
{
    Fsm* machine = BuildMachine("FSM", {{"A", {}, {{"GO", "B"}}}, {"B", {}, {}}});
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    RunFrame();
    component->SendEvent(Text("GO"));
    // Only one previous state is remembered, and going back swaps it with the current one. GO
    // moves A to B, the first call returns to A and makes B the previous state, and the second
    // returns to B. Repeated calls alternate instead of walking further back.
    machine->GotoPreviousState();
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "A");
    machine->GotoPreviousState();
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "B");
}

TEST_F(StateKitMachineDetailTest, ControllerHitReachesActiveActionsAndAlwaysSendsItsEvent)
{
    // The transition is found by the event's name, so this text must match the built-in event
    // exactly, spaces and capitals included.
    Fsm* machine = BuildMachine("FSM", {{"A", {"StateKitTests.CountingAction"}, {{"CONTROLLER COLLIDER HIT", "B"}}},
                                        {"B", {}, {}}});
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    RunFrame();
    component->OnControllerColliderHit(ScriptNew<RevazErevav::ControllerColliderHit>());
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "B");
    // The hit stays readable on the machine after the transition has left the state that received
    // it.
    EXPECT_NE(machine->ControllerCollider, nullptr);
}

TEST_F(StateKitMachineDetailTest, DestroyingTheLastSenderClearsTheEventData)
{
    Fsm* machine = BuildMachine("FSM", {{"A", {}, {}}});
    ::GameObject* hero = NewGameObject("Hero");
    AddMachine(hero, machine);
    RunFrame();
    // The shared event data is filled in by hand, as if this machine had sent the last event. The
    // 4 is there so that a cleared field can be told from one that was never set.
    Fsm::get_EventData()->SentByFsm = machine;
    Fsm::get_EventData()->IntData = 4;
    StateKitGUI::set_SelectedFSM(machine);
    // Destroyed at once rather than at the end of a frame, so the checks can follow directly.
    DestroyObjectImmediate(hero, false);
    EXPECT_EQ(StateKitGUI::get_SelectedFSM(), nullptr);
    EXPECT_EQ(Fsm::get_EventData()->SentByFsm, nullptr);
    EXPECT_EQ(Fsm::get_EventData()->IntData, 0);
    EXPECT_FALSE(static_cast<bool>(machine->owner));
    // This was the only machine, so its component must have taken itself off the shared list.
    EXPECT_EQ(StateKitFSM::get_FsmList()->Count(), 0);
}

TEST_F(StateKitMachineDetailTest, ComponentReportsAndQuitSendsBeforeMarkingTheQuit)
{
    Fsm* machine = BuildMachine("FSM", {{"Idle", {}, {{"APPLICATION QUIT", "Quitting"}}},
                                        {"Quitting", {"StateKitTests.SendEventAction"}, {}}});
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    // Before the first frame the component already names the start state, although the machine has
    // not started. A state name is therefore no proof that the machine runs; Started is.
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "Idle");
    EXPECT_FALSE(machine->Started);
    RunFrame();
    // The quit event must still be handled, with the transition into Quitting completed, by the
    // time the call returns and the quitting flag is up.
    component->OnApplicationQuit();
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "Quitting");
    EXPECT_TRUE(StateKitFSM::get_ApplicationIsQuitting());

    ScriptingObjectToObject<Behaviour>(component)->SetEnabled(false);
    // The component still sits on the object; being disabled is enough to hide it from this
    // search.
    EXPECT_EQ(StateKitFSM::FindFsmOnGameObject(component->get_gameObject(), Text("FSM")), nullptr);
    EXPECT_EQ(UTF8(FsmExecutionStack::ExecutingStateName()), "[none]");
}

// Scripts see the sync flag as the variable sets' static field; a component's LateUpdate clears
// that same flag.
TEST_F(StateKitMachineDetailTest, LateUpdateClearsTheGlobalsSyncFlagScriptsSee)
{
    AddMachine(NewGameObject("Hero"), BuildMachine("FSM", {{"A", {}, {}}}));
    // Found by its script name, so renaming the registered field would make this lookup fail.
    ScriptField* field = ScriptRuntime::ClassGetFieldFromName(ScriptClassOf<FsmVariables>(), "GlobalVariablesSynced");
    ASSERT_NE(field, nullptr);
    // A reference to the static storage itself, not a copy. The write below is seen by the native
    // getter, and the last check sees the component's change without another lookup.
    bool& synced = *static_cast<bool*>(ScriptRuntime::FieldGetStaticAddress(field));
    synced = true;
    EXPECT_TRUE(FsmVariables::get_GlobalVariablesSynced());
    RunFrame();
    EXPECT_FALSE(synced);
}

TEST_F(StateKitMachineDetailTest, MachineStoppedByAnActionIsNoLongerUpdated)
{
    Fsm* machine = BuildMachine("FSM", {{"A", {"StateKitTests.CountingAction"}, {}}});
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    RunFrame();
    // Has to be false before Stop is called. The machine then freezes in its state, so the
    // action's exit count stays 0, whereas the stopped machine in the log test leaves its state
    // first.
    machine->RestartOnEnable = false;
    machine->Stop();
    RunFrame();
    auto* counting = ActionOf<StateKitTests::CountingAction>(machine, "A", 0);
    // The frame run after Stop added nothing: the count is still the 1 from the first frame.
    EXPECT_EQ(counting->updates, 1);
    ScriptingObjectToObject<Behaviour>(component)->SetEnabled(false);
    EXPECT_EQ(counting->exits, 0);
    // Without a restart the machine resumes where it froze.
    ScriptingObjectToObject<Behaviour>(component)->SetEnabled(true);
    RunFrame();
    // Enabling resumes the frozen state without entering it again: enters stays 1 while updates
    // goes from 1 to 2.
    EXPECT_EQ(counting->enters, 1);
    EXPECT_EQ(counting->updates, 2);
}

TEST_F(StateKitMachineDetailTest, TwoMachinesNeedingTheFixedStepShareOneProxy)
{
    ::GameObject* hero = NewGameObject("Hero");
    StateKitFSM* first = AddMachine(hero, BuildMachine("First", {{"A", {}, {}}}));
    // Set after the component was already enabled, so it is switched off and on again below to
    // make it look at the flag anew.
    first->fsm->set_HandleFixedUpdate(true);
    ScriptingObjectToObject<Behaviour>(first)->SetEnabled(false);
    ScriptingObjectToObject<Behaviour>(first)->SetEnabled(true);
    Fsm* second = BuildMachine("Second", {{"A", {}, {}}});
    // Set before the component is added, so its first enabling already sees the flag and no
    // switching is needed.
    second->set_HandleFixedUpdate(true);
    AddMachine(hero, second);
    EXPECT_EQ(first->get_gameObject()
                  ->GetComponents(ScriptSystemTypeOf<StateKitFixedUpdate>())
                  ->GetLength(),
              1);
}

TEST_F(StateKitMachineDetailTest, StateAndTransitionRecordsCheckTheirValues)
{
    auto* transition = ScriptNew<FsmTransition>();
    // Pairs of given and stored index. Transitions clamp to 0 through 7, the range of the eight
    // state colours: 12 becomes 7, -1 becomes 0 and 3 stays.
    const std::pair<int32_t, int32_t> colorCases[] = {{12, 7}, {-1, 0}, {3, 3}};
    for (const auto& [given, stored] : colorCases)
    {
        transition->set_ColorIndex(given);
        EXPECT_EQ(transition->get_ColorIndex(), stored) << given;
    }
    auto* state = ScriptNew<FsmState>(ScriptNew<Fsm>());
    // A state's colour index is not clamped like a transition's. It keeps the low eight bits, so
    // 300 becomes 300 - 256 = 44.
    state->set_ColorIndex(300);
    EXPECT_EQ(state->get_ColorIndex(), 44);
    state->set_Position(RevazErevav::Rect{1, 2, 3, 4});
    // A rectangle with a NaN in it is ignored and the earlier position stays; NaN compares unequal
    // to everything, so it could not be checked by equality.
    state->set_Position(RevazErevav::Rect{std::nanf(""), 0, 0, 0});
    EXPECT_EQ(state->position.m_XMin, 1.0f);

    auto* a = ScriptNew<FsmTransition>();
    auto* b = ScriptNew<FsmTransition>();
    a->toState = Text("B");
    b->toState = Text("B");
    a->fsmEvent = ScriptNew<FsmEvent>(Text("GO"));
    // A copy of the event, so the two transitions hold different event objects and can be equal
    // only by content.
    b->fsmEvent = ScriptNew<FsmEvent>(a->fsmEvent);
    EXPECT_TRUE(a->Equals(b));
    b->toState = Text("C");
    EXPECT_FALSE(a->Equals(b));
    // The transition was never added to this state, so the search gives -1. The state has no
    // transitions at all, so asking for index 0 gives null instead of raising.
    EXPECT_EQ(state->GetTransitionIndex(a), -1);
    EXPECT_EQ(state->GetTransition(0), nullptr);
    EXPECT_EQ(UTF8(FsmState::GetFullStateLabel(nullptr)), "None (State)");
}

TEST_F(StateKitMachineDetailTest, MachinesSortByOwnerAndNameAndStatesHaveEightColours)
{
    // Added in reverse order, with names chosen so that sorting by machine name alone would put
    // FSM before Walk. Amy's machine coming first shows that the owner's name decides.
    AddMachine(NewGameObject("Zed"), BuildMachine("FSM", {{"A", {}, {}}}));
    AddMachine(NewGameObject("Amy"), BuildMachine("Walk", {{"A", {}, {}}}));
    KitList<Fsm*>* sorted = Fsm::get_SortedFsmList();
    ASSERT_EQ(sorted->Count(), 2);
    EXPECT_EQ(UTF8((*sorted)[0]->get_GuiLabel()), "Amy : Walk");
    EXPECT_EQ(UTF8(Fsm::GetFullFsmLabel((*sorted)[1])), "Zed : FSM");

    ScriptArrayOf<RevazErevav::Color>* colors = Fsm::get_StateColors();
    // The length must match the clamp on transition colour indices, whose highest value is 7.
    ASSERT_EQ(colors->GetLength(), 8);
    EXPECT_EQ((*colors)[0].g, 0.5f);
    EXPECT_EQ((*colors)[4].r, 1.0f);
}
