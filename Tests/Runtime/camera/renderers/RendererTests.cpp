/*
 * Checks what a renderer keeps in step with its game object and the culling scene, using a box
 * renderer as the concrete type. A new or re-enabled renderer waits on a pending list until
 * UpdatePendingRenderers puts it into the scene, whereas disabling removes it at once. Asking for
 * world bounds also refreshes the cached transform info, so tests ask for the bounds before they
 * read that info. Other tests cover the packed sorting word, material slots with their subset
 * table, bounds taken from a mesh filter, and the stored field layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/camera/renderers/MeshFilter.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/serialize/CopySerializedState.h"
#include "Runtime/serialize/TypeTree.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"

using CullingTestClasses::BoxRenderer;

namespace
{
using RendererTests = CullingTest;

// One log for the whole process, because the event callback is a plain function and can't capture
// a test's locals. A test has to clear it before it counts events.
std::vector<int>& RendererEvents()
{
    static std::vector<int> events;
    return events;
}

// Keeps the kinds in the order they arrive and ignores the user data and the object, so a test
// that uses it should watch a single renderer.
void RecordRendererEvent(void*, Object*, int kind)
{
    RendererEvents().push_back(kind);
}
}

TEST_F(RendererTests, NewRendererEntersTheSceneAtTheNextPendingUpdate)
{
    GameObject& gameObject = Make("late");
    // Attached by hand so the renderer can be seen while it still waits on the pending list,
    // before the update gives it a scene node.
    BoxRenderer& renderer = GameObjectTestClasses::AttachComponent<BoxRenderer>(gameObject);
    EXPECT_FALSE(renderer.IsInScene());
    EXPECT_TRUE(renderer.IsPending());
    Renderer::UpdatePendingRenderers();
    ASSERT_TRUE(renderer.IsInScene());
    // The link must hold both ways: the renderer's handle leads to a node that points back at the
    // same renderer.
    EXPECT_EQ(Scene().GetNode(renderer.GetSceneHandle()).renderer, &renderer);

    // Leaving is immediate.
    renderer.SetEnabled(false);
    EXPECT_FALSE(renderer.IsInScene());
    EXPECT_EQ(Scene().GetNodeCount(), 0);
}

TEST_F(RendererTests, DisablingAVisibleRendererSendsOneMessageAndFiresEventOneTwice)
{
    BoxRenderer& renderer = MakeRenderer("shown", Vector3f(0, 0, 5));
    // The renderer is made visible first, as there is otherwise no visibility to lose. The two
    // logs are cleared afterwards so that they hold only what disabling causes.
    renderer.RendererBecameVisible();
    RendererEvents().clear();
    Messages().clear();
    renderer.AddEvent(&RecordRendererEvent, nullptr);

    renderer.SetEnabled(false);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"invisible:shown"}));
    // The callback runs twice with kind 1 although a single "invisible" message is sent, so a
    // listener must cope with the repeat.
    EXPECT_EQ(RendererEvents(), (std::vector<int>{1, 1}));
    EXPECT_FALSE(renderer.IsVisibleInScene());
    // Removal names the same function and data pair that was added; it keeps the fixture's later
    // teardown of the renderer out of the shared log.
    renderer.RemoveEvent(&RecordRendererEvent, nullptr);
}

TEST_F(RendererTests, LightmapIndexOutsideTheByteIsAnErrorAndMeansNone)
{
    struct Case
    {
        int index;
        int stored;
        bool logs;
    };
    // The index is stored in one byte, where 255 means none. So 255 and -1 both read back as -1
    // without an error, 7 is kept, and 256 and -2 fall outside the range: they log the error and
    // are stored as none.
    const Case cases[] = {{-1, -1, false}, {256, -1, true}, {7, 7, false}, {255, -1, false}, {-2, -1, true}};
    BoxRenderer& renderer = MakeRenderer("lightmapped", Vector3f(0, 0, 5));
    for (const Case& c : cases)
    {
        // Cleared for each case, or the error logged for 256 would still be found when 7 is
        // checked.
        m_Console.Clear();
        renderer.SetLightmapIndex(c.index);
        EXPECT_EQ(renderer.GetLightmapIndex(), c.stored) << c.index;
        EXPECT_EQ(Logged("Lightmap index must be less than 256"), c.logs) << c.index;
    }
    // 253 still counts as lightmapped. 254 is a stored index, so HasLightmapIndex holds, but the
    // renderer isn't lightmapped; the two questions can't replace each other.
    renderer.SetLightmapIndex(253);
    EXPECT_TRUE(renderer.IsLightmapped());
    renderer.SetLightmapIndex(254);
    EXPECT_FALSE(renderer.IsLightmapped());
    EXPECT_TRUE(renderer.HasLightmapIndex());
}

TEST_F(RendererTests, SortingOrderAndLayerIndexPackIntoTheLayeringWord)
{
    // The order goes in the high half and the layer index in the low half, each cut to 16 bits: -1
    // and 2 give 0xFFFF and 0x0002. In the second case the layer -1 fills just the low half and
    // leaves the order 3 intact.
    EXPECT_EQ(PackGlobalLayeringData(-1, 2), 0xFFFF0002u);
    EXPECT_EQ(PackGlobalLayeringData(3, -1), 0x0003FFFFu);
    BoxRenderer& renderer = MakeRenderer("sorted", Vector3f(0, 0, 5));
    renderer.SetSortingOrder(-1);
    EXPECT_EQ(renderer.GetGlobalLayeringData(), 0xFFFF0000u);
    // An id that names no sorting layer gives index 0.
    renderer.SetSortingLayerID(12345);
    EXPECT_EQ(renderer.GetSortingLayerIndex(), 0);
    EXPECT_EQ(renderer.GetSortingLayerUserID(), 0u);
}

TEST_F(RendererTests, MaterialSlotsAndTheSubsetTable)
{
    BoxRenderer& renderer = MakeRenderer("materials", Vector3f(0, 0, 5));
    renderer.SetMaterialCount(2);
    // Working out the world box clears the dirty flag, which gives the unchanged count below a
    // clean state to disturb.
    renderer.GetWorldAABB(Scene().GetBounds()[renderer.GetSceneHandle()]);
    ASSERT_FALSE(renderer.IsBoundsDirty());
    renderer.SetMaterialCount(2);
    EXPECT_FALSE(renderer.IsBoundsDirty()) << "an unchanged count marks nothing";

    // The first write creates the table with each slot mapped to its own number, {0, 1}, and then
    // replaces entry 0, which gives {7, 1}.
    renderer.SetSubsetIndex(0, 7);
    EXPECT_EQ(std::vector<uint32_t>(renderer.GetSubsetIndices().begin(), renderer.GetSubsetIndices().end()),
              (std::vector<uint32_t>{7, 1}));
    EXPECT_EQ(renderer.GetSubsetIndex(0), 7);
    renderer.SetSubsetIndex(5, 9); // outside the table: ignored
    renderer.SetMaterialCount(3);
    renderer.SetSubsetIndex(2, 2);
    // Growing fills the new entries with their own positions, so slots 3 and 4 get 3 and 4 while
    // the 7 in slot 0 survives. The ignored write of 9 to slot 5 leaves no trace.
    renderer.SetMaterialCount(5);
    EXPECT_EQ(std::vector<uint32_t>(renderer.GetSubsetIndices().begin(), renderer.GetSubsetIndices().end()),
              (std::vector<uint32_t>{7, 1, 2, 3, 4}));
    // Shrinking cuts the table from the end and keeps the entries of the remaining slots.
    renderer.SetMaterialCount(2);
    EXPECT_EQ(std::vector<uint32_t>(renderer.GetSubsetIndices().begin(), renderer.GetSubsetIndices().end()),
              (std::vector<uint32_t>{7, 1}));
    // With no table, a slot draws the subset with its own number, so slot 1 gives 1.
    renderer.ClearSubsetIndices();
    EXPECT_EQ(renderer.GetSubsetIndex(1), 1);

    // Writing slot 1 neither changes the count nor touches slot 0, which still holds the empty id
    // 0.
    renderer.SetMaterial(1, 1234);
    EXPECT_EQ(renderer.GetMaterialCount(), 2);
    EXPECT_EQ(renderer.GetMaterial(0), 0);
    EXPECT_EQ(renderer.GetMaterial(1), 1234);
}

TEST_F(RendererTests, LocalBoundsStayInTheSpaceOfTheMatrixDrawnWith)
{
    // Transform type value 2 is the non-uniform scale (the transform then hands out a
    // scale-free matrix, so the local bounds take the scale); 4 alone (odd negative) does not
    // split the matrix. A mirror here is 2 | 4.
    struct Case
    {
        Vector3f scale;
        uint32_t type;
        float axisXLength; // of the matrix drawn with
        float localExtentX;
        float invScale;
    };
    // The box has a half size of 0.5. Scaled by (2, 1, 1), the matrix keeps an x axis of length 1
    // and the local extent grows to 0.5 * 2 = 1. Scaled by (2, 2, 2), the matrix has the 2 and the
    // local extent stays 0.5. Both give a world extent of 1.
    const Case cases[] = {
        {Vector3f(2, 1, 1), kNonUniformScaleTransform, 1.0f, 1.0f, 1.0f},
        {Vector3f(-1, 1, 1), kNonUniformScaleTransform | kOddNegativeScaleTransform, 1.0f, 0.5f, 1.0f},
        {Vector3f(2, 2, 2), kUniformScaleTransform, 2.0f, 0.5f, 0.5f},
        {Vector3f(1, 1, 1), kNoScaleTransform, 1.0f, 0.5f, 1.0f},
    };
    // Placed off the origin so that the comparison of box centres also checks the translation.
    BoxRenderer& renderer = MakeRenderer("scaled", Vector3f(1, 0, 5));
    Transform& transform = GameObjectTestClasses::TransformOf(*renderer.GetGameObject());
    for (const Case& c : cases)
    {
        transform.SetLocalScale(c.scale);
        AABB world;
        // Must come before the transform info is read: this call recomputes it for the scale just
        // set.
        renderer.GetWorldAABB(world);
        const TransformInfo& info = renderer.GetTransformInfo();
        EXPECT_EQ(info.transformType, c.type) << c.scale.x;
        EXPECT_FLOAT_EQ(Magnitude(info.worldMatrix.GetAxisX()), c.axisXLength) << c.scale.x;
        EXPECT_FLOAT_EQ(info.localAABB.extents.x, c.localExtentX) << c.scale.x;
        EXPECT_FLOAT_EQ(info.invScale, c.invScale) << c.scale.x;
        // World bounds come from the full matrix; the local bounds through the matrix drawn
        // with give the same box.
        EXPECT_FLOAT_EQ(world.extents.x, 0.5f * std::fabs(c.scale.x)) << c.scale.x;
        const AABB redone = TransformAABB(info.localAABB, info.worldMatrix);
        EXPECT_TRUE(CompareApproximately(redone.center, world.center, 1e-5f)) << c.scale.x;
        EXPECT_TRUE(CompareApproximately(redone.extents, world.extents, 1e-5f)) << c.scale.x;
    }
}

TEST_F(RendererTests, SubsetTableWithoutABatchRootDrawsWithTheIdentity)
{
    BoxRenderer& renderer = MakeRenderer("batched", Vector3f(3, 4, 5));
    renderer.SetMaterialCount(1);
    // Even a subset equal to the slot's own number creates the table, and that is what makes the
    // renderer count as batched. With no batch root to supply a matrix it uses the identity, so
    // the position (3, 4, 5) has no effect and the box is centred at the origin.
    renderer.SetSubsetIndex(0, 0);
    renderer.TransformChanged();
    AABB world;
    renderer.GetWorldAABB(world);
    EXPECT_EQ(world.center, Vector3f(0, 0, 0));
    EXPECT_EQ(renderer.GetTransformInfo().transformType, 0u);
}

TEST_F(RendererTests, BoundsOfAGameObjectComeFromItsRenderableRenderer)
{
    BoxRenderer& renderer = MakeRenderer("bounded", Vector3f(0, 2, 5));
    AABB box;
    // The world box follows the object to (0, 2, 5), while the local box below stays around the
    // object's own origin.
    ASSERT_TRUE(CalculateWorldAABB(*renderer.GetGameObject(), box));
    EXPECT_EQ(box.center, Vector3f(0, 2, 5));
    ASSERT_TRUE(CalculateLocalAABB(*renderer.GetGameObject(), box));
    EXPECT_EQ(box.center, Vector3f(0, 0, 0));
    renderer.SetRenderable(false);
    EXPECT_FALSE(CalculateWorldAABB(*renderer.GetGameObject(), box));
    // On failure the box is overwritten with zero extents, so the result of the earlier successful
    // call doesn't linger in it.
    EXPECT_EQ(box.extents, Vector3f(0, 0, 0));
}

// A renderer that draws nothing leaves the bounds to the mesh filter's mesh: moved by the
// transform in world space, as the mesh holds them in the object's own space (what a collider
// added from code sizes itself by).
TEST_F(RendererTests, WithoutADrawingRendererTheMeshFilterGivesTheBounds)
{
    // Destroys the mesh on every way out of the test, including the early return of a failed
    // ASSERT.
    struct DestroyedMesh
    {
        Mesh* mesh;
        ~DestroyedMesh() { DestroySingleObject(mesh); }
    } quad{MeshTestSupport::NewQuadMesh()};
    BoxRenderer& renderer = MakeRenderer("filtered", Vector3f(0, 2, 5));
    GameObject& gameObject = *renderer.GetGameObject();
    auto* filter = static_cast<MeshFilter*>(AddComponentByClassName(&gameObject, "MeshFilter"));
    ASSERT_NE(filter, nullptr);
    filter->SetSharedMesh(quad.mesh->GetInstanceID());
    renderer.SetRenderable(false);
    const AABB meshBounds = quad.mesh->GetBounds();
    // The bounds must not be empty, or the extents compared below would also match a box that was
    // never filled in.
    ASSERT_NE(meshBounds.extents, Vector3f(0, 0, 0));

    AABB box;
    ASSERT_TRUE(CalculateWorldAABB(gameObject, box));
    // The object has no rotation or scale, so the world box is the mesh's box moved by the
    // position, with the same extents.
    EXPECT_EQ(box.center, meshBounds.center + Vector3f(0, 2, 5));
    EXPECT_EQ(box.extents, meshBounds.extents);
    ASSERT_TRUE(CalculateLocalAABB(gameObject, box));
    EXPECT_EQ(box.center, meshBounds.center);
    EXPECT_EQ(box.extents, meshBounds.extents);

    // Without a mesh there is nothing to measure.
    filter->SetSharedMesh(0);
    EXPECT_FALSE(CalculateLocalAABB(gameObject, box));
    EXPECT_EQ(box.extents, Vector3f(0, 0, 0));
}

TEST_F(RendererTests, SerializedFieldsInFileOrder)
{
    BoxRenderer& renderer = MakeRenderer("stored", Vector3f(0, 0, 5));
    TypeTree tree;
    BuildTypeTree(renderer, tree, 0);
    std::vector<std::pair<std::string, std::string>> fields;
    // Lists the direct children only; nested fields, such as the elements of m_Materials, are
    // looked up by path further down.
    for (const TypeTree& child : tree.m_Children)
        fields.emplace_back(std::string(child.m_Name.c_str()), std::string(child.m_Type.c_str()));
    // Names, types and order together describe the stored layout, so adding, renaming or moving a
    // serialised field has to be reflected here.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"m_GameObject", "PPtr<GameObject>"},
        {"m_Enabled", "bool"},
        {"m_CastShadows", "bool"},
        {"m_ReceiveShadows", "bool"},
        {"m_LightmapIndex", "UInt8"},
        {"m_LightmapTilingOffset", "Vector4f"},
        {"m_Materials", "vector"},
        {"m_SubsetIndices", "vector"},
        {"m_StaticBatchRoot", "PPtr<Transform>"},
        {"m_UseLightProbes", "bool"},
        {"m_LightProbeAnchor", "PPtr<Transform>"},
        {"m_SortingLayerID", "unsigned int"},
        {"m_SortingOrder", "SInt16"},
    };
    EXPECT_EQ(fields, expected);
    const TypeTree* material = TypeTree::FindChildByPath(tree, "m_Materials.Array.data");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->m_Type, "PPtr<Material>");
    const TypeTree* w = TypeTree::FindChildByPath(tree, "m_LightmapTilingOffset.w");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_Type, "float");

    // What is written reads back the same into another renderer.
    renderer.SetCastShadows(false);
    renderer.SetLightmapIndex(3);
    renderer.SetLightmapTilingOffset(Vector4f(2, 3, 4, 5));
    // The slots must exist before the next lines fill them: a subset index for a slot outside the
    // table would be dropped.
    renderer.SetMaterialCount(2);
    renderer.SetMaterial(1, 42);
    renderer.SetSubsetIndex(1, 6);
    renderer.SetSortingOrder(-7);
    BoxRenderer& copy = MakeRenderer("copy", Vector3f(0, 0, 6));
    // The copy goes through the serialised fields alone. The order -7 also checks that the sign
    // survives the 16-bit field.
    CopySerializedState(renderer, copy);
    EXPECT_FALSE(copy.GetCastShadows());
    EXPECT_EQ(copy.GetLightmapIndex(), 3);
    EXPECT_EQ(copy.GetLightmapTilingOffset(), Vector4f(2, 3, 4, 5));
    ASSERT_EQ(copy.GetMaterialCount(), 2);
    EXPECT_EQ(copy.GetMaterial(1), 42);
    EXPECT_EQ(copy.GetSubsetIndex(1), 6);
    EXPECT_EQ(copy.GetSortingOrder(), -7);
}

TEST_F(RendererTests, PendingUpdateSyncsEachRendererOnceEvenWhenSyncsChangeTheList)
{
    BoxRenderer& again = MakeRenderer("again", Vector3f(0, 0, 5));
    BoxRenderer& doomedRenderer = MakeRenderer("doomed", Vector3f(0, 0, 6));
    GameObject* doomed = doomedRenderer.GetGameObject();
    // Making the renderers has already synced them, so the count starts again from zero.
    again.syncs = 0;
    // "again" puts itself back on the list in its own sync and destroys "doomed", which is
    // still waiting behind it (the list is walked from the front, newest first).
    again.onSync = [&] {
        again.SetPending(true);
        // The null check makes the destruction happen once, even if the sync runs again.
        if (doomed != nullptr)
        {
            DestroyObjectImmediate(doomed, false);
            doomed = nullptr;
        }
    };
    // The list takes new entries at the front, so "doomed" is added first and "again" is visited
    // before it.
    doomedRenderer.SetPending(true);
    again.SetPending(true);
    Renderer::UpdatePendingRenderers();
    // One sync, although the renderer put itself back on the list: the new entry waits for the
    // next update. Walking it in the same pass would never end, since each sync adds it again.
    EXPECT_EQ(again.syncs, 1);
    EXPECT_TRUE(again.IsPending());
    // Without the callback the next sync no longer queues the renderer. Clearing it also matters
    // because the lambda refers to locals of this test, which are gone by the time the fixture
    // tears down.
    again.onSync = nullptr;
    Renderer::UpdatePendingRenderers();
    EXPECT_EQ(again.syncs, 2);
    EXPECT_FALSE(again.IsPending());
    // The node left is that of "again"; destroying "doomed" from inside the walk removed its node
    // as well.
    EXPECT_EQ(Scene().GetNodeCount(), 1);
}
