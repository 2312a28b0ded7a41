// Machines on state-machine components driven frame by frame: start and "FINISHED", the sender
// rule, global transitions first, the loop limit, delayed events with their data, stopping and
// restarting, and action finishing inside a pass.
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmLog.h"
#include "Kits/StateKit/StateKitProcessState.h"
#include "Runtime/core/behaviours/Behaviour.h"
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
using StateKitMachineTest = StateKitTests::StateKitTest;

// BuildMachine gets these names as text and the action objects are made from them later, so a
// misspelled one compiles and yields a MissingAction.
constexpr const char* kCountingAction = "StateKitTests.CountingAction";
constexpr const char* kSendEventAction = "StateKitTests.SendEventAction";
constexpr const char* kSwitchNowAction = "StateKitTests.SwitchNowAction";

bool ComponentEnabled(StateKitFSM* component)
{
    return ScriptingObjectToObject<Behaviour>(component)->GetEnabled();
}
}

TEST_F(StateKitMachineTest, StartEntersTheStartStateAndFinishedMovesOn)
{
    // A has no actions, so nothing holds it back from finishing, yet it is still active right
    // after AddMachine: FINISHED is followed in the first frame, not during the start.
    Fsm* machine = BuildMachine("FSM", {{"A", {}, {{"FINISHED", "B"}}}, {"B", {kCountingAction}, {}}});
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "A");
    EXPECT_TRUE(machine->initialized);
    // Compares pointers: the transition stored under the name "FINISHED" must end up holding the
    // one shared event object, not another event with the same name.
    EXPECT_EQ(machine->GetState(Text("A"))->transitions->operator[](0)->fsmEvent, FsmEvent::get_Finished());

    RunFrame();
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "B");
    // The counts that guard against endless bouncing are back at 0 after the frame. If they
    // carried on, ordinary visits over many frames would reach the limit.
    for (FsmState* state : *machine->states)
        EXPECT_EQ(state->loopCount, 0);
    auto* counting = ActionOf<StateKitTests::CountingAction>(machine, "B", 0);
    EXPECT_EQ(counting->awakes, 1);
    EXPECT_EQ(counting->enters, 1);
    EXPECT_EQ(counting->updates, 1);
    EXPECT_EQ(counting->lateUpdates, 1);
}

TEST_F(StateKitMachineTest, OwnSendWaitsForThePassOthersSwitchAtOnce)
{
    Fsm* machine = BuildMachine("FSM", {{"A", {kCountingAction, kSendEventAction, kCountingAction}, {{"GO", "B"}}},
                                        {"B", {}, {{"BACK", "A"}}}});
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    auto* sender = ActionOf<StateKitTests::SendEventAction>(machine, "A", 1);
    sender->eventName = Text("GO");
    sender->sendOnUpdate = true;
    auto* after = ActionOf<StateKitTests::CountingAction>(machine, "A", 2);

    RunFrame();
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "B");
    // The third action got its update although GO was sent before its turn: the switch to B came
    // after the walk over A, still within the frame.
    EXPECT_EQ(after->updates, 1);

    component->SendEvent(Text("BACK"));
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "A");
    EXPECT_EQ(FsmExecutionStack::StackCount(), 0);
}

TEST_F(StateKitMachineTest, GlobalTransitionBeatsTheStatesUnlessItsTargetIsMissing)
{
    // HIT leads to C from the global list and to B from the state's own, so the state reached
    // tells which list was asked first.
    Fsm* machine = BuildMachine("FSM", {{"A", {}, {{"HIT", "B"}, {"OTHER", "B"}}}, {"B", {}, {}}, {"C", {}, {}}},
                                {{"HIT", "C"}, {"OTHER", "Nowhere"}});
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    RunFrame();
    component->SendEvent(Text("HIT"));
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "C");

    // OTHER is global here too, but no state is called Nowhere. The global transition must not
    // swallow the event: A's own transition to B gets its turn.
    Fsm* second = BuildMachine("FSM", {{"A", {}, {{"OTHER", "B"}}}, {"B", {}, {}}}, {{"OTHER", "Nowhere"}});
    StateKitFSM* secondComponent = AddMachine(NewGameObject("Other"), second);
    RunFrame();
    secondComponent->SendEvent(Text("OTHER"));
    EXPECT_EQ(UTF8(secondComponent->get_ActiveStateName()), "B");
    EXPECT_EQ(second->LastTransition, (*second->GetState(Text("A"))->transitions)[0]);
}

