// Prefab pools over real frames: instances parked and handed out last in first out, preloading,
// objects the pool never made, delayed returns in game seconds, the preload action and the return
// on a room change.
#include <limits>
#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/PrefabPoolPreloadAction.h"
#include "Game/Presentation/ReturnToPoolOnRoomChange.h"
#include "Kits/StateKit/NamedVariable.h"
#include "Runtime/core/logging/Console.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace prefab_pool_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// The tests drive the pool through the static calls of PrefabPool and check the outcome in the
// scene: a parked instance is a child of the keeper object behind PrefabPool::m_instance, and one
// handed out has no parent.
class PrefabPoolTest : public level_frames::LevelFramesTest
{
protected:
    // A prefab stand-in: an object holding a poolable, as scenes hold them.
    PrefabPoolable* MakePrefab(const char* name = "Coin")
    {
        return Object(name)->AddComponent<PrefabPoolable>();
    }

    // Counts from the scene hierarchy, not from the pool's own records, so it shows what is really
    // parked. It needs a live keeper, so call it only after a Get, a preload or an Init, and each
    // child of the keeper must carry a PrefabPoolable, since the result is used unchecked.
    static int Parked(PrefabPoolable* prefab)
    {
        int count = 0;
        for (GameObject* child : Children(PrefabPool::m_instance->get_gameObject()))
            if (child->GetComponent<PrefabPoolable>()->get_prefabType() == prefab)
                ++count;
        return count;
    }

    // Copies the children into a vector in sibling order, so a caller can go on using the indices
    // while it destroys some of them, as a live walk with GetChild could not.
    static std::vector<GameObject*> Children(GameObject* parent)
    {
        std::vector<GameObject*> children;
        RevazErevav::Transform* transform = parent->get_transform();
        for (int32_t i = 0; i < transform->get_childCount(); ++i)
            children.push_back(transform->GetChild(i)->get_gameObject());
        return children;
    }
};

