// Canvas renderers and groups: what the script side hands over and how it reaches the element
// records (dirty sets, syncs, rebatches), the stencil pair of a mask, group alphas, absolute
// depths, moves with the canvas, and renderers that go.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/ui/CanvasManager.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Runtime/ui/UITestSupport.h"

namespace canvas_renderer_tests
{
using namespace ui_test_support;

// A fixed-function stand-in of the UI shader's properties: enough for the stencil pair.
const char* const kStencilShader = R"(Shader "Test/UIStencil" {
Properties {
 _MainTex ("Texture", 2D) = "white" {}
 _StencilComp ("Stencil Comparison", Float) = 8
 _Stencil ("Stencil ID", Float) = 0
 _StencilOp ("Stencil Operation", Float) = 0
 _StencilWriteMask ("Stencil Write Mask", Float) = 255
 _StencilReadMask ("Stencil Read Mask", Float) = 255
 _ColorMask ("Color Mask", Float) = 15
}
SubShader { Pass { SetTexture [_MainTex] { combine texture * primary } } }
Fallback Off
})";

class CanvasRendererTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        m_Device = std::make_unique<ShaderParsingDevice>();
        m_Objects = std::make_unique<shader_object_test_support::ShaderObjects>();
        // A bare overlay canvas; each test adds its own elements and prepares it when it wants
        // them collected.
        m_Canvas = &AddCanvas(MakeRect("Canvas"), UI::kScreenSpaceOverlay);
    }
    // The canvases and renderers go before the shaders and materials they use, and the device
    // after everything made on it.
    void TearDown() override
    {
        UITest::TearDown();
        m_Objects.reset();
        m_Device.reset();
    }

    Darev::Material& Material(float stencil = 0.0f)
    {
        // Each call makes a new shader and material, so elements made with separate calls do not
        // share a material.
        Darev::Material* material = m_Objects->MakeMaterial(m_Objects->Make(kStencilShader));
        material->SetFloat(InternPropertyName("_Stencil"), stencil);
        return *material;
    }
    // A renderer on its own child of the canvas with one quad and a material.
    UI::CanvasRenderer& MakeElement(const char* name, GameObject* parent = nullptr)
    {
        // Without a parent the element becomes a direct child of the canvas.
        GameObject& gameObject = MakeRect(name, parent != nullptr ? parent : m_Canvas->GetGameObject());
        UI::CanvasRenderer& renderer = AddRenderer(gameObject);
        const std::vector<UI::UIVertex> quad = Quad(0, 0, 10, 10);
        renderer.SetVertices(quad.data(), 4);
        renderer.SetMaterial(&Material(), nullptr);
        return renderer;
    }
    // Valid only after the canvas has been prepared, which is when a renderer gets its element
    // index. Fetch it again after the next prepare, as the list may have been rebuilt.
    UI::CanvasElement& ElementOf(const UI::CanvasRenderer& renderer)
    {
        return m_Canvas->GetElementList().GetElement(renderer.GetPrimaryRegistration().elementIndex);
    }
    // The ID has to belong to a living material, since the result is used at once.
    static float Property(InstanceID material, const char* name)
    {
        return DereferencePPtr<Darev::Material>(material)->GetFloat(InternPropertyName(name));
    }

    std::unique_ptr<ShaderParsingDevice> m_Device;
    std::unique_ptr<shader_object_test_support::ShaderObjects> m_Objects;
    UI::Canvas* m_Canvas = nullptr;
};