// A damaged file can leave a state without its transition list and a transition list with an
// empty entry: the machine starts, and events follow the transitions that are left.
TEST_F(StateKitMachineTest, AMissingTransitionListOrEntryIsSkipped)
{
    // The damage is done between BuildMachine and AddMachine, so the start already has to cope
    // with it.
    Fsm* machine = BuildMachine("FSM", {{"A", {}, {{"GO", "B"}}}, {"B", {}, {}}, {"C", {}, {}}}, {{"HIT", "C"}});
    machine->GetState(Text("B"))->transitions = nullptr;
    // Slot 0 of the new array stays null and the real transition goes to slot 1, where a search
    // that stopped at the first empty entry would miss it.
    ScriptArrayOf<FsmTransition*>* global = ScriptNewArray<FsmTransition*>(2);
    (*global)[1] = (*machine->globalTransitions)[0];
    machine->globalTransitions = global;
    ScriptArrayOf<FsmTransition*>* own = ScriptNewArray<FsmTransition*>(2);
    (*own)[1] = (*machine->GetState(Text("A"))->transitions)[0];
    machine->GetState(Text("A"))->transitions = own;

    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    RunFrame();
    component->SendEvent(Text("GO"));
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "B");
    component->SendEvent(Text("GO"));
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "B");
    component->SendEvent(Text("HIT"));
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "C");
}

TEST_F(StateKitMachineTest, BouncingStatesStopAtTheLoopLimit)
{
    struct LoopCase
    {
        // 0 means no override, which gives the default of 1000.
        int32_t maxLoopCount;
        int32_t entriesOfA;
        const char* message;
    };
    const LoopCase cases[] = {
        {0, 1000, "Bouncer : FSM : A : Loop count exceeded maximum: 1000 Default is 1000. Override in Fsm Inspector."},
        {5, 5, "Bouncer : FSM : A : Loop count exceeded maximum: 5 Default is 1000. Override in Fsm Inspector."},
    };
    for (const LoopCase& loop : cases)
    {
        Fsm* machine = BuildMachine("FSM", {{"A", {kCountingAction}, {{"FINISHED", "B"}}},
                                            {"B", {}, {{"FINISHED", "A"}}}});
        machine->set_MaxLoopCountOverride(loop.maxLoopCount);
        StateKitFSM* component = AddMachine(NewGameObject("Bouncer"), machine);
        // With -1 the action finishes as it is entered. Setting it after AddMachine is early
        // enough, because A's actions are first entered in the frame that follows.
        ActionOf<StateKitTests::CountingAction>(machine, "A", 0)->finishAfter = -1;
        RunFrame();
        EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(machine, "A", 0)->enters, loop.entriesOfA);
        EXPECT_FALSE(ComponentEnabled(component));
        // back() on an empty vector is undefined, so the test has to stop here if no error was
        // logged.
        ASSERT_FALSE(ConsoleTexts('E').empty());
        EXPECT_EQ(ConsoleTexts('E').back(), loop.message);
        EXPECT_EQ(FsmExecutionStack::StackCount(), 0);
    }
    // A negative override is stored as 0, and 0 reads back as the default: -3 gives a maxLoopCount
    // of 0 and a get_MaxLoopCount() of 1000.
    Fsm* probe = ScriptNew<Fsm>();
    probe->set_MaxLoopCountOverride(-3);
    EXPECT_EQ(probe->maxLoopCount, 0);
    EXPECT_EQ(probe->get_MaxLoopCount(), 1000);
}

