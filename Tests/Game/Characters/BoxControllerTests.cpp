// The box body in physics scenes built in code: the plain box record and its fans, the box sweep,
// the skinned box controller walking into walls, up ramps and steps, landing, leaving overlaps and
// stopping on pauses, and the controller component's registry and messages.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Game/Characters/MovementController.h"
#include "Game/Characters/NoGrabOrSlide.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/controllers/RigidbodySkinnedBoxController.h"
#include "Game/Characters/controllers/SkinnedRigidBox.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Characters/BodyScenes.h"
#include "Tests/Support/ConsoleCapture.h"

namespace box_controller_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::BaseController;
using Corvane::Speck::Box;
using Corvane::Speck::BoxHelper;
using Corvane::Speck::ICharacterController;
using Corvane::Speck::RaycastHitArray;
using Corvane::Speck::RigidbodySkinnedBoxController;
using Corvane::Speck::SkinnedRigidBox;
using SE::Vector2;
using SE::Vector3;

// Counts the "HandleHit" messages its object receives and who sent them.
class HitCounter : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(HitCounter, SE::ScriptBehaviour, kGameAssemblyName, "BoxControllerTests", "HitCounter")
public:
    // Reached through the message name registered at the end of the file, not by a C++ call.
    // Renaming it on one side would leave the counters at 0.
    void HandleHit(SE::GameObject* from)
    {
        ++hits;
        lastFrom = from;
    }
    // Counts all messages, so a test can tell one push (1) from one blocked move (2).
    int32_t hits = 0;
    SE::GameObject* lastFrom = nullptr;
};

// A movement controller whose physics controller the test names.
class ChosenMovementController : public Corvane::Speck::MovementController
{
    SCRIPT_CLASS(ChosenMovementController, Corvane::Speck::MovementController, kGameAssemblyName,
                 "BoxControllerTests", "ChosenMovementController")
public:
    Corvane::Speck::ICharacter* get_character() override { return nullptr; }
    // Hands out whatever the test put into `chosen`, which may sit on another object. The pause
    // test uses this to name the hero's box.
    BaseController* get_controller() const override { return chosen; }
    void HitTaken(Vector2) override {}
    BaseController* chosen = nullptr;
};

class BoxControllerTest : public body_scenes::BodySceneTest
{
protected:
    void SetUp() override
    {
        // The hero pointer is a static that the pause test overwrites. It is saved here and put
        // back after the base class has destroyed the test's objects, so the restored value is the
        // last one written.
        BodySceneTest::SetUp();
        m_Hero = Corvane::Speck::Tobbin::m_instance;
    }
    void TearDown() override
    {
        BodySceneTest::TearDown();
        Corvane::Speck::Tobbin::m_instance = m_Hero;
    }

    // Ground with its top at y 0.
    static SE::BoxCollider* Ground() { return StaticBox("Ground", 0.0f, -0.5f, 40.0f, 1.0f); }

    // A 1 x 2 box controller with its bottom face at `bottom`.
    static RigidbodySkinnedBoxController* Body(float x, float bottom, const char* name = "Body")
    {
        // The body is 2 high, so its centre lies 1 above the wanted bottom: Body(0, 3) stands at y
        // 4. KinematicBody adds the rigid body and the box collider first, as the controller needs
        // the collider when it wakes.
        SE::GameObject* object = KinematicBody(name, x, bottom + 1.0f, 1.0f, 2.0f);
        return object->AddComponent<RigidbodySkinnedBoxController>();
    }
    static SkinnedRigidBox* Inner(RigidbodySkinnedBoxController* body) { return body->get_rigidBox(); }
    // The reverse of the sum in Body: the position is the centre, and half the height is 1. It
    // holds for an unturned box of that size only.
    static float Bottom(RigidbodySkinnedBoxController* body) { return body->get_position().y - 1.0f; }

