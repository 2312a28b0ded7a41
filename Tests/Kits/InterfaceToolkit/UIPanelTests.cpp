// Panels over the player loop: neighbours of one material merged into one pooled draw call built
// once, split by another material, render queues numbered across panels by their modes, hidden
// widgets leaving their batch or moving to another panel, widgets and panels switched on late in a
// frame drawn in that frame, pooling when panels go, and the draw call's own checks.
#include <algorithm>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Tests/Kits/InterfaceToolkit/PanelTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// Switches its target off when called: a callback that hides part of the interface mid-update.
class ToolkitPanelSwitch : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitPanelSwitch, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitPanelSwitch")
public:
    // Needs a target: there is no null check, so a test sets it before the frame that fires the
    // callback.
    void Off() { target->SetActive(false); }

    SE::GameObject* target = nullptr;

    template <class D>
    D* Callback()
    {
        // The method is found by its registered name and bound to this instance, so renaming Off
        // means changing the string here too; without a match the result is null and the test
        // would run with no callback at all.
        ScriptClass* klass = ScriptClassOf<ToolkitPanelSwitch>();
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
            if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == "Off")
                return ScriptDelegateCreate<D>(this, ScriptRuntime::ClassGetMethod(klass, i));
        return nullptr;
    }
};

SCRIPT_MEMBERS(ToolkitPanelSwitch)
{
    SCRIPT_FIELD(target).NotSerialized();
    // Callback searches the class's registered methods, so it depends on this entry.
    SCRIPT_METHOD(Off);
}

// Switches its targets on in its late update, once: what an animator does when it shows a panel
// after the frame's updates and their starts have run, before the panels draw.
class ToolkitLateSwitch : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitLateSwitch, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitLateSwitch")
public:
    void LateUpdate()
    {
        if (!armed)
            return;
        // Disarmed before anything is switched on, so each arming acts in one late update and
        // later frames leave the targets alone.
        armed = false;
        // The first target is switched on before the second, and an empty slot is skipped, so a
        // test may fill just one.
        for (SE::GameObject* target : {first, second})
            if (target != nullptr)
                target->SetActive(true);
    }

    SE::GameObject* first = nullptr;
    SE::GameObject* second = nullptr;
    bool armed = false;
};

SCRIPT_MEMBERS(ToolkitLateSwitch)
{
    SCRIPT_FIELD(first).NotSerialized();
    SCRIPT_FIELD(second).NotSerialized();
    SCRIPT_FIELD(armed).NotSerialized();
    SCRIPT_METHOD(LateUpdate);
}

namespace PanelCases
{
const SE::Color kRed(1, 0, 0, 1);
const SE::Color kBlue(0, 0, 1, 1);

// Runs the panels on a recording device instead of a GL one: nothing is rasterised, but the
// buffers count their uploads, which lets a test tell a batch left alone from one that was sent
// again.
class UIPanelTest : public PanelTest
{
protected:
    void SetUp() override
    {
        // The recording device goes in before the base fixture is set up, so that buffers made
        // from then on are the recording kind VertexUploads casts to.
        m_Previous = GetGfxDevicePointer();
        SetGfxDevice(&m_Device);
        PanelTest::SetUp();
    }
    void TearDown() override
    {
        // The base fixture cleans up while the recording device is still current; only then does
        // the earlier device return.
        PanelTest::TearDown();
        SetGfxDevice(m_Previous);
    }

    static int VertexUploads(UIDrawCall* dc)
    {
        // The cast is unchecked and holds only under the device installed in SetUp. A mesh without
        // a vertex buffer gives -1, which keeps it apart from a buffer with no uploads; tests
        // compare the count before and after a frame rather than its absolute value.
        auto* buffer = static_cast<RecordingVBO*>(EngineMesh(dc)->GetSharedVBO(kVertexPositionMask));
        return buffer != nullptr ? buffer->vertexUploads : -1;
    }
    static std::vector<int32_t> Queues(UIPanel* panel)
    {
        std::vector<int32_t> queues;
        for (UIDrawCall* dc : DrawCalls(panel))
            queues.push_back(dc->get_finalRenderQueue());
        return queues;
    }
    // A panel with `count` draw calls: quads of alternating materials at rising depths.
    UIPanel* PanelOfCalls(const char* name, int32_t count)
    {
        UIPanel* panel = NewPanel(name);
        // Both materials are new for each panel. Neighbours in depth never share one, so nothing
        // merges: a count of 3 gives A, B, A and three draw calls, although the first and last use
        // the same material.
        SE::Material* a = NewMaterial("A");
        SE::Material* b = NewMaterial("B");
        for (int32_t i = 0; i < count; ++i)
            NewQuad("Quad", panel->get_gameObject(), i % 2 == 0 ? a : b, kRed, 0.0f, 0.0f, i);
        return panel;
    }