TEST_F(StateKitMachineTest, DelayedEventFiresWhenItsTimeRunsOutWithTheDataItCaptured)
{
    Fsm* machine = BuildMachine("FSM", {{"A", {kSendEventAction}, {{"LATER", "B"}}}, {"B", {kSendEventAction}, {}}});
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    auto* delayer = ActionOf<StateKitTests::SendEventAction>(machine, "A", 0);
    delayer->eventName = Text("LATER");
    delayer->delay = 0.5f;
    // At 0.2 a frame the delay of 0.5 is still running after two frames (0.4) and over in the
    // third (0.6). The entry frame counts, or a fourth would be needed.
    StateKitTests::SetTestFrameTime(0.2f);

    FsmEventData* before = Fsm::get_EventData();
    RunFrame();
    RunFrame();
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "A");
    RunFrame();
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "B");
    // The 7 was captured with the event when it was queued in the first frame, and B's action sees
    // it on entry, when the event is delivered two frames later.
    EXPECT_EQ(ActionOf<StateKitTests::SendEventAction>(machine, "B", 0)->intDataOnEnter, 7);
    // The former data object is current again after the delivery. Its IntData is still 0, so the
    // captured data stood in for it and was not written into it.
    EXPECT_EQ(Fsm::get_EventData(), before);
    EXPECT_EQ(before->IntData, 0);
    EXPECT_EQ(machine->get_DelayedEvents()->Count(), 0);
}

TEST_F(StateKitMachineTest, KilledDelayedEventsNeverFire)
{
    Fsm* machine = BuildMachine("FSM", {{"A", {}, {{"LATER", "B"}}}, {"B", {}, {}}});
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    RunFrame();
    // A delay of 0 is due by the next frame, so it takes the kill in between to keep the machine
    // in A.
    DelayedEvent* pending = machine->DelayedEvent(FsmEvent::GetFsmEvent("LATER"), 0.0f);
    machine->KillDelayedEvents();
    RunFrame();
    // A killed event is not reported as sent, while a null one is: a caller polling WasSent with
    // no event held gets true and does not wait for ever.
    EXPECT_FALSE(DelayedEvent::WasSent(pending));
    EXPECT_TRUE(DelayedEvent::WasSent(nullptr));
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "A");
}

TEST_F(StateKitMachineTest, DisablingStopsAndEnablingRestartsFromTheStartState)
{
    Fsm* machine = BuildMachine("FSM", {{"A", {kCountingAction}, {{"GO", "B"}}}, {"B", {kCountingAction}, {}}});
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    RunFrame();
    component->SendEvent(Text("GO"));
    auto* inB = ActionOf<StateKitTests::CountingAction>(machine, "B", 0);
    auto* inA = ActionOf<StateKitTests::CountingAction>(machine, "A", 0);

    Behaviour* behaviour = ScriptingObjectToObject<Behaviour>(component);
    behaviour->SetEnabled(false);
    EXPECT_EQ(inB->exits, 1);
    EXPECT_TRUE(machine->Finished);
    EXPECT_EQ(StateKitFSM::get_FsmList()->Count(), 0);
    behaviour->SetEnabled(true);
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "A");
    // A was entered before, so restarting runs its exit before its entry.
    EXPECT_EQ(inA->exits, 2);
    // One entry from the first frame and one from the restart. No frame runs after
    // SetEnabled(true), so enabling enters A itself.
    EXPECT_EQ(inA->enters, 2);
}

TEST_F(StateKitMachineTest, ActionFinishingMidWalkMakesTheNextSkipThatPass)
{
    Fsm* machine = BuildMachine("FSM", {{"A", {kCountingAction, kCountingAction, kCountingAction}, {}}});
    AddMachine(NewGameObject("Hero"), machine);
    // Action 0 finishes in its first update, while the walk stands on it. The result is that of an
    // index walk over a shrinking list: action 1 moves up into slot 0, the walk goes on to slot 1
    // and finds action 2, so action 1 misses this pass.
    ActionOf<StateKitTests::CountingAction>(machine, "A", 0)->finishAfter = 1;
    RunFrame();
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(machine, "A", 1)->updates, 0);
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(machine, "A", 2)->updates, 1);
    RunFrame();
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(machine, "A", 0)->updates, 1);
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(machine, "A", 1)->updates, 1);
}

