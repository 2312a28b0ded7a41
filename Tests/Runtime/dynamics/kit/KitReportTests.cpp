/*
 * Checks which contact and trigger records a scene sends while actors meet, rest on and leave each
 * other. A test builds its actors through the fixture, steps the scene and then reads m_Reports,
 * to which the callbacks append one record per call. Stepping does not empty those lists, so a
 * test clears them itself or counts over the whole run. The contact flags are keyed by the actor's
 * group, set with SetGroup, while the group argument of MakeBall goes to the shape.
 */
#include "Tests/Runtime/dynamics/kit/KitTestWorld.h"

namespace
{
// Report group 1: start and end; group 2: also touching.
void KitTestReportingGroups(KitScene& scene)
{
    const uint32_t flags[3] = {0, kKitContactStartTouch | kKitContactEndTouch,
                               kKitContactStartTouch | kKitContactEndTouch | kKitContactTouch};
    // Both orders (a, b) and (b, a) get the same union, so the flags do not depend on which actor
    // a pair names first.
    for (uint16_t a = 0; a < 3; ++a)
    {
        for (uint16_t b = 0; b < 3; ++b)
            scene.SetActorGroupPairFlags(a, b, flags[a] | flags[b]);
    }
}
}

TEST_F(KitTest, ContactReportsStartTouchAndEndByThePairsGroups)
{
    KitTestReportingGroups(*m_Scene);
    KitActor* floor = MakeFloor(0.0f);
    KitActor* ball = MakeBall(Vector3f(0.0f, 0.7f, 0.0f));
    ball->SetGroup(1);

    // The ball's underside starts 0.2 above the floor. Free fall covers 0.177 in nine steps and
    // 0.216 in ten, so the touch begins at about the tenth; the steps after it add no record
    // because groups 0 and 1 do not ask for touching.
    Step(15);
    ASSERT_EQ(m_Reports.contacts.size(), 1u);
    const KitRecordedContact& start = m_Reports.contacts[0];
    EXPECT_EQ(start.events, static_cast<uint32_t>(kKitContactStartTouch));
    ASSERT_FALSE(start.points.empty());
    // The normal points from the second actor's surface towards the first.
    KitActor* first = start.actors[0];
    EXPECT_TRUE((first == ball && start.actors[1] == floor) || (first == floor && start.actors[1] == ball));
    EXPECT_NEAR(start.points[0].normal.y, first == ball ? 1.0f : -1.0f, 1e-3f);
    EXPECT_NEAR(start.points[0].point.y, 0.0f, 0.02f);
    EXPECT_EQ(start.points[0].shapes[first == ball ? 0 : 1], ball->GetShapes()[0]);

    // The floor asks for touching reports too: the pair reports the union.
    m_Reports.contacts.clear();
    // The pair is already in contact, so the change of group brings no second start: three steps
    // give three records.
    floor->SetGroup(2);
    Step(3);
    ASSERT_EQ(m_Reports.contacts.size(), 3u);
    EXPECT_EQ(m_Reports.contacts[2].events, static_cast<uint32_t>(kKitContactTouch));

    m_Reports.contacts.clear();
    ball->SetGlobalPosition(Vector3f(0.0f, 3.0f, 0.0f));
    Step(1);
    ASSERT_EQ(m_Reports.contacts.size(), 1u);
    EXPECT_EQ(m_Reports.contacts[0].events, static_cast<uint32_t>(kKitContactEndTouch));
}

TEST_F(KitTest, PairTouchingAndSeparatingWithinOneStepCarriesBothEvents)
{
    KitTestReportingGroups(*m_Scene);
    KitMaterialDesc rubber;
    rubber.restitution = 1.0f;
    rubber.restitutionCombineMode = kKitCombineMax;
    KitMaterial* material = m_Scene->CreateMaterial(rubber);
    ASSERT_NE(material, nullptr);
    // The ball starts with its surface on the floor and hits it at about 8, well over the 0.5
    // given here, so it bounces off within the step.
    m_Kit->SetParameter(kKitParameterBounceThreshold, -0.5f);
    MakeFloor(0.0f);
    KitActor* ball = MakeBall(Vector3f(0.0f, 0.5f, 0.0f));
    ball->GetShapes()[0]->SetMaterial(material->GetMaterialIndex());
    ball->SetGroup(1);
    ball->SetLinearVelocity(Vector3f(0.0f, -8.0f, 0.0f));

    Step(1);
    ASSERT_EQ(m_Reports.contacts.size(), 1u);
    EXPECT_EQ(m_Reports.contacts[0].events, static_cast<uint32_t>(kKitContactStartTouch | kKitContactEndTouch));
    EXPECT_GT(ball->GetLinearVelocity().y, 5.0f);
    Step(1);
    EXPECT_EQ(m_Reports.contacts.size(), 1u);
}

