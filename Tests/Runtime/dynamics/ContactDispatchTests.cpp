/*
 * Feeds hand-made contact events to ProcessPhysicsReports and checks which script messages reach
 * two game objects and in what order. No simulation runs: the test fills the PhysicsReportQueues
 * itself and so controls the flags and the collider order. ContactOrderListener turns a message
 * into an entry such as "A:Enter" in the list behind DispatchedContactCalls, which is compared at
 * the end.
 */
#include <string>
#include <vector>

#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/PhysicsBodySteps.h"
#include "Runtime/dynamics/PhysicsReports.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"

using namespace PhysicsSceneTests;

namespace ContactDispatchTests
{
// One static list shared by both listeners, so entries stand in call order; it outlives a test and
// has to be cleared first.
std::vector<std::string>& DispatchedContactCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Handlers without the collision argument take the message without it.
class ContactOrderListener : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ContactOrderListener, RevazErevav::ScriptBehaviour, kGameAssemblyName, "PhysicsTests",
                 "ContactOrderListener")
public:
    void OnCollisionEnter() { Record("Enter"); }
    void OnCollisionExit() { Record("Exit"); }
    void OnCollisionStay() { Record("Stay"); }

private:
    void Record(const char* what)
    {
        auto* self = static_cast<::Component*>(m_DarevRuntimeReferenceData.cachedPtr);
        DispatchedContactCalls().push_back(std::string(self->GetName()) + ":" + what);
    }
};

using ContactDispatchTest = PhysicsSceneTest;
}

using namespace ContactDispatchTests;

SCRIPT_MEMBERS(ContactOrderListener)
{
    SCRIPT_METHOD(OnCollisionEnter);
    SCRIPT_METHOD(OnCollisionExit);
    SCRIPT_METHOD(OnCollisionStay);
}

TEST_F(ContactDispatchTest, APairThatStartedAndEndedInOneStepIsEnteredBeforeItIsLeft)
{
    DispatchedContactCalls().clear();
    BoxCollider& a = MakeBox("A", Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    BoxCollider& b = MakeBox("B", Vector3f(5, 0, 0), Vector3f(1, 1, 1));
    ASSERT_NE(AddScript(*a.GetGameObject(), ScriptClassOf<ContactOrderListener>()), nullptr);
    ASSERT_NE(AddScript(*b.GetGameObject(), ScriptClassOf<ContactOrderListener>()), nullptr);

    PhysicsReportQueues queues;
    ContactEvent both{};
    // With both flags in one event, A and B must both hear Enter before either hears Exit.
    both.events = kKitContactEndTouch | kKitContactStartTouch;
    both.colliderA = &a;
    both.colliderB = &b;
    queues.contacts.push_back(both);
    ContactEvent touching{};
    touching.events = kKitContactTouch;
    // The colliders are given as B then A, so Stay is expected at B first: the order follows the
    // event.
    touching.colliderA = &b;
    touching.colliderB = &a;
    queues.contacts.push_back(touching);
    ProcessPhysicsReports(queues);

    EXPECT_EQ(DispatchedContactCalls(), (std::vector<std::string>{"A:Enter", "B:Enter", "A:Exit", "B:Exit", "B:Stay", "A:Stay"}));
    EXPECT_TRUE(queues.contacts.empty());
}