// The frame passes read the running actions from a copy the machine keeps; every change to the
// running list between frames, and a change of state, reaches the next pass.
TEST_F(StateKitMachineTest, RunningActionsChangedBetweenFramesReachTheNextPass)
{
    Fsm* machine = BuildMachine("FSM", {{"A", {kCountingAction, kCountingAction, kCountingAction}, {{"GO", "B"}}},
                                        {"B", {kCountingAction, kCountingAction, kCountingAction}, {{"BACK", "A"}}}});
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    auto* first = ActionOf<StateKitTests::CountingAction>(machine, "A", 0);
    auto* second = ActionOf<StateKitTests::CountingAction>(machine, "A", 1);
    auto* third = ActionOf<StateKitTests::CountingAction>(machine, "A", 2);
    auto* inB = ActionOf<StateKitTests::CountingAction>(machine, "B", 0);
    RunFrame();

    // Two lists at the same version: the copy must tell them apart.
    component->SendEvent(Text("GO"));
    // Written after B has been entered, so that nothing changes the number again before the pass.
    // A copy checked by version alone would be taken as current, and A's actions would be updated
    // in B's place.
    machine->GetState(Text("B"))->activeActions->_version = machine->GetState(Text("A"))->activeActions->_version;
    RunFrame();
    EXPECT_EQ(inB->updates, 1);
    EXPECT_EQ(first->updates, 1);
    component->SendEvent(Text("BACK"));
    RunFrame();
    EXPECT_EQ(inB->updates, 1);
    EXPECT_EQ(first->updates, 2);

    second->Finish();
    RunFrame();
    EXPECT_EQ(first->updates, 3);
    EXPECT_EQ(second->updates, 2);
    EXPECT_EQ(third->updates, 3);

    // Changed from outside the kit, through the list itself.
    machine->GetState(Text("A"))->get_ActiveActions()->Add(second);
    // The list is now third, second: the re-added action goes from 2 to 3, first stays at 3 and
    // third reaches 4. No call on the machine announces the change, so the pass has to notice it
    // from the list.
    KitListRemove(machine->GetState(Text("A"))->get_ActiveActions(), static_cast<FsmStateAction*>(first));
    RunFrame();
    EXPECT_EQ(first->updates, 3);
    EXPECT_EQ(second->updates, 3);
    EXPECT_EQ(third->updates, 4);
}

// A state running more actions than the machine's copy holds walks its list itself, alike.
TEST_F(StateKitMachineTest, LongStatesWalkTheirListWithTheSameOrder)
{
    // Two more than the copy can hold, so the walk is on the list itself whatever the capacity is
    // set to.
    std::vector<const char*> actions(FsmRunningActions::kCapacity + 2, kCountingAction);
    Fsm* machine = BuildMachine("FSM", {{"A", actions, {}}});
    AddMachine(NewGameObject("Hero"), machine);
    ActionOf<StateKitTests::CountingAction>(machine, "A", 0)->finishAfter = 1;
    RunFrame();
    RunFrame();
    // Two passes give two updates, except for action 1, which misses the first pass when action 0
    // finishes ahead of it.
    for (int i = 1; i < FsmRunningActions::kCapacity + 2; ++i)
        EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(machine, "A", i)->updates, i == 1 ? 1 : 2) << i;
}

// A switch inside the walk exits the state but leaves its list: the walk goes on over the old
// state's remaining actions. A pass run from inside the walk walks the new state, and the walk
// under way still finishes the old one.
TEST_F(StateKitMachineTest, SwitchInsideTheWalkFinishesTheOldStatesWalk)
{
    for (bool updateAfter : {false, true})
    {
        Fsm* machine =
            BuildMachine("FSM", {{"A", {kCountingAction, kSwitchNowAction, kCountingAction}, {{"NOW", "B"}}},
                                 {"B", {kCountingAction, kCountingAction, kCountingAction}, {}}});
        StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
        auto* switcher = ActionOf<StateKitTests::SwitchNowAction>(machine, "A", 1);
        // Unlike an action's own SendEvent, this switch does not wait for the pass: A is exited
        // while its action 2 is still to be updated.
        switcher->eventName = Text("NOW");
        switcher->updateAfter = updateAfter;
        auto* lastOfA = ActionOf<StateKitTests::CountingAction>(machine, "A", 2);
        auto* lastOfB = ActionOf<StateKitTests::CountingAction>(machine, "B", 2);

        RunFrame();
        EXPECT_EQ(UTF8(component->get_ActiveStateName()), "B");
        // Updated once although A had already been exited, and exited once: the rest of the walk
        // must not bring on a second exit.
        EXPECT_EQ(lastOfA->updates, 1);
        EXPECT_EQ(lastOfA->exits, 1);
        // In this frame B's actions can get an update from the nested pass alone, as the outer
        // walk keeps to A. The next frame then adds one in both cases.
        EXPECT_EQ(lastOfB->updates, updateAfter ? 1 : 0);
        RunFrame();
        EXPECT_EQ(lastOfA->updates, 1);
        EXPECT_EQ(lastOfB->updates, updateAfter ? 2 : 1);
        EXPECT_EQ(FsmExecutionStack::StackCount(), 0);
    }
}