    RecordingGfxDevice m_Device;
    GfxDevice* m_Previous = nullptr;
};


TEST_F(UIPanelTest, NeighboursOfOneMaterialShareOneDrawCallBuiltOnce)
{
    UIPanel* panel = NewPanel("Panel");
    SE::Material* material = NewMaterial();
    ToolkitTestQuad* red = NewQuad("Red", panel->get_gameObject(), material, kRed, 0.0f, 0.0f, 0);
    ToolkitTestQuad* blue = NewQuad("Blue", panel->get_gameObject(), material, kBlue, 30.0f, 0.0f, 1);
    RunFrame();

    const std::vector<UIDrawCall*> calls = DrawCalls(panel);
    ASSERT_EQ(calls.size(), 1u);
    UIDrawCall* dc = calls[0];
    EXPECT_EQ(dc->widgetCount, 2);
    EXPECT_EQ(dc->get_finalRenderQueue(), 3000);
    // Two quads of two triangles each.
    EXPECT_EQ(dc->get_triangles(), 4);
    EXPECT_EQ(EngineMesh(dc)->GetVertexCount(), 8u);
    // Quad n uses the vertices from 4n on, so the second quad repeats the pattern 0, 1, 2, 2, 3, 0
    // with 4 added.
    EXPECT_EQ(Triangles(dc), (std::vector<int32_t>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
    EXPECT_EQ(ScriptRuntime::StringToUTF8(dc->get_dynamicMaterial()->get_name()), "[RIRI] Widgets");
    // Panel space: the red quad's corners, then the blue one's from its left edge at -20.
    ScriptArrayOf<SE::Vector3>* positions = dc->GetComponent<SE::MeshFilter>()->get_sharedMesh()->get_vertices();
    EXPECT_EQ((*positions)[0], SE::Vector3(-50, -50, 0));
    // Vertex 6 is the third corner of the blue quad: centre 30 plus half a width of 50 gives x 80.
    EXPECT_EQ((*positions)[6], SE::Vector3(80, 50, 0));
    EXPECT_EQ(red->drawCall.Get(), dc);
    EXPECT_EQ(blue->drawCall.Get(), dc);

    // The count after the first build is the baseline for the two frames that follow.
    const int uploads = VertexUploads(dc);
    RunFrame();
    EXPECT_EQ(red->fills, 1) << "an unchanged frame fills nothing";
    EXPECT_EQ(blue->fills, 1);
    EXPECT_EQ(VertexUploads(dc), uploads) << "and uploads nothing";
    // The same pointers in the same order: the batch was kept, not pooled and fetched again.
    EXPECT_EQ(DrawCalls(panel), calls);

    // A colour change refills the one widget and its batch, which stays.
    red->set_color(SE::Color(0, 1, 0, 1));
    RunFrame();
    EXPECT_EQ(red->fills, 2);
    EXPECT_EQ(blue->fills, 1);
    EXPECT_EQ(DrawCalls(panel), calls);
    // Both quads live in one vertex buffer, so refilling the red one sends the whole batch once,
    // while the blue one's own fill count stays put.
    EXPECT_EQ(VertexUploads(dc), uploads + 1);
    EXPECT_EQ((*dc->GetComponent<SE::MeshFilter>()->get_sharedMesh()->get_vertices()).GetLength(), 8);
}

TEST_F(UIPanelTest, ANewWidgetBesideBatchesAtTheLowestDepthTakesTheRangeItsDepthFallsIn)
{
    UIPanel* panel = NewPanel("Panel");
    // Made in this order, b sorts after a among equal depths (the later object's id is lower).
    SE::Material* b = NewMaterial("B");
    SE::Material* a = NewMaterial("A");
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be spelled as one negated int literal.
    const int32_t lowest = -2147483647 - 1;
    NewQuad("LowestA", panel->get_gameObject(), a, kRed, 0.0f, 0.0f, lowest);
    NewQuad("LowestB", panel->get_gameObject(), b, kBlue, 0.0f, 0.0f, lowest);
    NewQuad("FiveB", panel->get_gameObject(), b, kBlue, 0.0f, 0.0f, 5);
    RunFrame();
    // In depth order the materials run a, b, b: LowestA stands alone and LowestB merges with
    // FiveB, whose batch therefore reaches from the lowest depth to 5.
    ASSERT_EQ(DrawCalls(panel).size(), 2u);

    // The first batch holds the lowest depth alone; depth 3 lies in the second batch's range and
    // differs from it, so the batches are built again around it, in depth order.
    NewQuad("ThreeA", panel->get_gameObject(), a, kRed, 0.0f, 0.0f, 3);
    RunFrame();
    std::vector<int32_t> starts;
    for (UIDrawCall* dc : DrawCalls(panel))
        starts.push_back(dc->depthStart);
    // With ThreeA in between, the order is a, b, a, b. The second batch has to break in two around
    // depth 3, which makes four draw calls.
    EXPECT_EQ(starts, (std::vector<int32_t>{lowest, lowest, 3, 5}));
}

TEST_F(UIPanelTest, AnotherMaterialSplitsTheRunAndTakesTheNextQueue)
{
    UIPanel* panel = NewPanel("Panel");
    NewQuad("Red", panel->get_gameObject(), NewMaterial("Red"), kRed, 0.0f, 0.0f, 0);
    NewQuad("Blue", panel->get_gameObject(), NewMaterial("Blue"), kBlue, 30.0f, 0.0f, 1);
    RunFrame();
    EXPECT_EQ(Queues(panel), (std::vector<int32_t>{3000, 3001}));
}

TEST_F(UIPanelTest, RenderQueuesRunAcrossPanelsByTheirModes)
{
    UIPanel* first = PanelOfCalls("First", 2);
    UIPanel* second = PanelOfCalls("Second", 3);
    // Both panels start at equal depth; raising the second one fixes which of them is numbered
    // first.
    second->set_depth(1);
    RunFrame();
    EXPECT_EQ(Queues(first), (std::vector<int32_t>{3000, 3001}));
    EXPECT_EQ(Queues(second), (std::vector<int32_t>{3002, 3003, 3004}));

    // The mode and the start are plain fields, so a change shows in the queues only after the next
    // frame.
    first->renderQueue = UIPanel::RenderQueue::StartAt;
    first->startingRenderQueue = 4000;
    RunFrame();
    EXPECT_EQ(Queues(first), (std::vector<int32_t>{4000, 4001}));
    // The numbering carries on from the first panel's start: 4000 plus its two draw calls gives
    // 4002.
    EXPECT_EQ(Queues(second), (std::vector<int32_t>{4002, 4003, 4004}));

    first->renderQueue = UIPanel::RenderQueue::Explicit;
    first->startingRenderQueue = 3500;
    RunFrame();
    // In explicit mode the panel's draw calls share one queue instead of counting up, so the panel
    // uses up a single number and the next one starts at 3501.
    EXPECT_EQ(Queues(first), (std::vector<int32_t>{3500, 3500}));
    EXPECT_EQ(second->startingRenderQueue, 3501);
}

TEST_F(UIPanelTest, AWidgetFadedOutLeavesItsBatch)
{
    UIPanel* panel = NewPanel("Panel");
    SE::Material* material = NewMaterial();
    NewQuad("Red", panel->get_gameObject(), material, kRed, 0.0f, 0.0f, 0);
    ToolkitTestQuad* blue = NewQuad("Blue", panel->get_gameObject(), material, kBlue, 30.0f, 0.0f, 1);
    RunFrame();
    // Not quite zero on purpose: an alpha this small already counts as invisible.
    blue->set_alpha(0.0005f);
    RunFrame();
    const std::vector<UIDrawCall*> calls = DrawCalls(panel);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->widgetCount, 1);
    EXPECT_EQ(calls[0]->get_triangles(), 2) << "4 vertices";
    // The index list shrinks along with the vertices; leftover indices 4 to 7 would point past the
    // four that remain.
    EXPECT_EQ(Triangles(calls[0]), (std::vector<int32_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_FALSE(blue->get_hasVertices());
    // The widget's link to the draw call is cleared as well, so it no longer refers to a batch it
    // has left.
    EXPECT_EQ(blue->drawCall.Get(), nullptr);
}

TEST_F(UIPanelTest, PanelsThatGoPoolTheirDrawCallsAndTheLastReleasesThem)
{
    UIPanel* first = PanelOfCalls("First", 2);
    UIPanel* second = PanelOfCalls("Second", 1);
    RunFrame();
    // The list is copied while the panel is enabled, because disabling it takes the draw calls
    // away from the panel.
    const std::vector<UIDrawCall*> calls = DrawCalls(first);
    first->set_enabled(false);
    ASSERT_EQ(UIDrawCall::get_inactiveList()->size, 2);
    for (UIDrawCall* dc : calls)
    {
        EXPECT_FALSE(dc->get_gameObject()->get_activeSelf());
        EXPECT_EQ(dc->get_dynamicMaterial(), nullptr) << "a pooled draw call keeps no material";
    }
    // The second panel is still enabled and holds its own draw call, which also keeps the pool
    // from being released here.
    EXPECT_EQ(UIDrawCall::get_activeList()->size, 1);

    // A panel that comes back takes them from the pool.
    first->set_enabled(true);
    RunFrame();
    EXPECT_EQ(UIDrawCall::get_inactiveList()->size, 0);
    // Either pooled draw call may come back first, so the check does not fix the order of reuse.
    EXPECT_TRUE(DrawCalls(first)[0] == calls[1] || DrawCalls(first)[0] == calls[0]);

    // The order matters: the first panel's draw calls go to the pool, and only when the second,
    // the last one enabled, goes too is the pool emptied.
    first->set_enabled(false);
    second->set_enabled(false);
    EXPECT_EQ(UIDrawCall::get_activeList()->size, 0);
    EXPECT_EQ(UIDrawCall::get_inactiveList()->size, 0) << "the last panel released the pool";
}

TEST_F(UIPanelTest, AWidgetOrPanelSwitchedOffByACallbackMidUpdateLeavesTheRestDrawn)
{
    SE::Material* material = NewMaterial();
    UIPanel* first = NewPanel("First");
    ToolkitTestQuad* a = NewQuad("A", first->get_gameObject(), material, kRed, 0.0f, 0.0f, 0);
    NewQuad("B", first->get_gameObject(), material, kRed, 0.0f, 0.0f, 1);
    ToolkitTestQuad* c = NewQuad("C", first->get_gameObject(), material, kRed, 0.0f, 0.0f, 2);
    UIPanel* second = NewPanel("Second");
    NewQuad("D", second->get_gameObject(), material, kBlue, 0.0f, 0.0f, 0);
    UIPanel* third = NewPanel("Third");
    NewQuad("E", third->get_gameObject(), material, kBlue, 0.0f, 0.0f, 0);

    // The first widget's move hides the last of its panel; the first panel's new geometry hides
    // the last panel, each while the loop over them runs.
    auto* hideWidget = first->get_gameObject()->AddComponent<ToolkitPanelSwitch>();
    hideWidget->target = c->get_gameObject();
    // The delegates are set before the first frame, so the hiding happens while the panels are
    // being built for the first time rather than in a settled scene.
    a->onChange = hideWidget->Callback<UIWidget::OnDimensionsChanged>();
    auto* hidePanel = first->get_gameObject()->AddComponent<ToolkitPanelSwitch>();
    hidePanel->target = third->get_gameObject();
    first->onGeometryUpdated = hidePanel->Callback<UIPanel::OnGeometryUpdated>();
    RunFrame();
    // The second frame shows that the lists shortened during the first one leave a steady state
    // behind.
    RunFrame();
    ASSERT_EQ(DrawCalls(first).size(), 1u);
    EXPECT_EQ(DrawCalls(first)[0]->widgetCount, 2) << "A and B";
    // The second panel sits between the one that fires the callback and the one that vanishes, so
    // it would be the one missed if the loop lost its place.
    ASSERT_EQ(DrawCalls(second).size(), 1u);
    EXPECT_TRUE(DrawCalls(third).empty());
}

TEST_F(UIPanelTest, WidgetsAndPanelsSwitchedOnBeforeTheirStartAreDrawnInThatFrame)
{
    // The switch's late update runs before the panels' (it was made first), as the animator's
    // pass does: what it shows starts only after the panels have drawn, unless they start it.
    auto* switcher = NewObject("Switch")->AddComponent<ToolkitLateSwitch>();
    SE::Material* material = NewMaterial();
    UIPanel* shown = NewPanel("Shown");
    NewQuad("Stays", shown->get_gameObject(), material, kRed, 0.0f, 0.0f, 0);
    ToolkitTestQuad* joins = NewQuad("Joins", shown->get_gameObject(), material, kBlue, 30.0f, 0.0f, 1);
    // Switched off before any frame has run, so neither the widget nor the panel below has started
    // when the switch shows them.
    joins->get_gameObject()->SetActive(false);
    UIPanel* later = NewPanel("Later");
    ToolkitTestQuad* inLater = NewQuad("InLater", later->get_gameObject(), material, kBlue, 0.0f, 0.0f, 0);
    later->get_gameObject()->SetActive(false);
    RunFrame();
    ASSERT_EQ(DrawCalls(shown).size(), 1u);
    // Only the quad that stays is in the batch, which gives the later count of 2 its meaning.
    EXPECT_EQ(DrawCalls(shown)[0]->widgetCount, 1);

    switcher->first = joins->get_gameObject();
    switcher->second = later->get_gameObject();
    // Both targets are set before arming, since the switch acts once and then ignores later
    // changes to them.
    switcher->armed = true;
    RunFrame();
    ASSERT_EQ(DrawCalls(shown).size(), 1u);
    EXPECT_EQ(DrawCalls(shown)[0]->widgetCount, 2) << "the widget switched on joins its panel's batch at once";
    EXPECT_EQ(joins->fills, 1);
    ASSERT_EQ(DrawCalls(later).size(), 1u) << "the panel switched on draws its widget at once";
    EXPECT_EQ(inLater->drawCall.Get(), DrawCalls(later)[0]);

    // The engine's own start that follows does not start them again.
    RunFrame();
    // Still one fill: a second start would have marked the widget as changed and filled it again.
    EXPECT_EQ(joins->fills, 1);
    EXPECT_EQ(inLater->fills, 1);
    EXPECT_EQ(DrawCalls(later).size(), 1u);
}

TEST_F(UIPanelTest, APooledDrawCallDestroyedFromOutsideIsPassedOverWhenTheNextIsMade)
{
    UIPanel* first = PanelOfCalls("First", 1);
    // The second panel is there to stay enabled; without it, disabling the first would release the
    // pool and leave no pooled draw call to destroy.
    PanelOfCalls("Second", 1);
    RunFrame();
    UIDrawCall* pooled = DrawCalls(first)[0];
    first->set_enabled(false);
    ASSERT_EQ(UIDrawCall::get_inactiveList()->size, 1);
    // Destroying the object goes around the pool, whose list still holds an entry for it when the
    // next draw call is asked for.
    SE::Object::DestroyImmediate(pooled->get_gameObject());

    first->set_enabled(true);
    RunFrame();
    ASSERT_EQ(DrawCalls(first).size(), 1u);
    // A plain null test is not enough: a destroyed object can leave a non-null pointer behind, and
    // the engine's conversion to bool tells the two apart.
    EXPECT_TRUE(SE::Object::op_Implicit(DrawCalls(first)[0])) << "a new one in its place";
    // The dead entry has left the list too, so it cannot be met again later.
    EXPECT_EQ(UIDrawCall::get_inactiveList()->size, 0);
}

TEST_F(UIPanelTest, DrawCallsRefuseBatchesTheyCannotHold)
{
    UIPanel* panel = NewPanel("Panel");
    ToolkitTestQuad* many = NewQuad("Many", panel->get_gameObject(), NewMaterial(), kRed, 0.0f, 0.0f, 0);
    // 64996 vertices are 16249 quads, the largest count of whole quads below the limit of 65000.
    many->quads = 64996 / 4;
    RunFrame();
    ASSERT_EQ(DrawCalls(panel).size(), 1u);
    UIDrawCall* dc = DrawCalls(panel)[0];
    EXPECT_EQ(EngineMesh(dc)->GetVertexCount(), 64996u);

    // One quad more reaches 65000 exactly, which is already refused: the limit itself is excluded.
    many->quads = 65000 / 4;
    // Writing the field tells the widget nothing, so it has to be marked by hand to be filled
    // again.
    many->MarkAsChanged();
    RunFrame();
    // The refused batch keeps its draw call; only its geometry goes.
    ASSERT_EQ(DrawCalls(panel), std::vector<UIDrawCall*>{dc});
    EXPECT_EQ(dc->get_triangles(), 0);
    EXPECT_EQ(EngineMesh(dc)->GetVertexCount(), 0u) << "the mesh is cleared";
    const std::vector<std::string>& lines = m_Log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Too many vertices on one panel: 65000"), lines.end());
    EXPECT_NE(dc->get_dynamicMaterial(), nullptr) << "the renderer and material are still brought up to date";

    // A single vertex cannot form a quad, so this call to UpdateGeometry takes the other refusal,
    // the one for counts that are not a multiple of four.
    dc->verts->Add(SE::Vector3(0, 0, 0));
    dc->UpdateGeometry(1);
    EXPECT_EQ(lines.back(), "UIWidgets must fill the buffer with 4 vertices per quad. Found 1");
    // The buffer is emptied on refusal as well, so the stray vertex cannot leak into the next
    // fill.
    EXPECT_EQ(dc->verts->size, 0);
}

TEST_F(UIPanelTest, BatchesOfOneSizeShareTheirIndicesAndTheCacheKeepsEleven)
{
    UIPanel* panel = NewPanel("Panel");
    ToolkitTestQuad* a = NewQuad("A", panel->get_gameObject(), NewMaterial("A"), kRed, 0.0f, 0.0f, 0);
    ToolkitTestQuad* b = NewQuad("B", panel->get_gameObject(), NewMaterial("B"), kRed, 0.0f, 0.0f, 1);
    RunFrame();
    const std::vector<UIDrawCall*> calls = DrawCalls(panel);
    ASSERT_EQ(calls.size(), 2u);
    // The cache is static and shared by the draw calls, so the exact size also requires that it
    // was empty when the test began.
    ASSERT_EQ(UIDrawCall::mCache->size, 1) << "one index array for two batches of one quad";

    ScriptArrayOf<int32_t>* first = (*UIDrawCall::mCache->buffer)[0];
    // Sizes 2 to 12 add eleven arrays to the one for a single quad, twelve in all, one more than
    // the cache keeps.
    for (int32_t quads = 2; quads <= 12; ++quads)
    {
        a->quads = quads;
        a->MarkAsChanged();
        RunFrame();
    }
    EXPECT_EQ(UIDrawCall::mCache->size, 11);
    EXPECT_NE((*UIDrawCall::mCache->buffer)[0], first) << "the twelfth size evicted the oldest";
    // Only the first widget changes, and it sits in a batch of its own, so the other is not filled
    // again even though the array for its size was evicted.
    EXPECT_EQ(b->fills, 1);
}

TEST_F(UIPanelTest, ClearingTheActiveDrawCallsPoolsThem)
{
    UIPanel* panel = PanelOfCalls("Panel", 2);
    RunFrame();
    const std::vector<UIDrawCall*> calls = DrawCalls(panel);
    // The panel stays enabled here, unlike when the last panel goes, so the pool is not released
    // and keeps both draw calls.
    UIDrawCall::ClearAll();
    EXPECT_EQ(UIDrawCall::get_activeList()->size, 0);
    ASSERT_EQ(UIDrawCall::get_inactiveList()->size, 2) << "kept for reuse, not lost";
    for (UIDrawCall* dc : calls)
        EXPECT_FALSE(dc->get_gameObject()->get_activeSelf());
}

TEST_F(UIPanelTest, AShaderWithoutClippedVariantsDrawsUnclippedAndStillBatches)
{
    // A shader with no clipped counterpart under any name, which makes the lookup for one clip
    // region fail.
    m_Shaders->Add(R"(Shader "Test/Plain" { SubShader { Pass { Lighting Off ColorMaterial AmbientAndDiffuse } } })");
    auto* material = ScriptNew<SE::Material>(FindShader("Test/Plain"));
    m_ObjectIDs.push_back(material->GetInstanceID());
    UIPanel* panel = NewPanel("Clip");
    panel->set_clipping(UIDrawCall::Clipping::SoftClip);
    NewQuad("A", panel->get_gameObject(), material, kRed, 0.0f, 0.0f, 0);
    RunFrame();
    ASSERT_EQ(DrawCalls(panel).size(), 1u);
    UIDrawCall* dc = DrawCalls(panel)[0];
    EXPECT_EQ(ScriptRuntime::StringToUTF8(dc->get_dynamicMaterial()->get_shader()->get_name()), "Test/Plain");
    ASSERT_NE(dc->get_shader(), nullptr) << "the failed lookup does not take the shader asked for";
    EXPECT_EQ(ScriptRuntime::StringToUTF8(dc->get_shader()->get_name()), "Test/Plain");

    // A neighbour of the same material joins the batch; the missing variant was reported once.
    NewQuad("B", panel->get_gameObject(), material, kBlue, 0.0f, 0.0f, 0);
    RunFrame();
    // Forces the batch to be made anew, which gives the draw call another occasion to look for the
    // variant and so to repeat the message.
    panel->RebuildAllDrawCalls();
    RunFrame();
    EXPECT_EQ(DrawCalls(panel).size(), 1u);
    EXPECT_EQ(DrawCalls(panel)[0]->widgetCount, 2);
    const std::vector<std::string>& lines = m_Log.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Test/Plain shader doesn't have a clipped shader version for 1 clip regions"),
              1);
}

TEST_F(UIPanelTest, WidgetsAreTransformedAgainOnlyWhenTheyMoveAndAlphaChainsDown)
{
    UIPanel* panel = NewPanel("Panel");
    SE::Material* material = NewMaterial();
    ToolkitTestQuad* parent = NewQuad("Parent", panel->get_gameObject(), material, kRed, 0.0f, 0.0f, 0);
    ToolkitTestQuad* child = NewQuad("Child", parent->get_gameObject(), material, kBlue, 0.0f, 0.0f, 1);
    RunFrame();
    // A second frame lets the panel settle, so the upload count read below belongs to a scene in
    // which nothing moves.
    RunFrame();
    UIDrawCall* dc = DrawCalls(panel)[0];
    const int uploads = VertexUploads(dc);

    SE::Transform* t = child->get_cachedTransform();
    t->set_localPosition(SE::Vector3(0.0001f, 0.0f, 0.0f));
    RunFrame();
    EXPECT_EQ(VertexUploads(dc), uploads) << "a ten-thousandth of a unit is no motion";
    // Well past the threshold, even when measured from the 0.0001 set before. The batch is sent
    // again with new positions, but the widget's own geometry is reused.
    t->set_localPosition(SE::Vector3(0.01f, 0.0f, 0.0f));
    RunFrame();
    EXPECT_EQ(VertexUploads(dc), uploads + 1) << "a hundredth is";
    EXPECT_EQ(child->fills, 1) << "moved, not refilled";

    parent->set_alpha(0.5f);
    child->set_alpha(0.5f);
    RunFrame();
    // The child's own 0.5 is multiplied by the 0.5 of the widget above it.
    EXPECT_FLOAT_EQ(child->finalAlpha, 0.25f);
    // Its own alpha and its parent's changed in the same frame, yet the child is filled once, not
    // twice.
    EXPECT_EQ(child->fills, 2);
}

TEST_F(UIPanelTest, AWidgetMovedUnderAnotherPanelIsDrawnByThatPanelAlone)
{
    UIPanel* first = NewPanel("First");
    UIPanel* second = NewPanel("Second");
    SE::Material* material = NewMaterial();
    ToolkitTestQuad* quad = NewQuad("Quad", first->get_gameObject(), material, kRed, 0.0f, 0.0f, 0);
    NewQuad("Stays", second->get_gameObject(), material, kBlue, 0.0f, 0.0f, 0);
    RunFrame();
    ASSERT_EQ(quad->panel.Get(), first);

    quad->get_transform()->set_parent(second->get_transform());
    // The hierarchy changed without the widget being told; this call makes it look for its panel
    // again.
    RIRITools::MarkParentAsChanged(quad->get_gameObject());
    // The change of panel takes effect at once, before a frame runs, so there is no moment at
    // which both panels list the widget.
    EXPECT_EQ(quad->panel.Get(), second);
    EXPECT_EQ(first->widgets->size, 0);
    RunFrame();
    // A panel left with no widgets gives up its draw call instead of keeping an empty one.
    EXPECT_TRUE(DrawCalls(first).empty());
    const std::vector<UIDrawCall*> calls = DrawCalls(second);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->widgetCount, 2);
}

TEST_F(UIPanelTest, AWidgetOnAnotherLayerThanItsPanelMovesToThePanelsLayer)
{
    UIPanel* panel = NewPanel("Panel");
    panel->get_gameObject()->set_layer(5);
    ToolkitTestQuad* quad = NewQuad("Quad", panel->get_gameObject(), NewMaterial(), kRed, 0.0f, 0.0f, 0);
    // Set explicitly after the quad was made, so the mismatch exists whatever layer it was given
    // under the panel.
    quad->get_gameObject()->set_layer(0);
    RunFrame();
    EXPECT_EQ(quad->get_gameObject()->get_layer(), 5);
    const std::vector<std::string>& lines = m_Log.Lines();
    // The warning is matched as a part of the line and counted: one correction should give one
    // warning.
    const auto warned = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find(" You can't place widgets on a layer different than the UIPanel that manages them.\n"
                         "If you want to move widgets to a different layer, parent them to a new panel instead. "
                         "Widget Quad has layer  which does not match managing UIPanel Panel on layer .") !=
               std::string::npos;
    });
    EXPECT_EQ(warned, 1);
}

