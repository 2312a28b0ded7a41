// Event-sending and event-data actions in stored machines: routing to another machine after a
// delay with the payload and its sender, the delay threshold, turns and random picks among the
// state's transitions, forwarding, the next-frame send, killing pending events, the default
// target, broadcasts and the last event's name.
#include "Kits/StateActions/Events/SendEventActions.h"
#include "Kits/StateActions/StateControl/StateControlActions.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmTemplate.h"
#include "Kits/StateKit/FsmTransition.h"
#include "ScriptEngine/ScriptableObject.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"
#include "Tools/MachineWriter/MachineWriter.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;

namespace StateActionsTests
{
namespace
{
// These tests share one method: build small machines from data, run frames, then read the active
// state and the variables. Many sending machines also carry a transition for the event they send
// elsewhere, leading to a state such as "Self" or "Pinged". That transition is a detector: if the
// event wrongly came back to its sender, the active state would show it, whereas without the
// transition a misdirected event would pass unnoticed. Keep these transitions even where they look
// idle.
class EventActionsTest : public StateActionsTest
{
protected:
    // A machine named "ai" waiting in "Idle" for "ping", which leads to "Heard" where the payload
    // is read into its variables.
    StateKitFSM* AddListener(SE::GameObject* owner, const char* machineName = "ai")
    {
        // "Heard" has no transitions, so a listener records just the first "ping" it takes; a
        // later one changes neither its state nor its variables. The active state therefore tells
        // whether an event arrived, and the three variables tell who sent it and with what number.
        // A test that needs a second arrival must add another listener.
        return AddMachine(owner,
                          Machine(machineName,
                                  {State("Idle", Json::array(), {Transition("ping", "Heard")}),
                                   State("Heard", {{{"type", "GetEventInfo"},
                                                    {"sentByGameObject", Bound("sender")},
                                                    {"fsmName", Bound("senderMachine")},
                                                    {"getIntData", Bound("number")}}})},
                                  {Var("sender", "gameObject"), Var("senderMachine", "string", ""),
                                   Var("number", "int", 0)}));
    }
};
}

// Covers routing by machine name, the countdown and the payload in one pass. SetEventData stands
// before SendEvent in the same state, so the number 7 is already set when the event is queued, and
// it must still be there when the listener reads it frames later.
TEST_F(EventActionsTest, ADelayedSendToAnotherMachineCarriesTheDataAndSenderOfItsQueueing)
{
    // 0.125 and 0.5 are exact in binary, so the timer reaches exactly 0 after four updates: 0.375,
    // 0.25, 0.125, 0. With a frame time that rounds, the boundary between the fourth and the fifth
    // update could not be checked reliably.
    SetFrameTime(0.125f);
    SE::GameObject* b = NewGameObject("B");
    // B's first machine is deliberately not the one addressed. An event sent to the object's first
    // machine instead of the one called "ai" would leave the listener in "Idle" and fail the test.
    AddMachine(b, Machine("other", {State("Elsewhere", Json::array())}));
    StateKitFSM* listener = AddListener(b);
    SE::GameObject* a = NewGameObject("A");
    AddMachine(a, Machine("sender", {State("Send", {{{"type", "SetEventData"}, {"setIntData", 7}},
                                                   {{"type", "SendEvent"},
                                                    {"eventTarget", {{"target", 2},
                                                                     {"gameObject", {{"ownerOption", 1},
                                                                                     {"gameObject", "@B"}}},
                                                                     {"fsmName", "ai"}}},
                                                    {"sendEvent", "ping"},
                                                    {"delay", 0.5}}})}));
    // The event is queued on entry; each update takes 0.125 s off, and a timer of 0 is not yet
    // below 0: the fifth update sends it.
    RunFrames(4);
    // The timer stands at exactly 0 here, which pins the comparison as "below 0" rather than "0 or
    // below".
    EXPECT_EQ(ActiveState(listener), "Idle");
    RunFrame();
    EXPECT_EQ(ActiveState(listener), "Heard");
    EXPECT_EQ(ValueOf<FsmInt>(listener, "number"), 7);
    EXPECT_EQ(ValueOf<FsmGameObject>(listener, "sender").Get(), a);
    EXPECT_EQ(UTF8(ValueOf<FsmString>(listener, "senderMachine")), "sender");
}

// The pending event belongs to the action, not to the visit that queued it. The test leaves "Run"
// with an event still under way, comes back with a target that yields no new send, and expects the
// action to stay unfinished until the old event has gone out.
TEST_F(EventActionsTest, AVisitThatSendsNothingWaitsForTheDelayedEventOfTheVisitBefore)
{
    SetFrameTime(0.125f);
    SE::GameObject* b = NewGameObject("B");
    StateKitFSM* listener = AddListener(b);
    SE::GameObject* bare = NewGameObject("Bare");
    SE::GameObject* a = NewGameObject("A");
    // The target object is bound to a variable rather than written into the action, so it can be
    // changed between the two visits. FINISHED leads to "Done", which makes the moment the action
    // finishes visible as a state change.
    StateKitFSM* sender = AddMachine(
        a, Machine("sender",
                   {State("Run",
                          {{{"type", "SendEventToFsm"},
                            {"gameObject", {{"ownerOption", 1}, {"gameObject", Bound("target")}}},
                            {"fsmName", "ai"},
                            {"sendEvent", "ping"},
                            {"delay", 0.5}}},
                          {Transition("FINISHED", "Done"), Transition("away", "Away")}),
                    State("Away", Json::array(), {Transition("back", "Run")}), State("Done", Json::array())},
                   {Var("target", "gameObject", "@B")}));
    // Enters "Run", queues the event and takes the first 0.125 s off, leaving 0.375.
    RunFrame();
    ASSERT_EQ(ActiveState(sender), "Run");
    // Left before the event fires; the second visit names an object without a machine.
    sender->get_Fsm()->Event(Text("away"));
    // The order matters: the variable must change before "back" re-enters "Run", because the
    // second entry is what has to find an object without a machine.
    static_cast<FsmGameObject*>(Variable(sender, "target"))->value = bare;
    sender->get_Fsm()->Event(Text("back"));
    ASSERT_EQ(ActiveState(sender), "Run");
    // The second update for the queued event, leaving 0.25. If the second visit had finished for
    // want of a target, FINISHED would have led to "Done" by now.
    RunFrame();
    EXPECT_EQ(ActiveState(sender), "Run") << "the first visit's event is still on its way";
    EXPECT_EQ(ActiveState(listener), "Idle");
    // Updates three to five take the timer through 0.125 and 0 to below 0, so the event fires in
    // the last of them, at the object it was queued for and not at the bare one.
    RunFrames(3);
    EXPECT_EQ(ActiveState(listener), "Heard");
    // The sender is checked one frame after the delivery: the action notices that its event is
    // gone and finishes, and then the state's FINISHED leads to "Done".
    RunFrame();
    EXPECT_EQ(ActiveState(sender), "Done");
}

// Both ways of sending end in "Gone" within the one frame, so the final state cannot tell them
// apart. The counter raised by the action after the send can: it stays 0 when the state was left
// during its entry and becomes 1 when the entry ran to its end.
TEST_F(EventActionsTest, DelaysBelowAThousandthAreSentAtOnce)
{
    struct Case
    {
        double delay;
        // True when the state is left before its second action is entered. The cases bracket the
        // limit: 0.0009 goes out at once, while 0.001 itself is already queued.
        bool sentInEntry;
    } cases[] = {{0.0, true}, {0.0009, true}, {0.001, false}};
    for (const Case& test : cases)
    {
        StateKitFSM* component = AddMachine(
            NewGameObject("Delay"),
            Machine("delay",
                    {State("Send",
                           {{{"type", "SendEvent"}, {"sendEvent", "go"}, {"delay", test.delay}},
                            {{"type", "IntAdd"}, {"intVariable", Bound("entered")}, {"add", 1}}},
                           {Transition("go", "Gone")}),
                     State("Gone", Json::array())},
                    {Var("entered", "int", 0)}));
        RunFrame();
        // A send at once switches before the next action is entered; a queued one fires at the
        // first update whose frame takes the timer below 0.
        EXPECT_EQ(ValueOf<FsmInt>(component, "entered"), test.sentInEntry ? 0 : 1) << test.delay;
        EXPECT_EQ(ActiveState(component), "Gone") << test.delay;
    }
}

// The position in the sequence must outlive the visit: each entry of "Seq" sends one transition's
// event and leaves at once, so a counter reset on entry would log nothing but "1".
TEST_F(EventActionsTest, SequenceEventSendsTheStateTransitionsInTurnAcrossVisits)
{
    // Each target state adds its letter to the log and goes back to "Seq" at its first update.
    auto target = [](const char* name, const char* letter) {
        // The letter is appended on entry, by joining the old log and the letter with no
        // separator. NextFrameEvent holds the state until an update; sending "back" on entry
        // instead would cycle through the states without ever ending the frame.
        return State(name,
                     {{{"type", "BuildString"}, {"stringParts", {Bound("log"), letter}}, {"separator", ""},
                       {"storeResult", Bound("log")}},
                      {{"type", "NextFrameEvent"}, {"sendEvent", "back"}}},
                     {Transition("back", "Seq")});
    };
    StateKitFSM* component = AddMachine(
        NewGameObject("Sequence"),
        Machine("sequence",
                {State("Seq", {{{"type", "SequenceEvent"}}},
                       {Transition("first", "First"), Transition("second", "Second"), Transition("third", "Third")}),
                 target("First", "1"), target("Second", "2"), target("Third", "3")},
                {Var("log", "string", "")}));
    // The first frame logs two letters, since "Seq" is entered and "First" also gets its first
    // update in it: "12". Each further frame adds one, giving "123" and then "1231", where the
    // fourth pick shows the wrap back to the first transition.
    RunFrames(3);
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "log")), "1231");
}

