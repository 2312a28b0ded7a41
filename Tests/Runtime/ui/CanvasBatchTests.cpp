// Batching: the sort keys that let non-overlapping elements join a run of their material, the
// batches and meshes (with the vertex limit), the vertices written into canvas space with the
// canvas alpha and colours, and the canvas's element list with masks and nested canvases.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/ui/CanvasBatchBuilder.h"
#include "Runtime/ui/CanvasManager.h"
#include "Tests/Support/ShaderObjectTestSupport.h"
#include "Tests/Runtime/ui/UITestSupport.h"

namespace canvas_batch_tests
{
using namespace ui_test_support;
using Keys = std::vector<int32_t>;

// Elements made by hand: each with its own quad of the rectangle it covers.
class ElementSet
{
public:
    // Repeats the rectangle's quad until there are enough vertices, then cuts to the exact count:
    // 6 gives two quads cut from 8, and 0 gives an element without vertices. The returned
    // reference points into m_Elements, so another Add may leave it dangling.
    UI::CanvasElement& Add(InstanceID material, const Rectf& rect, int vertexCount = 4, InstanceID texture = 0)
    {
        // Each buffer has its own heap allocation, so the raw pointer stored in the element stays
        // good while m_Vertices and m_Elements grow.
        auto vertices = std::make_unique<std::vector<UI::UIVertex>>();
        while (static_cast<int>(vertices->size()) < vertexCount)
        {
            const std::vector<UI::UIVertex> quad = Quad(rect.x, rect.y, rect.GetRight(), rect.GetTop());
            vertices->insert(vertices->end(), quad.begin(), quad.end());
        }
        vertices->resize(static_cast<size_t>(vertexCount));
        UI::CanvasElement element;
        element.material = material;
        element.texture = texture;
        // The order index is the position in the set, and undrawn elements use one up too.
        element.orderIndex = static_cast<int32_t>(m_Elements.size());
        element.canvasRect = rect;
        element.vertices = vertices->data();
        element.vertexCount = vertexCount;
        m_Vertices.push_back(std::move(vertices));
        m_Elements.push_back(element);
        return m_Elements.back();
    }
    UI::CanvasElement* Data() { return m_Elements.data(); }
    int Count() const { return static_cast<int>(m_Elements.size()); }
    // One key per element in the order they were added; an element that is not drawn gets -1.
    Keys SortKeys()
    {
        Keys keys;
        UI::CanvasBatchBuilder::ComputeSortKeys(Data(), Count(), keys);
        return keys;
    }
    // Element indices in drawing order. Undrawn elements are left out, so the result can be
    // shorter than Count().
    std::vector<int32_t> Order()
    {
        std::vector<UI::CanvasDepthPair> order;
        UI::CanvasBatchBuilder::SortForBatching(Data(), Count(), order);
        std::vector<int32_t> indices;
        for (const UI::CanvasDepthPair& pair : order)
            indices.push_back(pair.elementIndex);
        return indices;
    }

private:
    // Owns the buffers the elements point at, so the set has to outlive every build that reads it.
    std::vector<std::unique_ptr<std::vector<UI::UIVertex>>> m_Vertices;
    std::vector<UI::CanvasElement> m_Elements;
};

class CanvasBatchTest : public UITest
{
protected:
    // The meshes are cleared while the base fixture is still up; its own teardown comes last.
    void TearDown() override
    {
        UI::CanvasBatchBuilder::ClearMeshes(m_Meshes);
        UITest::TearDown();
    }
    int BatchCount(int mesh) { return static_cast<int>(m_Meshes[mesh].batches.size()); }
    Mesh& MeshAt(int mesh) { return *m_Meshes[mesh].GetMesh(); }