TEST_F(UIPanelTest, WidgetsJoiningOrLeavingInsideABatchRefillItAndAtItsEdgeRebuild)
{
    UIPanel* panel = NewPanel("Panel");
    SE::Material* material = NewMaterial();
    NewQuad("Low", panel->get_gameObject(), material, kRed, 0.0f, 0.0f, 0);
    // The gap between depths 0 and 2 leaves room for a widget inside the batch's range.
    ToolkitTestQuad* high = NewQuad("High", panel->get_gameObject(), material, kRed, 0.0f, 0.0f, 2);
    RunFrame();
    // A rebuild releases the batch, and with it its private material.
    SE::Material* built = DrawCalls(panel)[0]->get_dynamicMaterial();

    ToolkitTestQuad* middle = NewQuad("Middle", panel->get_gameObject(), material, kRed, 0.0f, 0.0f, 1);
    RunFrame();
    ASSERT_EQ(DrawCalls(panel).size(), 1u);
    EXPECT_EQ(DrawCalls(panel)[0]->widgetCount, 3);
    // The private material serves as the batch's identity: the same pointer means the draw call
    // was refilled in place.
    EXPECT_EQ(DrawCalls(panel)[0]->get_dynamicMaterial(), built) << "joined without a rebuild";

    middle->set_enabled(false);
    RunFrame();
    EXPECT_EQ(DrawCalls(panel)[0]->widgetCount, 2);
    EXPECT_EQ(DrawCalls(panel)[0]->get_dynamicMaterial(), built) << "left from inside: refilled";

    // Depth 2 is the end of the batch's range, so losing this widget moves the range, while the
    // middle one could leave without touching it.
    high->set_enabled(false);
    RunFrame();
    EXPECT_EQ(DrawCalls(panel)[0]->widgetCount, 1);
    EXPECT_NE(DrawCalls(panel)[0]->get_dynamicMaterial(), built) << "left from the edge: rebuilt";
}