// Covers the edges where chance has no say, so the results are fixed despite the random actions:
// no usable weight, a single candidate, a choice without an event, and an empty list.
TEST_F(EventActionsTest, RandomChoicesSendNothingWithoutAChoiceAndRepeatASingleTransition)
{
    struct Case
    {
        Json action;
        // "A" means the event was sent, "Run" that nothing was.
        const char* state;
    } cases[] = {
        {{{"type", "SendRandomEvent"}, {"events", {"a", "a", "a"}}, {"weights", {0.0, 0.0, 0.0}}}, "Run"},
        {{{"type", "SendRandomEvent"}, {"events", {"a"}}, {"weights", {1.0}}}, "A"},
        // A weight without its event sends nothing.
        {{{"type", "SendRandomEvent"}, {"events", {"a"}}, {"weights", {0.0, 1.0}}}, "Run"},
        {{{"type", "SendRandomEvent"}, {"events", Json::array()}}, "Run"},
    };
    for (const Case& test : cases)
    {
        StateKitFSM* component =
            AddMachine(NewGameObject("Random"), Machine("random", {State("Run", {test.action}, {Transition("a", "A")}),
                                                                   State("A", Json::array())}));
        RunFrame();
        EXPECT_EQ(ActiveState(component), test.state) << test.action.dump();
    }

    // With noRepeat and one transition there is never a different one to pick. The action must
    // then send the same event again rather than send nothing or search on for another.
    StateKitFSM* single = AddMachine(
        NewGameObject("Single"),
        Machine("single", {State("Run", {{{"type", "RandomEvent"}, {"noRepeat", true}}}, {Transition("a", "A")}),
                           State("A", {{{"type", "NextFrameEvent"}, {"sendEvent", "back"}}}, {Transition("back", "Run")})}));
    // Every frame ends in "A": the update sends "back", "Run" is entered and its pick leads to "A"
    // again within the same frame. A refused repeat would leave the machine in "Run" from the
    // second pick on.
    for (int frame = 0; frame < 4; ++frame)
    {
        RunFrame();
        EXPECT_EQ(ActiveState(single), "A") << frame;
    }
}