    // A ramp rising to the right from (x0, 0) at `degrees`, 10 long.
    static SE::BoxCollider* Ramp(float x0, float degrees)
    {
        const float a = degrees * 3.1415927f / 180.0f;
        const Vector2 along(std::cos(a), std::sin(a));
        const Vector2 normal(-std::sin(a), std::cos(a));
        // Walks half the length along the slope and half the thickness down into it, so the upper
        // face starts exactly at (x0, 0). For 30 degrees the centre lies about 4.58 right of x0
        // and 2.07 up.
        const Vector2 centre = Vector2(x0, 0.0f) + along * 5.0f - normal * 0.5f;
        return TurnedBox("Ramp", centre.x, centre.y, 10.0f, 1.0f, degrees);
    }

    Corvane::Speck::Tobbin* m_Hero = nullptr;
};

TEST_F(BoxControllerTest, ABoxRecordsCornersAndItsRotationOfZerosTurnsNothing)
{
    Box* box = ScriptNew<Box>();
    EXPECT_EQ(box->get_right(), Vector2(1.0f, 0.0f));
    EXPECT_EQ(box->get_up(), Vector2(0.0f, 1.0f));
    // Centre (1, 2) and size (2, 4) give corners at 1 ± 1 and 2 ± 2, that is (0, 0) and (2, 4).
    // The z of 7 is not kept: after the move below the centre reads z 0.
    box->set_bounds(SE::Bounds(Vector3(1.0f, 2.0f, 7.0f), Vector3(2.0f, 4.0f, 1.0f)));
    EXPECT_EQ(box->get_topRightPosition(), Vector2(2.0f, 4.0f));
    EXPECT_EQ(box->get_bottomLeftPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(box->get_leftCenterPosition(), Vector2(0.0f, 2.0f));
    EXPECT_EQ(box->get_collider(), nullptr);
    // Moves the centre and leaves the size alone.
    box->set_position(Vector2(5.0f, 6.0f));
    EXPECT_EQ(box->get_bounds().get_center(), Vector3(5.0f, 6.0f, 0.0f));
    EXPECT_EQ(box->get_size(), Vector2(2.0f, 4.0f));

    // Measured from straight up, the normals lean 36.9, 53.1, 45 and 90 degrees. 45 still counts
    // as ground and the sign of x doesn't matter.
    const struct
    {
        Vector2 normal;
        bool wall;
    } normals[] = {{{0.6f, 0.8f}, false}, {{-0.8f, 0.6f}, true}, {{0.7071f, 0.7071f}, false}, {{1.0f, 0.0f}, true}};
    for (const auto& n : normals)
        EXPECT_EQ(BoxHelper::NormalIsFromWall(n.normal), n.wall) << n.normal.x << ", " << n.normal.y;
}

TEST_F(BoxControllerTest, FansListEveryRayAndTheGroundQueryFillsTheCallersArray)
{
    // Ground under the left and centre rays only; a post 0.02 right of a 2 x 2 box.
    StaticBox("Ledge", -2.0f, -0.5f, 4.0f, 1.0f);
    // Spans x 1.02 to 1.04 and y 0.5 to 1.5. The box's side rays run at y 2.01, 1.34, 0.68 and
    // 0.01, so the post meets the middle two.
    StaticBox("Post", 1.03f, 1.0f, 0.02f, 1.0f);
    Step();
    Box* box = ScriptNew<Box>();
    box->set_bounds(SE::Bounds(Vector3(0.0f, 1.01f, 0.0f), Vector3(2.0f, 2.0f, 1.0f)));

    // Of the four side rays (top, a third, two thirds, bottom) the two middle ones cross the post.
    RaycastHitArray* right = BoxHelper::GetRightHits(box, 0.025f, -1);
    // Misses are left out of the array: four rays are cast and two entries come back.
    ASSERT_EQ(right->GetLength(), 2u);
    // The distance is counted from the box's centre line, x 0, not from its side at 1. The reach
    // of 0.025 is added beyond the side, so the ray ends at 1.025, just past the post's face; with
    // a reach of 0 it ends short of it.
    EXPECT_NEAR((*right)[0].get_distance(), 1.02f, 1e-5f);
    EXPECT_EQ(BoxHelper::GetRightHits(box, 0.0f, -1)->GetLength(), 0u);

    // The third entry gets a mark, to see whether the query touches entries past the count it
    // returns.
    RaycastHitArray* hits = ScriptNewArray<SE::RaycastHit>(3);
    (*hits)[2].set_distance(42.0f);
    RaycastHitArray* const given = hits;
    // The rays go down at x -1, 0 and 1, and the ledge ends at x 0, so the right one misses.
    // Callers must go by the returned count, since the array may be longer and hold old entries.
    EXPECT_EQ(BoxHelper::GetBottomHits(box, 0.025f, -1, hits), 2);
    EXPECT_EQ(hits, given) << "long enough: kept";
    EXPECT_NEAR((*hits)[0].get_point().x, -1.0f, 1e-5f) << "left first";
    EXPECT_NEAR((*hits)[1].get_point().x, 0.0f, 1e-5f);
    EXPECT_EQ((*hits)[2].get_distance(), 42.0f) << "later entries keep their contents";

    RaycastHitArray* shortArray = ScriptNewArray<SE::RaycastHit>(1);
    // The array is passed by reference: when it is too short, the caller's variable is pointed at
    // a new one, while other references keep the old.
    EXPECT_EQ(BoxHelper::GetBottomHits(box, 0.025f, -1, shortArray), 2);
    EXPECT_EQ(shortArray->GetLength(), 2u) << "replaced by one of exactly the count";
    // The bottom face hangs 0.01 above the ledge, so a reach of 0.025 finds it and one of 0.005
    // doesn't.
    EXPECT_TRUE(BoxHelper::HitBelow(box, 0.025f, -1));
    EXPECT_FALSE(BoxHelper::HitBelow(box, 0.005f, -1));
    EXPECT_TRUE(BoxHelper::HitBelowOnLeft(box, 0.025f, -1));
    EXPECT_FALSE(BoxHelper::HitBelowOnRight(box, 0.025f, -1));
}

TEST_F(BoxControllerTest, TheSweepFindsTheNearestHitAndRefusesANegativeDistance)
{
    // Near's left face is at x 2.5 and Far's at 3.5. The box's right side is at 0.5, so the gaps
    // are 2 and 3, and the sweep must report the smaller one. A sweep of 1.5 reaches neither.
    StaticBox("Near", 3.0f, 1.5f, 1.0f, 1.0f);
    StaticBox("Far", 4.0f, 0.0f, 1.0f, 6.0f);
    Step();
    Box* box = ScriptNew<Box>();
    box->set_bounds(SE::Bounds(Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 1.0f)));
    SE::RaycastHit hit{};
    ASSERT_TRUE(BoxHelper::BoxCast(box, Vector2(1.0f, 0.0f), hit, 10.0f, -1));
    EXPECT_EQ(Framework::Utf8(hit.get_collider()->get_name()), "Near");
    EXPECT_NEAR(hit.get_distance(), 2.0f, 1e-5f);
    EXPECT_FALSE(BoxHelper::BoxCast(box, Vector2(1.0f, 0.0f), hit, 1.5f, -1));
    EXPECT_TRUE(BoxHelper::BoxCast(box, Vector2(1.0f, 0.0f), 10.0f, -1));

    ConsoleCapture console;
    // Puts an old value into the hit, so the zero checked below proves that the refused call
    // cleared it.
    hit.set_distance(5.0f);
    EXPECT_FALSE(BoxHelper::BoxCast(box, Vector2(1.0f, 0.0f), hit, -0.5f, -1));
    EXPECT_NE(console.Text().find(" distance must be greater than zero. Instead it is -0.5."), std::string::npos)
        << console.Text();
    EXPECT_EQ(hit.get_distance(), 0.0f);
    EXPECT_EQ(hit.get_collider(), nullptr);
}