TEST_F(KitTest, PairsOfGroupZeroReportNothing)
{
    KitTestReportingGroups(*m_Scene);
    MakeFloor(0.0f);
    MakeBall(Vector3f(0.0f, 0.6f, 0.0f));
    // The ball falls its 0.1 in about seven steps, so the pair does touch; flags[0] | flags[0] is
    // 0 and keeps it silent.
    Step(30);
    EXPECT_TRUE(m_Reports.contacts.empty());
}

TEST_F(KitTest, TriggerOverlapsAreDiffedPerStep)
{
    KitActorDesc coinDesc;
    KitShapeDesc coinShape;
    coinShape.type = kKitShapeBox;
    coinShape.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
    coinShape.shapeFlags = kKitTriggerEnable;
    coinDesc.shapes.push_back(coinShape);
    coinDesc.globalPose.position = Vector3f(5.0f, 0.0f, 0.0f);
    KitActor* coin = m_Scene->CreateActor(coinDesc);
    KitActor* ball = MakeBall(Vector3f(0.0f, 0.0f, 0.0f));
    ASSERT_NE(coin, nullptr);
    ball->RaiseBodyFlag(kKitBodyDisableGravity);
    KitShape* trigger = coin->GetShapes()[0];
    KitShape* other = ball->GetShapes()[0];

    Step(2);
    EXPECT_TRUE(m_Reports.triggers.empty());
    // A teleport is found by a step of no time as well.
    ball->SetGlobalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    Step(1, 0.0f);
    Step(2);
    ball->SetGlobalPosition(Vector3f(-5.0f, 0.0f, 0.0f));
    Step(2);
    // Enter comes from the step of no time, one stay from each of the next two steps, and leave
    // from the first step after the second teleport. The last step adds nothing, which makes four.
    ASSERT_EQ(m_Reports.triggers.size(), 4u);
    const uint32_t expected[] = {kKitTriggerEnter, kKitTriggerStay, kKitTriggerStay, kKitTriggerLeave};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(m_Reports.triggers[i].status, expected[i]) << i;
        EXPECT_EQ(m_Reports.triggers[i].trigger, trigger);
        EXPECT_EQ(m_Reports.triggers[i].other, other);
    }
    EXPECT_NEAR(ball->GetGlobalPosition().x, -5.0f, 1e-5f);
}

TEST_F(KitTest, TriggerChildOfABodyNeverCollidesButReports)
{
    KitActor* floor = MakeFloor(0.0f);
    KitBodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
    KitActorDesc desc;
    desc.body = &body;
    KitShapeDesc solid;
    solid.type = kKitShapeSphere;
    solid.radius = 0.25f;
    KitShapeDesc sensor = solid;
    sensor.radius = 1.0f;
    sensor.shapeFlags = kKitTriggerEnable;
    desc.shapes = {solid, sensor};
    desc.globalPose.position = Vector3f(0.0f, 2.0f, 0.0f);
    KitActor* hero = m_Scene->CreateActor(desc);
    ASSERT_NE(hero, nullptr);

    Step(150);
    // Resting at 0.25 means the small sphere carries the body; if the sensor of radius 1 were
    // solid, the body would stop at 1.
    EXPECT_NEAR(hero->GetGlobalPosition().y, 0.25f, 0.02f);
    ASSERT_FALSE(m_Reports.triggers.empty());
    EXPECT_EQ(m_Reports.triggers[0].status, static_cast<uint32_t>(kKitTriggerEnter));
    EXPECT_EQ(m_Reports.triggers[0].trigger, hero->GetShapes()[1]);
    EXPECT_EQ(m_Reports.triggers[0].other, floor->GetShapes()[0]);
}