// A damaged file can leave an empty entry in a state's transition list: the picks among the
// transitions send nothing for it.
TEST_F(EventActionsTest, TransitionPicksSendNothingForAnEmptyTransitionEntry)
{
    // The type doubles as the object's name and as the failure message, so a failing run tells
    // which action was being tested.
    for (const char* type : {"RandomEvent", "SequenceEvent"})
    {
        StateKitFSM* component = AddMachine(
            NewGameObject(type),
            Machine("picks", {State("Run", {{{"type", type}}}, {Transition("a", "A")}),
                              State("A", {{{"type", "NextFrameEvent"}, {"sendEvent", "back"}}},
                                    {Transition("back", "Run")})}));
        // The list is damaged on the built machine rather than in its data, and before the first
        // frame, because the start state is entered, and its pick made, in that frame.
        FsmState* run = component->get_Fsm()->GetState(Text("Run"));
        // The new array's entries start out null. With two entries, the first stays empty and the
        // second takes the real transition, so a sequence that skipped the gap would reach "A" and
        // be caught.
        ScriptArrayOf<FsmTransition*>* damaged = ScriptNewArray<FsmTransition*>(2);
        (*damaged)[1] = (*run->transitions)[0];
        // The random pick can meet only the empty entry; the sequence's first turn is that entry.
        if (std::string(type) == "RandomEvent")
            damaged = ScriptNewArray<FsmTransition*>(1);
        run->transitions = damaged;
        RunFrame();
        EXPECT_EQ(ActiveState(component), "Run") << type;
    }
}

