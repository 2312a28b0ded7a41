// The helpers around the controllers: the arrival test, the standing-on-a-box bounds test and the
// hero's hit simulator telling what lies under the hero three times in every fixed step.
#include <string>

#include "Game/Characters/controllers/CharacterControllerHelper.h"
#include "Game/Characters/controllers/CharacterControllerHitSimulator.h"
#include "Game/Characters/controllers/ICharacterControllerTester.h"
#include "Game/Characters/controllers/ManualBoxHelper.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/DoodadBase/CharacterControllerHitDoodad.h"
#include "Game/Time/FixedUpdateServiceRegistration.h"
#include "Tests/Game/Characters/BodyScenes.h"
#include "Tests/Support/ScriptExceptionText.h"

namespace controller_helpers_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::Box;
using Corvane::Speck::CharacterControllerHelper;
using Corvane::Speck::ManualBoxHelper;
using Corvane::Speck::RigidbodySkinnedBoxController;
using SE::Vector2;
using SE::Vector3;

// Counts the calls and ignores the object passed in, so the count tells how often the ground was
// told and not by whom.
class TouchCounter : public Corvane::Speck::CharacterControllerHitDoodad
{
    SCRIPT_CLASS(TouchCounter, Corvane::Speck::CharacterControllerHitDoodad, kGameAssemblyName,
                 "ControllerHelpersTests", "TouchCounter")
public:
    void HandleHit(SE::GameObject*) override { ++hits; }
    int32_t hits = 0;
};

class ControllerHelpersTest : public body_scenes::BodySceneTest
{
protected:
    // Takes the height of the feet instead of the centre: the box is 2 high, so a bottom of 0.02
    // puts the centre at 1.02.
    static RigidbodySkinnedBoxController* Body(float x, float bottom)
    {
        return KinematicBody("Body", x, bottom + 1.0f, 1.0f, 2.0f)->AddComponent<RigidbodySkinnedBoxController>();
    }
};

TEST_F(ControllerHelpersTest, AControllerIsCloseWithinItsSpeedTimesTheRootOfTheFrameTime)
{
    RigidbodySkinnedBoxController* body = Body(0.0f, 0.0f);
    Step();
    // The limits below rest on this frame time: at speed 4 the squared reach is 4 * 4 * 0.02 =
    // 0.32, a distance of about 0.566.
    ASSERT_FLOAT_EQ(SE::Time::get_deltaTime(), 0.02f);
    const Vector2 at = body->get_position();
    EXPECT_TRUE(CharacterControllerHelper::ControllerIsClose(body, at)) << "at rest, only exactly there";
    // With no velocity the reach is zero, so even 0.01 away is too far.
    EXPECT_FALSE(CharacterControllerHelper::ControllerIsClose(body, at + Vector2(0.01f, 0.0f)));
    // No step follows, so the body stays at the position read above while its speed alone widens
    // the reach.
    body->set_velocity(Vector2(4.0f, 0.0f));
    EXPECT_TRUE(CharacterControllerHelper::ControllerIsClose(body, at + Vector2(0.5f, 0.0f))) << "0.25 <= 0.32";
    EXPECT_FALSE(CharacterControllerHelper::ControllerIsClose(body, at + Vector2(0.0f, 0.6f))) << "0.36 > 0.32";
}

TEST_F(ControllerHelpersTest, ACharacterStandsOnABoxWhenALoweredBottomCornerIsInside)
{
    // The body is 1 wide, so its bottom corners lie 0.5 to either side of x: at -1.2 they are at
    // -1.7 and -0.7, and only the second is over the platform.
    const struct
    {
        float x;
        float bottom;
        bool onTop;
    } cases[] = {
        {0.0f, -0.01f, true},     // overlapping the top by 0.01
        {0.0f, 0.001f, false},    // hovering: the bounds do not touch
        {-1.2f, -0.01f, true},    // only the bottom-right corner over the platform
        {3.0f, -0.01f, false},    // beside it
    };
    Box* platform = ScriptNew<Box>();
    // Centre and full size: the platform covers x from -1 to 1 and has its top at y 0, the height
    // the cases' bottoms are measured against.
    platform->set_bounds(SE::Bounds(Vector3(0.0f, -0.5f, 0.0f), Vector3(2.0f, 1.0f, 1.0f)));
    for (const auto& c : cases)
    {
        RigidbodySkinnedBoxController* body = Body(c.x, c.bottom);
        Step();
        EXPECT_EQ(ManualBoxHelper::IsABottomHit(body, platform), c.onTop) << c.x << ", " << c.bottom;
        // Removed at once, so that the next case's step runs with a single body in the scene.
        SE::Object::DestroyImmediate(body->get_gameObject());
    }
    // A missing body or a missing box is answered with false and raises nothing.
    EXPECT_FALSE(ManualBoxHelper::IsABottomHit(nullptr, platform));
    EXPECT_FALSE(ManualBoxHelper::IsABottomHit(Body(0.0f, -0.01f), nullptr));
}