// The wall's face is at x 4.5 and half the box is 0.5, so they would touch at 4.0. The box stops a
// skin of 0.001 earlier, at 3.999, where the full move of 0.6 would have taken it to 4.1.
TEST_F(BoxControllerTest, ABoxWalkingIntoAWallStopsASkinShortAndTellsTheWallTwice)
{
    Ground();
    SE::BoxCollider* wall = StaticBox("Wall", 5.0f, 2.0f, 1.0f, 4.0f);
    auto* counter = wall->get_gameObject()->AddComponent<HitCounter>();
    RigidbodySkinnedBoxController* body = Body(3.5f, 0.001f);
    // Bit 10 is set in this mask, and that is the layer StaticBox uses unless told otherwise;
    // without it the body would walk through the test's walls.
    EXPECT_EQ(body->get_collisionLayerMask(), 0x10010500);
    EXPECT_EQ(body->get_terrainCheckDistance(), 0.025f);
    Step();
    EXPECT_TRUE(body->get_hitBelow());
    // The gap to the wall is still 0.5, far beyond the terrain check distance of 0.025.
    EXPECT_FALSE(body->get_hitRight());

    body->Move(Vector2(0.6f, 0.0f));
    EXPECT_NEAR(body->get_position().x, 3.999f, 1e-5f);
    EXPECT_TRUE(body->get_hitRight());
    // One blocked move sends the message twice, so a receiver of HandleHit must bear being told
    // more than once.
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(counter->lastFrom, body->get_gameObject());
    EXPECT_EQ(Inner(body)->lastHitObject, wall->get_gameObject());
    // The box already stands a skin from the wall: it doesn't creep closer, but the wall is told
    // again.
    body->Move(Vector2(0.1f, 0.0f));
    EXPECT_NEAR(body->get_position().x, 3.999f, 1e-5f);
    EXPECT_EQ(counter->hits, 4) << "twice per blocked move";

    // Nothing moves for a displacement below the vector tolerance.
    const Vector2 before = body->get_position();
    // A mark that a real move would overwrite. It survives, so the tiny move returns before it
    // resets the record of the last hit.
    Inner(body)->lastHitName = ScriptRuntime::StringNewUTF8("kept");
    body->Move(Vector2(-0.000005f, 0.0f));
    EXPECT_EQ(body->get_position(), before);
    EXPECT_EQ(Framework::Utf8(Inner(body)->lastHitName), "kept");
}