TEST_F(UIPanelTest, TheClipRegionPlacesCullsAndConstrains)
{
    UIPanel* panel = NewPanel("Panel");
    EXPECT_EQ(panel->GetViewSize(), SE::Vector2(320, 240)) << "unclipped: the screen";
    panel->set_clipping(UIDrawCall::Clipping::SoftClip);
    panel->set_baseClipRegion(SE::Vector4(0, 0, 300, 200));
    panel->set_clipOffset(SE::Vector2(0.0005f, 0));
    EXPECT_EQ(panel->get_clipOffset(), SE::Vector2(0, 0)) << "changes of 0.001 or less are ignored";
    panel->set_clipOffset(SE::Vector2(10, 0));
    // The offset is added to the centre of the base region, and the size stays as it was.
    EXPECT_EQ(panel->get_finalClipRegion(), SE::Vector4(10, 0, 300, 200));
    ScriptArrayOf<SE::Vector3>* corners = panel->get_worldCorners();
    // With the centre at 10 and half sizes of 150 and 100, x runs from -140 to 160 and y from -100
    // to 100; corner 0 is the bottom-left one and corner 2 the top-right.
    EXPECT_EQ((*corners)[0], SE::Vector3(-140, -100, 0));
    EXPECT_EQ((*corners)[2], SE::Vector3(160, 100, 0));

    // A widget whose edge touches the region's is visible; one a unit further is not.
    ToolkitTestQuad* quad = NewQuad("Quad", panel->get_gameObject(), NewMaterial(), kRed, 210.0f, 0.0f, 0);
    // The left edge is at 210 - 50 = 160, exactly the right edge of the region; at 211 it is at
    // 161 and the widget is culled.
    EXPECT_TRUE(panel->IsVisible(quad));
    quad->get_cachedTransform()->set_localPosition(SE::Vector3(211, 0, 0));
    EXPECT_FALSE(panel->IsVisible(quad));
    panel->set_clipping(UIDrawCall::Clipping::ConstrainButDontClip);
    EXPECT_TRUE(panel->IsVisible(quad)) << "a panel that does not clip culls nothing";
    quad->hideIfOffScreen = true;
    EXPECT_FALSE(panel->IsVisible(quad)) << "unless the widget asks for it";

    // Inside the area nothing moves; sizes of the region are even and at least 2.
    EXPECT_EQ(panel->CalculateConstrainOffset(SE::Vector2(0, 0), SE::Vector2(10, 10)), SE::Vector3(0, 0, 0));
    panel->SetRect(0, 0, 301, 1);
    // Odd sizes are rounded down to even, 301 to 300, and the height of 1 is raised to the minimum
    // of 2.
    EXPECT_EQ(panel->get_baseClipRegion(), SE::Vector4(0, 0, 300, 2));
    panel->set_alpha(1.5f);
    // Values above 1 are clamped when they are set.
    EXPECT_EQ(panel->get_alpha(), 1.0f);
    panel->set_alpha(0.0005f);
    // The world origin lies inside the region, so the panel's alpha alone makes the point
    // invisible.
    EXPECT_FALSE(panel->IsVisible(SE::Vector3(0, 0, 0))) << "a panel all but transparent shows nothing";
}

