// What the character controllers' ray fans and contact rules rely on in the script-side physics:
// rays meet boxes exactly at their faces, rays that start inside a collider pass it over, a cast-all query reports each collider once,
// collider bounds follow a moved transform only in the physics step, and a kinematic body kept
// awake goes on hearing its stay contacts while a sleeping one hears none.
#include <set>

#include "Tests/Game/Characters/BodyScenes.h"

namespace physics_queries_tests
{
namespace SE = RevazErevav;
using SE::BoxCollider;
using SE::Collider;
using SE::GameObject;
using SE::Physics;
using SE::RaycastHit;
using SE::Rigidbody;
using SE::Vector3;

// Counts the stay messages of its object's trigger; wakes its body every fixed step while asked.
class StayProbe : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(StayProbe, SE::ScriptBehaviour, kGameAssemblyName, "PhysicsQueriesTests", "StayProbe")
public:
    void FixedUpdate()
    {
        if (keepAwake)
            get_gameObject()->GetComponent<Rigidbody>()->WakeUp();
    }
    void OnTriggerStay(Collider*) { ++stays; }

    bool keepAwake = false;
    int32_t stays = 0;
};

class PhysicsQueriesTest : public body_scenes::BodySceneTest
{
};

TEST_F(PhysicsQueriesTest, RaysPassOverTheColliderTheyStartInAndCastAllReportsEachColliderOnce)
{
    BoxCollider* inside = StaticBox("Inside", 0.0f, 0.0f, 1.0f, 1.0f);
    BoxCollider* far = StaticBox("Far", 3.0f, 0.0f, 1.0f, 2.0f);
    BoxCollider* farther = StaticBox("Farther", 6.0f, 0.0f, 1.0f, 2.0f);
    Step();

    RaycastHit hit{};
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), hit, 10.0f, -1));
    EXPECT_EQ(hit.get_collider(), far) << "the box holding the origin is not reported";
    EXPECT_NEAR(hit.get_distance(), 2.5f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 2.0f, -1));

    // The ray crosses both far boxes, entering and leaving each: one record per collider.
    ScriptArrayOf<RaycastHit>* all = Physics::RaycastAll(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f),
                                                         10.0f, -1);
    ASSERT_NE(all, nullptr);
    std::multiset<Collider*> met;
    for (int32_t i = 0; i < static_cast<int32_t>(all->GetLength()); ++i)
        met.insert((*all)[i].get_collider());
    EXPECT_EQ(met, (std::multiset<Collider*>{far, farther}));
    EXPECT_EQ(met.count(inside), 0u);

    // Masked out, the far boxes are not met at all.
    far->get_gameObject()->set_layer(9);
    farther->get_gameObject()->set_layer(9);
    Step();
    EXPECT_EQ(Physics::RaycastAll(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 10.0f, 1 << 10)->GetLength(),
              0u);
}

TEST_F(PhysicsQueriesTest, RaysMeetABoxExactlyAtItsFacesAndPassASkinBesideIt)
{
    StaticBox("Step", 5.0f, -0.15f, 2.0f, 0.7f);
    StaticBox("Ground", 0.0f, -10.5f, 40.0f, 1.0f);
    TurnedBox("Turned", -5.0f, 0.0f, 2.0f, 2.0f, 45.0f);
    Step();
    RaycastHit hit{};
    // Straight down a thousandth beside the step's side face, then just inside it.
    EXPECT_FALSE(Physics::Raycast(Vector3(3.999f, 1.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit, 2.0f, -1));
    ASSERT_TRUE(Physics::Raycast(Vector3(4.001f, 1.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit, 2.0f, -1));
    EXPECT_NEAR(hit.get_point().y, 0.2f, 1e-5f);
    EXPECT_NEAR(hit.get_normal().y, 1.0f, 1e-5f);
    // A wide box's top from just above, off its centre.
    ASSERT_TRUE(Physics::Raycast(Vector3(2.999f, -9.001f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit, 1.001f, -1));
    EXPECT_NEAR(hit.get_point().y, -10.0f, 1e-5f);
    EXPECT_NEAR(hit.get_distance(), 0.999f, 1e-5f);
    // Along the top face a thousandth above it.
    EXPECT_FALSE(Physics::Raycast(Vector3(3.0f, 0.201f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), hit, 4.0f, -1));
    // Into the side face near its top edge.
    ASSERT_TRUE(Physics::Raycast(Vector3(3.0f, 0.199f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), hit, 4.0f, -1));
    EXPECT_NEAR(hit.get_distance(), 1.0f, 1e-5f);
    EXPECT_NEAR(hit.get_normal().x, -1.0f, 1e-5f);
    // A turned box: its corner points up at y = sqrt(2).
    ASSERT_TRUE(Physics::Raycast(Vector3(-5.0f, 3.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit, 4.0f, -1));
    EXPECT_NEAR(hit.get_point().y, 1.41421f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(Vector3(-4.5f, 3.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit, 4.0f, -1));
    EXPECT_NEAR(hit.get_point().y, 1.41421f - 0.5f, 1e-4f);
    EXPECT_NEAR(hit.get_normal().x, 0.70711f, 1e-4f);
}

TEST_F(PhysicsQueriesTest, ColliderBoundsFollowAMovedTransformOnlyInThePhysicsStep)
{
    GameObject* body = KinematicBody("Body", 0.0f, 0.0f, 1.0f, 2.0f);
    Step();
    auto* box = body->GetComponent<BoxCollider>();
    EXPECT_NEAR(box->get_bounds().get_center().x, 0.0f, 1e-6f);

    body->get_transform()->set_position(Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_NEAR(box->get_bounds().get_center().x, 0.0f, 1e-6f) << "not before the step";
    Step();
    EXPECT_NEAR(box->get_bounds().get_center().x, 2.0f, 1e-6f);
    EXPECT_NEAR(box->get_bounds().get_center().y, 1.0f, 1e-6f);
    EXPECT_NEAR(box->get_bounds().get_size().y, 2.0f, 1e-6f);
}

TEST_F(PhysicsQueriesTest, AKinematicBodyKeptAwakeHearsItsStaysAndASleepingOneNone)
{
    StaticBox("Terrain", 0.0f, 0.0f, 4.0f, 1.0f);
    GameObject* body = KinematicBody("Detector", 0.0f, 0.4f, 0.5f, 0.5f);
    body->GetComponent<BoxCollider>()->set_isTrigger(true);
    auto* probe = body->AddComponent<StayProbe>();
    probe->keepAwake = true;
    Step(3);
    const int32_t awake = probe->stays;
    Step(60);
    EXPECT_GE(probe->stays - awake, 60) << "a stay in every step while woken";

    probe->keepAwake = false;
    body->GetComponent<Rigidbody>()->Sleep();
    const int32_t asleep = probe->stays;
    Step(10);
    EXPECT_EQ(probe->stays, asleep) << "a sleeping body reports no contacts";

    probe->keepAwake = true;
    Step(3);
    EXPECT_GT(probe->stays, asleep);
}
}

SCRIPT_MEMBERS(physics_queries_tests::StayProbe)
{
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnTriggerStay);
    SCRIPT_FIELD(keepAwake);
    SCRIPT_FIELD(stays);
}
