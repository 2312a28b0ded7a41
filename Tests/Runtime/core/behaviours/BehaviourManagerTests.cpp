/*
 * Runs the behaviour managers through whole Update walks and compares the names logged by the
 * called behaviours with the exact sequence expected. The managers and the Calls() log are reached
 * through global accessors, so a behaviour left enabled shows up in every later walk of its
 * manager. Callbacks placed in onUpdate disable, enable, destroy, throw or start another walk in
 * the middle of one. Most tests then walk again, because damage to the list may show only on the
 * next pass. The last two tests build their own manager to look at its buckets and at what its
 * destruction does to the nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Runtime/core/behaviours/Behaviour.h"
#include "Runtime/core/behaviours/BehaviourManager.h"
#include "Tests/Runtime/core/transform/TransformTestSupport.h"

using namespace TransformTestSupport;
using Names = std::vector<std::string>;

namespace
{
class BehaviourWalk : public HierarchyTest
{
protected:
    TestBehaviour& Make(const char* name, int executionOrder = 0, bool fixed = false)
    {
        TestBehaviour& behaviour = MakeBehaviour(name, executionOrder, fixed);
        // Hands the transform to the fixture, which holds it in m_Roots; a test that destroys the
        // object itself has to take it out of there.
        Keep(*behaviour.GetGameObject()->QueryComponent<Transform>());
        return behaviour;
    }

    // Clears the log first, so the result covers this walk alone, nested walks included. If an
    // update throws, nothing is returned, but Calls() still holds the names logged up to that
    // point.
    Names Walk(BaseBehaviourManager& manager = GetBehaviourManager())
    {
        Calls().clear();
        manager.Update();
        return Calls();
    }
};
}

TEST_F(BehaviourWalk, RunsByExecutionOrderThenByRegistration)
{
    // Registered out of order on purpose: 5, -1, 0, 0 must come out as -1, 0, 0, 5, with the two
    // zeros in the order they were made. The second walk shows that walking does not disturb the
    // order.
    Make("five", 5);
    Make("minus one", -1);
    Make("zero", 0);
    Make("zero again", 0);
    EXPECT_EQ(Walk(), (Names{"minus one", "zero", "zero again", "five"}));
    EXPECT_EQ(Walk(), (Names{"minus one", "zero", "zero again", "five"}));
}

TEST_F(BehaviourWalk, ReenabledBehaviourMovesToTheEndOfItsBucket)
{
    TestBehaviour& a = Make("a");
    Make("b");
    // Disabling gives up the place in the list and enabling appends, so a, made first, now runs
    // after b even though both have execution order 0.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(Walk(), (Names{"b", "a"}));
}

TEST_F(BehaviourWalk, DisablingALaterBehaviourSkipsItUntilTheNextWalk)
{
    TestBehaviour& a = Make("a");
    TestBehaviour& b = Make("b");
    Make("c");
    // a runs before b, so b is already out of the list when the walk gets to its place; c behind
    // it must still be reached.
    a.onUpdate = [&](TestBehaviour&) { b.SetEnabled(false); };
    EXPECT_EQ(Walk(), (Names{"a", "c"}));

    // Enabled again inside the walk: still not called in it, then called after those already registered.
    a.onUpdate = [&](TestBehaviour&) {
        // An odd number of switches leaves b enabled and waiting to be integrated. Going through
        // disabled in between must neither register it twice nor let it into the running walk.
        b.SetEnabled(true);
        b.SetEnabled(false);
        b.SetEnabled(true);
    };
    b.SetEnabled(false);
    EXPECT_EQ(Walk(), (Names{"a", "c"}));
    a.onUpdate = nullptr;
    EXPECT_EQ(Walk(), (Names{"a", "c", "b"}));
}

TEST_F(BehaviourWalk, RemovalInsideANestedWalkReachesTheOuterWalk)
{
    TestBehaviour& a = Make("a");
    TestBehaviour& b = Make("b");
    Make("c");
    // Lives in the fixed manager, so it runs only when a starts that manager's walk. Its callback
    // then removes b from the frame manager while the outer walk stands on a.
    TestBehaviour& step = Make("step", 0, true);
    a.onUpdate = [](TestBehaviour&) { GetFixedBehaviourManager().Update(); };
    step.onUpdate = [&](TestBehaviour&) { b.SetEnabled(false); };
    EXPECT_EQ(Walk(), (Names{"a", "fixed step", "c"}));
}

TEST_F(BehaviourWalk, WalkThatClosesRemovedSlotsKeepsOrderUnderNestingAndExceptions)
{
    TestBehaviour& gone = Make("gone");
    TestBehaviour& b = Make("b");
    TestBehaviour& c = Make("c");
    TestBehaviour& a = Make("a");
    Make("g");
    Make("h");
    // An empty slot first, closed once the walk is over; a removes b and walks the same
    // manager again from inside it: the nested walk sees every behaviour once and the outer
    // one still reaches g and h. The later walks and removals find every slot where its node
    // says.
    gone.SetEnabled(false);
    a.onUpdate = [&](TestBehaviour& self) {
        // Cleared first because the nested walk calls a again; with the callback still set, a
        // would start walks without end.
        self.onUpdate = nullptr;
        b.SetEnabled(false);
        GetBehaviourManager().Update();
    };
    // The outer walk logs b, c, a; the nested one, with b gone, logs c, a, g, h; the outer one
    // then resumes after a with g, h.
    EXPECT_EQ(Walk(), (Names{"b", "c", "a", "c", "a", "g", "h", "g", "h"}));
    EXPECT_EQ(Walk(), (Names{"c", "a", "g", "h"}));
    b.SetEnabled(true);
    EXPECT_EQ(Walk(), (Names{"c", "a", "g", "h", "b"}));

    // Cut short by an exception before the gaps are closed: nothing is lost or doubled.
    c.SetEnabled(false);
    // With c disabled, a is the first to run, so the exception leaves the walk while c's slot is
    // still empty. The next walk must give a, g, h, b, and c, once enabled, goes behind b.
    a.onUpdate = [](TestBehaviour&) { throw std::runtime_error("update failed"); };
    EXPECT_THROW(Walk(), std::runtime_error);
    a.onUpdate = nullptr;
    EXPECT_EQ(Walk(), (Names{"a", "g", "h", "b"}));
    c.SetEnabled(true);
    EXPECT_EQ(Walk(), (Names{"a", "g", "h", "b", "c"}));
}

TEST_F(BehaviourWalk, ListGrowingUnderAWalkKeepsTheOuterWalkOnIt)
{
    // Enabled inside the walk, then integrated by a nested walk: the list grows (its array
    // moves) under the outer walk, which goes on over it and reaches the newcomers too. With an
    // empty slot first, the gap is closed after the outer walk.
    for (const bool withGap : {false, true})
    {
        SCOPED_TRACE(withGap ? "closing gaps" : "plain walk");
        // Each pass uses an execution order of its own, 2 and then 1, so the second pass starts in
        // a bucket the first one did not use.
        TestBehaviour& gone = Make("gone", withGap ? 1 : 2);
        TestBehaviour& a = Make("a", withGap ? 1 : 2);
        Names newcomers;
        std::vector<TestBehaviour*> pending;
        for (int i = 0; i < 40; ++i)
        {
            newcomers.push_back((withGap ? "gap " : "plain ") + std::to_string(i));
            pending.push_back(&Make(newcomers.back().c_str(), withGap ? 1 : 2));
            // Taken out again before any walk, so the 40 newcomers are not part of the list when
            // the first walk integrates gone and a.
            pending.back()->SetEnabled(false);
        }
        EXPECT_EQ(Walk(), (Names{"gone", "a"}));
        if (withGap)
            gone.SetEnabled(false);
        a.onUpdate = [&](TestBehaviour& self) {
            self.onUpdate = nullptr;
            for (TestBehaviour* behaviour : pending)
                behaviour->SetEnabled(true);
            // The nested walk integrates the 40 pending behaviours, so the list grows from two
            // entries to 42 while the outer walk is still at a.
            GetBehaviourManager().Update();
        };
        // The prefix covers the outer walk up to a plus the start of the nested one. The newcomers
        // follow twice, first from the nested walk and then from the outer one: 4 + 80 names
        // without a gap, 2 + 80 with it.
        Names expected = withGap ? Names{"a", "a"} : Names{"gone", "a", "gone", "a"};
        expected.insert(expected.end(), newcomers.begin(), newcomers.end());
        expected.insert(expected.end(), newcomers.begin(), newcomers.end());
        EXPECT_EQ(Walk(), expected);
        // The behaviours outlive the loop pass, and a walk covers all buckets of the manager, so
        // they must be disabled or they would appear in the second pass.
        gone.SetEnabled(false);
        a.SetEnabled(false);
        for (TestBehaviour* behaviour : pending)
            behaviour->SetEnabled(false);
    }
}

TEST_F(BehaviourWalk, BehaviourAddedDuringTheWalkRunsFromTheNextOne)
{
    TestBehaviour& a = Make("a");
    TestBehaviour& late = Make("late", 10);
    late.SetEnabled(false);
    a.onUpdate = [&](TestBehaviour&) {
        late.SetEnabled(true);
        late.executionOrder = 20; // a bucket created during the walk
        // Switching off and on registers late again, this time under 20. Although 20 sorts after
        // the bucket being walked, the walk must not reach it, since late is still waiting to be
        // integrated.
        late.SetEnabled(false);
        late.SetEnabled(true);
    };
    EXPECT_EQ(Walk(), (Names{"a"}));
    a.onUpdate = nullptr;
    EXPECT_EQ(Walk(), (Names{"a", "late"}));
    EXPECT_EQ(GetBehaviourManager().GetBuckets().count(10), 1u) << "an execution order used once keeps its bucket";
}

TEST_F(BehaviourWalk, BehaviourThatRemovesItselfLetsTheWalkGoOn)
{
    TestBehaviour& a = Make("a");
    Make("b");
    // The walk stands on the very node being unlinked, so it must already know how to go on to b
    // without reading that node.
    a.onUpdate = [](TestBehaviour& self) { self.SetEnabled(false); };
    EXPECT_EQ(Walk(), (Names{"a", "b"}));
    EXPECT_EQ(Walk(), (Names{"b"}));
}

TEST_F(BehaviourWalk, BehaviourDestroyedInItsOwnUpdate)
{
    Make("a");
    TestBehaviour& doomed = Make("doomed");
    Make("c");
    doomed.onUpdate = [this](TestBehaviour& self) {
        Transform* transform = self.GetGameObject()->QueryComponent<Transform>();
        // The fixture must forget the transform before it is destroyed, or m_Roots would keep a
        // dangling pointer. The name is logged before the callback runs, so doomed still appears
        // in this walk.
        m_Roots.erase(std::find(m_Roots.begin(), m_Roots.end(), transform));
        DestroyHierarchy(*transform);
    };
    EXPECT_EQ(Walk(), (Names{"a", "doomed", "c"}));
    EXPECT_EQ(Walk(), (Names{"a", "c"}));
}

TEST_F(BehaviourWalk, ThrowingUpdateLeavesTheRestRegistered)
{
    TestBehaviour& a = Make("a");
    Make("b");
    Make("later", 3);
    a.onUpdate = [](TestBehaviour&) { throw std::runtime_error("script exception"); };
    EXPECT_THROW(Walk(), std::runtime_error);
    // Read from the log directly, since Walk threw before it could return. The exception stops the
    // whole walk: neither b nor the bucket of order 3 is reached.
    EXPECT_EQ(Calls(), (Names{"a"}));
    a.onUpdate = nullptr;
    EXPECT_EQ(Walk(), (Names{"a", "b", "later"}));
}

TEST_F(BehaviourWalk, ManagersCallTheirOwnOperation)
{
    Make("frame");
    Make("step", 0, true);
    // The prefix in the log tells which operation was called: the fixed manager logs "fixed step",
    // the frame manager the bare name.
    EXPECT_EQ(Walk(GetFixedBehaviourManager()), (Names{"fixed step"}));
    EXPECT_EQ(Walk(GetBehaviourManager()), (Names{"frame"}));
    EXPECT_EQ(Walk(GetLateBehaviourManager()), Names{});
    EXPECT_EQ(Walk(GetUpdateManager()), Names{});
}

// Registration needs both an enabled behaviour and an active game object. The adds and removes
// counters show that a manager is told only when that combined state changes.
TEST_F(BehaviourWalk, EnabledStateFollowsTheGameObject)
{
    TestBehaviour& behaviour = Make("a");
    GameObject& gameObject = *behaviour.GetGameObject();
    EXPECT_EQ(behaviour.adds, 1);

    behaviour.SetEnabled(true);
    EXPECT_EQ(behaviour.adds, 1) << "enabling an enabled behaviour registers nothing";

    gameObject.Deactivate(kNormalDeactivate);
    EXPECT_EQ(behaviour.removes, 1);
    EXPECT_FALSE(behaviour.IsAddedToManager());
    EXPECT_EQ(Walk(), Names{});

    // While the game object is inactive, these calls change the flag alone; the registration comes
    // with Activate, which raises adds from 1 to 2.
    behaviour.SetEnabled(false);
    behaviour.SetEnabled(true);
    EXPECT_TRUE(behaviour.GetEnabled());
    EXPECT_EQ(behaviour.adds, 1) << "an inactive game object keeps its behaviours unregistered";

    gameObject.Activate();
    EXPECT_EQ(behaviour.adds, 2);
    EXPECT_EQ(Walk(), (Names{"a"}));

    behaviour.SetEnabled(false);
    behaviour.SetEnabled(false);
    EXPECT_EQ(behaviour.removes, 2);
}

TEST_F(BehaviourWalk, DestroyedManagerDetachesItsNodes)
{
    TestBehaviour& behaviour = Make("detached");
    // Frees the node from the global manager, so that it can be put into the local one.
    behaviour.SetEnabled(false);
    {
        BehaviourManager manager;
        manager.AddBehaviour(behaviour.node, 4);
        // AddBehaviour only queues the node; this moves it into the active list of bucket 4, which
        // is checked below.
        manager.IntegrateLists();
        EXPECT_TRUE(behaviour.node.IsInList());
        EXPECT_FALSE(manager.GetBuckets().at(4).active->IsEmpty());
    }
    // The behaviour outlives the manager, so the destructor has to unlink the node, which would
    // otherwise point into a list that is gone.
    EXPECT_FALSE(behaviour.node.IsInList());
}

TEST(BehaviourManagerLists, EmptyManagerWalksNothing)
{
    BehaviourManager manager;
    // The log is shared with the other tests and no Walk helper clears it here.
    Calls().clear();
    manager.Update();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(manager.GetBuckets().empty());
}
