/*
 * Builds small scenes of unit boxes, runs a number of physics steps and checks which pairs touch
 * and where the bodies end up. Contacts are looked up in the collision listener, while falling
 * through the ground serves as proof that a pair was filtered out. Body kinds, the layer matrix,
 * ignored pairs and parenting are the reasons a pair or a pose may differ. The order of loading,
 * stepping and changing a layer matters, because a contact must exist before its removal can be
 * seen.
 */
#include "Runtime/physics2d/BoxCollider2D.h"
#include "Runtime/physics2d/CollisionListener2D.h"
#include "Runtime/physics2d/Physics2DManager.h"
#include "Runtime/physics2d/Physics2DSettings.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Tests/Runtime/physics2d/Physics2DSceneTest.h"

using namespace Physics2DTests;

namespace
{
class Physics2DWorldTest : public Physics2DSceneTest
{
protected:
    // Looks the pair up among the contacts the listener holds, so it tells nothing before a step
    // has run. Pairs with a trigger are found too. Both objects must exist and carry a collider.
    bool Touching(const char* a, const char* b)
    {
        return GetCollisionListener2D()->FindPair(Get<Collider2D>(a), Get<Collider2D>(b)) != nullptr;
    }
};

Json Body(const char* name, float x, float y, Json bodyFields, Json boxFields = Json::object(), int layer = 0)
{
    return Json{{"name", name},
                {"position", {x, y}},
                {"layer", layer},
                {"components", Json::array({Json{{"class", "Rigidbody2D"}, {"fields", std::move(bodyFields)}},
                                            Json{{"class", "BoxCollider2D"}, {"fields", std::move(boxFields)}}})}};
}

// Without a Rigidbody2D the box stays where it is placed. The layer is left out, which the matrix
// tests count on being layer 0.
Json StaticBox(const char* name, float x, float y, Json boxFields = Json::object())
{
    return Json{{"name", name},
                {"position", {x, y}},
                {"components", Json::array({Json{{"class", "BoxCollider2D"}, {"fields", std::move(boxFields)}}})}};
}

const Json kKinematic = {{"m_IsKinematic", true}};

// Layers 0 and 9 do not collide, the rest do.
Json MatrixWithoutLayers0And9()
{
    // The matrix is not made symmetric on loading, so both rows are changed: row 0 loses bit 9
    // (0xFFFFFDFF) and row 9 loses bit 0 (0xFFFFFFFE).
    Json matrix = Json::array();
    for (int row = 0; row < 32; ++row)
        matrix.push_back(row == 9 ? 0xFFFFFFFEu : (row == 0 ? 0xFFFFFFFFu & ~(1u << 9) : 0xFFFFFFFFu));
    return matrix;
}
}

TEST_F(Physics2DWorldTest, KinematicBodiesTouchNoOtherKinematicBodyButTouchATriggerOnABody)
{
    // The library itself never pairs two bodies of which none is dynamic, so a kinematic body
    // meets triggers on dynamic bodies only.
    LoadScene(Json::array({Body("MoverA", 0, 0, kKinematic), Body("MoverB", 0.5f, 0, kKinematic),
                           Body("Sweeper", 5, 0, kKinematic),
                           Body("Zone", 5.5f, 0, {{"m_GravityScale", 0}}, {{"m_IsTrigger", true}})}));
    // The boxes are 1 wide and each pair stands 0.5 apart, so both pairs overlap from the start,
    // and the kind of body decides the outcome. Zone has no gravity and does not fall away.
    Step(2);
    EXPECT_FALSE(Touching("MoverA", "MoverB"));
    EXPECT_TRUE(Touching("Sweeper", "Zone"));
}

TEST_F(Physics2DWorldTest, TheLayerMatrixAndIgnoredPairsKeepBodiesApart)
{
    LoadSettings({{"m_LayerCollisionMatrix", MatrixWithoutLayers0And9()}});
    // The ground is 1 high and centred at -0.5, so its top is at 0 and the boxes at 0.5 start out
    // resting on it.
    LoadScene(Json::array({StaticBox("Ground", 0, -0.5f, {{"m_Size", {{"x", 20}, {"y", 1}}}}),
                           Body("Ghost", -3, 0.5f, Json::object(), Json::object(), 9), Body("Solid", 0, 0.5f, Json::object()),
                           Body("Ignored", 3, 0.5f, Json::object())}));
    // The pair is set in one order and asked for in the other, since ignoring has no direction.
    GetPhysics2DManager()->SetIgnoreCollision(Get<Collider2D>("Ignored"), Get<Collider2D>("Ground"), true);
    EXPECT_TRUE(GetPhysics2DManager()->GetIgnoreCollision(&Get<Collider2D>("Ground"), &Get<Collider2D>("Ignored")));
    // At 0.02 seconds a step this is 0.6 seconds, in which a free body falls about 1.8 units, from
    // 0.5 to roughly -1.3 and so past the limit of -1.
    Step(30);
    EXPECT_LT(TransformOf("Ghost").GetPosition().y, -1.0f) << "layer 9 does not collide with layer 0";
    EXPECT_LT(TransformOf("Ignored").GetPosition().y, -1.0f);
    EXPECT_NEAR(TransformOf("Solid").GetPosition().y, 0.5f, 0.05f);
    // Names one collider of the pair; the entry is gone for a query that starts from the other one
    // as well.
    GetPhysics2DManager()->RemoveIgnoredCollisions(Get<Collider2D>("Ignored"));
    EXPECT_FALSE(GetPhysics2DManager()->GetIgnoreCollision(&Get<Collider2D>("Ground"), &Get<Collider2D>("Ignored")));
}

TEST_F(Physics2DWorldTest, ChangingTheLayerFiltersTheContactsOfEveryFixtureAgain)
{
    LoadSettings({{"m_LayerCollisionMatrix", MatrixWithoutLayers0And9()}});
    LoadScene(Json::array({StaticBox("Ground", 0, -0.5f, {{"m_Size", {{"x", 20}, {"y", 1}}}}),
                           Body("Box", 0, 0.5f, {{"m_SleepingMode", 0}})}));
    Step(10);
    // The contact has to exist before the layer changes. Without it, falling would merely show
    // that no new contact is made, not that an old one is filtered again.
    ASSERT_TRUE(Touching("Box", "Ground"));
    Find("Box").SetLayer(9);
    // In 0.4 seconds a free fall covers about 0.8 units, enough to bring the box from 0.5 to below
    // 0.
    Step(20);
    EXPECT_LT(TransformOf("Box").GetPosition().y, 0.0f) << "it falls through the ground";
}

TEST_F(Physics2DWorldTest, ADynamicChildOfADynamicParentKeepsItsOwnSimulatedPose)
{
    LoadScene(Json::array({Body("Parent", 0, 10, Json::object()),
                           Json{{"name", "Child"},
                                {"parent", "Parent"},
                                {"position", {3, 0}},
                                {"components", Json::array({Json{{"class", "Rigidbody2D"}, {"fields", {{"m_GravityScale", 0}}}},
                                                            Json{{"class", "BoxCollider2D"}}})}}}));
    // The parent falls about 0.2 units in these steps. A child that simply followed its parent's
    // transform would sink to 9.8 and miss the tolerance by far.
    Step(10);
    // The parent fell; the child, without gravity, stayed where it was in the world.
    EXPECT_LT(TransformOf("Parent").GetPosition().y, 9.9f);
    EXPECT_NEAR(TransformOf("Child").GetPosition().y, 10.0f, 1e-4f);
    EXPECT_NEAR(Get<Rigidbody2D>("Child").GetBody().GetPosition().y, 10.0f, 1e-4f);
}