TEST_F(BoxControllerTest, ABoxWalksUpAThirtyDegreeRampAndA46DegreeOneIsAWall)
{
    // The two slopes lie on either side of the limit between ground and wall.
    for (float degrees : {30.0f, 46.0f})
    {
        SCOPED_TRACE(degrees);
        Ground();
        Ramp(4.0f, degrees);
        RigidbodySkinnedBoxController* body = Body(3.0f, 0.001f);
        // 25 steps of 0.02 s at speed 4 make 2 along x, from 3 to 5. The downward speed of 5
        // presses the box onto the ground and the slope throughout.
        body->set_velocity(Vector2(4.0f, -5.0f));
        Step(25);
        const float x = body->get_position().x;
        if (degrees == 30.0f)
        {
            EXPECT_NEAR(x, 5.0f, 1e-3f) << "the full walk: 2 along x";
            // The box rests on its right bottom corner. At x 5 that corner is at 5.5, 1.5 past the
            // foot, where the slope is 1.5 * tan 30° = 0.866 high; the skin comes on top.
            const float slopeUnderRightEdge = (x + 0.5f - 4.0f) * std::tan(degrees * 3.1415927f / 180.0f);
            EXPECT_NEAR(body->get_bottomRightPosition().y, slopeUnderRightEdge + 0.001f, 2e-3f);
            EXPECT_TRUE(body->get_hitBelow());
        }
        else
        {
            // The foot is at x 4, so the right side touches it when the centre is at 3.5. Reaching
            // past 3.6 would mean that the box had begun to climb.
            EXPECT_LT(x, 3.6f) << "stopped at the foot of the ramp";
            EXPECT_NEAR(Bottom(body), 0.001f, 1e-4f);
        }
        // Clears the scene inside the loop; otherwise the first ramp would still stand in the
        // second turn's way.
        FrameworkTests::DestroyFrameworkObjects();
    }
}

