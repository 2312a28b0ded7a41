// Where events go: broadcasts to every machine, to a game object and its children, to named
// machines, the component's static broadcast; and the proxies the component adds for the
// message families its machine asked for.
#include <gc/gc.h>

#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/StateKitProcessState.h"
#include "Kits/StateKit/StateKitProxies.h"
#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/memory/AllocatorHub.h"
#include "Runtime/core/memory/BaseAllocator.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Tests/Kits/StateKit/StateKitTestActions.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"

using namespace StateWorks::StateKit;
using StateKitTests::BuildMachine;
using StateKitTests::Text;
using StateKitTests::UTF8;

namespace
{
using StateKitRoutingTest = StateKitTests::StateKitTest;

// Two states: A waits for PING and leads to B, whose only action records the entry. A delivered
// event therefore shows twice, in the active state's name and in the recorded entries. The default
// name suits tests that keep one machine per game object; machines sharing an object pass their
// own.
Fsm* PingMachine(const char* name = "FSM")
{
    return BuildMachine(name, {{"A", {}, {{"PING", "B"}}}, {"B", {"StateKitTests.RecordEntryAction"}, {}}});
}

// Children keep the order in which they are parented, so the sequence of calls lays down the
// sibling order that the hierarchy test expects.
void ParentTo(::GameObject* child, ::GameObject* parent)
{
    static_cast<Transform*>(child->GetTransformComponent())
        ->SetParent(static_cast<Transform*>(parent->GetTransformComponent()));
}

template <class Proxy>
int32_t ProxyCount(StateKitFSM* component)
{
    // Counts on the whole game object, not per machine, so with two machines on one object a proxy
    // wanted by either of them is included.
    return component->get_gameObject()->GetComponents(ScriptSystemTypeOf<Proxy>())->GetLength();
}

uint64_t HubAllocationCount()
{
    // A registered slot may give null and is then skipped. The sum means something only compared
    // with another taken later.
    uint64_t count = 0;
    AllocatorHub& hub = GetAllocatorHub();
    for (int i = 0; i < hub.GetAllocatorCount(); ++i)
        if (BaseAllocator* allocator = hub.GetRegisteredAllocator(i))
            count += allocator->GetAllocationCount();
    return count;
}
}

TEST_F(StateKitRoutingTest, BroadcastAllExcludingSelfSkipsTheSenderAndDisabledComponents)
{
    StateKitFSM* sender = AddMachine(NewGameObject("Sender"), PingMachine());
    StateKitFSM* receiver = AddMachine(NewGameObject("Receiver"), PingMachine());
    StateKitFSM* disabled = AddMachine(NewGameObject("Disabled"), PingMachine());
    // All three machines have to be in A before the broadcast, or PING would find no transition to
    // take.
    RunFrame();
    // Disabled only after the frame, so this machine had started and is passed over for its flag,
    // not for never having run.
    ScriptingObjectToObject<Behaviour>(disabled)->SetEnabled(false);

    auto* target = ScriptNew<FsmEventTarget>();
    target->target = EventTarget::BroadcastAll;
    target->excludeSelf->value = true;
    sender->get_Fsm()->Event(target, Text("PING"));
    EXPECT_EQ(UTF8(sender->get_ActiveStateName()), "A");
    EXPECT_EQ(UTF8(receiver->get_ActiveStateName()), "B");
    // A disabled machine has no active state name at all, so the expected value is empty and not
    // A.
    EXPECT_EQ(UTF8(disabled->fsm->activeStateName), "");
    // Entries are recorded under the game object's name, which tells receivers apart although all
    // three machines are called FSM.
    EXPECT_EQ(StateKitTests::RecordedEntries(), std::vector<std::string>{"Receiver"});
    // The record outlives the test. An entry left here would break the next test, which compares
    // the whole list.
    StateKitTests::RecordedEntries().clear();
}

TEST_F(StateKitRoutingTest, GameObjectTargetGoesParentFirstDepthFirst)
{
    ::GameObject* parent = NewGameObject("Parent");
    ::GameObject* first = NewGameObject("First");
    ::GameObject* grandchild = NewGameObject("Grandchild");
    ::GameObject* second = NewGameObject("Second");
    // First is parented before Second, and Grandchild hangs under First. That makes depth-first
    // and breadth-first order differ.
    ParentTo(first, parent);
    ParentTo(grandchild, first);
    ParentTo(second, parent);
    // Registered in another order than the hierarchy's.
    AddMachine(second, PingMachine());
    AddMachine(grandchild, PingMachine());
    AddMachine(first, PingMachine());
    StateKitFSM* top = AddMachine(parent, PingMachine());
    RunFrame();

    // The sender sits on the target object and still gets the event, being the first name expected
    // below.
    top->get_Fsm()->BroadcastEventToGameObject(top->get_gameObject(), Text("PING"), true, false);
    // Breadth-first delivery would put Second before Grandchild, and registration order would give
    // Second, Grandchild, First, Parent. Only a parent-first walk down each branch gives this
    // list.
    EXPECT_EQ(StateKitTests::RecordedEntries(), (std::vector<std::string>{"Parent", "First", "Grandchild", "Second"}));
    StateKitTests::RecordedEntries().clear();
}