// The event is queued and killed within one entry, by two actions in that order. The sending
// action still waits for an event that will not come, so it never finishes, and the state's
// FINISHED is held back with it.
TEST_F(EventActionsTest, KilledEventsNeverArriveAndTheirSenderStaysActive)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Kill"),
        Machine("kill",
                {State("Run",
                       {{{"type", "SendEvent"}, {"sendEvent", "go"}, {"delay", 0.05}},
                        {{"type", "KillDelayedEvents"}}},
                       {Transition("go", "Gone"), Transition("FINISHED", "Finished")}),
                 State("Gone", Json::array()), State("Finished", Json::array())}));
    // Five frames are enough for this delay to run out: the host test further down waits for the
    // same 0.05 s and gets its event within five.
    RunFrames(5);
    EXPECT_EQ(ActiveState(component), "Run");
    // Checks the cause as well as the effect: the state stays open because its first action is
    // still active.
    EXPECT_TRUE(ActionOf<FsmStateAction>(component, "Run", 0)->active);
}

TEST_F(EventActionsTest, SetEventTargetLastsUntilTheMachineNextEntersAState)
{
    SE::GameObject* other = NewGameObject("Other");
    StateKitFSM* listener = AddListener(other);
    // In "Aim" the events of parameters and the state's FINISHED go to the other object; entering
    // "Mine" (by a global event from outside) makes the machine itself the target again.
    const Json sendTrue = {{"type", "BoolTest"}, {"boolVariable", true}, {"isTrue", "ping"}};
    // In "Aim" both FINISHED and "ping" would lead to "Done", so either event reaching the machine
    // itself shows as the wrong state. "Mine" uses the same BoolTest as "Aim", so the one thing
    // that differs between the two sends is the target in force.
    StateKitFSM* component = AddMachine(
        NewGameObject("Aimer"),
        Machine("aimer",
                {State("Aim",
                       {{{"type", "SetEventTarget"},
                         {"eventTarget", {{"target", 1}, {"gameObject", {{"ownerOption", 1}, {"gameObject", "@Other"}}}}}},
                        sendTrue},
                       {Transition("FINISHED", "Done"), Transition("ping", "Done")}),
                 State("Mine", {sendTrue}, {Transition("ping", "Done")}), State("Done", Json::array())},
                Json::array(), {Transition("next", "Mine")}));
    // On entry the target is set first and BoolTest sends "ping" second. In the reverse order the
    // event would still go to the machine itself and lead to "Done".
    RunFrame();
    EXPECT_EQ(ActiveState(listener), "Heard");
    EXPECT_EQ(ActiveState(component), "Aim");
    EXPECT_EQ(UTF8(ValueOf<FsmString>(listener, "senderMachine")), "aimer");

    // The component's own SendEvent would go to the current target: the machine takes it itself.
    component->get_Fsm()->ProcessEvent(FsmEvent::GetFsmEvent(Text("next")), nullptr);
    // This time the "ping" from BoolTest stays with the machine and takes its transition, which
    // shows that entering "Mine" dropped the earlier target.
    RunFrame();
    EXPECT_EQ(ActiveState(component), "Done");
}

// Forwarding passes an event on without using it up: one "ping" must move both the other object's
// listener and the forwarding machine.
TEST_F(EventActionsTest, ForwardedEventsReachTheTargetAndStillTheOwnTransitions)
{
    SE::GameObject* other = NewGameObject("Other");
    StateKitFSM* listener = AddListener(other);
    const Json toOther = {{"target", 1}, {"gameObject", {{"ownerOption", 1}, {"gameObject", "@Other"}}}};
    // The two actions split the events between them: the first forwards "ping" alone, the second
    // everything except "ping", so this event goes out once and not twice.
    StateKitFSM* forwarder = AddMachine(
        NewGameObject("Forwarder"),
        Machine("forwarder",
                {State("Forward",
                       {{{"type", "ForwardEvent"}, {"forwardTo", toOther}, {"eventsToForward", {"ping"}}},
                        {{"type", "ForwardAllEvents"}, {"forwardTo", toOther}, {"exceptThese", {"ping"}}}},
                       {Transition("ping", "Pinged")}),
                 State("Pinged", Json::array())}));
    // The forwarding state must be active before the event is sent. No frame runs after the send,
    // so the checks also show that forwarding and the machine's own transition both happen within
    // that call.
    RunFrame();
    forwarder->SendEvent(Text("ping"));
    EXPECT_EQ(ActiveState(listener), "Heard");
    EXPECT_EQ(ActiveState(forwarder), "Pinged");
}