TEST_F(BoxControllerTest, WithStepsAllowedAGroundedBoxClimbsALowStepButNotAHighOne)
{
    // The body starts at 0.001, so the tops mean rises of 0.2 and 0.3. A climbed step leaves the
    // bottom a skin above it, 0.202, and lets the whole walk through, 3 + 0.6. A blocked one
    // leaves x at 4 - 0.5 - 0.001 = 3.499.
    const struct
    {
        float stepTop;
        bool allowSteps;
        bool marked;
        float bottomAfter;
        float xAfter;
    } cases[] = {
        {0.201f, true, false, 0.202f, 3.6f},
        {0.301f, true, false, 0.001f, 3.499f},
        {0.201f, false, false, 0.001f, 3.499f},
        {0.201f, true, true, 0.001f, 3.499f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.stepTop) + (c.allowSteps ? " steps" : " no steps") + (c.marked ? " marked" : ""));
        Ground();
        // Runs from 0.5 below the ground up to stepTop: for 0.201 the centre is -0.1495 and the
        // height 0.701. The left face is at x 4.
        SE::BoxCollider* step = StaticBox("Step", 5.0f, (c.stepTop - 0.5f) / 2.0f, 2.0f, c.stepTop + 0.5f);
        // The marker component alone turns a step that could be climbed into a wall.
        if (c.marked)
            step->get_gameObject()->AddComponent<Corvane::Speck::NoGrabOrSlide>();
        RigidbodySkinnedBoxController* body = Body(3.0f, 0.001f);
        // The switch belongs to the inner box, not to the component, and is set before the first
        // step.
        Inner(body)->m_allowSteps = c.allowSteps;
        Step();
        body->Move(Vector2(0.6f, 0.0f));
        EXPECT_NEAR(Bottom(body), c.bottomAfter, 1e-4f);
        EXPECT_NEAR(body->get_position().x, c.xAfter, 1e-4f);
        FrameworkTests::DestroyFrameworkObjects();
    }
}