TEST_F(StateKitRoutingTest, NamedMachineOnAGameObjectGetsItAloneFirstOneWins)
{
    ::GameObject* hero = NewGameObject("Hero");
    StateKitFSM* walker = AddMachine(hero, PingMachine("Walk"));
    StateKitFSM* talker = AddMachine(hero, PingMachine("Talk"));
    // The twin carries the same name on the same object, so only the order of adding separates it
    // from the talker.
    StateKitFSM* twin = AddMachine(hero, PingMachine("Talk"));
    RunFrame();
    walker->get_Fsm()->SendEventToFsmOnGameObject(walker->get_gameObject(), Text("Talk"), Text("PING"));
    EXPECT_EQ(UTF8(walker->get_ActiveStateName()), "A");
    EXPECT_EQ(UTF8(talker->get_ActiveStateName()), "B");
    EXPECT_EQ(UTF8(twin->get_ActiveStateName()), "A");
    // The lookup has to pick the same machine as the delivery above: the one added first.
    EXPECT_EQ(StateKitFSM::FindFsmOnGameObject(walker->get_gameObject(), Text("Talk")), talker);
    StateKitTests::RecordedEntries().clear();
}

TEST_F(StateKitRoutingTest, StaticBroadcastWritesNoSender)
{
    StateKitFSM* component = AddMachine(NewGameObject("Hero"), PingMachine());
    RunFrame();
    // The event data is static, shared by the machines, so whatever sender was written last stays
    // until something overwrites it.
    FsmEventData* data = Fsm::get_EventData();
    // Planting a known sender makes a write visible: had the broadcast stored its own or cleared
    // the field, the comparison after it would fail.
    data->SentByFsm = component->fsm;
    StateKitFSM::BroadcastEvent(Text("PING"));
    EXPECT_EQ(data->SentByFsm, component->fsm);
    // The recorded sender is the receiver itself, so its change waits for its next pass.
    EXPECT_EQ(UTF8(component->get_ActiveStateName()), "A");
    // The event did arrive: the switch to B is pending, which sets this case apart from one where
    // PING was ignored.
    EXPECT_TRUE(component->fsm->get_IsSwitchingState());
    StateKitTests::RecordedEntries().clear();
}

TEST_F(StateKitRoutingTest, CollisionProxyServesOnlyTheMachineThatAskedForIt)
{
    ::GameObject* hero = NewGameObject("Hero");
    // Counts collisions like the second machine but has no collision transition, and it shares the
    // game object, so it would notice a proxy that served every machine there.
    Fsm* plain = BuildMachine("First", {{"A", {"StateKitTests.CountingAction"}, {}}});
    // The COLLISION ENTER transition is what makes the component ask for the proxy; the action is
    // the same as in the plain machine.
    Fsm* colliding = BuildMachine("Second", {{"A", {"StateKitTests.CountingAction"}, {{"COLLISION ENTER", "B"}}},
                                             {"B", {}, {}}});
    StateKitFSM* first = AddMachine(hero, plain);
    StateKitFSM* second = AddMachine(hero, colliding);
    RunFrame();
    EXPECT_EQ(ProxyCount<StateKitCollisionEnter>(second), 1);
    // One sum checks that no other proxy kind was added: counts cannot be negative, so zero in
    // total means zero of each.
    EXPECT_EQ(ProxyCount<StateKitCollisionExit>(second) + ProxyCount<StateKitTriggerEnter>(second) +
                  ProxyCount<StateKitFixedUpdate>(second) + ProxyCount<StateKitMouseEvents>(second) +
                  ProxyCount<StateKitApplicationEvents>(second),
              0);
    auto* proxy = static_cast<StateKitCollisionEnter*>(
        second->get_gameObject()->GetComponent(ScriptSystemTypeOf<StateKitCollisionEnter>()));
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(ScriptingObjectToObject<Behaviour>(proxy)->GetHideFlags(), 2u);

    // The message is called by hand, with no physics step. The action in A counts it and the same
    // message then fires the transition to B.
    proxy->OnCollisionEnter(ScriptNew<RevazErevav::Collision>());
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(colliding, "A", 0)->collisions, 1);
    // This count is the real evidence that the plain machine was left out. Its state would still
    // be A in any case, since it has no transition to follow.
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(plain, "A", 0)->collisions, 0);
    EXPECT_EQ(UTF8(second->get_ActiveStateName()), "B");
    EXPECT_EQ(UTF8(first->get_ActiveStateName()), "A");

    ScriptingObjectToObject<Behaviour>(second)->SetEnabled(false);
    // Back to A, because B has no counting action: from B the count would stay at 1 whether or not
    // the disabled machine was served.
    second->fsm->set_ActiveState(second->fsm->GetState(Text("A")));
    proxy->OnCollisionEnter(ScriptNew<RevazErevav::Collision>());
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(colliding, "A", 0)->collisions, 1);
}