// A forward whose target leads back to its own machine would forward the event to itself until
// the stack ran out: the event that comes back is not forwarded again, and is reported.
TEST_F(EventActionsTest, AnEventForwardedBackToItsOwnForwardingGoesNoFurther)
{
    const Json toSelf = {{"target", 0}};
    // Both forwarding actions are run through the same case, since each has to recognise its own
    // returning event.
    for (Json forward : {Json{{"type", "ForwardEvent"}, {"forwardTo", toSelf}, {"eventsToForward", {"ping"}}},
                         Json{{"type", "ForwardAllEvents"}, {"forwardTo", toSelf}}})
    {
        // Cleared for each action, so that the comparison below sees just this round's message.
        ClearConsole();
        StateKitFSM* forwarder = AddMachine(
            NewGameObject("Forwarder"),
            Machine("forwarder", {State("Forward", {forward}, {Transition("ping", "Pinged")}),
                                  State("Pinged", Json::array())}));
        RunFrame();
        forwarder->SendEvent(Text("ping"));
        EXPECT_EQ(ActiveState(forwarder), "Pinged") << forward.dump();
        // Comparing the whole list demands exactly one report: none would mean that the loop went
        // unnoticed, several that it ran more than once. The text begins with the action's type,
        // for example "ForwardEvent: ".
        EXPECT_EQ(ConsoleTexts('E'),
                  std::vector<std::string>{forward["type"].get<std::string>() +
                                           ": \"ping\" came back to its own forwarding and is not forwarded again"});
    }

    // Another event arriving during the forward is forwarded as usual: the other machine's answer
    // to "ping" reaches it again through the forward.
    ClearConsole();
    SE::GameObject* other = NewGameObject("Other");
    // Each machine's data names the other's object, so both objects are created before either
    // machine is built.
    SE::GameObject* relayObject = NewGameObject("Relay");
    // The answer is sent while the relay is still inside its forward of "ping": "Reply" is entered
    // during that call and sends "pong" straight back to the relay.
    StateKitFSM* answerer = AddMachine(
        other, Machine("answerer", {State("Idle", Json::array(), {Transition("ping", "Reply")}),
                                    State("Reply", {{{"type", "SendEventToFsm"},
                                                     {"gameObject", {{"ownerOption", 1}, {"gameObject", "@Relay"}}},
                                                     {"sendEvent", "pong"}}},
                                          {Transition("pong", "Answered")}),
                                    State("Answered", Json::array())}));
    StateKitFSM* relay = AddMachine(
        relayObject,
        Machine("relay", {State("Forward", {{{"type", "ForwardAllEvents"},
                                              {"forwardTo", {{"target", 1},
                                                             {"gameObject", {{"ownerOption", 1}, {"gameObject", "@Other"}}}}}}})}));
    RunFrame();
    // The whole exchange nests in this call: "ping" goes from relay to answerer, "pong" from
    // answerer to relay, and "pong" is forwarded to the answerer again. A guard that blocked every
    // event during a forward, rather than just the same one, would leave the answerer in "Reply".
    relay->SendEvent(Text("ping"));
    EXPECT_EQ(ActiveState(answerer), "Answered");
    EXPECT_EQ(ConsoleTexts('E'), std::vector<std::string>());
}

// The waiting is for an update, not for a full frame, so a state entered before the update pass
// can be left within the frame that entered it.
TEST_F(EventActionsTest, NextFrameEventWaitsForTheFirstUpdate)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Next"),
        Machine("next", {State("Wait", {{{"type", "Comment"}, {"comment", "first frame"}}}, {Transition("FINISHED", "Run")}),
                         State("Run", {{{"type", "NextFrameEvent"}, {"sendEvent", "go"}}}, {Transition("go", "Gone")}),
                         State("Gone", Json::array())}));
    RunFrame();
    // Entered in the start state's finish; its first update is in the same frame's update pass.
    EXPECT_EQ(ActiveState(component), "Gone");
    // The action is marked finished even though the event it sent has already left its state.
    EXPECT_TRUE(ActionOf<FsmStateAction>(component, "Run", 0)->finished);
}

