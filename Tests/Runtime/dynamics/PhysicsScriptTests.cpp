// The physics as script code sees it over the running player loop: the queries of Physics with
// their default masks, direction normalisation and hit records, the derived members of
// RaycastHit, the collider's own material, the null-reference error of a destroyed target, a
// collider's own ray test and the character controller's move and hit message.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/ColliderCalls.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/math/Vector2.h"
#include "Runtime/dynamics/BoxCollider.h"
#include "Runtime/dynamics/CapsuleCollider.h"
#include "Runtime/dynamics/CharacterController.h"
#include "Runtime/dynamics/Joint.h"
#include "Runtime/dynamics/MeshCollider.h"
#include "Runtime/dynamics/PhysicMaterial.h"
#include "Runtime/dynamics/Rigidbody.h"
#include "Runtime/player/InternalCallList.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/ScriptExceptionText.h"

using namespace PhysicsSceneTests;
namespace SE = RevazErevav;

namespace PhysicsScriptTests
{
// The cast is unchecked: the caller has to name the script class that matches the engine object.
template <class Script>
Script* WrapperOf(Object& engineObject)
{
    return static_cast<Script*>(GetScriptingWrapper(&engineObject));
}

// Hears the controller's hits as script code does.
class HitListener : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(HitListener, SE::ScriptBehaviour, kGameAssemblyName, "PhysicsScriptTests", "HitListener")
public:
    // Static because the engine creates the listener and the tests keep no pointer to it. It
    // outlives each test, so the fixture clears it before and after.
    static inline std::vector<std::string> s_HitObjects;

    // Stores the name and not the object, so the list stays readable after the object is
    // destroyed.
    void OnControllerColliderHit(SE::ControllerColliderHit* hit)
    {
        s_HitObjects.push_back(ScriptRuntime::StringToUTF8(hit->get_gameObject()->get_name()));
    }
};

// Adds the script side to the physics scene: the internal calls, an empty hit list for each test,
// and the clean-up of assets that belong to no game object.
class PhysicsScriptTest : public PhysicsSceneTest
{
protected:
    void SetUp() override
    {
        PhysicsSceneTest::SetUp();
        // The script side reaches the engine through the player's internal calls, registered
        // once for the program as the player does at start.
        static const bool registered = [] {
            // Runs for the first test only, as the initialiser of a function's static; later tests
            // find the calls already registered.
            RegisterInternalCallList();
            return true;
        }();
        (void)registered;
        HitListener::s_HitObjects.clear();
    }
    void TearDown() override
    {
        // The game objects go first, so no collider still refers to a mesh or material when the
        // assets below are destroyed.
        PhysicsSceneTest::TearDown();
        for (Object* object : m_Assets)
            DestroySingleObject(object);
        HitListener::s_HitObjects.clear();
    }

    // A unit box at the origin: its top at y 0.5.
    SE::BoxCollider* MakeUnitBox(const char* name = "Box")
    {
        // A frame runs before and after the making, so the box has been through a whole frame of
        // the loop before a test queries it.
        RunFrames(1);
        SE::BoxCollider* box = WrapperOf<SE::BoxCollider>(MakeBox(name, Vector3f(0, 0, 0), Vector3f(1, 1, 1)));
        RunFrames(1);
        return box;
    }

    // Objects a test created outside any game object. Whatever is added here is destroyed in
    // TearDown, so it must not be destroyed by the test as well.
    std::vector<Object*> m_Assets;
};

// From here straight down, a unit box at the origin is hit at y 0.5 after 5 - 0.5 = 4.5 units.
const SE::Vector3 kAbove(0, 5, 0);
const SE::Vector3 kDown(0, -1, 0);
}

using namespace PhysicsScriptTests;

// Lists the handler among the class's script methods, through which the controller's hit message
// reaches it.
SCRIPT_MEMBERS(HitListener)
{
    SCRIPT_METHOD(OnControllerColliderHit);
}

