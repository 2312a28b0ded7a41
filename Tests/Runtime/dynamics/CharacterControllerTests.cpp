#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/CharacterController.h"
#include "Runtime/dynamics/kit/KitController.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace PhysicsSceneTests;

namespace CharacterControllerTests
{
// What a hit message saw: the hit collider's name and where the transform stood then.
struct HeardHit
{
    std::string collider;
    Vector3f transformPosition;
};

std::string EngineName(RevazErevav::Component* component)
{
    auto* engine = component != nullptr ? static_cast<::Component*>(component->m_DarevRuntimeReferenceData.cachedPtr)
                                        : nullptr;
    return engine != nullptr ? engine->GetName() : "none";
}

// Records every "OnControllerColliderHit" and runs the test's fixed-update action.
class ControllerScript : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ControllerScript, RevazErevav::ScriptBehaviour, kGameAssemblyName, "PhysicsTests",
                 "ControllerScript")
public:
    static inline std::vector<HeardHit> s_Hits;
    static inline std::function<void()> s_FixedUpdate;
    static inline std::function<void()> s_OnHit;
    static inline ::CharacterController* s_Controller = nullptr;

    void FixedUpdate()
    {
        if (s_FixedUpdate)
            s_FixedUpdate();
    }
    void OnControllerColliderHit(RevazErevav::ControllerColliderHit* hit)
    {
        Transform* transform = static_cast<Transform*>(s_Controller->GetGameObject()->GetTransformComponent());
        s_Hits.push_back(HeardHit{EngineName(hit->m_Collider), transform->GetPosition()});
        if (s_OnHit)
        {
            auto action = s_OnHit;
            s_OnHit = nullptr;
            action();
        }
    }
};

class CharacterControllerTest : public PhysicsSceneTest
{
protected:
    void SetUp() override
    {
        PhysicsSceneTest::SetUp();
        ControllerScript::s_Hits.clear();
    }
    void TearDown() override
    {
        ControllerScript::s_FixedUpdate = nullptr;
        ControllerScript::s_OnHit = nullptr;
        ControllerScript::s_Controller = nullptr;
        PhysicsSceneTest::TearDown();
    }

    // A floor with its top at 0 and a character (radius 0.3, height 2, step 0.3, slope 45)
    // standing on it at x, listened to by the script.
    ::CharacterController& MakeCharacter(float x = 0.0f, float feet = 0.08f)
    {
        MakeBox("Floor", Vector3f(0, -1, 0), Vector3f(40, 2, 40));
        GameObject& hero = MakeObject("Hero", Vector3f(x, feet + 1.0f, 0));
        auto& controller = Add<::CharacterController>(hero);
        controller.SetRadius(0.3f);
        ControllerScript::s_Controller = &controller;
        EXPECT_NE(AddScript(hero, ScriptClassOf<ControllerScript>()), nullptr);
        return controller;
    }

    Vector3f PositionOf(::CharacterController& controller)
    {
        return TransformOf(*controller.GetGameObject()).GetPosition();
    }
};
}

using namespace CharacterControllerTests;

SCRIPT_MEMBERS(ControllerScript)
{
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnControllerColliderHit);
}