TEST_F(EventActionsTest, BroadcastsAndNamedSendsFindTheirMachines)
{
    SE::GameObject* target = NewGameObject("Target");
    // Two listeners on one object, told apart by name. The order in which they are added decides
    // which one counts as the object's first machine.
    StateKitFSM* first = AddListener(target, "first");
    StateKitFSM* second = AddListener(target, "second");
    SE::GameObject* senderObject = NewGameObject("Sender");
    // A name no machine on the object carries sends to its first machine.
    AddMachine(senderObject,
               Machine("named", {State("Send", {{{"type", "SendEventToFsm"},
                                                 {"gameObject", {{"ownerOption", 1}, {"gameObject", "@Target"}}},
                                                 {"fsmName", "nobody"},
                                                 {"sendEvent", "ping"}}})}));
    RunFrame();
    EXPECT_EQ(ActiveState(first), "Heard");
    EXPECT_EQ(ActiveState(second), "Idle");

    // A broadcast to everyone reaches the others but, with excludeSelf, not its own machine.
    SE::GameObject* broadcaster = NewGameObject("Broadcaster");
    // The "ping" transition out of "Send" exists to catch a broadcast that ignores excludeSelf.
    // The listener "first" is already in "Heard" and takes no further notice, so "second" is the
    // one that proves the broadcast arrived.
    StateKitFSM* own = AddMachine(
        broadcaster, Machine("broadcast",
                             {State("Wait", {{{"type", "NextFrameEvent"}, {"sendEvent", "go"}}}, {Transition("go", "Send")}),
                              State("Send", {{{"type", "BroadcastEvent"}, {"broadcastEvent", "ping"}, {"excludeSelf", true}}},
                                    {Transition("ping", "Pinged")}),
                              State("Pinged", Json::array())}));
    RunFrames(2);
    EXPECT_EQ(ActiveState(second), "Heard");
    EXPECT_EQ(ActiveState(own), "Send");
}

// All reads and writes of the event data happen in one entry, in list order, so each action sees
// what the ones before it left. The send comes last because it leaves the state and would cut off
// any action after it.
TEST_F(EventActionsTest, EventDataIsWrittenWholeAndTheLastEventIsStartUntilATransition)
{
    // SetEventData with only the integer set resets the text (and the rest) to its None default.
    StateKitFSM* component = AddMachine(
        NewGameObject("Data"),
        Machine("data",
                {State("Start",
                       {{{"type", "GetLastEvent"}, {"storeEvent", Bound("first")}},
                        {{"type", "SetEventData"}, {"setStringData", "text"}, {"setIntData", 3}},
                        {{"type", "SetEventData"}, {"setIntData", 9}},
                        {{"type", "GetEventInfo"}, {"getIntData", Bound("number")}, {"getStringData", Bound("text")}},
                        {{"type", "SendEvent"}, {"sendEvent", "go"}}},
                       {Transition("go", "Next")}),
                 State("Next", {{{"type", "GetLastEvent"}, {"storeEvent", Bound("last")}}})},
                {Var("first", "string", ""), Var("last", "string", ""), Var("number", "int", 0),
                 Var("text", "string", "unset")}));
    RunFrame();
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "first")), "START");
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "last")), "go");
    EXPECT_EQ(ValueOf<FsmInt>(component, "number"), 9);
    // The variable began as "unset", so an empty text proves that GetEventInfo did write it, and
    // that neither the earlier "text" nor the start value survived.
    EXPECT_EQ(UTF8(ValueOf<FsmString>(component, "text")), "");
}

// The state's only action never finishes, so FINISHED is not sent and "Done" stays out of reach
// for all three frames.
TEST_F(EventActionsTest, FsmEventOptionsHoldsItsStateOpen)
{
    StateKitFSM* component = AddMachine(
        NewGameObject("Options"),
        Machine("options", {State("Open", {{{"type", "FsmEventOptions"}}}, {Transition("FINISHED", "Done")}),
                            State("Done", Json::array())}));
    RunFrames(3);
    EXPECT_EQ(ActiveState(component), "Open");
}
// The names are plain text resolved when the action runs, so unknown and empty ones are ordinary
// input. Each is tried with the machine as its own default target, and one known name is then sent
// to another object.
TEST_F(EventActionsTest, SendEventByNameFindsTheEventByItsNameAndAnEmptyNameSendsNothing)
{
    SE::GameObject* other = NewGameObject("Other");
    StateKitFSM* listener = AddListener(other);
    struct Case
    {
        Json action;
        // "Gone" when the event arrived and was taken, "Run" when nothing was sent or nothing took
        // it.
        const char* state;
    } cases[] = {
        {{{"type", "SendEventByName"}, {"sendEvent", "go"}}, "Gone"},
        {{{"type", "SendEventByName"}, {"sendEvent", "go"}, {"delay", 0.01}}, "Gone"},
        // A name no transition handles makes an event that nothing takes.
        {{{"type", "SendEventByName"}, {"sendEvent", "nowhere-yet"}}, "Run"},
        {{{"type", "SendEventByName"}, {"sendEvent", ""}}, "Run"},
        {{{"type", "SendEventByName"}, {"sendEvent", ""}, {"delay", 0.01}}, "Run"},
    };
    for (const Case& test : cases)
    {
        StateKitFSM* component = AddMachine(
            NewGameObject("ByName"),
            Machine("byName", {State("Run", {test.action}, {Transition("go", "Gone")}), State("Gone", Json::array())}));
        // Two frames also leave room for the cases with a 0.01 s delay. Without that, the empty
        // delayed name could pass merely because its time had not come.
        RunFrames(2);
        EXPECT_EQ(ActiveState(component), test.state) << test.action.dump();
    }
    // Sending an unknown name registers an event under it, so a later lookup finds one. This
    // separates "sent but not taken" from "not sent", which the active state cannot do.
    EXPECT_NE(FsmEvent::FindEvent(Text("nowhere-yet")), nullptr);

    AddMachine(NewGameObject("ToOther"),
               Machine("toOther", {State("Run", {{{"type", "SendEventByName"},
                                                  {"eventTarget", {{"target", 1},
                                                                   {"gameObject", {{"ownerOption", 1}, {"gameObject", "@Other"}}}}},
                                                  {"sendEvent", "ping"}}})}));
    RunFrame();
    EXPECT_EQ(ActiveState(listener), "Heard");
    EXPECT_EQ(UTF8(ValueOf<FsmString>(listener, "senderMachine")), "toOther");
}