TEST_F(PrefabPoolTest, ReturnedInstancesComeBackLastInFirstOut)
{
    PrefabPoolable* prefab = MakePrefab();
    PrefabPoolable* a = PrefabPool::Get(prefab, Vector3(1.0f, 2.0f, 0.0f));
    PrefabPoolable* b = PrefabPool::Get(a);
    EXPECT_NE(a, b) << "asking with an instance gives another instance of its prefab";
    EXPECT_EQ(a->get_prefabType(), prefab);
    EXPECT_EQ(b->get_prefabType(), prefab);
    ASSERT_NE(PrefabPool::m_instance, nullptr);
    EXPECT_EQ(Framework::Utf8(PrefabPool::m_instance->get_gameObject()->get_name()), "PrefabPool");

    PrefabPool::Return(a);
    PrefabPool::Return(b);
    // The second return has to change nothing. The child count alone would not show b stacked
    // twice, but the two requests below would: they would both give b, where b and then a are
    // expected.
    PrefabPool::Return(b);
    EXPECT_TRUE(a->get_inPool());
    EXPECT_FALSE(a->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Parked(prefab), 2) << "returned twice, parked once";
    EXPECT_EQ(a->get_transform()->get_parent(), PrefabPool::m_instance->get_transform());

    EXPECT_EQ(PrefabPool::Get(prefab, Vector3(5.0f, 0.0f, 0.0f)), b);
    // No position is passed, so a stays at (1, 2, 0), where its first request put it, while b is
    // moved to the (5, 0, 0) asked for above.
    PrefabPoolable* second = PrefabPool::Get(prefab);
    EXPECT_EQ(second, a);
    EXPECT_TRUE(b->get_gameObject()->get_activeSelf());
    EXPECT_EQ(b->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(b->get_transform()->get_position(), Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(a->get_transform()->get_position(), Vector3(1.0f, 2.0f, 0.0f)) << "kept where it was parked";
    EXPECT_FALSE(prefab->get_inPool()) << "the prefab itself is never parked";
}

TEST_F(PrefabPoolTest, PreloadingFillsTheStackUpToTheCount)
{
    PrefabPoolable* prefab = MakePrefab();
    // The number is a target for how many wait in the pool, not an amount to add: 2 and then 5
    // leave 5 parked, not 7.
    PrefabPool::PreLoadInstances(prefab, 2);
    EXPECT_EQ(Parked(prefab), 2);
    PrefabPool::PreLoadInstances(prefab, 5);
    EXPECT_EQ(Parked(prefab), 5) << "3 made";
    // Targets below the 5 already parked make nothing and remove nothing. A null prefab is ignored
    // here, whereas Get throws on one.
    PrefabPool::PreLoadInstances(prefab, 4);
    PrefabPool::PreLoadInstances(prefab, 0);
    PrefabPool::PreLoadInstances(nullptr, 3);
    EXPECT_EQ(Parked(prefab), 5);

    // The state-machine action preloads the poolable of its object, then finishes; an object
    // without one preloads nothing.
    auto* action = ScriptNew<PrefabPoolPreloadAction>();
    // The action is run by hand with no state machine around it, so the test supplies both
    // variables that OnEnter reads.
    action->m_prefabToPreload = ScriptNew<StateWorks::StateKit::FsmGameObject>();
    action->m_numberToPreload = ScriptNew<StateWorks::StateKit::FsmInt>();
    action->m_prefabToPreload->set_Value(prefab->get_gameObject());
    // With 5 parked already, a target of 7 makes 2 more.
    action->m_numberToPreload->set_Value(7);
    action->OnEnter();
    EXPECT_EQ(Parked(prefab), 7);
    EXPECT_TRUE(action->get_Finished());
    action->m_prefabToPreload->set_Value(Object("Plain"));
    action->OnEnter();
    EXPECT_EQ(Parked(prefab), 7);
}

// A parked instance destroyed while it waits (a timed Destroy firing after its return) is gone:
// the next request makes a new one and a preload makes up the count.
TEST_F(PrefabPoolTest, ParkedInstancesDestroyedMeanwhileAreNeitherHandedOutNorCounted)
{
    PrefabPoolable* prefab = MakePrefab();
    PrefabPool::PreLoadInstances(prefab, 3);
    // Instances are parked in the order they are made, so index 2 is the top of the stack and
    // index 0 the bottom.
    std::vector<GameObject*> parked = Children(PrefabPool::m_instance->get_gameObject());
    ASSERT_EQ(parked.size(), 3u);
    // The two top entries are destroyed behind the pool's back, so the next request has to pass
    // over both to reach parked[0].
    RevazErevav::Object::DestroyImmediate(parked[2]);
    RevazErevav::Object::DestroyImmediate(parked[1]);
    PrefabPoolable* got = PrefabPool::Get(prefab);
    EXPECT_EQ(got->get_gameObject(), parked[0]) << "the live one under the destroyed ones";
    // Nothing live is left waiting now, so this request can only be met by a new instance.
    PrefabPoolable* made = PrefabPool::Get(prefab);
    ASSERT_TRUE(Framework::IsAlive(made));
    EXPECT_EQ(made->get_prefabType(), prefab);

    // The pool is left with a single entry whose object is dead, while the other instance is still
    // out. The preload must count 0 waiting and make 2; counting the dead entry would leave only 1
    // parked.
    PrefabPool::Return(got);
    RevazErevav::Object::DestroyImmediate(got->get_gameObject());
    PrefabPool::PreLoadInstances(prefab, 2);
    EXPECT_EQ(Parked(prefab), 2);
}

TEST_F(PrefabPoolTest, NoPrefabOrInstanceAtAllIsTheRuntimesNullError)
{
    // Both forms of Get throw on null, with or without a position, while IsInPool just answers
    // false.
    EXPECT_THROW(PrefabPool::Get(nullptr), ScriptThrownException);
    EXPECT_THROW(PrefabPool::Get(nullptr, Vector3(1.0f, 0.0f, 0.0f)), ScriptThrownException);
    EXPECT_FALSE(PrefabPool::IsInPool(nullptr));
}

// The engine refuses a placement that is not finite (a drop at a NaN spot) and says so: the instance
// is handed out where it would be without one, a new one where its prefab is.
TEST_F(PrefabPoolTest, APlacementThatIsNotFiniteHandsTheInstanceOutUnplaced)
{
    PrefabPoolable* prefab = MakePrefab();
    prefab->get_transform()->set_position(Vector3(3.0f, 4.0f, 0.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ConsoleCapture console;
    // One bad component spoils the whole placement: the valid y of 1 is not applied either, and
    // the new instance stays at the prefab's (3, 4, 0).
    PrefabPoolable* made = PrefabPool::Get(prefab, Vector3(nan, 1.0f, 0.0f));
    ASSERT_TRUE(Framework::IsAlive(made));
    EXPECT_NE(made, prefab);
    EXPECT_EQ(made->get_prefabType(), prefab);
    EXPECT_TRUE(made->get_gameObject()->get_activeSelf());
    EXPECT_EQ(made->get_transform()->get_position(), Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_NE(console.Text().find("cannot place a copy of 'Coin'"), std::string::npos) << console.Text();

    // Moved away from the prefab's place, so that the reuse below can tell the instance's own last
    // position (5, 0, 0) from the prefab's (3, 4, 0).
    made->get_transform()->set_position(Vector3(5.0f, 0.0f, 0.0f));
    PrefabPool::Return(made);
    // The same rule on the reuse path, with an infinity in place of the NaN: the parked instance
    // is still taken out of the pool and unparented, only not moved.
    EXPECT_EQ(PrefabPool::Get(prefab, Vector3(0.0f, std::numeric_limits<float>::infinity(), 0.0f)), made);
    EXPECT_EQ(made->get_transform()->get_position(), Vector3(5.0f, 0.0f, 0.0f)) << "kept where it was parked";
    EXPECT_EQ(made->get_transform()->get_parent(), nullptr);
}

TEST_F(PrefabPoolTest, AnObjectThePoolNeverMadeIsReportedAndDestroyed)
{
    PrefabPoolable* placed = MakePrefab("Placed");
    GameObject* object = placed->get_gameObject();
    // Returning null must simply not throw. It comes before the capture starts, so the console
    // text below belongs to the return of the placed object.
    PrefabPool::Return(nullptr);
    ConsoleCapture console;
    PrefabPool::Return(placed);
    // The message begins with the frame number, so the expected text is built before another frame
    // runs.
    EXPECT_NE(console.Text().find(std::to_string(RevazErevav::Time::get_frameCount()) +
                                  " Should only return instances that were gotten through PrefabPool.Get()."),
              std::string::npos)
        << console.Text();
    // The object is checked a frame later, so its destruction need not be finished inside Return.
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(object));
}

TEST_F(PrefabPoolTest, ADelayedReturnWaitsGameSecondsAndIsDroppedForAnInstanceOutAgain)
{
    MakeManager();
    PrefabPoolable* prefab = MakePrefab();
    PrefabPoolable* x = PrefabPool::Get(prefab);
    PrefabPoolable* y = PrefabPool::Get(prefab);
    RunFrame();
    PrefabPool::ReturnInSeconds(x, 2.0f);
    PrefabPool::ReturnInSeconds(y, 1.0f);
    RunFrames(15);
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, true));
    // The 15 frames before the pause and these 90 make 105, well past the delay of x if paused
    // frames counted in full: 65 frames of play are enough for it below.
    RunFrames(90);
    EXPECT_FALSE(x->get_inPool()) << "a pause stretches the wait";
    // y is returned by other means and handed out again before its delay ends.
    PrefabPool::Return(y);
    // At the end of the old delay y is out of the pool, just as it was when that return was asked
    // for. Its in-pool flag therefore cannot tell the stale request from a valid one; the pool has
    // to notice that y went back and came out in between.
    EXPECT_EQ(PrefabPool::Get(prefab), y);
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(false, false));
    // Play now adds up to 15 + 40 = 55 frames, still short of the 2 seconds; the 10 that follow
    // make 65 and bring x in. A change to the frame length in the fixture would upset these
    // counts.
    RunFrames(40);
    EXPECT_FALSE(x->get_inPool());
    RunFrames(10);
    EXPECT_TRUE(x->get_inPool()) << "after two seconds of play";
    EXPECT_FALSE(y->get_inPool()) << "its old delayed return is dropped";
}

TEST_F(PrefabPoolTest, ARoomChangeParksTheObjectsStillOut)
{
    GameObject* prefabObject = Object("Shot");
    prefabObject->AddComponent<PrefabPoolable>();
    prefabObject->AddComponent<ReturnToPoolOnRoomChange>();
    auto* prefab = prefabObject->GetComponent<PrefabPoolable>();
    // Both instances are requested before either is returned; otherwise the second request would
    // hand out the first instance again.
    PrefabPoolable* out = PrefabPool::Get(prefab);
    PrefabPoolable* parked = PrefabPool::Get(prefab);
    PrefabPool::Return(parked);
    prefabObject->SetActive(false);
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(nullptr));
    EXPECT_TRUE(out->get_inPool());
    EXPECT_EQ(Parked(prefab), 2) << "the parked one is not returned again";
    // The prefab carries the room-change component too, and the instances sit under the keeper's
    // object, so destroying these two objects removes every holder of a handler that this test
    // made.
    RevazErevav::Object::DestroyImmediate(prefabObject);
    RevazErevav::Object::DestroyImmediate(PrefabPool::m_instance->get_gameObject());
    EXPECT_FALSE(EventBus::get_instance()->HasEntry(ScriptClassOf<RoomChangeEvent>())) << "their handlers are gone";
}