// The controller tester placed without a controller, or landing without a sound to play, raises
// the null-reference error instead of reading through none; the velocity it writes is written.
TEST_F(ControllerHelpersTest, TheControllerTesterWithoutItsControllerOrItsSoundRaisesTheNullReferenceError)
{
    const std::string nullReference = "System.NullReferenceException: Object reference not set to an instance of an object";
    StaticBox("Ground", 0.0f, -0.5f, 10.0f, 1.0f);
    RigidbodySkinnedBoxController* body = Body(0.0f, 0.001f);
    auto* tester = body->get_gameObject()->AddComponent<Corvane::Speck::ICharacterControllerTester>();
    // Disabled so that the engine's steps do not run Update themselves; the test calls Start and
    // Update by hand and catches what that one call raises.
    tester->set_enabled(false);
    tester->Start();
    Step();
    // The body has to be grounded first, as the missing sound is only reached on landing.
    ASSERT_TRUE(body->get_hitBelow());
    // Set to something other than zero, so the zero read afterwards proves that Update wrote the
    // velocity before it raised the error.
    body->set_velocity(Vector2(3.0f, 3.0f));
    EXPECT_EQ(RaisedBy([&] { tester->Update(); }), nullReference) << "grounded, with no sound to play";
    EXPECT_EQ(body->get_velocity(), Vector2(0.0f, 0.0f)) << "no arrow key held";

    // Its object carries no controller, so Start has none to find and Update fails for that reason
    // and not for the sound.
    auto* bare = Object("Bare")->AddComponent<Corvane::Speck::ICharacterControllerTester>();
    bare->set_enabled(false);
    bare->Start();
    EXPECT_EQ(RaisedBy([&] { bare->Update(); }), nullReference) << "no controller";
}

TEST_F(ControllerHelpersTest, TheHitSimulatorTellsTheGroundUnderTheHeroNineTimesAStep)
{
    // The fixed update service is put together and registered in a locator before the simulator is
    // added, so it is already there when the simulator first runs.
    SE::GameObject* services = Object("FixedUpdateService");
    services->AddComponent<Corvane::Speck::EarlyFixedUpdateRunner>();
    services->AddComponent<Corvane::Speck::LateFixedUpdateRunner>();
    services->AddComponent<Corvane::Speck::FixedUpdateService>();
    auto* registration = services->AddComponent<Corvane::Speck::FixedUpdateServiceRegistration>();
    registration->RegisterService(Object("Services")->AddComponent<ServiceLocator>());

    // The counter sits on the ground's own object, the one the simulator's rays meet.
    SE::BoxCollider* ground = StaticBox("Ground", 0.0f, -0.5f, 10.0f, 1.0f, 16);
    auto* counter = ground->get_gameObject()->AddComponent<TouchCounter>();
    RigidbodySkinnedBoxController* hero = Body(0.0f, 0.02f);
    SE::GameObject* simulatorObject = Object("HitSimulator");
    // The same centre as the hero's, 0.02 + 1, so that the trigger surrounds the hero's box
    // evenly.
    simulatorObject->get_transform()->set_position(Vector3(0.0f, 1.02f, 0.0f));
    simulatorObject->AddComponent<SE::BoxCollider>();
    auto* simulator = simulatorObject->AddComponent<Corvane::Speck::CharacterControllerHitSimulator>();
    // Has to be set before the first step, in which the simulator takes over the hero's layer and
    // the size of this collider.
    simulator->m_characterControllerBoxCollider = hero->get_gameObject()->GetComponent<SE::BoxCollider>();
    Step();
    EXPECT_EQ(simulatorObject->get_layer(), hero->get_gameObject()->get_layer());
    EXPECT_TRUE(simulatorObject->GetComponent<SE::BoxCollider>()->get_isTrigger());
    const Vector3 size = simulatorObject->GetComponent<SE::BoxCollider>()->get_size();
    // The hero's 1 x 2 box grown by 0.026 on each side: 1 + 0.052 and 2 + 0.052. Half the height
    // below the centre gives a bottom at 1.02 - 1.026 = -0.006.
    EXPECT_NEAR(size.x, 1.052f, 1e-6f);
    EXPECT_NEAR(size.y, 2.052f, 1e-6f);

    // The trigger's bottom reaches 0.026 below the hero's, its rays 0.025 further: ground 0.02 below.
    const int32_t before = counter->hits;
    // The count was read after the setup step, so the difference holds the hits of this one step:
    // 3 * 3 = 9.
    Step();
    EXPECT_EQ(counter->hits - before, 9) << "three rays, three checks";
    // Only the simulator goes; the ground and its counter stay, so a check still subscribed would
    // raise the count in the next step.
    SE::Object::DestroyImmediate(simulatorObject);
    Step();
    EXPECT_EQ(counter->hits - before, 9) << "unsubscribed when destroyed";
}
}

SCRIPT_MEMBERS(controller_helpers_tests::TouchCounter)
{
    SCRIPT_FIELD(hits);
    SCRIPT_METHOD(HandleHit);
}