TEST_F(CharacterControllerTest, WalkingKeepsItGroundedAndAWallIsToldBeforeTheTransformMoves)
{
    ::CharacterController& hero = MakeCharacter();
    MakeBox("Wall", Vector3f(2, 1, 0), Vector3f(1, 2, 4));
    std::vector<uint32_t> flags;
    ControllerScript::s_FixedUpdate = [&] { flags.push_back(hero.Move(Vector3f(0.05f, -0.01f, 0))); };
    RunFrames(4);
    ASSERT_FALSE(flags.empty());
    for (uint32_t f : flags)
        EXPECT_EQ(f, static_cast<uint32_t>(kCollidedBelow));
    EXPECT_TRUE(hero.IsGrounded());
    EXPECT_EQ(ControllerScript::s_Hits.back().collider, "Floor");

    RunFrames(20);
    EXPECT_EQ(flags.back(), static_cast<uint32_t>(kCollidedSides | kCollidedBelow));
    EXPECT_NEAR(PositionOf(hero).x, 1.5f - 0.3f - 0.08f, 0.03f);

    // One move into the wall and along it: the wall, then the floor, both heard before the
    // transform is written.
    ControllerScript::s_FixedUpdate = nullptr;
    ControllerScript::s_Hits.clear();
    Vector3f before = PositionOf(hero);
    EXPECT_EQ(hero.Move(Vector3f(0.05f, -0.01f, 0.05f)), static_cast<uint32_t>(kCollidedSides | kCollidedBelow));
    ASSERT_EQ(ControllerScript::s_Hits.size(), 2u);
    EXPECT_EQ(ControllerScript::s_Hits[0].collider, "Wall");
    EXPECT_EQ(ControllerScript::s_Hits[1].collider, "Floor");
    for (const HeardHit& hit : ControllerScript::s_Hits)
        EXPECT_EQ(hit.transformPosition.z, before.z);
    EXPECT_NEAR(PositionOf(hero).z, before.z + 0.05f, 1e-3f);
}

TEST_F(CharacterControllerTest, AMoveInsideAHitMessageSendsItsOwnHitsThere)
{
    ::CharacterController& hero = MakeCharacter(1.1f);
    MakeBox("Wall", Vector3f(2, 1, 0), Vector3f(1, 2, 4));
    ControllerScript::s_OnHit = [&] { hero.Move(Vector3f(0.05f, -0.01f, 0)); };
    hero.Move(Vector3f(0.05f, -0.01f, 0));
    std::vector<std::string> order;
    for (const HeardHit& hit : ControllerScript::s_Hits)
        order.push_back(hit.collider);
    EXPECT_EQ(order, (std::vector<std::string>{"Wall", "Wall", "Floor", "Floor"}));
}

TEST_F(CharacterControllerTest, SimpleMoveFallsFasterAndFasterAndLandsWithNoVerticalSpeed)
{
    ::CharacterController& hero = MakeCharacter(0.0f, 3.0f);
    std::vector<float> heights;
    ControllerScript::s_FixedUpdate = [&] {
        hero.SimpleMove(Vector3f(1, 5, 0));
        heights.push_back(PositionOf(hero).y);
    };
    RunFrames(4);
    ASSERT_GE(heights.size(), 4u);
    float fall1 = heights[1] - heights[2];
    float fall2 = heights[2] - heights[3];
    EXPECT_GT(fall1, 0.0f);
    EXPECT_GT(fall2, fall1);
    // Airborne from the start: the new ground speed is not taken.
    EXPECT_FLOAT_EQ(PositionOf(hero).x, 0.0f);
    RunFrames(40);
    EXPECT_TRUE(hero.IsGrounded());
    EXPECT_EQ(hero.GetVerticalSpeed(), 0.0f);
    EXPECT_NEAR(PositionOf(hero).y, 1.08f, 0.03f);
    // Grounded now, so it walks at the asked speed (y of the speed unused).
    EXPECT_GT(PositionOf(hero).x, 0.2f);
}

TEST_F(CharacterControllerTest, TheKitCapsuleFollowsTheScaleAndTheSettings)
{
    GameObject& hero = MakeObject("Hero", Vector3f(0, 5, 0));
    TransformOf(hero).SetLocalScale(Vector3f(2, 1, 3));
    auto& controller = Add<::CharacterController>(hero);
    // Without renderer bounds the new component takes radius 0.5 and height 2.
    EXPECT_FLOAT_EQ(controller.GetRadius(), 0.5f);
    EXPECT_FLOAT_EQ(controller.GetHeight(), 2.0f);
    ASSERT_NE(controller.GetKitController(), nullptr);
    EXPECT_FLOAT_EQ(controller.GetKitController()->GetRadius(), 1.5f);
    EXPECT_FLOAT_EQ(controller.GetKitController()->GetHeight(), 0.00001f);
    EXPECT_FLOAT_EQ(controller.GetKitController()->GetSlopeLimit(), 0.70710677f);
    EXPECT_EQ(CharacterSlopeLimitCosine(90.0f), 0.0f);
    EXPECT_EQ(CharacterSlopeLimitCosine(120.0f), 0.0f);

    {
        ConsoleCapture console;
        controller.SetIsTrigger(true);
        EXPECT_NE(console.Text().find("A Character Controller cannot be a trigger."), std::string::npos);
    }
    EXPECT_FALSE(controller.GetIsTrigger());

    // A step offset the kit refuses leaves the component not created.
    controller.SetEnabled(false);
    controller.SetStepOffset(-1.0f);
    {
        ConsoleCapture console;
        controller.SetEnabled(true);
    }
    EXPECT_EQ(controller.GetKitController(), nullptr);
    EXPECT_EQ(controller.GetShape(), nullptr);
    EXPECT_EQ(controller.Move(Vector3f(1, 0, 0)), 0u);
    EXPECT_EQ(TransformOf(hero).GetPosition().x, 0.0f);
}

