/*
 * Drops a ball on a floor and checks which collision messages the scripts on both sides receive.
 * The script handlers pass what they get to Record, which copies it into one list shared by the
 * whole program; the test then picks entries out by receiver and message. The fixture empties that
 * list before each test, since it outlives them. One step is also simulated by hand, so that the
 * contact events can be counted before they are dispatched.
 */
#include <string>
#include <vector>

#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/PhysicsReports.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/dynamics/SphereCollider.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"

using namespace PhysicsSceneTests;

namespace CollisionMessageTests
{
// What one collision handler received.
struct HeardCollision
{
    std::string receiver;
    // "Enter" or "Exit"; stay messages are not recorded.
    std::string message;
    ::Component* collider = nullptr;
    ::Component* rigidbody = nullptr;
    // Taken from the first contact only, and not filled in when contactCount is 0, so check the
    // count before reading it.
    Vector3f normal;
    int contactCount = 0;
};

std::vector<HeardCollision>& HeardCollisions()
{
    // Built on first use and kept until the program ends. The handlers have no pointer to the
    // fixture, so this is how their results reach it.
    static std::vector<HeardCollision> heard;
    return heard;
}

::Component* EngineSide(RevazErevav::Object* object)
{
    // A null script object gives null, which is how a collider without a rigidbody comes out. For
    // others the cached pointer is cast unchecked, so pass only script objects whose engine side
    // is a component.
    return object != nullptr ? static_cast<::Component*>(object->m_DarevRuntimeReferenceData.cachedPtr) : nullptr;
}

void Record(RevazErevav::Object* self, const char* message, RevazErevav::Collision* collision)
{
    HeardCollision heard;
    // Unlike the collider and rigidbody, the receiver is dereferenced straight away: self must
    // still have its engine component.
    heard.receiver = EngineSide(self)->GetName();
    heard.message = message;
    heard.collider = EngineSide(collision->m_Collider);
    heard.rigidbody = EngineSide(collision->m_Rigidbody);
    // A missing contact array counts as no contacts, which also keeps the element access below
    // from running on it.
    heard.contactCount = collision->m_Contacts != nullptr ? collision->m_Contacts->GetLength() : 0;
    if (heard.contactCount > 0)
    {
        const RevazErevav::Vector3& normal = (*collision->m_Contacts)[0].m_Normal;
        heard.normal = Vector3f(normal.x, normal.y, normal.z);
    }
    HeardCollisions().push_back(heard);
}

// Enter and exit only: its body reports start and end of touch.
class BallListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BallListener, RevazErevav::ScriptBehaviour, kGameAssemblyName, "PhysicsTests", "BallListener")
public:
    void OnCollisionEnter(RevazErevav::Collision* collision) { Record(this, "Enter", collision); }
    void OnCollisionExit(RevazErevav::Collision* collision) { Record(this, "Exit", collision); }
};

// With stay: every pair it is in reports touching too.
class FloorListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FloorListener, RevazErevav::ScriptBehaviour, kGameAssemblyName, "PhysicsTests", "FloorListener")
public:
    void OnCollisionEnter(RevazErevav::Collision* collision) { Record(this, "Enter", collision); }
    // Left empty on purpose of the check: having the handler is what changes the reporting, not
    // what it does.
    void OnCollisionStay(RevazErevav::Collision*) {}
};

class CollisionMessageTest : public PhysicsSceneTest
{
protected:
    void SetUp() override
    {
        // The base scene is set up first; whatever was heard before this point is then dropped.
        PhysicsSceneTest::SetUp();
        HeardCollisions().clear();
    }

    std::vector<HeardCollision> HeardBy(const std::string& receiver, const std::string& message)
    {
        std::vector<HeardCollision> found;
        for (const HeardCollision& heard : HeardCollisions())
            if (heard.receiver == receiver && heard.message == message)
                found.push_back(heard);
        return found;
    }

    // Contact events of one step simulated by hand, still in the queues, that report the pair
    // touching with the body on one side; the queues are then dispatched as the fixed step does.
    int TouchReportsWith(const Rigidbody& body)
    {
        // Simulating directly leaves the events in the queues, where the loop can still read them.
        // They must be counted before ProcessReports hands them out.
        GetActiveScene()->Simulate(0.02f);
        int touches = 0;
        for (const ContactEvent& contact : Manager().GetReportQueues().contacts)
            if ((contact.events & kKitContactTouch) != 0 && (contact.rigidbodyA == &body || contact.rigidbodyB == &body))
                ++touches;
        Manager().ProcessReports();
        return touches;
    }
};
}

using namespace CollisionMessageTests;

SCRIPT_MEMBERS(BallListener)
{
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnCollisionExit);
}

SCRIPT_MEMBERS(FloorListener)
{
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnCollisionStay);
}

TEST_F(CollisionMessageTest, ALandingBallAndItsFloorHearTheOtherSideOnceAndTheBallLeavesWhenLifted)
{
    BoxCollider& floor = MakeBox("Floor", Vector3f(0, -0.5f, 0), Vector3f(20, 1, 20));
    ASSERT_NE(AddScript(*floor.GetGameObject(), ScriptClassOf<FloorListener>()), nullptr);
    Rigidbody& ball = MakeBall("Ball", Vector3f(0, 2, 0));
    ASSERT_NE(AddScript(*ball.GetGameObject(), ScriptClassOf<BallListener>()), nullptr);
    // The group follows from the handlers on the object: 1 for the ball with enter and exit, 2 for
    // the floor, whose script has stay.
    EXPECT_EQ(ball.GetActor()->GetGroup(), 1);
    EXPECT_EQ(floor.GetShape()->GetActor().GetGroup(), 2);

    RunFrames(30);
    const std::vector<HeardCollision> ballEnter = HeardBy("Ball", "Enter");
    // The ball goes on touching the floor after it lands, yet enter must come once, not once a
    // step.
    ASSERT_EQ(ballEnter.size(), 1u);
    EXPECT_EQ(ballEnter[0].collider, &floor);
    // The floor has no Rigidbody, so the ball hears a collider but a null body. The floor, in
    // turn, hears the ball's body.
    EXPECT_EQ(ballEnter[0].rigidbody, nullptr);
    ASSERT_GT(ballEnter[0].contactCount, 0);
    const std::vector<HeardCollision> floorEnter = HeardBy("Floor", "Enter");
    ASSERT_EQ(floorEnter.size(), 1u);
    EXPECT_EQ(floorEnter[0].rigidbody, &ball);
    EXPECT_TRUE(CompareApproximately(floorEnter[0].normal, -ballEnter[0].normal, 1e-5f));
    // Each side sees the normal pointing from the other towards itself.
    EXPECT_NEAR(ballEnter[0].normal.y, 1.0f, 1e-4f);
    // The floor's stay handler makes the pair report touching, towards the ball as well (once the
    // resting ball is woken: a sleeping pair reports nothing).
    EXPECT_TRUE(ball.IsSleeping());
    ball.WakeUp();
    EXPECT_GT(TouchReportsWith(ball), 0);
    // Neither falling asleep nor waking may count as leaving; the hand-made step has been
    // dispatched by now, so an exit would be in the list.
    EXPECT_TRUE(HeardBy("Ball", "Exit").empty());

    // From 0.5 up to 5 the ball is clear of the floor, and two frames are too short for it to fall
    // back and touch again.
    ball.SetPosition(Vector3f(0, 5, 0));
    RunFrames(2);
    EXPECT_EQ(HeardBy("Ball", "Exit").size(), 1u);
}
