// The force actions in stored machines over the real physics world: an impulse on entry and in
// every fixed step, relative forces that ignore the position, torques, explosion forces,
// explosions filtered by layer, and what a target without a body does.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Kits/StateActions/Physics/ForceActions.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/StateActions/Physics/PhysicsActionsTestSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;
using SE::Vector3;

namespace StateActionsTests
{
namespace
{
// This mode changes the velocity by force / mass at once, with no time step in it: 10 on a body of
// 1 kg gives 10 m/s whatever the frame length.
constexpr int kImpulse = 1;

// fields must be a JSON object with the action's own settings; type and gameObject are written
// into the copy last, so they win over keys of the same name.
Json ForceOn(const char* type, const char* target, Json fields)
{
    fields["type"] = type;
    fields["gameObject"] = TargetNamed(target);
    return fields;
}
}

class ForceActionsTest : public PhysicsActionsTest
{
protected:
    // Puts the one state, Push, on a new object, so the target is found by name and is not the
    // machine's owner. Inside the fixture this method hides the free function Machine, which is
    // why that one is called with its namespace.
    StateKitFSM* Machine(const char* name, Json actions)
    {
        return AddMachine(NewGameObject(name), StateActionsTests::Machine(name, State("Push", std::move(actions))));
    }
    static float VelocityY(SE::GameObject* gameObject) { return BodyOf(gameObject)->get_velocity().y; }
};

TEST_F(ForceActionsTest, AnImpulseOnEntryChangesTheVelocityOnceAndWithEveryFrameInEveryFixedStep)
{
    SE::GameObject* once = Body("Once", Vector3(0, 10, 0), 2.0f);
    SE::GameObject* repeated = Body("Repeated", Vector3(5, 10, 0), 2.0f);
    // Falls under the same gravity with no push, so subtracting its velocity leaves what the
    // impulses added. The bodies stand 5 apart and do not touch.
    SE::GameObject* untouched = Body("Untouched", Vector3(10, 10, 0), 2.0f);
    StateKitFSM* onceMachine = Machine("once", ForceOn("AddForce", "Once", {{"y", 10}, {"forceMode", kImpulse}}));
    StateKitFSM* repeatedMachine = Machine(
        "repeated", ForceOn("AddForce", "Repeated", {{"y", 10}, {"forceMode", kImpulse}, {"everyFrame", true}}));

    // The machines start before the frame's fixed step: the entry's push, then the step's.
    RunFrame();
    EXPECT_TRUE(ActionOf<FsmStateAction>(onceMachine, "Push", 0)->get_Finished()) << "finished on entry";
    EXPECT_FALSE(ActionOf<FsmStateAction>(repeatedMachine, "Push", 0)->get_Finished());
    for (int step = 0; step <= 3; ++step)
    {
        if (step > 0)
            RunFrame();
        // 10 N s on 2 kg, beyond what gravity gives the untouched body.
        EXPECT_NEAR(VelocityY(once) - VelocityY(untouched), 5.0f, 1e-4f) << "step " << step;
        // Two pushes of 5 are in by step 0, which gives 10, and one more comes with each step: 15,
        // 20 and 25. The push on entry is the reason for the + 2.
        EXPECT_NEAR(VelocityY(repeated) - VelocityY(untouched), 5.0f * static_cast<float>(step + 2), 1e-3f)
            << "step " << step;
    }
}

TEST_F(ForceActionsTest, ARelativeForceTurnsWithTheBodyAndIgnoresThePositionThatAWorldForceActsAt)
{
    // A quarter turn about y: the body's own z axis is the world's x axis.
    const SE::Quaternion quarterTurn(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    SE::GameObject* relative = Body("Relative", Vector3(0, 10, 0), 2.0f);
    SE::GameObject* atPoint = Body("AtPoint", Vector3(5, 10, 0), 2.0f);
    for (SE::GameObject* gameObject : {relative, atPoint})
    {
        gameObject->get_transform()->set_rotation(quarterTurn);
        BodyOf(gameObject)->set_useGravity(false);
    }
    constexpr int kSelf = 1;
    // The point lies one unit above the centre and would add spin if it were used. In the body's
    // own space the push of 10 along z becomes 5 m/s along the world's x.
    Machine("relative", ForceOn("AddForce", "Relative",
                                {{"atPosition", {0, 11, 0}}, {"z", 10}, {"space", kSelf}, {"forceMode", kImpulse}}));
    // No space is given, so z is the world's axis. The point is one unit above the centre, which
    // makes the turning moment (0, 1, 0) x (0, 0, 10) = (10, 0, 0), a spin about the world's x
    // axis.
    Machine("atPoint", ForceOn("AddForce", "AtPoint", {{"atPosition", {5, 11, 0}}, {"z", 10}, {"forceMode", kImpulse}}));
    RunFrames(5);

    const Vector3 velocity = BodyOf(relative)->get_velocity();
    EXPECT_NEAR(velocity.x, 5.0f, 1e-4f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);
    const SE::Quaternion turned = relative->get_transform()->get_rotation();
    EXPECT_NEAR(turned.y, quarterTurn.y, 1e-5f) << "pushed at its centre of mass, it does not spin";
    EXPECT_NEAR(turned.w, quarterTurn.w, 1e-5f);
    // The world push at a point above the centre moves along z and sets the body spinning.
    EXPECT_NEAR(BodyOf(atPoint)->get_velocity().z, 5.0f, 1e-4f);
    const SE::Quaternion spun = atPoint->get_transform()->get_rotation();
    // A turn about the world's x axis on top of the quarter turn about y shows in both x and z of
    // the quaternion, so their sizes are added.
    EXPECT_GT(std::abs(spun.x) + std::abs(spun.z), 1e-3f);
}

TEST_F(ForceActionsTest, AnExplosionPushesTheBodiesOnTheMasksLayersAndAnEmptyMaskSkipsOnlyLayerTwo)
{
    struct Placed
    {
        const char* name;
        int layer;
    };
    const Placed placed[] = {{"Default", 0}, {"IgnoreRaycast", 2}, {"Water", 4}, {"Last", 31}};
    // A mask lists layer numbers. An empty list does not mean no layers: it stands for a default
    // set that leaves out layer 2, while inverting a list of 31 takes in layer 2 and leaves out
    // 31.
    const struct
    {
        Json layerMask;
        bool invert;
        std::vector<std::string> moved;
    } cases[] = {
        {Json::array({31}), false, {"Last"}},
        {Json::array(), false, {"Default", "Water", "Last"}},
        {Json::array({31}), true, {"Default", "IgnoreRaycast", "Water"}},
    };
    for (const auto& testCase : cases)
    {
        std::vector<SE::GameObject*> bodies;
        // The bodies go to x = -3, -1, 1 and 3, which leaves a gap of 1 between the unit boxes.
        // The farthest is about 3.2 from the blast at (0, -1, 0), far inside the radius of 20, so
        // the layer alone decides which ones move.
        float x = -3.0f;
        for (const Placed& body : placed)
        {
            SE::GameObject* gameObject = Body(body.name, Vector3(x, 0, 0));
            gameObject->set_layer(body.layer);
            // A body left out of the blast has to stay at rest, or the speed check below would
            // count its fall as a push.
            BodyOf(gameObject)->set_useGravity(false);
            bodies.push_back(gameObject);
            x += 2.0f;
        }
        SE::GameObject* owner = NewGameObject("Blast");
        AddMachine(owner, StateActionsTests::Machine(
                              "blast", State("Blast", Json{{"type", "Explosion"}, {"center", {0, -1, 0}}, {"force", 50},
                                                           {"radius", 20}, {"forceMode", kImpulse},
                                                           {"layerMask", testCase.layerMask},
                                                           {"invertMask", testCase.invert}})));
        RunFrames(2);
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            const bool expected = std::find(testCase.moved.begin(), testCase.moved.end(), placed[i].name) !=
                                  testCase.moved.end();
            const float speed = BodyOf(bodies[i])->get_velocity().get_magnitude();
            EXPECT_EQ(speed > 0.1f, expected) << placed[i].name << " with mask " << testCase.layerMask.dump()
                                              << (testCase.invert ? " inverted" : "") << ": speed " << speed;
        }
        // The next case uses the same names and places, so the bodies and the machine must be gone
        // at once; leftovers would overlap the new boxes.
        for (SE::GameObject* gameObject : bodies)
            SE::Object::DestroyImmediate(gameObject);
        SE::Object::DestroyImmediate(owner);
    }
}

TEST_F(ForceActionsTest, AForceOnATargetWithoutABodyWarnsWithItsNameAndAnExplosionForceIsSilent)
{
    SE::GameObject* box = StaticBox("Box", Vector3(0, 0, 0), Vector3(1, 1, 1));
    StateKitFSM* force = Machine("force", ForceOn("AddForce", "Box", {{"y", 10}}));
    StateKitFSM* torque = Machine("torque", ForceOn("AddTorque", "Box", {{"y", 10}}));
    StateKitFSM* explosion =
        Machine("explosion", ForceOn("AddExplosionForce", "Box", {{"center", {0, -1, 0}}, {"force", 10}, {"radius", 5}}));
    // Logging has to be on before the first frame, as the actions warn when they are entered.
    EnableMachineLogs();
    RunFrame();
    EXPECT_EQ(MachineWarnings(force), std::vector<std::string>({"AddForce : Missing rigid body: Box"}));
    EXPECT_EQ(MachineWarnings(torque), std::vector<std::string>({"AddTorque : Missing rigid body: Box"}));
    EXPECT_EQ(MachineWarnings(explosion), std::vector<std::string>());
    EXPECT_TRUE(ActionOf<FsmStateAction>(explosion, "Push", 0)->get_Finished());
    EXPECT_EQ(PositionOf(box), Vector3(0, 0, 0));
}

TEST_F(ForceActionsTest, ATorqueTurnsTheBodyAndAnExplosionForcePushesItAwayFromTheCentre)
{
    SE::GameObject* spun = Body("Spun", Vector3(0, 0, 0));
    SE::GameObject* blown = Body("Blown", Vector3(5, 0, 0));
    for (SE::GameObject* gameObject : {spun, blown})
        BodyOf(gameObject)->set_useGravity(false);
    Machine("spin", ForceOn("AddTorque", "Spun", {{"y", 5}, {"forceMode", kImpulse}}));
    // The blast centre is 2 units to the left of Blown, so the push goes along positive x. Spun is
    // 3 units from it, also inside the radius of 5, but the action pushes its named target alone,
    // so Spun stays in place.
    Machine("blow", ForceOn("AddExplosionForce", "Blown",
                            {{"center", {3, 0, 0}}, {"force", 10}, {"radius", 5}, {"forceMode", kImpulse}}));
    RunFrames(5);
    const SE::Quaternion turned = spun->get_transform()->get_rotation();
    EXPECT_GT(std::abs(turned.y), 1e-3f) << "turned about y";
    EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
    EXPECT_EQ(PositionOf(spun), Vector3(0, 0, 0));
    const Vector3 velocity = BodyOf(blown)->get_velocity();
    EXPECT_GT(velocity.x, 0.1f);
    EXPECT_NEAR(velocity.y, 0.0f, 1e-4f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);
}
}