    // Kept between the builds of one test, so a second build meets the mesh records the first one
    // left.
    UI::CanvasBatchedMeshes m_Meshes;
};

// Plain numbers with no material object behind them, as these tests only compare the IDs. They
// must not be 0, which counts as no material.
constexpr InstanceID kImage = 1000;
constexpr InstanceID kText = 1001;

TEST_F(CanvasBatchTest, AnElementOverNothingJoinsTheRunOfItsMaterial)
{
    struct Case
    {
        const char* name;
        Rectf b;
        // One key per element for A, T and B. Equal keys keep the order of adding, so a B with A's
        // key 0 is drawn before T with key 1.
        Keys keys;
        std::vector<int32_t> order;
        int batches;
    };
    // A image, T text over A, then B with A's material.
    const Case cases[] = {
        {"B apart", {100, 0, 10, 10}, {0, 1, 0}, {0, 2, 1}, 2},
        {"B over T", {12, 5, 10, 10}, {0, 1, 2}, {0, 1, 2}, 3},
        // Touching counts as overlapping.
        {"B touching T", {15, 0, 10, 10}, {0, 1, 2}, {0, 1, 2}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ElementSet elements;
        // A covers x 0 to 10 and T x 5 to 15, so T lies over A with another material and gets A's
        // key plus one: 1.
        elements.Add(kImage, {0, 0, 10, 10});
        elements.Add(kText, {5, 0, 10, 10});
        // At x 100 B lies over nothing, gets 0 and joins A. At x 12 or 15 it meets T, which
        // reaches to 15, and has to wait for it with key 2.
        elements.Add(kImage, c.b);
        EXPECT_EQ(elements.SortKeys(), c.keys);
        EXPECT_EQ(elements.Order(), c.order);
        // The cases share m_Meshes, so each build has to replace the batches of the case before
        // and not add to them.
        UI::CanvasBatchBuilder::BuildBatches(elements.Data(), elements.Count(), m_Meshes, 1.0f);
        EXPECT_EQ(BatchCount(0), c.batches);
        // Each batch is one submesh, in the same order.
        EXPECT_EQ(static_cast<int>(MeshAt(0).GetSubMeshCount()), c.batches);
        EXPECT_EQ(m_Meshes[0].batches[0].material, kImage);
    }
}

// Three drawn elements that lie apart all get key 0. The tie is broken by their order and not by
// material, so image, text, image stays three runs.
TEST_F(CanvasBatchTest, ElementsOverNothingKeepTheirOrderAndUndrawnOnesTakeNoPart)
{
    ElementSet elements;
    elements.Add(kImage, {0, 0, 10, 10});
    elements.Add(kText, {20, 0, 10, 10});
    // It covers the first two elements, yet it gets no key above theirs, because without a
    // material it is passed over.
    elements.Add(0, {0, 0, 30, 10});        // no material
    elements.Add(kImage, {40, 0, 10, 10}, 0); // no vertices
    elements.Add(kImage, {60, 0, 10, 10});
    EXPECT_EQ(elements.SortKeys(), (Keys{0, 0, -1, -1, 0}));
    // These are indices into the whole set: the last image is 4, not 2, though only three elements
    // are drawn.
    EXPECT_EQ(elements.Order(), (std::vector<int32_t>{0, 1, 4}));
    UI::CanvasBatchBuilder::BuildBatches(elements.Data(), elements.Count(), m_Meshes, 1.0f);
    // The run broken by the text stays broken.
    EXPECT_EQ(BatchCount(0), 3);
}

TEST_F(CanvasBatchTest, AnElementOverAnEarlyGroupWaitsForTheWholeGroup)
{
    // Eleven elements apart, alternating materials: the first group takes eight of them.
    ElementSet elements;
    // Elements are 10 wide and start 20 apart, which leaves gaps of 10, so none touches another
    // and each could have key 0.
    for (int i = 0; i < 11; ++i)
        elements.Add(i % 2 == 0 ? kImage : kText, {20.0f * i, 0, 10, 10});
    // A text over the first image, past a later group that it does not overlap.
    elements.Add(kText, {2, 2, 10, 10});
    // The added text covers x 2 to 12. That meets element 0 (0 to 10) but not element 1, which
    // starts at 20.
    const Keys keys = elements.SortKeys();
    // The key comes from the group and not from the element underneath: 7 + 1 = 8, where element 0
    // alone would give 0 + 1 = 1.
    EXPECT_EQ(keys[11], 8) << "after the first group's largest order index, 7";
    // Element 10 is in the later group, lies over nothing and keeps key 0, so it is drawn before
    // the text.
    EXPECT_EQ(keys[10], 0);
    EXPECT_EQ(elements.Order().back(), 11);
}

TEST_F(CanvasBatchTest, MeshesHoldAtMost65535VerticesAndABiggerBatchDrawsNothing)
{
    // 40000 + 30000 = 70000 vertices do not fit in one mesh, so the second batch opens a new one.
    // Each fits by itself.
    ElementSet elements;
    elements.Add(kImage, {0, 0, 10, 10}, 40000);
    elements.Add(kText, {100, 0, 10, 10}, 30000);
    UI::CanvasBatchBuilder::BuildBatches(elements.Data(), elements.Count(), m_Meshes, 1.0f);
    ASSERT_EQ(m_Meshes.size(), 2u);
    EXPECT_EQ(MeshAt(0).GetVertexCount(), 40000u);
    EXPECT_EQ(MeshAt(1).GetVertexCount(), 30000u);
    // Four vertices make a quad of six indices: 30000 / 4 = 7500 quads, 45000 indices. They are
    // counted within mesh 1 alone.
    EXPECT_EQ(MeshAt(1).GetSubMesh(0).indexCount, 30000u / 4 * 6);
    EXPECT_EQ(MeshAt(0).GetName(), std::string("BatchedMesh"));
    EXPECT_EQ(MeshAt(0).GetHideFlags(), 13u);

    // A later build keeps the record of mesh 1, empty.
    ElementSet big;
    // One element of 70000 vertices is over the limit by itself, so opening a new mesh cannot help
    // it.
    big.Add(kImage, {0, 0, 10, 10}, 70000);
    // Emptied so that the message found below can only come from the next build.
    m_Console.Clear();
    UI::CanvasBatchBuilder::BuildBatches(big.Data(), big.Count(), m_Meshes, 1.0f);
    EXPECT_NE(m_Console.Text().find("Canvas element contains more than 65535 vertices. This is not supported"),
              std::string::npos);
    // The batches before the big one (none) fill mesh 0; mesh 1 is left empty and draws nothing.
    ASSERT_EQ(m_Meshes.size(), 2u);
    EXPECT_EQ(BatchCount(0), 0);
    // The flag belongs to the record that stands for the big batch, not to the mesh closed before
    // it.
    EXPECT_FALSE(m_Meshes[0].overLimit);
    EXPECT_TRUE(m_Meshes[1].overLimit);
    // The batch is still recorded, so the batch count alone does not tell whether a mesh has
    // anything to draw.
    EXPECT_EQ(BatchCount(1), 1);
    EXPECT_EQ(MeshAt(1).GetVertexCount(), 0u);
}

TEST_F(CanvasBatchTest, VerticesLandInCanvasSpaceWithTheirColoursAndTheCanvasAlpha)
{
    ElementSet elements;
    // The reference is used for all three builds below, which works because nothing more is added
    // to the set.
    UI::CanvasElement& element = elements.Add(kImage, {0, 0, 10, 10}, 6);
    element.elementToCanvas.SetTRS(Vector3f(100, 50, 0), Quaternionf::Identity(), Vector3f(2, 2, 2));
    element.color = ColorRGBAf{1, 0.5f, 1, 1};
    element.groupAlpha = 0.5f;
    UI::CanvasBatchBuilder::BuildBatches(elements.Data(), elements.Count(), m_Meshes, 0.5f);
    Mesh& mesh = MeshAt(0);
    ASSERT_EQ(mesh.GetVertexCount(), 6u);
    // The mesh's bytes are read as UIVertex, which holds only while the built vertex layout is the
    // same as that struct.
    const auto* vertices = reinterpret_cast<const UI::UIVertex*>(mesh.GetVertexData().GetDataPtr());
    // The corner (10, 10) is scaled by 2 and then moved: 10 x 2 + 100 = 120 and 10 x 2 + 50 = 70.
    EXPECT_EQ(vertices[2].position, Vector3f(120, 70, 0));
    // The normal keeps its length under the uniform scale.
    EXPECT_EQ(vertices[2].normal, Vector3f(0, 0, -1));
    // (int)(0.5 x 255 + 0.5) = 128 for the canvas, then the group's half.
    EXPECT_EQ(vertices[0].color.a, 64);
    // The element's green of 0.5 on a white vertex rounds to 128. The canvas and group alphas go
    // into the alpha channel only, so red stays 255.
    EXPECT_EQ(vertices[0].color.g, 128);
    EXPECT_EQ(vertices[0].color.r, 255);
    // Six vertices are one quad and a part: the part gets no index.
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 6u);
    // The box runs from (100, 50) to (120, 70). The two spare vertices repeat corners of the quad
    // and do not change it.
    EXPECT_EQ(mesh.GetBounds().center, Vector3f(110, 60, 0));

    element.groupAlpha = 1.0f;
    UI::CanvasBatchBuilder::BuildBatches(elements.Data(), elements.Count(), m_Meshes, 0.5f);
    // The pointer is taken afresh after each build, since a build may put the vertex data
    // elsewhere.
    const auto* again = reinterpret_cast<const UI::UIVertex*>(MeshAt(0).GetVertexData().GetDataPtr());
    EXPECT_EQ(again[0].color.a, 128);

    // A channel that is not a number (a script's colour, a stored group alpha) writes 0.
    element.color = ColorRGBAf{NAN, 1, 1, 1};
    element.groupAlpha = NAN;
    // The canvas alpha is 1 here, so the zero alpha below comes from the group's value alone.
    UI::CanvasBatchBuilder::BuildBatches(elements.Data(), elements.Count(), m_Meshes, 1.0f);
    const auto* unknown = reinterpret_cast<const UI::UIVertex*>(MeshAt(0).GetVertexData().GetDataPtr());
    EXPECT_EQ(unknown[0].color.r, 0);
    // A bad channel does not spoil its neighbours: green is still written in full.
    EXPECT_EQ(unknown[0].color.g, 255);
    EXPECT_EQ(unknown[0].color.a, 0);
}

TEST_F(CanvasBatchTest, InLinearSpaceColoursAreConvertedFromGamma)
{
    // The query is global state. It is put back right after the build, so later tests see the
    // colour space they expect.
    const ActiveColorSpaceQuery saved = GetActiveColorSpaceQuery();
    SetActiveColorSpaceQuery([] { return kLinearColorSpace; });
    ElementSet elements;
    UI::CanvasElement& element = elements.Add(kImage, {0, 0, 10, 10});
    std::vector<UI::UIVertex> grey = Quad(0, 0, 10, 10, ColorRGBA32(128, 128, 128, 255));
    // Swaps in a grey quad of the same four vertices; the local vector has to live until the build
    // is done.
    element.vertices = grey.data();
    UI::CanvasBatchBuilder::BuildBatches(elements.Data(), elements.Count(), m_Meshes, 1.0f);
    SetActiveColorSpaceQuery(saved);
    const auto* vertices = reinterpret_cast<const UI::UIVertex*>(MeshAt(0).GetVertexData().GetDataPtr());
    // 128 / 255 is about 0.5 in gamma and 0.216 in linear space, and 0.216 x 255 is about 55.
    EXPECT_NEAR(vertices[0].color.r, 55, 1);
    EXPECT_EQ(vertices[0].color.a, 255);
}

class CanvasElementListTest : public UITest
{
protected:
    // The device stands before the shader and material are made. TearDown goes the other way:
    // canvases first, then the shader objects, the device last.
    void SetUp() override
    {
        UITest::SetUp();
        m_Device = std::make_unique<ShaderParsingDevice>();
        m_Objects = std::make_unique<shader_object_test_support::ShaderObjects>();
        m_Canvas = &AddCanvas(MakeRect("Canvas"), UI::kWorldSpace);
        m_Material = m_Objects->MakeMaterial(m_Objects->Make(
            "Shader \"Test/UIStencil\" { Properties { _Stencil (\"S\", Float) = 0 _StencilOp (\"O\", Float) = 0 "
            "_ColorMask (\"C\", Float) = 15 } SubShader { Pass { Color (1,1,1,1) } } Fallback Off }"));
    }
    void TearDown() override
    {
        UITest::TearDown();
        m_Objects.reset();
        m_Device.reset();
    }
    UI::CanvasRenderer& MakeElement(const char* name, GameObject& parent)
    {
        UI::CanvasRenderer& renderer = AddRenderer(MakeRect(name, &parent));
        const std::vector<UI::UIVertex> quad = Quad(0, 0, 10, 10);
        renderer.SetVertices(quad.data(), 4);
        renderer.SetMaterial(m_Material, nullptr);
        return renderer;
    }
    // "name:kind" per element, a placeholder as "nested".
    std::vector<std::string> Elements()
    {
        // Entries are the mask kind as a number: 1 for a mask, 2 for its unmask element, 0 for the
        // rest. The list is as the last prepare left it.
        std::vector<std::string> out;
        UI::CanvasElementList& list = m_Canvas->GetElementList();
        for (int i = 0; i < list.GetElementCount(); ++i)
        {
            const UI::CanvasElement& element = list.GetElement(i);
            out.push_back(element.nestedCanvas ? "nested" : std::to_string(element.maskKind));
        }
        return out;
    }