TEST_F(CanvasRendererTest, AMaskGetsAStencilPairFromItsMaterial)
{
    struct Case
    {
        float stencil;
        // The mask compares with the bits its material already needs and writes one new bit. The
        // unmask compares with all of them and writes the same bit.
        float maskRef, maskRead, maskWrite;
        float unmaskRef, unmaskRead, unmaskWrite;
    };
    // A stencil value that is not a number counts as 0; one past the integers as the largest.
    const float top = 2147483647.0f;
    // The new bit is the one above the largest integer: 2147483647 + 1 = 2147483648, and both
    // together are 4294967295. Floats are too coarse to hold the first exactly, so top and next
    // compare equal.
    const float next = 2147483648.0f;
    const float both = 4294967295.0f;
    // Stencil 1 uses bit 1, so the mask takes the next bit, 2: it refers to 1 + 2 = 3, reads 1 and
    // writes 2. The unmask reads 3 and writes 2. Stencil 0 uses none, so the mask takes bit 1 and
    // reads 0.
    const Case cases[] = {{0, 1, 0, 1, 1, 1, 1},
                          {1, 3, 1, 2, 3, 3, 2},
                          {NAN, 1, 0, 1, 1, 1, 1},
                          {3e9f, both, top, next, both, both, next}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stencil);
        UI::CanvasRenderer& renderer = MakeElement("Mask");
        // Replaces the material MakeElement gave, so the pair is derived from the case's stencil
        // value.
        renderer.SetMaterial(&Material(c.stencil), nullptr);
        renderer.SetIsMask(true);
        const InstanceID mask = renderer.GetMaskMaterialID();
        const InstanceID unmask = renderer.GetUnmaskMaterialID();
        ASSERT_NE(mask, 0);
        ASSERT_NE(unmask, 0);
        EXPECT_EQ(Property(mask, "_StencilOp"), 2.0f);
        EXPECT_EQ(Property(mask, "_Stencil"), c.maskRef);
        EXPECT_EQ(Property(mask, "_StencilReadMask"), c.maskRead);
        EXPECT_EQ(Property(mask, "_StencilWriteMask"), c.maskWrite);
        // The mask keeps the colour mask of its material and so stays visible. The unmask below
        // has 0, so it changes the stencil but not the picture.
        EXPECT_EQ(Property(mask, "_ColorMask"), 15.0f);
        EXPECT_EQ(Property(unmask, "_StencilOp"), 1.0f);
        EXPECT_EQ(Property(unmask, "_ColorMask"), 0.0f);
        EXPECT_EQ(Property(unmask, "_Stencil"), c.unmaskRef);
        EXPECT_EQ(Property(unmask, "_StencilReadMask"), c.unmaskRead);
        EXPECT_EQ(Property(unmask, "_StencilWriteMask"), c.unmaskWrite);
        EXPECT_EQ(FindObjectInMap(mask)->GetHideFlags(), 13u);

        // Clearing keeps the flag but lets the pair go; a material builds it again.
        renderer.Clear();
        EXPECT_TRUE(renderer.IsMask());
        EXPECT_EQ(renderer.GetMaskMaterialID(), 0);
        // The lookup goes by the saved IDs, because the renderer has already forgotten the pair.
        // Nothing found means the materials were really destroyed and not just let go.
        EXPECT_EQ(FindObjectInMap(mask), nullptr);
        EXPECT_EQ(FindObjectInMap(unmask), nullptr);
        // The mask flag outlived the clear, so handing over a material is enough to build a new
        // pair.
        renderer.SetMaterial(&Material(c.stencil), nullptr);
        EXPECT_NE(renderer.GetMaskMaterialID(), 0);
        renderer.SetIsMask(false);
        EXPECT_EQ(renderer.GetMaskMaterialID(), 0);
        EXPECT_EQ(renderer.GetUnmaskMaterialID(), 0);
    }

    // Without a material there is no pair, and both elements draw nothing.
    UI::CanvasRenderer& bare = MakeElement("Bare");
    // Takes away the material MakeElement gave before the renderer becomes a mask, so there is
    // nothing to derive a pair from.
    bare.SetMaterial(nullptr, nullptr);
    bare.SetIsMask(true);
    EXPECT_EQ(bare.GetMaskMaterialID(), 0);
    m_Canvas->PrepareForRendering();
    EXPECT_EQ(ElementOf(bare).material, 0);
    // The element keeps its mask kind without a material. Material 0 is what keeps it out of the
    // batches.
    EXPECT_EQ(ElementOf(bare).maskKind, UI::kCanvasElementMask);
}