namespace StateActionsTests
{
TEST_F(ForceActionsTest, AnExplosionPushesABodyOnceForEachOfItsOwnCollidersInTheSphere)
{
    // Three bodies the same distance from the centre: one collider, two on the body's own object,
    // and one on the body plus one on a child (whose own object has no body, so it passes nothing).
    SE::GameObject* single = Body("Single", Vector3(-3, 0, 0));
    SE::GameObject* twice = Body("Twice", Vector3(3, 0, 0));
    // Body already added one box, so this second one covers the same space and changes only the
    // count.
    twice->AddComponent<SE::BoxCollider>();
    SE::GameObject* compound = Body("Compound", Vector3(0, 3, 0));
    SE::GameObject* child = NewGameObject("Child");
    child->get_transform()->SetParent(compound->get_transform());
    // Brings the child's box exactly over the parent's, so that the compound reaches no nearer to
    // the blast than the other two.
    child->get_transform()->set_localPosition(Vector3(0, 0, 0));
    child->AddComponent<SE::BoxCollider>();
    for (SE::GameObject* body : {single, twice, compound})
        BodyOf(body)->set_useGravity(false);
    AddMachine(NewGameObject("Blast"),
               StateActionsTests::Machine("blast", State("Blast", Json{{"type", "Explosion"}, {"center", {0, 0, 0}},
                                                                       {"force", 10}, {"radius", 20},
                                                                       {"forceMode", kImpulse},
                                                                       {"layerMask", Json::array()},
                                                                       {"invertMask", false}})));
    RunFrame();
    const float once = BodyOf(single)->get_velocity().get_magnitude();
    // A zero here would let the comparisons below pass for bodies that never moved, since both the
    // expected value and the tolerance scale with it.
    ASSERT_GT(once, 0.1f);
    EXPECT_NEAR(BodyOf(twice)->get_velocity().get_magnitude(), 2.0f * once, 0.01f * once);
    EXPECT_NEAR(BodyOf(compound)->get_velocity().get_magnitude(), once, 0.01f * once);
}
}