TEST_F(PrefabPoolTest, ASecondKeeperGivesWayAndTheFirstStaysRegistered)
{
    // Init makes the keeper without a prefab or a request, so the first one is registered before
    // the second is added by hand.
    PrefabPool::Init();
    PrefabPool* first = PrefabPool::m_instance;
    auto* second = Object("Another")->AddComponent<PrefabPool>();
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(second));
    // The second keeper must neither take over m_instance when it is added nor clear it when it is
    // destroyed.
    EXPECT_EQ(PrefabPool::m_instance, first);

    // The keeper goes with its scene; the next request makes a fresh, empty one.
    PrefabPoolable* prefab = MakePrefab();
    PrefabPoolable* parked = PrefabPool::Get(prefab);
    PrefabPool::Return(parked);
    // Parked instances are children of the keeper, so they are destroyed with it. The next request
    // must neither use the dead keeper nor hand out an instance from its stack.
    RevazErevav::Object::DestroyImmediate(first->get_gameObject());
    PrefabPoolable* fresh = PrefabPool::Get(prefab);
    ASSERT_TRUE(Framework::IsAlive(PrefabPool::m_instance));
    EXPECT_NE(PrefabPool::m_instance, first);
    EXPECT_EQ(Framework::Utf8(PrefabPool::m_instance->get_gameObject()->get_name()), "PrefabPool");
    EXPECT_TRUE(Framework::IsAlive(fresh));
    EXPECT_NE(fresh, parked);
}
}