    std::unique_ptr<ShaderParsingDevice> m_Device;
    std::unique_ptr<shader_object_test_support::ShaderObjects> m_Objects;
    // Not owned: the canvas lives and dies with its game object, which the base fixture's teardown
    // takes.
    UI::Canvas* m_Canvas = nullptr;
    Darev::Material* m_Material = nullptr;
};

TEST_F(CanvasElementListTest, AMasksSecondElementFollowsItsSubtree)
{
    GameObject& root = *m_Canvas->GetGameObject();
    UI::CanvasRenderer& mask = MakeElement("Mask", root);
    mask.SetIsMask(true);
    UI::CanvasRenderer& first = MakeElement("First", *mask.GetGameObject());
    MakeElement("Second", *mask.GetGameObject());
    UI::CanvasRenderer& after = MakeElement("After", root);
    // Four renderers become five elements: the mask comes before its two children and its unmask
    // element after them.
    m_Canvas->PrepareForRendering();
    EXPECT_EQ(Elements(), (std::vector<std::string>{"1", "0", "0", "2", "0"}));
    UI::CanvasElementList& list = m_Canvas->GetElementList();
    EXPECT_EQ(list.GetElement(0).material, mask.GetMaskMaterialID());
    EXPECT_EQ(list.GetElement(1).material, first.GetMaterialID());
    EXPECT_EQ(list.GetElement(3).material, mask.GetUnmaskMaterialID());
    // The unmask element sorts as its mask.
    EXPECT_EQ(list.GetElement(3).orderIndex, 0);
    // The unmask element uses up depth 3, so the next renderer is 4 and not 3.
    EXPECT_EQ(after.GetAbsoluteDepth(), 4);
    EXPECT_EQ(mask.GetUnmaskRegistration().depth, 3);
}

TEST_F(CanvasElementListTest, ANestedCanvasDrawsWhereItsFirstElementStands)
{
    GameObject& root = *m_Canvas->GetGameObject();
    UI::CanvasRenderer& before = MakeElement("Before", root);
    GameObject& nestedObject = MakeRect("Nested", &root);
    UI::Canvas& nested = AddCanvas(nestedObject, UI::kWorldSpace);
    ASSERT_EQ(nested.GetParentCanvas(), m_Canvas);
    // This renderer belongs to the nested canvas, so the outer list shows only a placeholder in
    // its place.
    UI::CanvasRenderer& inside = MakeElement("Inside", nestedObject);
    UI::CanvasRenderer& after = MakeElement("After", root);
    EXPECT_TRUE(m_Canvas->PrepareForRendering());
    EXPECT_EQ(Elements(), (std::vector<std::string>{"0", "nested", "0"}));
    EXPECT_EQ(nested.GetNestedOrderIndex(), 0.0f);
    // Drawing prepares the nested canvas in its turn, which numbers the whole tree again.
    EXPECT_TRUE(nested.PrepareForRendering());
    // Depths run through both canvases in hierarchy order, so the nested canvas's element gets the
    // number between its outer neighbours.
    EXPECT_EQ(before.GetAbsoluteDepth(), 0);
    EXPECT_EQ(inside.GetAbsoluteDepth(), 1);
    EXPECT_EQ(after.GetAbsoluteDepth(), 2);
    // The placeholder is a batch of its own between the two images.
    EXPECT_EQ(m_Canvas->GetBatchCount(), 3);
    EXPECT_TRUE(m_Canvas->GetBatchedMeshes().at(0).batches[1].placeholder);
}

TEST_F(CanvasElementListTest, ACanvasOfAlphaZeroBatchesNothing)
{
    MakeElement("Image", *m_Canvas->GetGameObject());
    AddGroup(*m_Canvas->GetGameObject(), 0.0f);
    // False means there is nothing to draw. The element is still collected, as the count below
    // shows; only the batching is skipped.
    EXPECT_FALSE(m_Canvas->PrepareForRendering());
    EXPECT_EQ(m_Canvas->GetElementList().GetElementCount(), 1);
}

TEST_F(CanvasElementListTest, ChangesMadeBeforeACanvasBecomesNestedStillReachItsElements)
{
    UI::Canvas& parent = AddCanvas(MakeRect("Parent"), UI::kWorldSpace);
    RectOf(*m_Canvas->GetGameObject()).SetParent(&RectOf(*parent.GetGameObject()), 0);
    // With its own sorting the canvas is handled apart from its parent, although its transform is
    // already below it.
    m_Canvas->SetOverrideSorting(true);
    m_Canvas->CheckConsistency();
    UI::CanvasRenderer& image = MakeElement("Image", *m_Canvas->GetGameObject());
    m_Canvas->PrepareForRendering();
    // The change is left waiting on purpose: no prepare runs before the canvas is filed anew.
    image.SetColor(ColorRGBAf{0, 1, 0, 1});
    // Filed under its parent again: it leaves the manager's list with its renderer still dirty.
    m_Canvas->SetOverrideSorting(false);
    m_Canvas->CheckConsistency();
    ASSERT_EQ(parent.GetNestedCanvases(), std::vector<UI::Canvas*>{m_Canvas});
    m_Canvas->PrepareForRendering();
    EXPECT_EQ(m_Canvas->GetElementList().GetElement(0).color.g, 1.0f);
    // A new renderer's red is 1, so this is the channel that proves the waiting colour arrived.
    EXPECT_EQ(m_Canvas->GetElementList().GetElement(0).color.r, 0.0f);
}
} // namespace canvas_batch_tests
