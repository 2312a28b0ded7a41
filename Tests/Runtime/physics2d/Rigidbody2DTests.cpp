#include <cmath>

#include "Runtime/physics2d/BoxCollider2D.h"
#include "Runtime/physics2d/CircleCollider2D.h"
#include "Runtime/physics2d/Rigidbody2D.h"
#include "Tests/Runtime/physics2d/Physics2DSceneTest.h"

using namespace Physics2DTests;

namespace
{
class Rigidbody2DTest : public Physics2DSceneTest
{
};

Json Body(const char* name, Json position, Json bodyFields = Json::object(), Json extra = Json::array())
{
    Json components = Json::array({Json{{"class", "Rigidbody2D"}, {"fields", std::move(bodyFields)}},
                                   Json{{"class", "BoxCollider2D"}}});
    for (Json& component : extra)
        components.push_back(std::move(component));
    return Json{{"name", name}, {"position", std::move(position)}, {"components", components}};
}
}

TEST_F(Rigidbody2DTest, TheBodysMassIsItsOwnAndATriggerAddsNothing)
{
    LoadScene(Json::array({Body("Box", {0, 0}, {{"m_Mass", 5.0}}),
                           Body("WithTrigger", {10, 0}, {{"m_Mass", 5.0}},
                                Json::array({Json{{"class", "CircleCollider2D"},
                                                  {"fields", {{"m_IsTrigger", true}, {"m_Center", {{"x", 3}, {"y", 0}}}}}}}))}));
    for (const char* name : {"Box", "WithTrigger"})
    {
        const Box2DBody body = Get<Rigidbody2D>(name).GetBody();
        ASSERT_TRUE(body) << name;
        EXPECT_FLOAT_EQ(body.GetMass(), 5.0f) << name;
        // A 1 x 1 box of density 1 has inertia 1/6; scaled to the mass, 5/6.
        EXPECT_NEAR(body.GetInertia(), 5.0f / 6.0f, 1e-5f) << name;
        EXPECT_FLOAT_EQ(body.GetLocalCenter().x, 0.0f) << name;
    }
}

TEST_F(Rigidbody2DTest, AFixedAngleBodyHasNoInertia)
{
    LoadScene(Json::array({Body("Box", {0, 0}, {{"m_FixedAngle", true}})}));
    const Box2DBody body = Get<Rigidbody2D>("Box").GetBody();
    EXPECT_TRUE(body.IsFixedRotation());
    EXPECT_FLOAT_EQ(body.GetInertia(), 0.0f);
}

TEST_F(Rigidbody2DTest, ABodyFallsAndItsTransformFollows)
{
    LoadScene(Json::array({Body("Box", {1, 5, 3})}));
    Step(10);
    const Vector3f position = TransformOf("Box").GetPosition();
    EXPECT_LT(position.y, 5.0f);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f) << "the depth is the transform's own";
    EXPECT_FLOAT_EQ(Get<Rigidbody2D>("Box").GetBody().GetPosition().y, position.y);
}

TEST_F(Rigidbody2DTest, ABodyWithAPoseThatIsNotFiniteReturnsToTheOriginAtRest)
{
    LoadScene(Json::array({Body("Box", {4, 4})}));
    Box2DBody body = Get<Rigidbody2D>("Box").GetBody();
    body.SetLinearVelocity(Vector2f{std::nanf(""), 0.0f});
    Step(1);
    const Vector3f position = TransformOf("Box").GetPosition();
    EXPECT_EQ(position.x, 0.0f);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(body.GetLinearVelocity().x, 0.0f);
    EXPECT_EQ(body.GetLinearVelocity().y, 0.0f);
    EXPECT_EQ(body.GetAngularVelocity(), 0.0f);
}
