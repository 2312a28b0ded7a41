// The terrain collider on the 3D physics: the height field at the terrain's position hit by
// rays, with texture coordinates across the terrain, and the static tree capsules sized by the
// trees' scales.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/dynamics/CapsuleCollider.h"
#include "Runtime/dynamics/PhysicsQueries.h"
#include "Runtime/dynamics/RaycastTexCoord.h"
#include "Runtime/dynamics/kit/KitActor.h"
#include "Runtime/dynamics/kit/KitShape.h"
#include "Runtime/player/InternalCallList.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/terrain/TerrainCollider.h"
#include "Runtime/terrain/TerrainData.h"
#include "ScriptEngine/Terrain.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Runtime/dynamics/PhysicsSceneTest.h"
#include "Tests/Runtime/terrain/TerrainTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace terrain_collider_tests
{
using namespace PhysicsSceneTests;

// Builds a sloped height field, attaches it to a collider in a physics scene and reads the result
// back through vertical rays and the collider's own shapes. MakeSlope supplies the data, Place
// puts a collider with it at a position, and RayDown queries the scene. Setting the terrain data
// builds the shapes, and after a change to the trees the tests call Create to build them again.
// The data's ids are kept in m_Objects, because the fixture destroys that data itself once the
// scene's tear-down has run.
class TerrainColliderTest : public PhysicsSceneTest
{
protected:
    void TearDown() override
    {
        PhysicsSceneTest::TearDown();
        for (auto id = m_Objects.rbegin(); id != m_Objects.rend(); ++id)
        {
            // A test may have destroyed its data already, so the id is looked up first and skipped
            // when nothing is found.
            if (Object* object = FindObjectInMap(*id))
                DestroySingleObject(object);
        }
    }

    // 64 x 64, heights rising 1 per 10 along x (raw 100 a sample under a full height of 32.766).
    TerrainData& MakeSlope()
    {
        TerrainData* data = CreateObjectOfType<TerrainData>();
        m_Objects.push_back(data->GetInstanceID());
        // Level 2 has 65 samples a side, which makes the 64 intervals. The highest raw value is 64
        // x 100 = 6400.
        EXPECT_TRUE(
            data->GetHeightmap().SetHeights(2, terrain_test_support::Heights(2, [](int x, int) { return x * 100; })));
        // A raw value of 32766 is the full height, so with this scale one raw unit is 0.001 and
        // 100 a sample come to 0.1 per unit of x.
        data->GetHeightmap().SetScale(Vector3f(1, 32.766f, 1));
        std::vector<int> recomputed;
        data->GetHeightmap().RecomputeDirtyPatches(recomputed);
        return *data;
    }

    TerrainCollider& Place(TerrainData& data, const Vector3f& position)
    {
        GameObject& gameObject = MakeObject("Terrain", position);
        auto& collider = Add<TerrainCollider>(gameObject);
        // Set last, when the object already stands at its position, as this call builds the shape.
        collider.SetTerrainData(data.GetInstanceID());
        return collider;
    }

    // The ray starts at y = 100, well above the slope's top of 6.4 plus its offset, and is 500
    // long, so a miss means that no field lies under (x, z). The mask lets every layer through.
    bool RayDown(float x, float z, RaycastHit& hit)
    {
        return Manager().Raycast(Ray{Vector3f(x, 100, z), Vector3f(0, -1, 0)}, hit, 500.0f, 0xFFFFFFFFu);
    }

    std::vector<InstanceID> m_Objects;
};
}

using namespace terrain_collider_tests;