TEST_F(BoxControllerTest, GoingToGroundLeavesTheSkinAndOverlapsArePushedOutByTheirMeanDepth)
{
    SE::BoxCollider* ground = Ground();
    RigidbodySkinnedBoxController* body = Body(0.0f, 3.0f);
    Step();
    body->GoToGround();
    EXPECT_NEAR(Bottom(body), 0.001f, 1e-5f) << "lowered by 2.999";
    // Switched off so that the fixed step leaves the body where the transform is put. GoToGround
    // still runs, finds the ground 9 below, out of its reach, and moves nothing.
    body->set_enabled(false);
    body->get_transform()->set_position(Vector3(0.0f, 10.0f, 0.0f));
    Step();
    body->GoToGround();
    EXPECT_NEAR(Bottom(body), 9.0f, 1e-5f) << "nothing within 5.025";
    body->set_enabled(true);

    // Two contacts sunk 0.02 and 0.04 into the ground: one push of 0.03.
    body->get_transform()->set_position(Vector3(0.0f, 0.96f, 0.0f));
    // With an empty mask no layer can stop or lift the box, so the change of position below comes
    // from the contacts alone.
    body->set_collisionLayerMask(0);
    Step();
    auto* counter = ground->get_gameObject()->AddComponent<HitCounter>();
    auto* collision = ScriptNew<SE::Collision>();
    collision->m_Collider = ground;
    collision->m_Contacts = ScriptNewArray<SE::ContactPoint>(2);
    const float sunk[] = {0.02f, 0.04f};
    for (int i = 0; i < 2; ++i)
    {
        SE::ContactPoint& contact = (*collision->m_Contacts)[i];
        // The points are the bottom corners, x -0.5 and 0.5, each as deep under the ground's top
        // as its entry in `sunk`.
        contact.m_Point = Vector3(-0.5f + static_cast<float>(i), -sunk[i], 0.0f);
        contact.m_Normal = Vector3(0.0f, 1.0f, 0.0f);
        contact.m_ThisCollider = body->get_collider();
        contact.m_OtherCollider = ground;
    }
    body->OnCollisionEnter(collision);
    // 0.96 + 0.03 = 0.99. Adding the depths up would give 1.02, and taking the deepest one 1.0.
    EXPECT_NEAR(body->get_position().y, 0.99f, 1e-5f);
    // A contact tells the other object once, where a blocked move tells it twice.
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(BoxControllerTest, LocalVelocityReadsTheBoxAxesAndIsWrittenAsTheWorldVelocity)
{
    RigidbodySkinnedBoxController* body = Body(0.0f, 0.0f);
    // Turned by 90 degrees, the box's right axis is (0, 1) and its up axis (-1, 0). The world
    // velocity (3, 1) therefore reads as 1 along the right and -3 along the up axis.
    body->set_rotation(SE::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    body->set_velocity(Vector2(3.0f, 1.0f));
    const Vector2 local = body->get_localVelocity();
    EXPECT_NEAR(local.x, 1.0f, 1e-5f);
    EXPECT_NEAR(local.y, -3.0f, 1e-5f);
    // Reading and writing are not each other's reverse: the value is stored as it is, in world
    // axes, although the box is still turned. Writing back what was read would change the
    // velocity.
    body->set_localVelocity(Vector2(2.0f, 5.0f));
    EXPECT_EQ(body->get_velocity(), Vector2(2.0f, 5.0f));
}

TEST_F(BoxControllerTest, ABoxBuiltOverAShallowColliderDeepensIt)
{
    for (float depth : {10.0f, 300.0f})
    {
        SE::GameObject* object = KinematicBody("Deep", 0.0f, 0.0f, 1.0f, 2.0f);
        auto* collider = object->GetComponent<SE::BoxCollider>();
        // Set before the controller is added, because the controller corrects the depth as it
        // wakes. 10 is raised to 255, while 300 is deep enough and kept.
        collider->set_size(Vector3(1.0f, 2.0f, depth));
        object->AddComponent<RigidbodySkinnedBoxController>();
        EXPECT_EQ(collider->get_size().z, std::max(depth, 255.0f));
    }
}

// A controller placed without its box collider (damaged scene data) says so when it wakes and,
// switched on again, sits out the fixed steps and collisions instead of reading through a box it
// never built.
TEST_F(BoxControllerTest, AControllerWithoutItsBoxColliderSitsOutTheSteps)
{
    Ground();
    SE::GameObject* object = Object("Boxless");
    object->AddComponent<SE::Rigidbody>()->set_isKinematic(true);
    // A collider of another shape is present, so the controller lacks its box collider and not
    // just any collider.
    object->AddComponent<SE::SphereCollider>();
    object->get_transform()->set_position(Vector3(0.0f, 0.4f, 0.0f));
    RigidbodySkinnedBoxController* body = nullptr;
    {
        ConsoleCapture console;
        // The capture covers the wake-up alone. The exception is reported to the console and
        // doesn't leave AddComponent, so the component exists but has no inner box.
        body = object->AddComponent<RigidbodySkinnedBoxController>();
        EXPECT_NE(console.Text().find("NullReferenceException"), std::string::npos) << console.Text();
        EXPECT_EQ(body->get_rigidBox(), nullptr);
    }
    // Switched off by its failed wake-up, it may be switched on again (a script, a pause's end).
    body->set_enabled(true);
    // The controller is enabled with a null inner box; each fixed step has to pass it over, and
    // the position must not change at all.
    Step(3);
    EXPECT_EQ(object->get_transform()->get_position(), Vector3(0.0f, 0.4f, 0.0f));
}

// A velocity, a move or a placement that is no finite number (a damaged speed, a carrier gone
// wrong) is refused with an error: the box stays where it was instead of going to no number.
TEST_F(BoxControllerTest, AMoveOrAPlacementThatIsNotFiniteIsRefusedAndTheBoxStays)
{
    Ground();
    RigidbodySkinnedBoxController* body = Body(0.0f, 0.001f);
    Step();
    const Vector2 at = body->get_position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Covers a bad x, a bad y and both at once, with NaN and with infinities of either sign. One
    // bad part refuses the whole vector.
    for (const Vector2 d : {Vector2(nan, 0.0f), Vector2(0.0f, -inf), Vector2(inf, nan)})
    {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y);
        ConsoleCapture console;
        body->Move(d);
        EXPECT_NE(console.Text().find("The box controller of Body cannot move by ("), std::string::npos);
        EXPECT_EQ(body->get_position(), at);
        // Adding a finite position to d leaves the bad part not finite, so the placement meets the
        // same test as the move.
        body->set_position(at + d);
        EXPECT_NE(console.Text().find("cannot be placed at ("), std::string::npos);
        EXPECT_NE(console.Text().find("), which is not finite; it stays where it is."), std::string::npos);
        // An exact comparison is right here: a refused call mustn't shift the box even by a
        // rounding error.
        EXPECT_EQ(body->get_position(), at);
    }
    ConsoleCapture console;
    // Setting the velocity moves nothing yet; the bad number takes effect, and is refused, when
    // the fixed step turns it into a move.
    body->set_velocity(Vector2(nan, 0.0f));
    Step();
    EXPECT_EQ(body->get_position(), at) << "the fixed step's move is refused as well";
    // Cleared before the next move, so that just the 0.5 counts.
    body->set_velocity(Vector2(0.0f, 0.0f));
    body->Move(Vector2(0.5f, 0.0f));
    EXPECT_NEAR(body->get_position().x, at.x + 0.5f, 1e-4f) << "a finite move still goes";
}

TEST_F(BoxControllerTest, OnAPauseThatLeavesTheHeroRunningOnlyTheHerosBoxStaysEnabled)
{
    RigidbodySkinnedBoxController* heroBox = Body(0.0f, 0.0f, "HeroBox");
    RigidbodySkinnedBoxController* otherBox = Body(5.0f, 0.0f, "Other");
    SE::GameObject* hero = Object("Hero");
    hero->AddComponent<Corvane::Speck::Tobbin>();
    // The hero's box sits on an object of its own; the link to the hero is the controller the
    // movement controller names, not a shared object.
    hero->AddComponent<ChosenMovementController>()->chosen = heroBox;
    // Cleared once the hero exists, so a pointer from outside this scene doesn't decide who the
    // hero is. TearDown puts the old value back.
    Corvane::Speck::Tobbin::m_instance = nullptr;

    const struct
    {
        // The rows run in order on the same two boxes: the first switches the other box off and
        // leaves the hero's on, the second takes the hero's off as well, and the third brings both
        // back.
        bool paused, pauseTobbin, heroEnabled, otherEnabled;
    } pauses[] = {{true, false, true, false}, {true, true, false, false}, {false, false, true, true}};
    for (const auto& p : pauses)
    {
        // The checks follow with no frame in between, so the boxes have to react while the event
        // is being raised.
        EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(p.paused, p.pauseTobbin));
        EXPECT_EQ(heroBox->get_enabled(), p.heroEnabled) << p.paused << p.pauseTobbin;
        EXPECT_EQ(otherBox->get_enabled(), p.otherEnabled) << p.paused << p.pauseTobbin;
        EXPECT_EQ(Inner(otherBox)->get_enabled(), p.otherEnabled);
    }
}