TEST_F(EventActionsTest, AComponentTargetReachesThatMachineOnlyAndAnUnsetOneNobody)
{
    SE::GameObject* target = NewGameObject("Target");
    StateKitFSM* first = AddListener(target, "first");
    StateKitFSM* second = AddListener(target, "second");
    // The sender waits a frame so the component can be given to its action first.
    auto sender = [&](const char* name) {
        // The state "Self" detects a fallback to the sender. An unset component must not be
        // treated like the default target, which is the machine itself.
        return AddMachine(NewGameObject(name),
                          Machine(name, {State("Wait", {{{"type", "NextFrameEvent"}, {"sendEvent", "go"}}},
                                               {Transition("go", "Send")}),
                                         State("Send", {{{"type", "SendEvent"},
                                                         {"eventTarget", {{"target", 3}}},
                                                         {"sendEvent", "ping"}}},
                                               {Transition("ping", "Self")}),
                                         State("Self", Json::array())}));
    };
    StateKitFSM* unset = sender("unset");
    StateKitFSM* aimed = sender("aimed");
    // This must come before the first frame: the waiting state's first update, and with it the
    // send, falls in that same frame. The other sender is left without a component on purpose.
    ActionOf<Actions::SendEvent>(aimed, "Send", 0)->eventTarget->fsmComponent = second;
    RunFrames(2);
    EXPECT_EQ(ActiveState(unset), "Send") << "an unset component reaches no machine, not even the sender";
    EXPECT_EQ(ActiveState(aimed), "Send");
    EXPECT_EQ(ActiveState(first), "Idle");
    // "second" is not the object's first machine, so this shows that the event went to the very
    // component given and not merely to its object.
    EXPECT_EQ(ActiveState(second), "Heard");
    EXPECT_EQ(UTF8(ValueOf<FsmString>(second, "senderMachine")), "aimed");
}