TEST_F(CanvasRendererTest, ChangesWaitInTheDirtySetUntilTheCanvasPrepares)
{
    UI::CanvasRenderer& renderer = MakeElement("Element");
    // Uses up the changes made while the element was set up, so the counts below start from none.
    m_Canvas->PrepareForRendering();
    UI::CanvasManager& manager = UI::GetCanvasManager();
    ASSERT_EQ(manager.GetDirtyRendererCount(m_Canvas), 0u);
    EXPECT_FALSE(m_Canvas->GetElementList().NeedsRebatch());

    // The same colour still re-syncs and rebatches; several changes are one entry.
    renderer.SetColor(ColorRGBAf{1, 1, 1, 1});
    renderer.SetColor(ColorRGBAf{1, 1, 1, 1});
    renderer.SetColor(ColorRGBAf{0.5f, 1, 1, 1});
    EXPECT_EQ(manager.GetDirtyRendererCount(m_Canvas), 1u);
    // The element still holds the old colour: a setter changes the renderer and files it, and only
    // the sync writes the element.
    EXPECT_EQ(ElementOf(renderer).color.r, 1.0f);
    // Syncs without a full prepare, which would also batch and so clear the flag checked below.
    manager.SyncDirtyRenderers(m_Canvas);
    EXPECT_EQ(manager.GetDirtyRendererCount(m_Canvas), 0u);
    EXPECT_EQ(ElementOf(renderer).color.r, 0.5f);
    EXPECT_TRUE(m_Canvas->GetElementList().NeedsRebatch());
    // The renderer's own bits go together with its entry in the set.
    EXPECT_EQ(renderer.GetDirtyBits(), 0u);
}

TEST_F(CanvasRendererTest, VertexCountsAreTheGivenOnesAndNeverNegative)
{
    UI::CanvasRenderer& renderer = MakeElement("Element");
    // Two quads, 0 to 1 and 2 to 3, so the bounds show whether the second one was taken too.
    const std::vector<UI::UIVertex> eight = [] {
        std::vector<UI::UIVertex> v = Quad(0, 0, 1, 1);
        const std::vector<UI::UIVertex> second = Quad(2, 2, 3, 3);
        v.insert(v.end(), second.begin(), second.end());
        return v;
    }();
    struct Case
    {
        int count;
        int stored;
    };
    // The counts go down on one renderer, so each call also has to replace what the last one
    // stored. A negative count is taken as 0.
    for (const Case c : {Case{8, 8}, Case{4, 4}, Case{-3, 0}, Case{0, 0}})
    {
        renderer.SetVertices(eight.data(), c.count);
        EXPECT_EQ(renderer.GetVertexCount(), c.stored) << c.count;
        // The buffer is null exactly when the count is 0, so either can be tested for emptiness.
        EXPECT_EQ(renderer.GetVertices() == nullptr, c.stored == 0) << c.count;
    }
    // The loop ended with no vertices, so the eight are given again before the element is looked
    // at.
    renderer.SetVertices(eight.data(), 8);
    m_Canvas->PrepareForRendering();
    const UI::CanvasElement& element = ElementOf(renderer);
    EXPECT_EQ(element.vertexCount, 8);
    // The corner (3, 3) is in the second quad, so the bounds cover all eight vertices and not just
    // the first four.
    EXPECT_EQ(element.localBounds.max, Vector3f(3, 3, 0));
    // The canvas rectangle is the element's box in the canvas's space.
    EXPECT_EQ(element.canvasRect.width, 3.0f);
}