TEST_F(BoxControllerTest, TheRegistryHoldsTheEnabledControllersAndTheComponentForwards)
{
    Ground();
    // Its right face is at x -0.51, 0.01 from the body's left side and within the check distance
    // of 0.025. It spans y -1 to 3, more than the body's height, so all four side rays meet it.
    StaticBox("Left", -1.01f, 1.0f, 1.0f, 4.0f);
    RigidbodySkinnedBoxController* body = Body(0.0f, 0.001f);
    BaseController::ColliderRegistry* registry = BaseController::get_allControllerColliders();
    EXPECT_TRUE(registry->ContainsKey(body->get_collider()));
    // Switching off does more than leave the registry: the inner box goes off, the collider
    // becomes a disabled trigger and the rigid body sleeps. The registry is keyed by collider, so
    // its entry has to go and come back with the component.
    body->set_enabled(false);
    EXPECT_FALSE(registry->ContainsKey(body->get_collider()));
    EXPECT_FALSE(Inner(body)->get_enabled());
    SE::Rigidbody* rigidbody = body->get_gameObject()->GetComponent<SE::Rigidbody>();
    EXPECT_TRUE(body->get_collider()->get_isTrigger());
    EXPECT_FALSE(body->get_collider()->get_enabled());
    EXPECT_TRUE(rigidbody->IsSleeping());
    body->set_enabled(true);
    EXPECT_TRUE(registry->ContainsKey(body->get_collider()));
    EXPECT_FALSE(body->get_collider()->get_isTrigger());
    Step();

    RaycastHitArray* viaComponent = body->GetLeftHits();
    // The component's call takes no mask and uses that of its inner box; passing the same one here
    // must give the same hits.
    RaycastHitArray* viaInner = Inner(body)->GetLeftHits(Inner(body)->get_collisionLayerMask());
    ASSERT_EQ(viaComponent->GetLength(), viaInner->GetLength());
    EXPECT_EQ(viaComponent->GetLength(), 4u);

    // A trigger without a receiver and a collider without a controller raise nothing.
    SE::BoxCollider* plain = StaticBox("Plain", 9.0f, 9.0f, 1.0f, 1.0f);
    body->OnTriggerEnter(plain);
    // A lambda that captures nothing can become a plain function pointer, which the callback
    // takes, so its counter has to be static. It is set to 0 separately because a static keeps its
    // value when the test is repeated in one process.
    static int32_t raised;
    raised = 0;
    body->add_HitControllerEvent(CvCallback::Make(+[](const CvCallback&, ICharacterController*) { ++raised; }));
    auto* collision = ScriptNew<SE::Collision>();
    collision->m_Collider = plain;
    // The class name before the call picks the base version, which raises the event, instead of
    // the derived one that pushes the box out of overlaps.
    body->BaseController::OnCollisionEnter(collision);
    EXPECT_EQ(raised, 0);
    // One with a controller does.
    RigidbodySkinnedBoxController* other = Body(6.0f, 0.001f, "Other");
    // The same collision object is used again with another collider; a controller behind that
    // collider is the one difference.
    collision->m_Collider = other->get_collider();
    body->BaseController::OnCollisionEnter(collision);
    EXPECT_EQ(raised, 1);
    // Entering a trigger of another controller's object tells that controller, with this one.
    static ICharacterController* toldOf;
    toldOf = nullptr;
    other->add_HitControllerEvent(
        CvCallback::Make(+[](const CvCallback&, ICharacterController* c) { toldOf = c; }));
    // On a trigger the event goes the other way: the entered controller raises its own, naming
    // this one, and this one's count stays at 1.
    body->OnTriggerEnter(other->get_collider());
    EXPECT_EQ(toldOf, static_cast<ICharacterController*>(body));
    EXPECT_EQ(raised, 1);

    body->set_transformPosition(Vector2(2.0f, 3.0f));
    // Writes x and y to the transform; z is 0.
    EXPECT_EQ(body->get_transform()->get_position(), Vector3(2.0f, 3.0f, 0.0f));
}
}

// The names listed here are what scripts and messages find; HandleHit has to be among them for the
// box's message to arrive.
SCRIPT_MEMBERS(box_controller_tests::HitCounter)
{
    SCRIPT_FIELD(hits);
    SCRIPT_FIELD(lastFrom);
    SCRIPT_METHOD(HandleHit);
}

SCRIPT_MEMBERS(box_controller_tests::ChosenMovementController)
{
    // Only the pointer the pause test sets needs registering; the overrides are reached as virtual
    // functions.
    SCRIPT_FIELD(chosen);
}