TEST_F(StateKitMachineTest, SequenceStateRunsItsActionsOneAfterAnother)
{
    Fsm* machine =
        BuildMachine("FSM", {{"A", {kCountingAction, kCountingAction, kCountingAction}, {{"FINISHED", "B"}}},
                             {"B", {}, {}}});
    // Has to be set before the start, because it decides which actions are entered with the state:
    // the first one alone and not all three.
    machine->GetState(Text("A"))->isSequence = true;
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    auto* first = ActionOf<StateKitTests::CountingAction>(machine, "A", 0);
    auto* second = ActionOf<StateKitTests::CountingAction>(machine, "A", 1);
    auto* third = ActionOf<StateKitTests::CountingAction>(machine, "A", 2);
    // Frame 1: first gets update 1 of 2, so second is not entered. Frame 2: first finishes, second
    // finishes on its entry, and third is entered in the same frame but not updated. Frame 3:
    // third finishes in its update, and with the last action done FINISHED leads to B.
    first->finishAfter = 2;
    second->finishAfter = -1;
    third->finishAfter = 1;
    RunFrame();
    EXPECT_EQ(second->enters, 0);
    RunFrame();
    EXPECT_EQ(second->enters, 1);
    EXPECT_EQ(third->enters, 1);
    EXPECT_EQ(third->updates, 0);
    RunFrame();
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "B");
}

// An action's script exception leaves its machine's pass through the scope that pushed it, so
// the execution stack is balanced afterwards and later sends follow the sender rule.
TEST_F(StateKitMachineTest, ScriptExceptionFromAnActionPopsItsMachine)
{
    Fsm* machine = BuildMachine("FSM", {{"A", {"StateKitTests.ThrowingAction"}, {{"GO", "B"}}}, {"B", {}, {}}});
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), machine);
    RunFrame();
    EXPECT_EQ(FsmExecutionStack::StackCount(), 0);
    // A machine left on the stack would make this send look like its own and put the switch off. B
    // being active without another frame shows that it was taken as one from outside.
    component->SendEvent(Text("GO"));
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "B");
}

// An action that destroys its machine's game object, on entry or in its update: the machine
// lets go of its owner, leaves the registry and the execution stack, and ignores events after.
TEST_F(StateKitMachineTest, MachineDestroyedByItsOwnActionLetsGo)
{
    for (bool onEnter : {true, false})
    {
        Fsm* machine = BuildMachine("FSM", {{"A", {kCountingAction, "StateKitTests.DestroyOwnerAction", kCountingAction},
                                             {{"GO", "B"}}},
                                            {"B", {kCountingAction}, {}}});
        AddMachine(NewGameObject("Doomed"), machine);
        ActionOf<StateKitTests::DestroyOwnerAction>(machine, "A", 1)->onEnter = onEnter;
        RunFrame();
        RunFrame();
        EXPECT_FALSE(static_cast<bool>(machine->owner)) << onEnter;
        EXPECT_EQ(StateKitFSM::get_FsmList()->Count(), 0) << onEnter;
        EXPECT_EQ(FsmExecutionStack::StackCount(), 0) << onEnter;
        // Sent to the machine itself, since its component is gone with the game object. An entry
        // in B would show that GO was followed.
        machine->Event(Text("GO"));
        EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(machine, "B", 0)->enters, 0) << onEnter;
        EXPECT_TRUE(ConsoleTexts('E').empty()) << onEnter;
    }
}