TEST_F(TerrainColliderTest, RaysHitTheHeightFieldAtTheTerrainsPositionWithCoordinatesAcrossIt)
{
    TerrainData& data = MakeSlope();
    TerrainCollider& collider = Place(data, Vector3f(10, 3, -5));
    ASSERT_NE(collider.GetShape(), nullptr);
    EXPECT_EQ(collider.GetInverseSize().x, 1.0f / 64);

    RaycastHit hit;
    // World (42.5, 20) is local (32.5, 25) for a terrain at (10, -5), and the slope is 3.25 high
    // there.
    ASSERT_TRUE(RayDown(42.5f, 20, hit));
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_NEAR(hit.point.y, 3 + 3.25f, 1e-3f) << "position.y + the height there";
    Vector2f uv = CalculateRaycastTexCoord(&collider, Vector2f{0, 0}, hit.point, hit.faceID, 0);
    EXPECT_NEAR(uv.x, 32.5f / 64, 1e-5f);
    EXPECT_NEAR(uv.y, 25.0f / 64, 1e-5f);
    // The field spans x from 10 to 74 and z from -5 to 59, and its top is 3 + 6.4, so this point
    // is given directly, without a ray.
    uv = CalculateRaycastTexCoord(&collider, Vector2f{0, 0}, Vector3f(74, 9.4f, 59), 0, 0);
    EXPECT_EQ(uv.x, 1.0f);
    EXPECT_EQ(uv.y, 1.0f) << "the far corner";

    // The transform moves the field, never turns or scales it.
    GameObject& gameObject = *collider.GetGameObject();
    TransformOf(gameObject).SetPosition(Vector3f(110, 3, -5));
    TransformOf(gameObject).SetLocalScale(Vector3f(3, 3, 3));
    // The field now begins at x = 110, so nothing is left at the old spot.
    EXPECT_FALSE(RayDown(42.5f, 20, hit));
    // Moved by 100 along with the field. The same height as before shows that the scale of 3 has
    // no effect.
    ASSERT_TRUE(RayDown(142.5f, 20, hit));
    EXPECT_NEAR(hit.point.y, 3 + 3.25f, 1e-3f);

    // Without terrain data there is no shape; a terrain data that goes takes it along.
    collider.SetTerrainData(0);
    EXPECT_EQ(collider.GetShape(), nullptr);
    // Brings the shape back, so that destroying the data next has something to take away.
    collider.SetTerrainData(data.GetInstanceID());
    ASSERT_NE(collider.GetShape(), nullptr);
    DestroySingleObject(&data);
    EXPECT_EQ(collider.GetShape(), nullptr);
}