TEST_F(UIPanelTest, ClipCountsFollowTheEnclosingPanelsAndDepthsOrderThem)
{
    UIPanel* outer = NewPanel("Outer");
    UIPanel* masked = NewPanel("Masked", outer->get_gameObject());
    masked->set_clipping(UIDrawCall::Clipping::TextureMask);
    UIPanel* soft = NewPanel("Soft", masked->get_gameObject());
    soft->set_clipping(UIDrawCall::Clipping::SoftClip);
    RunFrame();
    // The outer panel does not clip and adds nothing; the texture mask and the panel's own soft
    // clip make two.
    EXPECT_EQ(soft->get_clipCount(), 2);
    EXPECT_EQ(soft->get_parentPanel(), masked);

    outer->set_depth(-5);
    soft->set_depth(3);
    // The depths are now -5, 0 and 3, and the next free one is the highest plus one.
    EXPECT_EQ(UIPanel::get_nextUnusedDepth(), 4);
    // The static list is already in depth order after the setter, without a frame in between.
    EXPECT_EQ((*UIPanel::get_list()->buffer)[0], outer);
    // A sort may compare an element with itself, and a comparison that did not give 0 there would
    // be inconsistent.
    EXPECT_EQ(UIPanel::CompareFunc(soft, soft), 0);
    // Adding one to the largest int would overflow, so the result has to stop at the highest
    // depth.
    soft->set_depth(2147483647);
    EXPECT_EQ(UIPanel::get_nextUnusedDepth(), 2147483647) << "none above the highest: the highest, not the lowest";
}
}