TEST_F(CharacterControllerTest, ATeleportMovesTheKitCapsuleAndStopsTheFall)
{
    ::CharacterController& hero = MakeCharacter(0.0f, 3.0f);
    hero.SimpleMove(Vector3f(0, 0, 0));
    EXPECT_LT(hero.GetVerticalSpeed(), 0.0f);
    TransformOf(*hero.GetGameObject()).SetPosition(Vector3f(5, 4, 0));
    EXPECT_EQ(hero.GetVerticalSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(hero.GetKitController()->GetPosition().x), 5.0f);
}

TEST_F(CharacterControllerTest, AMoveThatIsNotFiniteIsRefusedAndTheCharacterStays)
{
    ::CharacterController& hero = MakeCharacter();
    hero.SimpleMove(Vector3f(0, 0, 0));
    ASSERT_TRUE(hero.IsGrounded());
    const Vector3f before = PositionOf(hero);
    for (const Vector3f& displacement : {Vector3f(INFINITY, 0, 0), Vector3f(0, -INFINITY, 0), Vector3f(std::nanf(""), 0, 0)})
    {
        ConsoleCapture console;
        EXPECT_EQ(hero.Move(displacement), 0u);
        EXPECT_NE(console.Text().find("is not finite; the character stays where it is"), std::string::npos)
            << console.Text();
        EXPECT_EQ(PositionOf(hero), before);
        EXPECT_TRUE(hero.IsGrounded()) << "the last move's flags stand";
    }
    hero.Move(Vector3f(1, 0, 0));
    EXPECT_NEAR(PositionOf(hero).x, before.x + 1.0f, 1e-4f) << "and it still walks";
}

TEST_F(CharacterControllerTest, ASizeOrStepThatIsNotFiniteIsRefusedAndTheCharacterStillWalks)
{
    ::CharacterController& hero = MakeCharacter();
    hero.SimpleMove(Vector3f(0, 0, 0));
    ASSERT_TRUE(hero.IsGrounded());
    for (const float value : {std::nanf(""), INFINITY, -INFINITY})
    {
        ConsoleCapture console;
        hero.SetRadius(value);
        hero.SetHeight(value);
        hero.SetStepOffset(value);
        for (const char* setting : {"radius (", "height (", "step offset ("})
            EXPECT_NE(console.Text().find(setting), std::string::npos) << setting << value;
        EXPECT_FLOAT_EQ(hero.GetRadius(), 0.3f);
        EXPECT_FLOAT_EQ(hero.GetHeight(), 2.0f);
        EXPECT_FLOAT_EQ(hero.GetStepOffset(), 0.3f);
        EXPECT_FLOAT_EQ(hero.GetKitController()->GetStepOffset(), 0.3f);
        const ColliderBounds bounds = hero.GetBounds();
        EXPECT_TRUE(std::isfinite(bounds.extents.x) && std::isfinite(bounds.extents.y)) << value;
    }
    // A sideways move lifts the capsule by the step: it still walks on the floor.
    const Vector3f before = PositionOf(hero);
    EXPECT_EQ(hero.Move(Vector3f(0.1f, -0.01f, 0)), static_cast<uint32_t>(kCollidedBelow));
    EXPECT_NEAR(PositionOf(hero).x, before.x + 0.1f, 1e-4f);
    EXPECT_NEAR(PositionOf(hero).y, before.y, 0.02f);
}