// One hit record is passed through several casts on purpose, so that what a miss leaves behind can
// be seen.
TEST_F(PhysicsScriptTest, RaycastsHitWithTheirDefaultMasksAndAMissKeepsAllButTheCollider)
{
    SE::BoxCollider* box = MakeUnitBox();
    SE::RaycastHit hit{};
    ASSERT_TRUE(SE::Physics::Raycast(SE::Ray(kAbove, kDown), hit, 100.0f));
    EXPECT_FLOAT_EQ(hit.get_point().y, 0.5f);
    EXPECT_FLOAT_EQ(hit.get_distance(), 4.5f);
    EXPECT_FLOAT_EQ(hit.get_normal().y, 1.0f);
    // Pointers can be compared because the hit hands out the same wrapper for the box that
    // WrapperOf gave.
    EXPECT_EQ(hit.get_collider(), box);
    EXPECT_EQ(hit.get_transform(), box->get_transform()) << "a static box: its own transform";
    EXPECT_TRUE(SE::Physics::Raycast(SE::Ray(kAbove, kDown), std::numeric_limits<float>::infinity()));

    // A miss clears only the collider.
    EXPECT_FALSE(SE::Physics::Raycast(SE::Vector3(10, 5, 0), kDown, hit, 100.0f, -1));
    // Point and distance are still those of the first cast, so script code has to go by the return
    // value or the collider and not by these.
    EXPECT_FLOAT_EQ(hit.get_point().y, 0.5f);
    EXPECT_FLOAT_EQ(hit.get_distance(), 4.5f);
    EXPECT_EQ(hit.get_collider(), nullptr);
    // Body and transform are derived from the collider, so they turn null along with it.
    EXPECT_EQ(hit.get_rigidbody(), nullptr);
    EXPECT_EQ(hit.get_transform(), nullptr);

    // "Ignore Raycast": the ray casts' default mask passes it over, OverlapSphere's does not.
    box->get_gameObject()->set_layer(2);
    EXPECT_FALSE(SE::Physics::Raycast(SE::Ray(kAbove, kDown), hit, 100.0f));
    EXPECT_FALSE(SE::Physics::Raycast(SE::Ray(kAbove, kDown), 100.0f));
    // The mask 1 << 2 holds just the bit of layer 2, so the same ray hits again: the layer was
    // filtered, the box is still there.
    EXPECT_TRUE(SE::Physics::Raycast(kAbove, kDown, hit, 100.0f, 1 << 2));
    // The sphere lies wholly inside the box without touching a face, and that counts as an
    // overlap.
    ScriptArrayOf<SE::Collider*>* found = SE::Physics::OverlapSphere(SE::Vector3(0, 0, 0), 0.25f);
    ASSERT_EQ(found->GetLength(), 1);
    EXPECT_EQ((*found)[0], box);
    // Given the ray casts' mask, the same overlap comes back empty, so only the default masks
    // differ.
    EXPECT_EQ(SE::Physics::OverlapSphere(SE::Vector3(0, 0, 0), 0.25f, SE::Physics::kDefaultRaycastLayers)->GetLength(),
              0);
}