TEST_F(TerrainColliderTest, TreesWithACapsulePrefabGetStaticCapsulesSizedByTheirScales)
{
    TerrainData& data = MakeSlope();
    GameObject& prefab = MakeObject("Palm", Vector3f(0, 0, 0));
    prefab.SetActive(false);
    auto& capsule = Add<CapsuleCollider>(prefab);
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3.0f);
    // The offset is nonzero on each axis, so the pose below shows the scale that was applied to
    // each.
    capsule.SetCenter(Vector3f(1, 1, 0.5f));
    GameObject& bare = MakeObject("Bush", Vector3f(0, 0, 0));
    TreeDatabase& trees = data.GetTreeDatabase();
    for (GameObject* gameObject : {&prefab, &bare})
    {
        TreePrototype prototype;
        prototype.prefab = PPtr<GameObject>(gameObject->GetInstanceID());
        trees.GetTreePrototypes().push_back(prototype);
    }
    struct Tree
    {
        float x, z, width, height;
        int prototype;
    };
    // Positions are fractions of the terrain's size, so 0.5 is 32 units. The trees are a palm
    // mirrored by a negative width, a bush, and a palm too short for its radius.
    for (const Tree& t : {Tree{0.5f, 0.5f, -2, 1, 0}, Tree{0.25f, 0.5f, 1, 1, 1}, Tree{0.25f, 0.25f, 1, 0.2f, 0}})
    {
        TreeInstance tree;
        tree.position = Vector3f(t.x, 0, t.z);
        tree.widthScale = t.width;
        tree.heightScale = t.height;
        tree.index = t.prototype;
        trees.GetTreeInstances().push_back(tree);
    }

    // Placed once the trees are in the data, because the capsules are made when the data is
    // attached.
    TerrainCollider& collider = Place(data, Vector3f(10, 3, -5));
    ASSERT_EQ(collider.GetTreeShapes().size(), 2u) << "the bush has no capsule";
    const KitShape& mirrored = *collider.GetTreeShapes()[0];
    // The radius uses the width scale's magnitude: 0.5 x |-2| = 1.
    EXPECT_FLOAT_EQ(mirrored.GetRadius(), 1.0f);
    EXPECT_FLOAT_EQ(mirrored.GetHeight(), 1.0f) << "3 - 2 x 1";
    const KitPose pose = mirrored.GetActor().GetGlobalPose();
    // The centre offset (1, 1, 0.5) keeps the sign of the width scale: multiplied by (-2, 1, -2)
    // it becomes (-2, 1, -1), added to the tree's place at 32, 32.
    EXPECT_FLOAT_EQ(pose.position.x, 10 + 32 - 2);
    EXPECT_FLOAT_EQ(pose.position.y, 3 + 1);
    EXPECT_FLOAT_EQ(pose.position.z, -5 + 32 - 1);
    // Index 1 is the third tree, as the bush leaves no gap. Its height would be 3 x 0.2 - 2 x 0.5
    // = -0.4, so a tiny positive one is used instead.
    EXPECT_FLOAT_EQ(collider.GetTreeShapes()[1]->GetHeight(), 0.00001f) << "shorter than its two caps";

    // A tree sized by no finite number goes without a capsule; the others keep theirs.
    for (float TreeInstance::*scale : {&TreeInstance::widthScale, &TreeInstance::heightScale})
    {
        for (float bad : {std::nanf(""), INFINITY})
        {
            // Turns the bush into a palm, which would get a capsule if its scale were finite. A
            // count that stays at 2 therefore shows that it was skipped.
            trees.GetTreeInstances()[1].index = 0;
            trees.GetTreeInstances()[1].*scale = bad;
            ConsoleCapture console;
            collider.Create(nullptr);
            EXPECT_EQ(collider.GetTreeShapes().size(), 2u) << bad;
            EXPECT_NE(console.Text().find("Tree 1 of the terrain data '' has a scale or position that is not a finite "
                                          "number; it gets no collider."),
                      std::string::npos)
                << console.Text();
            // Restored so that the next round has one bad scale and not two.
            trees.GetTreeInstances()[1].*scale = 1.0f;
        }
    }

    // All three trees are sound palms by now, so an empty list comes from this switch alone.
    collider.SetCreateTreeColliders(false);
    collider.Create(nullptr);
    EXPECT_TRUE(collider.GetTreeShapes().empty());
    EXPECT_NE(collider.GetShape(), nullptr);
}

TEST_F(TerrainColliderTest, TheScriptSidesTerrainDataBuildsTheFieldAndNoneTakesItAway)
{
    // The script side reaches the engine through the player's internal calls, registered once.
    static const bool registered = [] {
        RegisterInternalCallList();
        return true;
    }();
    (void)registered;
    TerrainData& data = MakeSlope();
    GameObject& gameObject = MakeObject("Terrain", Vector3f(0, 0, 0));
    auto& collider = Add<TerrainCollider>(gameObject);
    EXPECT_EQ(collider.GetShape(), nullptr);
    auto* script = static_cast<RevazErevav::TerrainCollider*>(GetScriptingWrapper(&collider));
    script->set_terrainData(static_cast<RevazErevav::TerrainData*>(GetScriptingWrapper(&data)));
    EXPECT_EQ(collider.GetTerrainDataID(), data.GetInstanceID());
    EXPECT_NE(collider.GetShape(), nullptr);
    // A null script reference arrives as id 0, the same state as a collider that never had data.
    script->set_terrainData(nullptr);
    EXPECT_EQ(collider.GetTerrainDataID(), 0);
    EXPECT_EQ(collider.GetShape(), nullptr);
}