TEST_F(StateKitMachineTest, StoredNamesCreateOnlyActionClasses)
{
    // Each name twice in a row: a repeated name gives what its first use gave.
    Fsm* machine = BuildMachine("FSM", {{"A",
                                         {"StateKitTests.NotAnAction", "StateKitTests.NotAnAction", "Gone.Vanished",
                                          kCountingAction, kCountingAction},
                                         {}}});
    AddMachine(NewGameObject("Hero"), machine);
    ScriptArrayOf<FsmStateAction*>* actions = machine->GetState(Text("A"))->get_Actions();
    ASSERT_EQ(actions->GetLength(), 5);
    for (int32_t i : {0, 1})
    {
        ASSERT_EQ(ScriptRuntime::ObjectGetClass((*actions)[i]), ScriptClassOf<Actions::MissingAction>());
        EXPECT_EQ(UTF8(static_cast<Actions::MissingAction*>((*actions)[i])->actionName), "NotAnAction");
    }
    EXPECT_EQ(UTF8(static_cast<Actions::MissingAction*>((*actions)[2])->actionName), "Vanished");
    EXPECT_EQ(ScriptRuntime::ObjectGetClass((*actions)[3]), ScriptClassOf<StateKitTests::CountingAction>());
    EXPECT_EQ(ScriptRuntime::ObjectGetClass((*actions)[4]), ScriptClassOf<StateKitTests::CountingAction>());
    // Each missing action logs two errors, and a repeated name logs them again: three missing
    // entries give six texts, in the order of the actions.
    EXPECT_EQ(ConsoleTexts('E'),
              (std::vector<std::string>{
                  "Hero: FSM: A: MissingAction: Could Not Create Action: NotAnAction (Maybe the script was removed?)",
                  "Could Not Create Action: Hero: FSM: A: NotAnAction (Maybe the script was removed?)",
                  "Hero: FSM: A: MissingAction: Could Not Create Action: NotAnAction (Maybe the script was removed?)",
                  "Could Not Create Action: Hero: FSM: A: NotAnAction (Maybe the script was removed?)",
                  "Hero: FSM: A: MissingAction: Could Not Create Action: Vanished (Maybe the script was removed?)",
                  "Could Not Create Action: Hero: FSM: A: Vanished (Maybe the script was removed?)"}));
}

TEST_F(StateKitMachineTest, StoredFlagsAndNamesReachTheActions)
{
    Fsm* machine = BuildMachine("FSM", {{"A", {kCountingAction, kCountingAction}, {}}});
    // Flags and names are stored in arrays beside the actions, matched by index. They are changed
    // before AddMachine so that the actions are made from the changed data.
    ActionData* data = machine->GetState(Text("A"))->actionData;
    (*data->actionEnabled)[1] = false;
    (*data->customNames)[0] = Text("first");
    AddMachine(NewGameObject("Hero"), machine);
    RunFrame();
    auto* named = ActionOf<StateKitTests::CountingAction>(machine, "A", 0);
    auto* disabled = ActionOf<StateKitTests::CountingAction>(machine, "A", 1);
    EXPECT_EQ(UTF8(named->name), "first");
    EXPECT_EQ(disabled->enters, 0);
    // A disabled action is created and gets its Awake, but it is marked finished without having
    // been entered.
    EXPECT_TRUE(disabled->finished);
    EXPECT_EQ(disabled->awakes, 1);
}

TEST_F(StateKitMachineTest, OldActionNamesFindTheirClassesNow)
{
    // Two kinds of outdated name: a full one whose class was renamed, and a bare one without its
    // namespace.
    Fsm* machine = BuildMachine("FSM", {{"A", {"StateWorks.StateKit.Actions.ClampInt", "FloatClamp"}, {}}});
    AddMachine(NewGameObject("Hero"), machine);
    ScriptArrayOf<FsmStateAction*>* actions = machine->GetState(Text("A"))->get_Actions();
    ASSERT_EQ(actions->GetLength(), 2);
    EXPECT_EQ(ScriptRuntime::ObjectGetClass((*actions)[0]), ScriptClassOf<StateKitTests::LibraryIntClamp>());
    EXPECT_EQ(ScriptRuntime::ObjectGetClass((*actions)[1]), ScriptClassOf<StateKitTests::LibraryFloatClamp>());
    // Re-saved once under the names of today, so the reload found both classes directly.
    ActionData* data = machine->GetState(Text("A"))->actionData;
    EXPECT_EQ(UTF8((*data->actionNames)[0]), "StateWorks.StateKit.Actions.IntClamp");
    EXPECT_EQ(UTF8((*data->actionNames)[1]), "StateWorks.StateKit.Actions.FloatClamp");
    EXPECT_FALSE(KitState().resaveActionData);
    EXPECT_TRUE(ConsoleTexts('E').empty());
}