// The ray starts at z -5 and the box's near face is at z -0.5, so the distance is 4.5 however long
// the direction is.
TEST_F(PhysicsScriptTest, DirectionsAreNormalisedAndTooShortOnesFindNothing)
{
    SE::BoxCollider* box = MakeUnitBox();
    const SE::Vector3 origin(0, 0, -5);
    SE::RaycastHit unit{};
    SE::RaycastHit longer{};
    ASSERT_TRUE(SE::Physics::Raycast(origin, SE::Vector3(0, 0, 1), unit, 100.0f, -1));
    // Ten times as long: a distance counted in lengths of the direction would come out as 0.45
    // instead of 4.5.
    ASSERT_TRUE(SE::Physics::Raycast(origin, SE::Vector3(0, 0, 10), longer, 100.0f, -1));
    EXPECT_FLOAT_EQ(longer.get_distance(), unit.get_distance());
    EXPECT_FLOAT_EQ(longer.get_point().z, -0.5f);
    // However long: a length whose square a float cannot hold is a direction all the same.
    SE::RaycastHit huge{};
    // The square of 1e30 is 1e60, far above the largest float of about 3.4e38, so a length
    // computed in plain floats would become infinite.
    ASSERT_TRUE(SE::Physics::Raycast(origin, SE::Vector3(0, 0, 1e30f), huge, 100.0f, -1));
    EXPECT_FLOAT_EQ(huge.get_distance(), unit.get_distance());
    ScriptArrayOf<SE::RaycastHit>* all = SE::Physics::RaycastAll(origin, SE::Vector3(0, 0, 10), 100.0f, -1);
    ASSERT_EQ(all->GetLength(), 1);
    EXPECT_EQ((*all)[0].get_collider(), box);
    EXPECT_FLOAT_EQ((*all)[0].get_distance(), unit.get_distance());

    // Too short, or no direction at all.
    for (const SE::Vector3& tooShort : {SE::Vector3(0, 0, 0), SE::Vector3(0, 0, 0.00001f), SE::Vector3(0, 0, INFINITY),
                                        SE::Vector3(std::nanf(""), 0, 1)})
    {
        // Starts as a copy of a good hit, so the checks can tell a collider that was cleared from
        // one that was never set, and see that the distance is kept.
        SE::RaycastHit hit = unit;
        EXPECT_FALSE(SE::Physics::Raycast(origin, tooShort, hit, 100.0f, -1));
        EXPECT_EQ(hit.get_collider(), nullptr);
        EXPECT_FLOAT_EQ(hit.get_distance(), unit.get_distance());
        // The overload without a hit record has to refuse the same directions.
        EXPECT_FALSE(SE::Physics::Raycast(origin, tooShort, 100.0f, -1));
        EXPECT_FALSE(SE::Physics::SphereCast(origin, 0.1f, tooShort, hit, 100.0f, -1));
        ScriptArrayOf<SE::RaycastHit>* none = SE::Physics::RaycastAll(origin, tooShort, 100.0f, -1);
        // Finding nothing gives an empty array, not null, so script code can read its length
        // without a check.
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->GetLength(), 0);
    }
    SE::RaycastHit swept{};
    // From the same origin a usable direction does hit, so the sphere casts in the loop failed
    // because of their directions.
    EXPECT_TRUE(SE::Physics::SphereCast(origin, 0.25f, SE::Vector3(0, 0, 3), swept, 100.0f, -1));
    EXPECT_EQ(swept.get_collider(), box);
}

TEST_F(PhysicsScriptTest, HitRecordsDeriveBarycentricAndTextureCoordinates)
{
    // Filled by hand with no cast, since the derived members work from the record's fields alone.
    SE::RaycastHit record{};
    record.m_UV = SE::Vector2(0.25f, 0.5f);
    // With u 0.25 and v 0.5 the weights are (1 - u - v, u, v) = (0.25, 0.25, 0.5), in the order of
    // the triangle's vertices.
    const SE::Vector3 barycentric = record.get_barycentricCoordinate();
    EXPECT_FLOAT_EQ(barycentric.x, 0.25f);
    EXPECT_FLOAT_EQ(barycentric.y, 0.25f);
    EXPECT_FLOAT_EQ(barycentric.z, 0.5f);
    EXPECT_EQ(record.get_textureCoord(), SE::Vector2(0, 0)) << "no collider";

    // A quad mesh collider with uv0 only: the first vertex's uv at barycentric (0, 0), and
    // the second set falls back to the first.
    Mesh* mesh = MeshTestSupport::NewQuadMesh();
    m_Assets.push_back(mesh);
    GameObject& holder = MakeObject("Quad", Vector3f(0, 0, 0));
    auto& meshCollider = Add<MeshCollider>(holder);
    meshCollider.SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    uint32_t triangle[3];
    // The corner indices are read from the mesh itself, so the expected values do not depend on
    // how the quad orders its vertices.
    ASSERT_TRUE(mesh->GetTriangle(0, triangle));
    StrideIterator<Vector2f> uvs = mesh->GetVertexData().GetChannelBegin<Vector2f>(kVertexChannelTexCoord0);
    ASSERT_FALSE(uvs.IsNull());
    // The uvs are stored per vertex, so a corner is looked up through its index in the triangle.
    const Vector2f first = uvs[triangle[0]];
    const Vector2f second = uvs[triangle[1]];

    // The record's UV starts at (0, 0), which gives the weights (1, 0, 0): all of the first
    // vertex.
    SE::RaycastHit onMesh{};
    onMesh.m_Collider = WrapperOf<SE::MeshCollider>(meshCollider);
    onMesh.m_FaceID = 0;
    EXPECT_EQ(onMesh.get_textureCoord(), SE::Vector2(first.x, first.y));
    EXPECT_EQ(onMesh.get_textureCoord1(), onMesh.get_textureCoord());
    EXPECT_EQ(onMesh.get_textureCoord2(), onMesh.get_textureCoord());
    // Without a renderer there is no lightmap placement to apply, so the second set comes back
    // unchanged.
    EXPECT_EQ(onMesh.get_lightmapCoord(), onMesh.get_textureCoord1()) << "no renderer";
    // Now the weights are (0, 1, 0), so the result is exactly the second vertex's uv.
    onMesh.m_UV = SE::Vector2(1, 0);
    EXPECT_EQ(onMesh.get_textureCoord(), SE::Vector2(second.x, second.y));
    // A face index past the mesh's triangles gives (0, 0) and neither raises nor reads beyond the
    // indices.
    onMesh.m_FaceID = 99;
    EXPECT_EQ(onMesh.get_textureCoord(), SE::Vector2(0, 0)) << "no such triangle";

    SE::RaycastHit onBox{};
    // A box collider has no mesh to take coordinates from, so the answer is (0, 0) as well.
    onBox.m_Collider = MakeUnitBox();
    EXPECT_EQ(onBox.get_textureCoord(), SE::Vector2(0, 0));
    // The lightmap coordinate is stricter than the texture coordinate: without a collider it
    // raises, where the other gives (0, 0).
    EXPECT_THROW(SE::RaycastHit{}.get_lightmapCoord(), ScriptThrownException);
}