TEST_F(CanvasRendererTest, GroupAlphasMultiplyUpToTheCanvas)
{
    GameObject& outer = MakeRect("Outer", m_Canvas->GetGameObject());
    GameObject& inner = MakeRect("Inner", &outer);
    UI::CanvasRenderer& renderer = MakeElement("Element", &inner);
    UI::CanvasGroup& outerGroup = AddGroup(outer, 0.5f);
    UI::CanvasGroup& innerGroup = AddGroup(inner, 0.5f);
    // The 0.8 must not show up in the element's alpha: with it the first case would give 0.5 x 0.5
    // x 0.8 = 0.2 and not 0.25.
    UI::CanvasGroup& canvasGroup = AddGroup(*m_Canvas->GetGameObject(), 0.8f);
    struct Case
    {
        const char* name;
        bool innerIgnoresParents;
        bool outerEnabled;
        float element;
    };
    // Both groups give 0.5 x 0.5 = 0.25. If the inner one ignores its parents, or the outer one is
    // disabled, only the inner 0.5 is left.
    const Case cases[] = {{"both", false, true, 0.25f},
                          {"inner ignores its parents", true, true, 0.5f},
                          {"outer disabled", false, false, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        innerGroup.SetIgnoreParentGroups(c.innerIgnoresParents);
        outerGroup.SetEnabled(c.outerEnabled);
        // Marks the group alpha as changed, so the prepare that follows writes it into the
        // element.
        renderer.OnCanvasGroupChanged();
        m_Canvas->PrepareForRendering();
        EXPECT_FLOAT_EQ(ElementOf(renderer).groupAlpha, c.element);
    }
    // The canvas's own group is the canvas's alpha, not the element's.
    EXPECT_FLOAT_EQ(m_Canvas->GetCanvasAlpha(), 0.8f);
    // A disabled group counts as alpha 1, not as 0.
    canvasGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(m_Canvas->GetCanvasAlpha(), 1.0f);
    // Ignoring parent groups cuts off a parent canvas's alpha too.
    canvasGroup.SetEnabled(true);
    GameObject& nestedObject = MakeRect("Nested", m_Canvas->GetGameObject());
    UI::Canvas& nested = AddCanvas(nestedObject, UI::kWorldSpace);
    // The nested canvas has no group yet, so this is the outer canvas's alpha handed down.
    EXPECT_FLOAT_EQ(nested.GetCanvasAlpha(), 0.8f);
    AddGroup(nestedObject, 0.5f).SetIgnoreParentGroups(true);
    // If the parent's alpha still counted, this would be 0.5 x 0.8 = 0.4.
    EXPECT_FLOAT_EQ(nested.GetCanvasAlpha(), 0.5f);
}

// An element points at its renderer's vertex buffer; a renderer whose object is inactive is
// synced only for a clear, so a buffer it frees or replaces in between must not stay behind in
// its element for the next rebatch to read.
TEST_F(CanvasRendererTest, AnInactiveRendererLeavesNoFreedBufferInItsElement)
{
    UI::CanvasRenderer& cleared = MakeElement("Cleared");
    UI::CanvasRenderer& refilled = MakeElement("Refilled");
    UI::CanvasRenderer& other = MakeElement("Other");
    // From here on the elements point at their renderers' buffers, which is what the changes below
    // could leave stale.
    m_Canvas->PrepareForRendering();
    ASSERT_EQ(ElementOf(cleared).vertexCount, 4);
    cleared.GetGameObject()->Deactivate(kNormalDeactivate);
    refilled.GetGameObject()->Deactivate(kNormalDeactivate);

    // The clear reaches the element of an inactive object.
    cleared.Clear();
    const std::vector<UI::UIVertex> eight = [] {
        std::vector<UI::UIVertex> v = Quad(0, 0, 1, 1);
        const std::vector<UI::UIVertex> second = Quad(2, 2, 3, 3);
        v.insert(v.end(), second.begin(), second.end());
        return v;
    }();
    // Replaces the four vertices with eight while the object is inactive, so the pointer in its
    // element may no longer be the renderer's buffer.
    refilled.SetVertices(eight.data(), 8);
    const UI::UIVertex* refilledBuffer = refilled.GetVertices();
    // An active renderer has to change, so that the next prepare has a reason to batch and goes
    // through the elements again.
    other.SetColor(ColorRGBAf{0.5f, 1, 1, 1});
    m_Canvas->PrepareForRendering();
    EXPECT_EQ(ElementOf(cleared).vertexCount, 0);
    EXPECT_EQ(ElementOf(cleared).vertices, nullptr);
    // The element of the refilled renderer holds either nothing or the buffer it has now.
    const UI::CanvasElement& element = ElementOf(refilled);
    EXPECT_TRUE(element.vertices == nullptr || element.vertices == refilledBuffer);
    // Pointer and count have to change together: none with 0 or the new buffer with 8. The old
    // count of 4 with either would be wrong.
    EXPECT_EQ(element.vertices == nullptr ? 0 : 8, element.vertexCount);
}

TEST_F(CanvasRendererTest, DepthsNumberTheElementsInHierarchyOrderOnceRegistered)
{
    // Made in the order First, Second, Child, so that numbering by creation would give a different
    // result from numbering by hierarchy.
    UI::CanvasRenderer& first = MakeElement("First");
    UI::CanvasRenderer& second = MakeElement("Second");
    UI::CanvasRenderer& child = MakeElement("Child", first.GetGameObject());
    // -1 means the renderer has not been numbered yet, which happens when the canvas is prepared.
    EXPECT_EQ(first.GetAbsoluteDepth(), -1);
    m_Canvas->PrepareForRendering();
    EXPECT_EQ(first.GetAbsoluteDepth(), 0);
    // A child is numbered straight after its parent and before the parent's next sibling.
    EXPECT_EQ(child.GetAbsoluteDepth(), 1);
    EXPECT_EQ(second.GetAbsoluteDepth(), 2);
}

TEST_F(CanvasRendererTest, MovingTheCanvasMovesItsElementsWithoutARebatch)
{
    UI::CanvasRenderer& renderer = MakeElement("Element");
    // The canvas becomes a world canvas so that it can be moved freely; it is switched off while
    // the mode changes.
    m_Canvas->SetEnabled(false);
    m_Canvas->SetRenderMode(UI::kWorldSpace);
    m_Canvas->SetEnabled(true);
    m_Canvas->PrepareForRendering();
    ASSERT_FALSE(m_Canvas->GetElementList().NeedsRebatch());

    // The child's world position changes too, but its place within the canvas does not, so the
    // built batches stay right.
    RectOf(*m_Canvas->GetGameObject()).SetPosition(Vector3f(5, 0, 0));
    UI::GetCanvasManager().SyncDirtyRenderers(m_Canvas);
    EXPECT_FALSE(m_Canvas->GetElementList().NeedsRebatch());
    // The element moved with its canvas, so its place in the canvas is the same.
    EXPECT_EQ(ElementOf(renderer).elementToCanvas.GetPosition(), Vector3f(0, 0, 0));

    // The element moving alone rebatches.
    RectOf(*renderer.GetGameObject()).SetPosition(Vector3f(9, 0, 0));
    UI::GetCanvasManager().SyncDirtyRenderers(m_Canvas);
    EXPECT_TRUE(m_Canvas->GetElementList().NeedsRebatch());
    // The canvas stands at 5 and the element at 9, so the element is at 9 - 5 = 4 in the canvas's
    // space.
    EXPECT_EQ(ElementOf(renderer).elementToCanvas.GetPosition().x, 4.0f);
}

TEST_F(CanvasRendererTest, AVaderPerfectCanvasRebuildsMovedElements)
{
    UI::CanvasRenderer& renderer = MakeElement("Element");
    // The recorder notes the messages its object gets, each as the object's name and the message.
    AddRecorder(*renderer.GetGameObject());
    m_Canvas->SetVaderPerfect(true);
    m_Canvas->PrepareForRendering();
    // Drops the messages from the set-up, so the one found below comes from the move.
    Messages().clear();
    RectOf(*m_Canvas->GetGameObject()).SetPosition(Vector3f(5, 0, 0));
    EXPECT_NE(std::find(Messages().begin(), Messages().end(), "Element:OnRectTransformDimensionsChange"),
              Messages().end());
    UI::GetCanvasManager().SyncDirtyRenderers(m_Canvas);
    // An ordinary canvas can move without a rebatch; with this setting the same move asks for one.
    EXPECT_TRUE(m_Canvas->GetElementList().NeedsRebatch());
}

TEST_F(CanvasRendererTest, ARendererThatGoesLeavesItsListAndTheDirtySets)
{
    UI::CanvasRenderer& stays = MakeElement("Stays");
    UI::CanvasRenderer& goes = MakeElement("Goes");
    m_Canvas->PrepareForRendering();
    // Makes the renderer dirty first, so that its destruction has an entry in the dirty set to
    // take out.
    goes.SetColor(ColorRGBAf{0, 0, 0, 1});
    ASSERT_EQ(UI::GetCanvasManager().GetDirtyRendererCount(m_Canvas), 1u);
    DestroyObjectImmediate(goes.GetGameObject(), true);
    // The entry has to go with the renderer, or the next sync would reach one that no longer
    // exists.
    EXPECT_EQ(UI::GetCanvasManager().GetDirtyRendererCount(m_Canvas), 0u);
    // The list is not mended on the spot: it is marked, and the next prepare collects the
    // remaining elements.
    EXPECT_TRUE(m_Canvas->GetElementList().IsHierarchyDirty());
    EXPECT_TRUE(m_Canvas->PrepareForRendering());
    EXPECT_EQ(m_Canvas->GetElementList().GetElementCount(), 1);
    EXPECT_EQ(stays.GetAbsoluteDepth(), 0);
}

TEST_F(CanvasRendererTest, ACanvasThatGoesLeavesItsRenderersWithoutACanvas)
{
    UI::CanvasRenderer& renderer = MakeElement("Element");
    m_Canvas->PrepareForRendering();
    ASSERT_EQ(renderer.GetCanvas(), m_Canvas);
    GameObject& canvasObject = *m_Canvas->GetGameObject();
    // The renderer's object moves out first, so the canvas goes alone.
    RectOf(*renderer.GetGameObject()).SetParent(nullptr, 0);
    // The object is no longer below the canvas and will not go with it, so it is listed as a root
    // of its own for the teardown.
    m_Roots.push_back(renderer.GetGameObject()->GetInstanceID());
    // Leaving the canvas's hierarchy is enough to lose the canvas, before the canvas is destroyed.
    EXPECT_EQ(renderer.GetCanvas(), nullptr);
    DestroyObjectImmediate(&canvasObject, true);
    // A change without a canvas must not reach for the destroyed one; the renderer simply has no
    // depth.
    renderer.SetColor(ColorRGBAf{0, 0, 0, 1});
    EXPECT_EQ(renderer.GetAbsoluteDepth(), -1);
}
TEST_F(CanvasRendererTest, StoredFormsKeepTheGroupsFourFieldsAndTheRenderersNone)
{
    UI::CanvasGroup& group = AddGroup(*m_Canvas->GetGameObject(), 0.5f);
    TypeTree tree;
    // The tree lists the stored fields in their order, so a renamed, moved or added field fails
    // the comparison below.
    BuildTypeTree(group, tree, 0);
    EXPECT_EQ(tree.m_Type, "CanvasGroup");
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.emplace_back(std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str());
    EXPECT_EQ(fields, (std::vector<std::string>{"m_GameObject PPtr<GameObject>", "m_Enabled UInt8", "m_Alpha float",
                                                "m_Interactable bool", "m_BlocksRaycasts bool",
                                                "m_IgnoreParentGroups bool"}));
    const TypeTree* last = TypeTree::FindChildByPath(tree, "m_IgnoreParentGroups");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->m_MetaFlag & 0x4800u, 0x4800u) << "animatable, aligned after";
    // A loaded alpha outside 0..1 is brought back.
    group.SetAlpha(3.0f);
    // The setter is followed by the check that brings stored values into range: 3 becomes 1.
    group.CheckConsistency();
    EXPECT_EQ(group.GetAlpha(), 1.0f);

    TypeTree rendererTree;
    BuildTypeTree(MakeElement("Element"), rendererTree, 0);
    EXPECT_EQ(rendererTree.m_Type, "CanvasRenderer");
    // Only the link to the game object is stored. Vertices, material and colour are not, so they
    // have to be handed over again after loading.
    ASSERT_EQ(rendererTree.m_Children.size(), 1u);
    EXPECT_EQ(rendererTree.m_Children.front().m_Name, "m_GameObject");
}
} // namespace canvas_renderer_tests