TEST_F(StateKitRoutingTest, ActionAwakeAsksForAProxyAndApplicationPauseIsAlwaysLogged)
{
    ::GameObject* hero = NewGameObject("Hero");
    StateKitFSM* asking = AddMachine(hero, BuildMachine("FSM", {{"A", {"StateKitTests.CollisionEnterAction"}, {}}}));
    // No transition here names a collision event, so the request comes from the action alone. The
    // proxy is there before any frame has run, as soon as the machine is added.
    EXPECT_EQ(ProxyCount<StateKitCollisionEnter>(asking), 1);

    StateKitFSM* paused = AddMachine(NewGameObject("Pausing"),
                                     BuildMachine("FSM", {{"A", {}, {{"APPLICATION PAUSE", "B"}}}, {"B", {}, {}}}));
    auto* proxy = static_cast<StateKitApplicationEvents*>(
        paused->get_gameObject()->GetComponent(ScriptSystemTypeOf<StateKitApplicationEvents>()));
    ASSERT_NE(proxy, nullptr);
    RunFrame();
    // The flag goes off only after the proxy exists, so the messages still reach the proxy but
    // must not reach the machine.
    paused->fsm->set_HandleApplicationEvents(false);
    proxy->OnApplicationPause();
    proxy->OnApplicationPause();
    // Two calls give two log lines even with the flag off, while the state below stays A.
    EXPECT_EQ(ConsoleTexts('I'), (std::vector<std::string>{"OnApplicationPause", "OnApplicationPause"}));
    EXPECT_EQ(UTF8(paused->get_ActiveStateName()), "A");
}

TEST_F(StateKitRoutingTest, UpdateAndLateUpdateOfManyMachinesAllocateNothing)
{
    std::vector<StateKitFSM*> components;
    // A thousand machines with two actions each, so that even a small allocation in an update
    // shows in the totals.
    for (int i = 0; i < 1000; ++i)
        components.push_back(AddMachine(
            NewGameObject("Busy"),
            BuildMachine("FSM", {{"A", {"StateKitTests.CountingAction", "StateKitTests.CountingAction"}, {}}})));
    // Two frames let first-time work, such as entering the start state, do its allocating before
    // the counters are read.
    RunFrame();
    RunFrame();
    uint64_t hubBefore = HubAllocationCount();
    // The collector's total only grows, so a collection during the loop cannot hide an allocation.
    size_t collectedBefore = GC_get_total_bytes();
    for (StateKitFSM* component : components)
    {
        // Called directly and not through a frame, so that nothing but these two methods runs
        // between the readings.
        component->Update();
        component->LateUpdate();
    }
    EXPECT_EQ(GC_get_total_bytes(), collectedBefore);
    EXPECT_EQ(HubAllocationCount(), hubBefore);
    // Two updates from the frames and one from the loop make 3, read from the second action of the
    // last machine. Without this check a loop that ran no actions would pass as free of
    // allocations.
    EXPECT_EQ(ActionOf<StateKitTests::CountingAction>(components.back()->fsm, "A", 1)->updates, 3);
}

TEST_F(StateKitRoutingTest, MouseProxySendsToFlaggedMachinesAndNotesTheClickedObject)
{
    StateKitFSM* clicked = AddMachine(NewGameObject("Button"),
                                      BuildMachine("FSM", {{"A", {}, {{"MOUSE UP", "B"}}}, {"B", {}, {}}}));
    auto* proxy = static_cast<StateKitMouseEvents*>(
        clicked->get_gameObject()->GetComponent(ScriptSystemTypeOf<StateKitMouseEvents>()));
    ASSERT_NE(proxy, nullptr);
    RunFrame();
    // The proxy was made when the machine was added and stays; the flag alone decides whether a
    // click goes any further.
    clicked->fsm->set_MouseEvents(false);
    proxy->OnMouseUp();
    // With no flagged machine the click is not noted either, so the flag governs both the event
    // and the clicked object.
    EXPECT_EQ(KitState().lastClickedObject, nullptr);
    EXPECT_EQ(UTF8(clicked->get_ActiveStateName()), "A");

    clicked->fsm->set_MouseEvents(true);
    proxy->OnMouseUp();
    EXPECT_EQ(KitState().lastClickedObject, clicked->get_gameObject());
    EXPECT_EQ(UTF8(clicked->get_ActiveStateName()), "B");
}
