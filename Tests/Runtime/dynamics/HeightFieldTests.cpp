/*
 * Takes a height field through its whole life behind the module interface: create, use in a static
 * actor, reload, release. Downward rays into the active scene show which surface the kit really
 * holds before and after the reload. The field has to outlive the shape that uses it, so the actor
 * is released before the final release of the field. A malformed description is tried last.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Runtime/core/modules/IPhysics.h"
#include "Runtime/core/modules/ModuleInterfaces.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Tests/Support/ConsoleCapture.h"

// The terrain's way in: height fields made and released through the module interface, used
// by a static shape in the active scene.
TEST(PhysicsHeightField, TheModuleMakesAndReloadsHeightFieldsRaysHitAndReleasesThemOnceUnused)
{
    IPhysics* physics = GetIPhysics();
    ASSERT_NE(physics, nullptr);
    // Two rows along x, three columns along z, split alike from their first corners.
    const uint32_t samples[] = {kHeightFieldTessellationBit,      kHeightFieldTessellationBit,
                                kHeightFieldTessellationBit,      40 | kHeightFieldTessellationBit,
                                40 | kHeightFieldTessellationBit, 40 | kHeightFieldTessellationBit};
    HeightFieldDescription description;
    description.rows = 2;
    description.columns = 3;
    description.samples = samples;
    void* field = physics->CreateHeightField(description);
    ASSERT_NE(field, nullptr);

    KitActorDesc desc;
    KitShapeDesc shape;
    shape.type = kKitShapeHeightField;
    shape.heightField = static_cast<KitHeightField*>(field);
    // A stored height of 40 becomes 40 * 0.05 = 2 units. The row at x = 100 is at 0 and the next
    // at 2, so halfway, at x = 100.5, the ray meets the surface at y = 1.
    shape.heightScale = 0.05f;
    desc.shapes.push_back(shape);
    desc.globalPose.position = Vector3f(100, 0, 100);
    KitScene& scene = *GetActiveScene();
    KitActor* terrain = scene.CreateActor(desc);
    ASSERT_NE(terrain, nullptr);
    // A slope rising from 0 at x = 100 to 2 at x = 101.
    KitRaycastHit hit;
    ASSERT_TRUE(scene.RaycastClosestShape(Vector3f(100.5f, 10, 101), Vector3f(0, -1, 0), kKitStaticShapes, hit,
                                          0xFFFFFFFFu, 100.0f));
    EXPECT_NEAR(hit.worldImpact.y, 1.0f, 1e-3f);
    // Rising 2 over a run of 1 gives the normal (-2, 1, 0) / sqrt(5), whose x is -0.894427.
    EXPECT_NEAR(hit.worldNormal.x, -0.894427f, 1e-3f);
    // Reloaded level at 40: the shape follows in place.
    const uint32_t level[] = {40 | kHeightFieldTessellationBit, 40 | kHeightFieldTessellationBit,
                              40 | kHeightFieldTessellationBit, 40 | kHeightFieldTessellationBit,
                              40 | kHeightFieldTessellationBit, 40 | kHeightFieldTessellationBit};
    // Copied to keep the rows and columns; only the samples differ.
    HeightFieldDescription levelDescription = description;
    levelDescription.samples = level;
    ASSERT_TRUE(physics->ReloadHeightField(field, levelDescription));
    ASSERT_TRUE(scene.RaycastClosestShape(Vector3f(100.5f, 10, 101), Vector3f(0, -1, 0), kKitStaticShapes, hit,
                                          0xFFFFFFFFu, 100.0f));
    EXPECT_NEAR(hit.worldImpact.y, 2.0f, 1e-3f);

    {
        ConsoleCapture console;
        // The terrain still uses the field, so this call must only complain: the same pointer is
        // released again once the actor is gone.
        physics->ReleaseHeightField(field);
        EXPECT_NE(console.Text().find("Height field is still used by shapes"), std::string::npos);
    }
    scene.ReleaseActor(*terrain);
    physics->ReleaseHeightField(field);

    ConsoleCapture console;
    // 1 * 6 still matches the six samples, so it is the single row that gets refused, with a null
    // result and a message.
    description.rows = 1;
    description.columns = 6;
    EXPECT_EQ(physics->CreateHeightField(description), nullptr);
    EXPECT_NE(console.Text().find("Height field description is invalid"), std::string::npos);
}
