/*
 * Checks how a material's settings reach the kit material the scene uses. Setters change only the
 * object; AwakeFromLoad creates or updates the kit material from it, so the tests set values,
 * awake the object and then compare the two sides. They cover defaults, clamping, the anisotropy
 * direction, and the per-collider copies, which are awake on return.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dynamics/PhysicMaterial.h"
#include "Runtime/dynamics/kit/KitMaterial.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
class PhysicMaterialTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Copies made by GetInstantiatedMaterial are not listed by themselves: the test adds them,
        // or they would stay alive.
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }

    // Returns the material before AwakeFromLoad, so it has no kit material yet and its index is
    // still -1.
    PhysicMaterial* Make()
    {
        auto* material = static_cast<PhysicMaterial*>(
            CreateObjectOfClass(PhysicMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(material);
        return material;
    }

    std::vector<Object*> m_Objects;
};
}

TEST_F(PhysicMaterialTest, NewMaterialAppliesItsDefaultsToAKitMaterial)
{
    PhysicMaterial* material = Make();
    EXPECT_EQ(material->GetMaterialIndex(), -1);
    material->AwakeFromLoad(kAwakeDefault);
    ASSERT_NE(material->GetKitMaterial(), nullptr);
    // Indices 0 to 2 are held by the scene's own materials, so a new one comes after them.
    EXPECT_GT(material->GetMaterialIndex(), 2);
    const KitMaterialDesc& desc = material->GetKitMaterial()->GetDesc();
    EXPECT_EQ(desc.dynamicFriction, 0.4f);
    EXPECT_EQ(desc.staticFriction, 0.4f);
    EXPECT_EQ(desc.restitution, 0.0f);
}

TEST_F(PhysicMaterialTest, BouncinessIsClampedWhenAppliedAndAnisotropyNeedsALongDirection)
{
    PhysicMaterial* material = Make();
    material->SetBounciness(1.5f);
    material->SetFrictionCombine(kKitCombineMax);
    // A direction of length 0.05 is too short to count, and anisotropy stays off. The later one of
    // length 2 switches it on and reaches the kit scaled to length 1.
    material->SetFrictionDirection2(Vector3f(0.05f, 0.0f, 0.0f));
    material->AwakeFromLoad(kAwakeDefault);
    ASSERT_NE(material->GetKitMaterial(), nullptr);
    // Clamping happens on the way into the kit only: the object keeps 1.5 while the kit gets 1.
    EXPECT_EQ(material->GetBounciness(), 1.5f);
    EXPECT_EQ(material->GetKitMaterial()->GetDesc().restitution, 1.0f);
    EXPECT_EQ(material->GetKitMaterial()->GetDesc().frictionCombineMode, kKitCombineMax);
    EXPECT_EQ(material->GetKitMaterial()->GetFlags() & kKitMaterialAnisotropic, 0u);

    material->SetFrictionDirection2(Vector3f(2.0f, 0.0f, 0.0f));
    material->AwakeFromLoad(kAwakeDefault);
    EXPECT_NE(material->GetKitMaterial()->GetFlags() & kKitMaterialAnisotropic, 0u);
    EXPECT_EQ(material->GetKitMaterial()->GetDesc().dirOfAnisotropy, Vector3f(1.0f, 0.0f, 0.0f));
}

TEST_F(PhysicMaterialTest, AnAnisotropyDirectionThatIsNotFiniteIsOffAndLaterChangesStillApply)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // The third direction has finite components, but squaring 3e38 overflows a float, so its
    // length is infinite. Checking the components alone would let it through.
    for (const Vector3f& direction : {Vector3f(infinity, 0.0f, 0.0f), Vector3f(0.0f, std::nanf(""), 0.0f),
                                      Vector3f(3e38f, 3e38f, 0.0f)})
    {
        PhysicMaterial* material = Make();
        material->AwakeFromLoad(kAwakeDefault);
        ConsoleCapture console;
        material->SetFrictionDirection2(direction);
        material->AwakeFromLoad(kAwakeDefault);
        EXPECT_NE(console.Text().find("PhysicMaterial.frictionDirection2 is not finite"), std::string::npos);
        ASSERT_NE(material->GetKitMaterial(), nullptr);
        EXPECT_EQ(material->GetKitMaterial()->GetFlags() & kKitMaterialAnisotropic, 0u);
        EXPECT_EQ(material->GetKitMaterial()->GetDesc().dirOfAnisotropy, Vector3f(0.0f, 0.0f, 0.0f));

        // The bad direction is still set here, and it must not keep the other values from being
        // applied.
        material->SetDynamicFriction(0.7f);
        material->AwakeFromLoad(kAwakeDefault);
        EXPECT_EQ(material->GetKitMaterial()->GetDesc().dynamicFriction, 0.7f);
    }
}

TEST_F(PhysicMaterialTest, InstantiatedMaterialsAreCopiesOwnedByTheirCollider)
{
    PhysicMaterial* shared = Make();
    shared->SetName("Ice");
    shared->SetDynamicFriction(0.05f);
    PhysicMaterial* colliderA = Make();  // any object stands for a collider
    PhysicMaterial* colliderB = Make();

    PhysicMaterial* copyA = PhysicMaterial::GetInstantiatedMaterial(shared, *colliderA);
    m_Objects.push_back(copyA);
    PhysicMaterial* copyB = PhysicMaterial::GetInstantiatedMaterial(shared, *colliderB);
    m_Objects.push_back(copyB);
    EXPECT_NE(copyA, shared);
    EXPECT_NE(copyA, copyB);
    EXPECT_STREQ(copyA->GetName(), "Ice (Instance)");
    EXPECT_EQ(copyA->GetDynamicFriction(), 0.05f);
    EXPECT_EQ(copyA->GetOwner(), colliderA->GetInstanceID());
    EXPECT_NE(copyA->GetKitMaterial(), nullptr);
    // A material that this collider already owns is returned as it is, so asking again does not
    // pile up copies.
    EXPECT_EQ(PhysicMaterial::GetInstantiatedMaterial(copyA, *colliderA), copyA);

    // Without a source material the copy starts from the class defaults, hence the friction of
    // 0.4.
    PhysicMaterial* fresh = PhysicMaterial::GetInstantiatedMaterial(nullptr, *colliderA);
    m_Objects.push_back(fresh);
    EXPECT_STREQ(fresh->GetName(), "Default (Instance)");
    EXPECT_EQ(fresh->GetDynamicFriction(), 0.4f);
}
