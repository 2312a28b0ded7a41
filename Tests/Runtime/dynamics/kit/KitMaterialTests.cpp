#include "Tests/Runtime/dynamics/kit/KitTestWorld.h"

namespace
{
KitMaterialDesc KitTestMaterial(float friction, float restitution, KitCombineMode mode)
{
    KitMaterialDesc desc;
    desc.dynamicFriction = friction;
    desc.staticFriction = friction;
    desc.restitution = restitution;
    desc.frictionCombineMode = mode;
    desc.restitutionCombineMode = mode;
    return desc;
}
}

TEST_F(KitTest, CombineModesPerContactWithTheLargerModeWinning)
{
    const struct
    {
        KitCombineMode a, b;
        float friction;
    } cases[] = {
        {kKitCombineAverage, kKitCombineAverage, 0.4f},
        {kKitCombineMin, kKitCombineMin, 0.2f},
        {kKitCombineMultiply, kKitCombineMultiply, 0.12f},
        {kKitCombineMax, kKitCombineMax, 0.6f},
        // Mixed modes: maximum over multiply over minimum over average.
        {kKitCombineAverage, kKitCombineMin, 0.2f},
        {kKitCombineMax, kKitCombineAverage, 0.6f},
        {kKitCombineMin, kKitCombineMultiply, 0.12f},
    };
    for (const auto& c : cases)
    {
        KitMaterialDesc a = KitTestMaterial(0.2f, 0.2f, c.a);
        KitMaterialDesc b = KitTestMaterial(0.6f, 0.6f, c.b);
        EXPECT_FLOAT_EQ(KitMaterial::CombinedFriction(a, b), c.friction) << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(KitMaterial::CombinedFriction(b, a), c.friction) << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(KitMaterial::CombinedRestitution(a, b), c.friction) << c.a << " " << c.b;
    }
    KitMaterialDesc slippery = KitTestMaterial(0.9f, 0.0f, kKitCombineMax);
    slippery.flags = kKitMaterialDisableFriction;
    EXPECT_EQ(KitMaterial::CombinedFriction(slippery, KitTestMaterial(0.9f, 0.0f, kKitCombineMax)), 0.0f);
}

TEST_F(KitTest, MaterialsTakeIndicesAndReadTheirDescriptionsBack)
{
    KitMaterial* zero = m_Scene->GetMaterialFromIndex(0);
    ASSERT_NE(zero, nullptr);
    KitMaterialDesc desc;
    desc.dynamicFriction = 0.25f;
    desc.staticFriction = 0.3f;
    desc.restitution = 0.5f;
    desc.dynamicFrictionV = 0.1f;
    desc.staticFrictionV = 0.2f;
    desc.dirOfAnisotropy = Vector3f(0.0f, 0.0f, 1.0f);
    desc.flags = kKitMaterialAnisotropic;
    desc.frictionCombineMode = kKitCombineMultiply;
    desc.restitutionCombineMode = kKitCombineMax;
    KitMaterial* first = m_Scene->CreateMaterial(KitMaterialDesc());
    KitMaterial* second = m_Scene->CreateMaterial(desc);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetMaterialIndex(), 1);
    EXPECT_EQ(second->GetMaterialIndex(), 2);

    KitMaterialDesc back;
    second->SaveToDesc(back);
    EXPECT_EQ(back.dynamicFriction, 0.25f);
    EXPECT_EQ(back.staticFriction, 0.3f);
    EXPECT_EQ(back.restitution, 0.5f);
    EXPECT_EQ(back.dynamicFrictionV, 0.1f);
    EXPECT_EQ(back.staticFrictionV, 0.2f);
    EXPECT_EQ(back.dirOfAnisotropy, Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(back.flags, static_cast<uint32_t>(kKitMaterialAnisotropic));
    EXPECT_EQ(back.frictionCombineMode, kKitCombineMultiply);
    EXPECT_EQ(back.restitutionCombineMode, kKitCombineMax);

    m_Scene->ReleaseMaterial(*first);
    EXPECT_EQ(m_Scene->GetMaterialFromIndex(1), nullptr);
    KitMaterial* reused = m_Scene->CreateMaterial(desc);
    ASSERT_NE(reused, nullptr);
    EXPECT_EQ(reused->GetMaterialIndex(), 1);

    KitMaterialDesc invalid = desc;
    invalid.restitution = 1.5f;
    EXPECT_EQ(m_Scene->CreateMaterial(invalid), nullptr);
    second->LoadFromDesc(invalid);
    EXPECT_EQ(second->GetDesc().restitution, 0.5f);
    EXPECT_EQ(m_Output.errors.size(), 2u);
}

TEST_F(KitTest, RestitutionOfTheMaterialsMakesABallBounce)
{
    // Drops a ball from 2 m and returns the highest point after its first bounce.
    auto bounceHeight = [this](KitCombineMode mode) {
        KitMaterial* bouncy = m_Scene->CreateMaterial(KitTestMaterial(0.5f, 1.0f, mode));
        KitMaterial* dull = m_Scene->CreateMaterial(KitTestMaterial(0.5f, 0.0f, kKitCombineAverage));
        KitActor* floor = MakeFloor(0.0f);
        KitActor* ball = MakeBall(Vector3f(0.0f, 2.5f, 0.0f));
        floor->GetShapes()[0]->SetMaterial(dull->GetMaterialIndex());
        ball->GetShapes()[0]->SetMaterial(bouncy->GetMaterialIndex());
        float highest = 0.0f;
        bool bounced = false;
        for (int i = 0; i < 150; ++i)
        {
            m_Scene->Simulate(0.01f);
            bounced = bounced || ball->GetLinearVelocity().y > 0.5f;
            if (bounced)
                highest = std::max(highest, ball->GetGlobalPosition().y - 0.5f);
        }
        m_Scene->ReleaseActor(*ball);
        m_Scene->ReleaseActor(*floor);
        m_Scene->ReleaseMaterial(*bouncy);
        m_Scene->ReleaseMaterial(*dull);
        return highest;
    };
    m_Kit->SetParameter(kKitParameterBounceThreshold, -0.5f);
    EXPECT_GT(bounceHeight(kKitCombineMax), 1.6f);
    float averaged = bounceHeight(kKitCombineAverage);
    EXPECT_GT(averaged, 0.2f);
    EXPECT_LT(averaged, 1.0f);
    EXPECT_EQ(bounceHeight(kKitCombineMin), 0.0f);
}

TEST_F(KitTest, FrictionOfTheDefaultMaterialChangesLiveContacts)
{
    MakeFloor(0.0f);
    KitBodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
    KitActorDesc desc;
    desc.body = &body;
    KitShapeDesc box;
    box.type = kKitShapeBox;
    box.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
    desc.shapes.push_back(box);
    desc.globalPose.position = Vector3f(0.0f, 0.5f, 0.0f);
    KitActor* crate = m_Scene->CreateActor(desc);
    ASSERT_NE(crate, nullptr);
    Step(20);

    KitMaterialDesc ice;
    ice.flags = kKitMaterialDisableFriction;
    m_Scene->GetMaterialFromIndex(0)->LoadFromDesc(ice);
    crate->SetLinearVelocity(Vector3f(2.0f, 0.0f, 0.0f));
    Step(25);
    EXPECT_NEAR(crate->GetLinearVelocity().x, 2.0f, 0.05f);
}