TEST_F(EventActionsTest, ASubMachineReachesItsHostAndTheHostItsSubMachines)
{
    // Builds a machine from the same kind of data as the others but stores it in a named template,
    // which RunFSM then refers to as "@" plus that name. The templates must therefore exist before
    // the host machines that use them are added.
    auto makeTemplate = [&](const char* name, const Json& machine) {
        auto* made = SE::ScriptableObject::CreateInstance<FsmTemplate>();
        made->set_name(Text(name));
        Keep(made);
        std::string error;
        made->fsm = static_cast<Fsm*>(MachineWriter::BuildMachine(machine, nullptr, error));
        EXPECT_EQ(error, "");
    };
    // "Asker" tells its host "ready" after a short delay; "Waiter" waits for "go".
    makeTemplate("Asker", Machine("asker", {State("Ask", {{{"type", "SendEvent"},
                                                           {"eventTarget", {{"target", 5}}},
                                                           {"sendEvent", "ready"},
                                                           {"delay", 0.05}}},
                                                  {Transition("ready", "Self")}),
                                            State("Self", Json::array())}));
    makeTemplate("Waiter", Machine("waiter", {State("Idle", Json::array(), {Transition("go", "Going")}),
                                              State("Going", Json::array())}));

    // The template's own "ready" transition leads to "Self" and the host's to "Heard", so the
    // state reached tells which of the two machines got the event.
    StateKitFSM* host = AddMachine(
        NewGameObject("Host"),
        Machine("host", {State("Run", {{{"type", "RunFSM"}, {"fsmTemplateControl", {{"fsmTemplate", "@Asker"}}}}},
                               {Transition("ready", "Heard")}),
                         State("Heard", Json::array())}));
    // Enters "Run" and thereby starts the sub-machine. There is no running copy to ask the action
    // for before this frame.
    RunFrame();
    Fsm* asker = ActionOf<Actions::RunFSM>(host, "Run", 0)->get_RunFsm();
    // An assertion rather than an expectation, because the pointer is used below.
    ASSERT_NE(asker, nullptr);
    RunFrame();
    EXPECT_EQ(ActiveState(host), "Run") << "the delay runs";
    EXPECT_EQ(UTF8(asker->get_ActiveStateName()), "Ask");
    RunFrames(2);
    EXPECT_EQ(ActiveState(host), "Heard");

    // A host's delayed send to its sub-machines reaches the one its state runs, not the host.
    StateKitFSM* teller = AddMachine(
        NewGameObject("Teller"),
        Machine("teller", {State("Run", {{{"type", "RunFSM"}, {"fsmTemplateControl", {{"fsmTemplate", "@Waiter"}}}},
                                         {{"type", "SendEvent"},
                                          {"eventTarget", {{"target", 6}}},
                                          {"sendEvent", "go"},
                                          {"delay", 0.05}}},
                                 {Transition("go", "Self")}),
                           State("Self", Json::array())}));
    RunFrame();
    Fsm* waiter = ActionOf<Actions::RunFSM>(teller, "Run", 0)->get_RunFsm();
    ASSERT_NE(waiter, nullptr);
    // The sub-machine must still be waiting here; otherwise the later "Going" would not show that
    // the delayed event moved it.
    EXPECT_EQ(UTF8(waiter->get_ActiveStateName()), "Idle");
    RunFrames(4);
    EXPECT_EQ(UTF8(waiter->get_ActiveStateName()), "Going");
    EXPECT_EQ(ActiveState(teller), "Run");

    // A machine that no host runs sends to nobody.
    StateKitFSM* orphan = AddMachine(
        NewGameObject("Orphan"),
        Machine("orphan", {State("Ask", {{{"type", "SendEvent"}, {"eventTarget", {{"target", 5}}}, {"sendEvent", "ready"}}},
                                 {Transition("ready", "Self")}),
                           State("Self", Json::array())}));
    RunFrame();
    // With no host to send to, the event is dropped and does not fall back to the sender, whose
    // "ready" transition would have led to "Self".
    EXPECT_EQ(ActiveState(orphan), "Ask");
}

// The tree is three levels deep because one level of children would not show whether the broadcast
// goes on below them. A fourth listener outside the tree checks that it does not spread further.
TEST_F(EventActionsTest, BroadcastToAnObjectReachesItsDescendantsOnlyWhenAsked)
{
    SE::GameObject* parent = NewGameObject("Parent");
    SE::GameObject* child = NewGameObject("Child");
    SE::GameObject* grandchild = NewGameObject("Grandchild");
    child->get_transform()->SetParent(parent->get_transform());
    grandchild->get_transform()->SetParent(child->get_transform());
    StateKitFSM* onParent = AddListener(parent);
    StateKitFSM* onChild = AddListener(child);
    StateKitFSM* onGrandchild = AddListener(grandchild);
    StateKitFSM* elsewhere = AddListener(NewGameObject("Elsewhere"));
    // Each call adds a fresh broadcaster and runs one frame, in which its start state is entered
    // and sends.
    auto broadcast = [&](bool toChildren) {
        AddMachine(NewGameObject("Broadcaster"),
                   Machine("broadcaster", {State("Send", {{{"type", "BroadcastEvent"},
                                                           {"broadcastEvent", "ping"},
                                                           {"gameObject", "@Parent"},
                                                           {"sendToChildren", toChildren}}})}));
        RunFrame();
    };
    broadcast(false);
    EXPECT_EQ(ActiveState(onParent), "Heard");
    EXPECT_EQ(ActiveState(onChild), "Idle");
    EXPECT_EQ(ActiveState(onGrandchild), "Idle");
    // The parent's listener already left "Idle" in the first round, so this round is judged by the
    // two descendants, which are still waiting.
    broadcast(true);
    EXPECT_EQ(ActiveState(onChild), "Heard");
    EXPECT_EQ(ActiveState(onGrandchild), "Heard");
    EXPECT_EQ(ActiveState(elsewhere), "Idle") << "an object's broadcast stays in its tree";
}
}
