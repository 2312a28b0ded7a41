// The sphere controller over a kinematic ball: single-ray contact flags reaching a thousandth past
// the surface, landing without a skin, the stored velocity, and the members it answers with a log.
#include <string>

#include "Game/Characters/controllers/RigidSphere.h"
#include "Game/Characters/controllers/RigidbodySphereController.h"
#include "Tests/Game/Characters/BodyScenes.h"
#include "Tests/Support/ConsoleCapture.h"

namespace sphere_controller_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::RigidbodySphereController;
using Corvane::Speck::RigidSphere;
using SE::Vector2;
using SE::Vector3;

// Each test puts a kinematic ball under a RigidbodySphereController, advances physics with Step
// and reads back what the controller reports. Contact flags and landings are read after a step,
// against a floor whose top lies at y 0. Velocity and the unsupported calls need no step, as they
// are answered from stored state or with a console message.
class SphereControllerTest : public body_scenes::BodySceneTest
{
protected:
    // A kinematic ball of radius 0.5 centred at (0, y).
    static SE::GameObject* Ball(float y)
    {
        SE::GameObject* object = Object("Ball");
        object->set_layer(23);
        object->get_transform()->set_position(Vector3(0.0f, y, 0.0f));
        object->AddComponent<SE::SphereCollider>()->set_radius(0.5f);
        auto* body = object->AddComponent<SE::Rigidbody>();
        body->set_useGravity(false);
        body->set_isKinematic(true);
        return object;
    }
    static RigidbodySphereController* Controlled(float y)
    {
        auto* controller = Ball(y)->AddComponent<RigidbodySphereController>();
        // The mask holds bit 10 alone, while the ball sits on layer 23, so no controlled ball can
        // count as ground for itself or for another.
        controller->set_collisionLayerMask(1 << 10);
        return controller;
    }
};

TEST_F(SphereControllerTest, AFreshSphereIsDisabledWithoutAMaskUntilItsComponentEnablesIt)
{
    SE::GameObject* ball = Ball(3.0f);
    // Built by hand around a bare collider, the sphere keeps its initial state; below, the
    // component makes its own and switches it on.
    auto* sphere = ScriptNew<RigidSphere>(ball->GetComponent<SE::SphereCollider>());
    EXPECT_FALSE(sphere->get_enabled());
    EXPECT_EQ(sphere->get_collisionLayerMask(), 0);

    RigidbodySphereController* controller = Controlled(6.0f);
    EXPECT_TRUE(controller->get_baseController()->get_enabled());
    EXPECT_TRUE(controller->get_gameObject()->GetComponent<SE::Rigidbody>()->get_isKinematic())
        << "a sphere stays kinematic";
    EXPECT_TRUE(Corvane::Speck::BaseController::get_allControllerColliders()->ContainsKey(controller->get_collider()));
    // Width is the diameter: 3.0 gives the collider a radius of 1.5, and the height follows
    // because a sphere has only one size.
    controller->set_width(3.0f);
    EXPECT_EQ(controller->get_gameObject()->GetComponent<SE::SphereCollider>()->get_radius(), 1.5f);
    EXPECT_EQ(controller->get_height(), 3.0f);
}

TEST_F(SphereControllerTest, GroundIsBelowWithinAThousandthAndLandingTouchesIt)
{
    StaticBox("Ground", 0.0f, -0.5f, 10.0f, 1.0f);
    // With radius 0.5 the first ball's lowest point is 0.0005 above the floor, inside the reach of
    // 0.001; the second's is 0.002 above it, outside.
    const struct
    {
        float centre;
        bool below;
    } heights[] = {{0.5005f, true}, {0.502f, false}};
    for (const auto& h : heights)
    {
        RigidbodySphereController* controller = Controlled(h.centre);
        Step();
        EXPECT_EQ(controller->get_hitBelow(), h.below) << h.centre;
        EXPECT_FALSE(controller->get_hitAbove());
        // Destroyed at once, so the next ball is not made on top of this one.
        SE::Object::DestroyImmediate(controller->get_gameObject());
    }

    RigidbodySphereController* landing = Controlled(0.8f);
    Step();
    landing->GoToGround();
    Step();
    EXPECT_NEAR(landing->get_position().y, 0.5f, 1e-5f) << "lowered by exactly 0.3";
    // The landed ball still fills y 0 to 1 at the same x, overlapping this one, but its layer is
    // outside the mask and cannot stop or catch it.
    RigidbodySphereController* high = Controlled(1.1f);
    Step();
    high->GoToGround();
    Step();
    EXPECT_NEAR(high->get_position().y, 1.1f, 1e-5f) << "0.6 below is out of reach";
}

TEST_F(SphereControllerTest, TheVelocityOfAKinematicSphereIsStoredAndWhatItLacksIsLogged)
{
    RigidbodySphereController* controller = Controlled(2.0f);
    // The controller keeps the value itself; the kinematic body's own velocity stays zero, so code
    // that reads the body does not see it.
    controller->set_velocity(Vector2(3.0f, -1.0f));
    EXPECT_EQ(controller->get_velocity(), Vector2(3.0f, -1.0f));
    EXPECT_EQ(Vector3(controller->get_gameObject()->GetComponent<SE::Rigidbody>()->get_velocity()),
              Vector3(0.0f, 0.0f, 0.0f));

    ConsoleCapture console;
    controller->Move(Vector2(1.0f, 0.0f));
    EXPECT_NE(console.Text().find(" Move(Vector2 displacement) is not implemented for RigidbodySphereControllers."),
              std::string::npos);
    EXPECT_NEAR(controller->get_position().x, 0.0f, 1e-6f);
    controller->Unstick();
    EXPECT_NE(console.Text().find("-1 Unstick() is not implemented for RigidbodySphereController. Taking no action."),
              std::string::npos)
        << "the fixed-step count without a service";
    // Drops the earlier messages, so the next search sees only what GetTopHits logs.
    console.Clear();
    EXPECT_EQ(controller->GetTopHits()->GetLength(), 0u);
    EXPECT_NE(console.Text().find(" Not implemented."), std::string::npos);
    EXPECT_FALSE(controller->HitBelowLeft(-1));
}
}