TEST_F(PhysicsScriptTest, AColliderMaterialIsItsOwnInstanceMadeOnce)
{
    SE::BoxCollider* box = MakeUnitBox();
    // Created directly in the engine, so the test names it, awakens it and leaves its destruction
    // to m_Assets.
    auto* ice = static_cast<PhysicMaterial*>(
        CreateObjectOfClass(PhysicMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Assets.push_back(ice);
    ice->SetName("Ice");
    ice->AwakeFromLoad(kAwakeDefault);
    box->set_sharedMaterial(WrapperOf<SE::PhysicMaterial>(*ice));

    // The first read copies the shared material, names the copy after it and gives it to the
    // collider; the second finds the collider's own copy and returns that.
    SE::PhysicMaterial* first = box->get_material();
    SE::PhysicMaterial* second = box->get_material();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(ScriptRuntime::StringToUTF8(first->get_name()), "Ice (Instance)");
    // The cached pointer leads from the script object to the engine object behind it, so the
    // collider's material can be checked without calling the getter that makes instances.
    auto& engineBox = *static_cast<::Collider*>(box->m_DarevRuntimeReferenceData.cachedPtr);
    EXPECT_EQ(engineBox.GetMaterial().GetInstanceID(), first->GetInstanceID()) << "the instance became its material";
    // The getter made this material and no game object owns it, so the test has to hand it over
    // for destruction.
    m_Assets.push_back(static_cast<Object*>(first->m_DarevRuntimeReferenceData.cachedPtr));

    box->set_sharedMaterial(nullptr);
    // Instance ID 0 stands for no object, so the collider is left without a material and not with
    // its former copy.
    EXPECT_EQ(engineBox.GetMaterial().GetInstanceID(), 0);
}

TEST_F(PhysicsScriptTest, DestroyedOrForeignTargetsRaiseTheNullReferenceError)
{
    Rigidbody& engineBody = MakeBall("Ball", Vector3f(0, 3, 0));
    SE::Rigidbody* body = WrapperOf<SE::Rigidbody>(engineBody);
    body->set_mass(4.0f);
    EXPECT_FLOAT_EQ(body->get_mass(), 4.0f);
    EXPECT_TRUE(SE::Object::op_Inequality(body->get_transform()->get_gameObject()->get_collider(), nullptr));

    // A script object of another class handed to a box's call: no type confusion.
    EXPECT_EQ(RaisedBy([&] {
                  // The body is alive, so it is the class of the target that gets the call
                  // refused, with the same error as a destroyed one.
                  SE::Vector3 size{};
                  CallEngine<InternalCalls::BoxCollider::INTERNAL_get_size>(body, &size);
              }),
              "System.NullReferenceException: ");

    // Destroys the engine's body at once, while the script object lives on. From here on only the
    // wrapper may be used, as engineBody refers to a destroyed object.
    DestroyObjectImmediate(&engineBody, false);
    // The whole text is compared: this error carries the exception's name and an empty message.
    EXPECT_EQ(RaisedBy([&] { body->get_mass(); }), "System.NullReferenceException: ");
    // A call with no result raises too, so script code never has a force silently dropped.
    EXPECT_EQ(RaisedBy([&] { body->AddForce(SE::Vector3(0, 1, 0), SE::ForceMode::Impulse); }), "System.NullReferenceException: ");
    SE::RaycastHit hit{};
    EXPECT_EQ(RaisedBy([&] { body->SweepTest(kDown, hit, 1.0f); }), "System.NullReferenceException: ");
}

// The capsule's radius has no getter for the call sweep to read back, so its refusal is held here.
TEST_F(PhysicsScriptTest, ACapsuleRadiusThatIsNotFiniteIsRefusedAndTheRadiusKept)
{
    auto& engineCapsule = Add<::CapsuleCollider>(MakeObject("Capsule", Vector3f(0, 0, 0)));
    SE::CapsuleCollider* capsule = WrapperOf<SE::CapsuleCollider>(engineCapsule);
    // Sets a known radius first, so that a refused value can be told from one that was taken.
    capsule->set_radius(0.75f);
    for (const float radius : {std::numeric_limits<float>::quiet_NaN(), INFINITY, -INFINITY})
    {
        // A new capture for each value, so the message found below was printed for this radius and
        // not for an earlier one.
        ConsoleCapture console;
        capsule->set_radius(radius);
        EXPECT_FLOAT_EQ(engineCapsule.GetRadius(), 0.75f) << radius;
        // The warning names both the property and the object, so the culprit can be found in a
        // large scene.
        EXPECT_NE(console.Text().find("CapsuleCollider.radius of 'Capsule' cannot take"), std::string::npos)
            << console.Text();
    }
}

TEST_F(PhysicsScriptTest, AColliderRaycastReportsTheColliderItself)
{
    SE::BoxCollider* box = MakeUnitBox();
    // Spans y 1.5 to 2.5, right in the ray's way: a cast against the whole scene would stop at
    // 2.5.
    MakeBox("Other", Vector3f(0, 2, 0), Vector3f(1, 1, 1));
    RunFrames(1);
    SE::RaycastHit hit{};
    ASSERT_TRUE(box->Raycast(SE::Ray(kAbove, kDown), hit, 100.0f)) << "the other box in front is not this collider";
    EXPECT_EQ(hit.get_collider(), box);
    EXPECT_FLOAT_EQ(hit.get_point().y, 0.5f);
    // At x 5 the ray passes beside the box, and the miss clears the collider left by the hit
    // above.
    EXPECT_FALSE(box->Raycast(SE::Ray(SE::Vector3(5, 5, 0), kDown), hit, 100.0f));
    EXPECT_EQ(hit.get_collider(), nullptr);
}

TEST_F(PhysicsScriptTest, ACharacterMovedOntoTheFloorIsGroundedAndHearsTheFloor)
{
    // Centred at y -1 and 2 high, so the floor's top is at y 0.
    MakeBox("Floor", Vector3f(0, -1, 0), Vector3f(20, 2, 20));
    GameObject& hero = MakeObject("Hero", Vector3f(0, 1.5f, 0));
    auto& engineController = Add<::CharacterController>(hero);
    // The listener sits on the controller's own object, which is where the hit message is sent,
    // and has to be there before the move.
    ASSERT_NE(AddScript(hero, ScriptClassOf<HitListener>()), nullptr);
    RunFrames(1);
    SE::CharacterController* controller = WrapperOf<SE::CharacterController>(engineController);

    // The move itself reports the contact, so flags, grounded state and message can be checked
    // with no frame after it.
    EXPECT_EQ(controller->Move(SE::Vector3(0, -1, 0)), SE::CollisionFlags::Below);
    EXPECT_TRUE(controller->get_isGrounded());
    EXPECT_EQ(controller->get_collisionFlags(), SE::CollisionFlags::Below);
    // Comparing the whole list also shows that the floor was reported once and nothing else was.
    EXPECT_EQ(HitListener::s_HitObjects, std::vector<std::string>{"Floor"});

    controller->set_radius(0.4f);
    EXPECT_FLOAT_EQ(controller->get_radius(), 0.4f);
    EXPECT_TRUE(controller->SimpleMove(SE::Vector3(1, 0, 0)));
}

TEST_F(PhysicsScriptTest, BodySweepsNormaliseAndJointsConnectOrLetGo)
{
    MakeUnitBox("Floor");
    Rigidbody& engineBall = MakeBall("Ball", Vector3f(0, 3, 0));
    RunFrames(1);
    SE::Rigidbody* ball = WrapperOf<SE::Rigidbody>(engineBall);
    SE::RaycastHit hit{};
    // The ball's underside is at 3 - 0.5 = 2.5 and the floor's top at 0.5, so the sweep needs 2
    // units. The direction's length of 10 must not change the range.
    ASSERT_TRUE(ball->SweepTest(SE::Vector3(0, -10, 0), hit, 10.0f));
    EXPECT_EQ(ScriptRuntime::StringToUTF8(hit.get_collider()->get_name()), "Floor");
    // With no direction nothing is swept, and the collider of the previous hit is cleared.
    EXPECT_FALSE(ball->SweepTest(SE::Vector3(0, 0, 0), hit, 10.0f));
    EXPECT_EQ(hit.get_collider(), nullptr);
    ScriptArrayOf<SE::RaycastHit>* none = ball->SweepTestAll(SE::Vector3(0, 0, 0), 10.0f);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetLength(), 0);
    // One hit, the floor; the ball does not find itself.
    EXPECT_EQ(ball->SweepTestAll(SE::Vector3(0, -2, 0), 10.0f)->GetLength(), 1);

    // Added after the sweeps, so that they have only the floor to find.
    Rigidbody& other = MakeBall("Other", Vector3f(3, 3, 0));
    auto& joint = Add<HingeJoint>(*engineBall.GetGameObject());
    SE::Joint* scriptJoint = WrapperOf<SE::Joint>(joint);
    scriptJoint->set_connectedBody(WrapperOf<SE::Rigidbody>(other));
    EXPECT_EQ(joint.GetConnectedBody().GetInstanceID(), other.GetInstanceID());
    scriptJoint->set_connectedBody(nullptr);
    EXPECT_EQ(joint.GetConnectedBody().GetInstanceID(), 0) << "null connects the joint to the world";
}

// A collider on a child of a body: the hit reports the body and its transform, and a collision
// names the body's game object; without a body it is the collider's, without either it raises.
TEST_F(PhysicsScriptTest, HitsAndCollisionsOnAChildColliderNameTheBodyAbove)
{
    Rigidbody& engineBall = MakeBall("Ball", Vector3f(0, 3, 0));
    // The arm has no Rigidbody of its own, so its collider belongs to the ball's body above it.
    GameObject& arm = MakeObject("Arm", Vector3f(1, 3, 0), &TransformOf(*engineBall.GetGameObject()));
    auto& armBox = Add<BoxCollider>(arm);
    RunFrames(1);
    SE::Rigidbody* ball = WrapperOf<SE::Rigidbody>(engineBall);
    SE::BoxCollider* armCollider = WrapperOf<SE::BoxCollider>(armBox);

    SE::RaycastHit hit{};
    // The collider is all the record needs: the body is looked up from it and not stored.
    hit.m_Collider = armCollider;
    EXPECT_EQ(hit.get_rigidbody(), ball);
    EXPECT_EQ(hit.get_transform(), ball->get_transform()) << "the body's transform, not the collider's";

    auto* collision = ScriptNew<SE::Collision>();
    collision->m_Collider = armCollider;
    // Unlike a ray cast's hit, a collision keeps the body in a field of its own, and that field is
    // asked first.
    collision->m_Rigidbody = ball;
    EXPECT_EQ(collision->get_gameObject(), ball->get_gameObject());
    collision->m_Rigidbody = nullptr;
    // With the body cleared the answer falls back to the collider's object, the arm and not the
    // ball.
    EXPECT_EQ(collision->get_gameObject(), armCollider->get_gameObject());
    collision->m_Collider = nullptr;
    // Neither field is left to name an object, so the call raises instead of returning null.
    EXPECT_EQ(RaisedBy([&] { collision->get_gameObject(); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");

    // A newly made record has no collider set, so asking it for the game object raises the same
    // error.
    auto* controllerHit = ScriptNew<SE::ControllerColliderHit>();
    EXPECT_EQ(RaisedBy([&] { controllerHit->get_gameObject(); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}
