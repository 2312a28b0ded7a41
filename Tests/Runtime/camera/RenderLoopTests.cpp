// The render loop and the forward loop on the recording device: what reaches the renderer
// batch (one batch for keys of equal state, single draws when an entry has two passes), the
// order of camera renderables among the queue's entries, the queue split and the sort rules;
// a stereo render's two eyes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "Runtime/camera/CanvasRenderHooks.h"
#include "Runtime/camera/ForwardRenderLoop.h"
#include "Runtime/camera/RenderLoop.h"
#include "Runtime/camera/VertexLitRenderLoop.h"
#include "Runtime/camera/renderers/IntermediateRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/RendererPropertyBlock.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Tests/Runtime/camera/CameraTestFixture.h"
#include "Tests/Runtime/camera/CullingTestSupport.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"

namespace render_loop_tests
{
using namespace RenderLoopTestSupport;
using Strings = std::vector<std::string>;

// Logs its queue into the batch recorder's order when drawn.
class OrderRenderable : public CameraRenderable
{
public:
    // Keeps a reference to the test's local recorder. The fixture owns the renderable and so
    // outlives that recorder, which means no frame may be drawn between the end of the test body
    // and TearDown's removal.
    OrderRenderable(ScopedBatchRecorder& recorder, std::string name) : m_Recorder(recorder), m_Name(std::move(name)) {}
    // Pushes into the same list that receives the recorder's "draw <name>" entries, so one vector
    // shows where a renderable fell among the mesh draws.
    void RenderRenderable(const CullResults&) override { m_Recorder.order.push_back(m_Name); }

private:
    ScopedBatchRecorder& m_Recorder;
    std::string m_Name;
};

// Fixture with one orthographic camera at z = -10 and one shared quad mesh. Tests add quads and
// camera renderables, run a frame, then read the batch recorder and the device's call list.
class RenderLoopTest : public CamerasOnRecordingDeviceTest<CullingTest>
{
protected:
    void SetUp() override
    {
        CamerasOnRecordingDeviceTest::SetUp();
        m_Device->makesCombiners = true; // the test materials are fixed function
        m_Camera = &MakeCamera("camera");
        m_Camera->SetOrthographic(true);
        m_Camera->SetOrthographicSize(5.0f);
        // Quads are placed at z = 0, so each of them lies 10 units ahead of the camera whatever
        // its x and y. The sort distance test relies on this.
        GameObjectTestClasses::TransformOf(*m_Camera->GetGameObject()).SetPosition(Vector3f(0, 0, -10));
        m_Mesh = NewColouredQuad({255, 255, 255, 255});
    }

    // The render manager was handed raw pointers, so the renderables are unregistered first, while
    // m_Renderables still owns them. The shared mesh goes last, after the base class has finished
    // with its own teardown.
    void TearDown() override
    {
        for (auto& [renderable, queue] : m_Renderables)
        {
            (void)queue;
            GetRenderManager().RemoveCameraRenderable(renderable.get());
        }
        CamerasOnRecordingDeviceTest::TearDown();
        DestroySingleObject(m_Mesh);
    }

    // Builds a quad object whose name is what the recorder logs, as in "draw opaque" for "opaque".
    // The renderer gets exactly one slot; a test that wants another count changes it afterwards.
    MeshRenderer& MakeQuad(const char* name, const Vector3f& position, InstanceID material)
    {
        GameObject& gameObject = Make(name);
        GameObjectTestClasses::TransformOf(gameObject).SetPosition(position);
        static_cast<MeshFilter*>(AddComponentByClassName(&gameObject, "MeshFilter"))
            ->SetSharedMesh(m_Mesh->GetInstanceID());
        auto* renderer = static_cast<MeshRenderer*>(AddComponentByClassName(&gameObject, "MeshRenderer"));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(0, material);
        // Pending renderer changes are applied here because some tests cull the camera directly
        // instead of going through RenderCameras. A test that alters a transform later has to
        // repeat the call.
        Renderer::UpdatePendingRenderers();
        return *renderer;
    }

    // The vector holds unique_ptrs, so when it grows only the pointers move and the address given
    // to the render manager stays valid.
    void AddRenderable(ScopedBatchRecorder& recorder, const char* name, int queue)
    {
        m_Renderables.emplace_back(std::make_unique<OrderRenderable>(recorder, name), queue);
        GetRenderManager().AddCameraRenderable(m_Renderables.back().first.get(), queue);
    }

    void Frame() { GetRenderManager().RenderCameras(); }

    Camera* m_Camera = nullptr;
    Mesh* m_Mesh = nullptr;
    ScopedTestMaterials m_Materials;
    // Owns the renderables; the int is the queue each was first added at. TearDown removes by
    // pointer alone, so a test may register one again at another queue without updating the pair.
    std::vector<std::pair<std::unique_ptr<OrderRenderable>, int>> m_Renderables;
};

// Three quads with one material differ only in position, so their keys have equal draw state and
// must end in a single batch of 3, with no single draws and the pass set up once.
TEST_F(RenderLoopTest, KeysOfEqualStateShareOnePassSetupAndOneBatch)
{
    const InstanceID material = m_Materials.Add({});
    for (int i = 0; i < 3; ++i)
        MakeQuad("quad", Vector3f(static_cast<float>(i), 0, 0), material);
    ScopedBatchRecorder recorder;
    // Drops the calls made while the scene was built, so the pass setups counted below belong to
    // this frame alone.
    m_Device->ClearCalls();
    Frame();
    EXPECT_EQ(recorder.batches, std::vector<int>{3});
    EXPECT_EQ(recorder.singles, 0);
    EXPECT_EQ(CountPassSetups(m_Device->calls), 1);
}

// Three entries with two passes give 3 x 2 = 6 keys. None of them may be merged, although all
// share one material, so 6 single draws and no batch are expected.
TEST_F(RenderLoopTest, AnEntryWithTwoUsablePassesFlushesTheBatchBeforeEachKey)
{
    TestMaterialLook twoPasses;
    twoPasses.passCount = 2;
    const InstanceID material = m_Materials.Add(twoPasses);
    for (int i = 0; i < 3; ++i)
        MakeQuad("quad", Vector3f(static_cast<float>(i), 0, 0), material);
    ScopedBatchRecorder recorder;
    m_Device->ClearCalls();
    Frame();
    EXPECT_TRUE(recorder.batches.empty());
    EXPECT_EQ(recorder.singles, 6);
    // First passes of every entry come first: one setup per pass, not per key.
    EXPECT_EQ(CountPassSetups(m_Device->calls), 2);
}

TEST_F(RenderLoopTest, PassesOfOtherLightModesAreLeftOutWithoutLights)
{
    // "FORWARDADD" needs an additive light; "VERTEX" belongs to the vertex-lit fallback only.
    TestMaterialLook material;
    material.passCount = 3;
    // The two passes to be skipped come first and the usable one last, so a loop that simply took
    // pass 0 or drew all three would fail. One draw and one setup are left.
    material.lightModes[0] = ShaderLab::kLightModeForwardAdd;
    material.lightModes[1] = ShaderLab::kLightModeVertex;
    material.lightModes[2] = ShaderLab::kLightModeForwardBase;
    MakeQuad("quad", Vector3f(0, 0, 0), m_Materials.Add(material));
    ScopedBatchRecorder recorder;
    m_Device->ClearCalls();
    Frame();
    EXPECT_EQ(recorder.singles, 1);
    EXPECT_EQ(CountPassSetups(m_Device->calls), 1);
}

// The pass reads _Color but not _Unused, while both are declared properties and both are in the
// block. Only the first may be copied to the material.
TEST_F(RenderLoopTest, ARenderersPropertyBlockReachesItsMaterialForTheValuesTheShaderReads)
{
    Shader* shader = m_Materials.Objects().Make(
        "Shader \"Test/Tinted\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) _Unused (\"Unused\", Float) = 0 "
        "} SubShader { Pass { Color [_Color] } } Fallback Off }");
    Darev::Material* material = m_Materials.Objects().MakeMaterial(shader);
    MeshRenderer& renderer = MakeQuad("quad", Vector3f(0, 0, 0), material->GetInstanceID());
    const int color = FastPropertyName("_Color").index;
    const int unused = FastPropertyName("_Unused").index;
    RendererPropertyBlock& block = renderer.GetOrCreatePropertyBlock();
    block.AddColor(color, ColorRGBAf{0.25f, 0.5f, 0.75f, 1.0f});
    block.AddFloat(unused, 3.0f);
    // The block was filled directly through its reference, so the renderer's hash is brought up to
    // date by hand. Draw states are compared by such a hash, not by the block's contents.
    renderer.UpdateCustomPropertiesHash();
    Frame();
    // The value is read back from the material after the frame: the loop writes the block's values
    // into the material itself, and they are still there once drawing is over.
    const ColorRGBAf written = material->GetColor(color);
    EXPECT_FLOAT_EQ(written.r, 0.25f);
    EXPECT_FLOAT_EQ(written.b, 0.75f);
    EXPECT_FLOAT_EQ(material->GetFloat(unused), 0.0f) << "no pass reads it";
    renderer.ClearPropertyBlock();
}

TEST_F(RenderLoopTest, CameraRenderablesDrawBeforeTheFirstEntryOfTheirQueue)
{
    // The braces fill the first field of the material look, the render queue, so this quad is
    // drawn at 2000.
    MakeQuad("opaque", Vector3f(0, 0, 0), m_Materials.Add({2000}));
    MakeQuad("at 2600", Vector3f(1, 0, 0), m_Materials.Add({2600}));
    MakeQuad("at 3000", Vector3f(2, 0, 0), m_Materials.Add({3000}));
    ScopedBatchRecorder recorder;
    AddRenderable(recorder, "renderable 3000", 3000);
    AddRenderable(recorder, "renderable 6000", 6000);
    Frame();
    // The renderable at 3000 waits until the first entry whose queue is at least 3000, so it
    // follows the quad at 2600 and precedes the one at 3000. The renderable at 6000 is missing
    // from the list.
    EXPECT_EQ(recorder.order, (Strings{"draw opaque", "draw at 2600", "renderable 3000", "draw at 3000"}));

    // Without an entry that reaches it, a renderable comes after the last entry; one at 5000
    // or more never draws.
    recorder.order.clear();
    m_Materials.Add({});
    GetRenderManager().RemoveCameraRenderable(m_Renderables[0].first.get());
    // The same object is registered again at 4000. It has to be removed first, or it would still
    // be listed at 3000 as well.
    GetRenderManager().AddCameraRenderable(m_Renderables[0].first.get(), 4000);
    Frame();
    // The logged name is still "renderable 3000", but its queue is now 4000. The last entry is at
    // 3000 and never reaches that, so the renderable follows "draw at 3000".
    EXPECT_EQ(recorder.order, (Strings{"draw opaque", "draw at 2600", "draw at 3000", "renderable 3000"}));
}

// Five quads go in and three entries come out. The one scaled to zero and the one without material
// slots add none; the others fall on either side of the limit, 2500 being the last opaque queue
// and 2501 the first transparent one.
TEST_F(RenderLoopTest, QueuesSplitAfter2500AndSkipUnscaledRenderers)
{
    MakeQuad("2500", Vector3f(0, 0, 0), m_Materials.Add({2500}));
    MakeQuad("2501", Vector3f(1, 0, 0), m_Materials.Add({2501}));
    MakeQuad("40000", Vector3f(1, 1, 0), m_Materials.Add({40000}));
    MeshRenderer& flat = MakeQuad("zero scale", Vector3f(2, 0, 0), m_Materials.Add({2000}));
    MeshRenderer& none = MakeQuad("no slots", Vector3f(3, 0, 0), 0);
    none.SetMaterialCount(0);
    GameObjectTestClasses::TransformOf(*flat.GetGameObject()).SetLocalScale(Vector3f(0, 0, 0));
    // The scale changed after MakeQuad had applied its pending changes, so they are applied once
    // more before culling.
    Renderer::UpdatePendingRenderers();

    // The stages of a frame are run by hand here, since the queues are inspected rather than
    // drawn: cull, hand the results to the loop, then build. The results stay in scope for as long
    // as the queues are read.
    CullResults results;
    m_Camera->Cull(results);
    RenderLoop& loop = m_Camera->GetRenderLoop();
    loop.PrepareForCamera(results, false);
    loop.BuildQueues();
    ASSERT_EQ(loop.GetOpaqueQueue().size(), 1u);
    ASSERT_EQ(loop.GetTransparentQueue().size(), 2u);
    EXPECT_EQ(loop.GetOpaqueQueue()[0].queue, 2500);
    EXPECT_EQ(loop.GetTransparentQueue()[0].queue, 2501);
    // 40000 does not fit a signed 16-bit field; a plain cast would give 40000 - 65536 = -25536 and
    // move the quad into the opaque queue.
    EXPECT_EQ(loop.GetTransparentQueue()[1].queue, 32767) << "a queue past 16 bits is held, not wrapped";
    // An orthographic camera sorts by view depth: 10 units ahead.
    EXPECT_FLOAT_EQ(loop.GetTransparentQueue()[0].sortDistance, -10.0f);
    EXPECT_FLOAT_EQ(loop.GetTransparentQueue()[0].viewDepth, 10.0f);
}

// Takes the keys by value because the sort works in place; the caller can then sort the same
// unsorted list again for the other queue. Returns the entry index of each key in sorted order.
std::vector<uint32_t> SortedForwardEntries(const RenderQueueEntry* entries, std::vector<ForwardPassKey> keys, bool opaque)
{
    SortForwardPassKeys(entries, keys.data(), keys.size(), opaque);
    std::vector<uint32_t> order;
    for (const ForwardPassKey key : keys)
        order.push_back(ForwardKeyEntry(key));
    return order;
}

TEST(ForwardPassSort, OpaqueNearToFarAndTransparentFarToNear)
{
    RenderQueueEntry entries[3];
    // Distances are negated, so -1 is the nearest and -9 the farthest. The opaque sort puts larger
    // values first, giving 1, 0, 2; the transparent sort puts smaller values first, giving 2, 0,
    // 1.
    entries[0].sortDistance = -5.0f;
    entries[1].sortDistance = -1.0f; // nearest
    entries[2].sortDistance = -9.0f;
    std::vector<ForwardPassKey> keys;
    for (uint32_t i = 0; i < 3; ++i)
        keys.push_back(MakeForwardPassKey(i, 0, 0, true, false));
    EXPECT_EQ(SortedForwardEntries(entries, keys, true), (std::vector<uint32_t>{1, 0, 2}));
    EXPECT_EQ(SortedForwardEntries(entries, keys, false), (std::vector<uint32_t>{2, 0, 1}));

    // Layer, order and queue decide first; in the opaque queue first passes before others.
    entries[2].queue = -1;
    keys = {MakeForwardPassKey(0, 1, 0, false, true), MakeForwardPassKey(1, 0, 0, true, true),
            MakeForwardPassKey(2, 0, 0, true, false)};
    SortForwardPassKeys(entries, keys.data(), keys.size(), true);
    EXPECT_EQ(ForwardKeyEntry(keys[0]), 2u);
    EXPECT_EQ(ForwardKeyEntry(keys[1]), 1u);
    // The last key is the second pass of entry 0: it is not a first pass, so it goes behind the
    // first pass of entry 1.
    EXPECT_EQ(ForwardKeyPass(keys[2]), 1);
}

// A NaN compares false with everything, so a plain "<" would treat it as equal to 1 and to 2
// alike. That breaks the ordering std::sort demands and makes the result undefined.
TEST(ForwardPassSort, NaNDistancesSortBeyondTheInfinities)
{
    // A distance that is not a number still has its place, so the order stays total: far to
    // near, a negative NaN before minus infinity and a positive one after plus infinity.
    const float distances[] = {std::nanf(""), 1.0f, -INFINITY, -std::nanf(""), 0.0f, INFINITY, -0.0f};
    // The seven distances are repeated over 40 entries, so that each value occurs at least five
    // times and the NaNs have to gather at the ends from many places.
    std::vector<RenderQueueEntry> entries(40);
    std::vector<ForwardPassKey> keys;
    for (uint32_t i = 0; i < entries.size(); ++i)
    {
        entries[i].sortDistance = distances[i % 7];
        keys.push_back(MakeForwardPassKey(i, 0, 0, true, false));
    }
    std::vector<float> sorted;
    for (const uint32_t entry : SortedForwardEntries(entries.data(), keys, false))
        sorted.push_back(entries[entry].sortDistance);
    ASSERT_EQ(sorted.size(), 40u);
    // Comparisons cannot tell the two kinds of NaN apart, so the sign bit is read instead.
    EXPECT_TRUE(std::isnan(sorted.front()) && std::signbit(sorted.front()));
    EXPECT_TRUE(std::isnan(sorted.back()) && !std::signbit(sorted.back()));
    // Despite its name the range starting here includes both infinities: it begins at the first
    // value that is a number, behind the negative NaNs, and ends at the next NaN.
    const auto finite = std::find_if(sorted.begin(), sorted.end(), [](float d) { return !std::isnan(d); });
    const auto positiveNaN = std::find_if(finite, sorted.end(), [](float d) { return std::isnan(d); });
    // is_sorted uses "<", for which -0.0 and 0.0 are equal, so the two zeros may stand in any
    // order among themselves.
    EXPECT_TRUE(std::is_sorted(finite, positiveNaN));
    // Without this check a number stranded behind the first positive NaN would go unnoticed,
    // because the sorted range above ends there.
    EXPECT_TRUE(std::all_of(positiveNaN, sorted.end(), [](float d) { return std::isnan(d); }));
}

// The orders of both loops and both queues field by field, as the steps list them; the
// vertex-lit orders sort static batch indices ascending and never compare the shader.
bool ReferenceLessOpaque(const RenderQueueEntry& a, const RenderQueueEntry& b, int passA, int passB, bool firstA,
                         bool firstB, uint32_t ka, uint32_t kb, bool staticBatchDescending)
{
    // Tuples compare their members from left to right, so the order of the members is the sort
    // priority. The flag is inverted because false sorts before true, and first passes have to
    // lead.
    const auto group = [](const RenderQueueEntry& e, bool first) {
        return std::make_tuple(e.sortingLayerIndex, e.sortingOrder, e.queue, !first, e.lightmapIndex);
    };
    if (group(a, firstA) != group(b, firstB))
        return group(a, firstA) < group(b, firstB);
    // The forward order runs 2, 1, 0, -1 and the vertex-lit order -1, 0, 1, 2. It is the one
    // difference between the loops that this function models.
    if (a.staticBatchIndex != b.staticBatchIndex)
        return staticBatchDescending ? a.staticBatchIndex > b.staticBatchIndex : a.staticBatchIndex < b.staticBatchIndex;
    // Slots are compared only when both entries have static batch index 0; for any other shared
    // index they are ignored and the pass number decides next.
    if (a.staticBatchIndex == 0 && a.materialSlot != b.materialSlot)
        return a.materialSlot < b.materialSlot;
    if (passA != passB)
        return passA < passB;
    // Larger means nearer, so this is near to far. Since -0.0 equals 0.0 here, such a pair falls
    // through to the custom order below.
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    if (a.customSortOrder != b.customSortOrder)
        return a.customSortOrder > b.customSortOrder;
    // The arguments are entry indices. Keys of one entry already differ by pass, so this last step
    // leaves no ties: the order is total, and std::sort not being stable makes no difference.
    return ka < kb;
}

// Compares the distance straight after layer, order and queue, ahead of anything that groups equal
// state, because blended surfaces have to be drawn far to near. Distance and custom order run the
// opposite way from the opaque rule.
bool ReferenceLessTransparent(const RenderQueueEntry& a, const RenderQueueEntry& b, int passA, int passB,
                              bool firstA, bool firstB, uint32_t ka, uint32_t kb, bool staticBatchDescending)
{
    const auto group = [](const RenderQueueEntry& e) { return std::make_tuple(e.sortingLayerIndex, e.sortingOrder, e.queue); };
    if (group(a) != group(b))
        return group(a) < group(b);
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance < b.sortDistance;
    if (a.customSortOrder != b.customSortOrder)
        return a.customSortOrder < b.customSortOrder;
    // This is reached only at equal distance and custom order. Two such entries with two passes
    // give A0 B0 A1 B1, while a farther entry draws all its passes before a nearer one starts.
    if (firstA != firstB)
        return firstA;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex;
    if (a.staticBatchIndex != b.staticBatchIndex)
        return staticBatchDescending ? a.staticBatchIndex > b.staticBatchIndex : a.staticBatchIndex < b.staticBatchIndex;
    if (a.staticBatchIndex == 0 && a.materialSlot != b.materialSlot)
        return a.materialSlot < b.materialSlot;
    if (passA != passB)
        return passA < passB;
    return ka < kb;
}

// Sorts the same shuffled keys with each loop's sort, for both queues, and compares the result
// with a std::sort that uses the plain reference rules.
TEST(ForwardPassSort, BothLoopsKeepTheFieldByFieldOrderOfBothQueues)
{
    // Few values per field, so that every field decides somewhere; signed fields cross zero and
    // distances include both zeros, which compare equal.
    std::mt19937 random(7);
    // Both bounds are included: pick(0, 2) gives 0, 1 or 2.
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const float distances[] = {-3.5f, -0.0f, 0.0f, 2.0f, -1e30f, 7.25f};
    // One key in plain form. Both the reference order and the packed keys of the two loops are
    // made from it.
    struct PassOfEntry
    {
        uint32_t entry;
        int pass;
        bool first, multiPass;
    };
    std::vector<RenderQueueEntry> entries(600);
    std::vector<PassOfEntry> passes;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        RenderQueueEntry& entry = entries[i];
        entry.sortingLayerIndex = static_cast<int16_t>(pick(-1, 1));
        entry.sortingOrder = static_cast<int16_t>(pick(-2, 1));
        entry.queue = static_cast<int16_t>(pick(0, 2) * 500 + 1000);
        entry.lightmapIndex = static_cast<uint16_t>(pick(0, 1) != 0 ? 255 : pick(0, 2));
        entry.staticBatchIndex = pick(-1, 2);
        entry.materialSlot = static_cast<uint16_t>(pick(0, 2));
        entry.sortDistance = distances[pick(0, 5)];
        // Gives 0 or 65535, the two ends of the unsigned 16-bit range. Read as signed, 65535 would
        // become -1 and sort on the wrong side of 0.
        entry.customSortOrder = static_cast<uint16_t>(pick(0, 1) * 65535);
        // Each entry gets one to three passes, so the 600 entries give between 600 and 1800 keys,
        // single-pass and multi-pass ones mixed.
        const int count = pick(1, 3);
        for (int pass = 0; pass < count; ++pass)
            passes.push_back(PassOfEntry{static_cast<uint32_t>(i), pass, pass == 0, count > 1});
    }
    // Without shuffling, the keys would arrive in rising entry and pass order, and a sort that
    // left out the final tie-break could still pass by keeping its input order.
    std::shuffle(passes.begin(), passes.end(), random);

    for (const bool opaque : {true, false})
    {
        for (const bool forward : {true, false})
        {
            SCOPED_TRACE(std::string(forward ? "forward " : "vertex lit ") + (opaque ? "opaque" : "transparent"));
            std::vector<PassOfEntry> reference = passes;
            std::sort(reference.begin(), reference.end(), [&](const PassOfEntry& a, const PassOfEntry& b) {
                const RenderQueueEntry& ea = entries[a.entry];
                const RenderQueueEntry& eb = entries[b.entry];
                // The forward flag goes in as staticBatchDescending, which selects the direction
                // in which that loop sorts static batch indices.
                return opaque ? ReferenceLessOpaque(ea, eb, a.pass, b.pass, a.first, b.first, a.entry, b.entry, forward)
                              : ReferenceLessTransparent(ea, eb, a.pass, b.pass, a.first, b.first, a.entry, b.entry,
                                                         forward);
            });
            // Compared as pairs of entry and pass. As the reference leaves no ties, each pair has
            // exactly one correct place.
            std::vector<std::pair<uint32_t, int>> expected;
            for (const PassOfEntry& pass : reference)
                expected.emplace_back(pass.entry, pass.pass);
            std::vector<std::pair<uint32_t, int>> sorted;
            if (forward)
            {
                std::vector<ForwardPassKey> keys;
                for (const PassOfEntry& pass : passes)
                    keys.push_back(MakeForwardPassKey(pass.entry, pass.pass, 0, pass.first, pass.multiPass));
                SortForwardPassKeys(entries.data(), keys.data(), keys.size(), opaque);
                for (const ForwardPassKey key : keys)
                    sorted.emplace_back(ForwardKeyEntry(key), ForwardKeyPass(key));
            }
            else
            {
                std::vector<VertexLitPassKey> keys;
                // The vertex-lit key is packed by hand: entry index in the low 32 bits, pass
                // number from bit 32, then the two flags. Entry 5 with pass 2 gives 0x200000005
                // before the flags are added.
                for (const PassOfEntry& pass : passes)
                    keys.push_back(pass.entry | (uint64_t(pass.pass) << 32) |
                                   (pass.first ? kVertexLitKeyFirstPass : 0) |
                                   (pass.multiPass ? kVertexLitKeyMultiPass : 0));
                SortVertexLitPassKeys(entries.data(), keys.data(), keys.size(), opaque);
                for (const VertexLitPassKey key : keys)
                    sorted.emplace_back(static_cast<uint32_t>(key), static_cast<int>((key >> 32) & 0xFF));
            }
            EXPECT_EQ(sorted, expected);
        }
    }
}

TEST(ForwardPassUsable, LightModesByPathAndLightmaps)
{
    // The fields follow the parameters of IsForwardPassUsable, except that the requirements come
    // earlier in the call than here.
    struct Case
    {
        int lightMode;
        bool lightmapped, rgbm, fallback, additive;
        uint32_t requirements;
        bool usable;
    };
    // Outside the fallback modes 0 and 4 are usable, and 5 only with an additive light. In the
    // fallback 1 needs an object without lightmap, 2 a lightmap that is not RGBM and 3 one that
    // is, while 4 is refused. The last row repeats the first with a requirement set, which alone
    // makes the pass unusable.
    const Case cases[] = {
        {0, false, false, false, false, 0, true},  {4, false, false, false, false, 0, true},
        {5, false, false, false, false, 0, false}, {5, false, false, false, true, 0, true},
        {1, false, false, false, false, 0, false}, {1, false, false, true, false, 0, true},
        {1, true, false, true, false, 0, false},   {2, true, false, true, false, 0, true},
        {2, true, true, true, false, 0, false},    {3, true, true, true, false, 0, true},
        {3, false, true, true, false, 0, false},   {4, false, false, true, false, 0, false},
        {0, false, false, false, false, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsForwardPassUsable(0, c.requirements, c.lightMode, c.lightmapped, c.rgbm, c.fallback, c.additive),
                  c.usable)
            << "mode " << c.lightMode << " lightmapped " << c.lightmapped << " rgbm " << c.rgbm;
}

// Equal states are what lets keys share a batch, so this fixes how far two objects may differ and
// still be drawn together.
TEST(ForwardStateEquality, ToleratesSmallScaleAndFadeDifferences)
{
    ForwardDrawState a;
    a.valid = true;
    ForwardDrawState b = a;
    EXPECT_TRUE(ForwardStateEquals(a, b));
    // 5e-7 is about four steps of a float near 1, the size of error that rounding in a transform
    // can leave.
    b.invScale = 1.0f + 5e-7f;
    b.lodFade = 0.06f;
    EXPECT_TRUE(ForwardStateEquals(a, b));
    // 0.06 was still accepted and 0.0625 is not, so the limit lies between them. 0.0625 is 1/16
    // and exact in binary, so rounding does not blur the comparison.
    b.lodFade = 0.0625f;
    EXPECT_FALSE(ForwardStateEquals(a, b));
    // Starts again from an equal copy, so the hash is the only difference and has to be enough to
    // split a batch.
    b = a;
    b.customPropertiesHash = 7;
    EXPECT_FALSE(ForwardStateEquals(a, b));
    b = a;
    b.valid = false; // the state before the first key never equals one
    EXPECT_FALSE(ForwardStateEquals(a, b));
}
}

namespace render_loop_tests
{
// StandaloneRender is called directly on a camera the frame loop passes over. It has to do the
// whole job itself, from preparing the canvases and clearing to drawing, and leave neither a
// current camera nor an open device frame behind.
TEST_F(RenderLoopTest, AStandaloneRenderDrawsADisabledCameraAndPutsTheStateBack)
{
    MakeQuad("quad", Vector3f(0, 0, 0), m_Materials.Add({}));
    m_Camera->SetEnabled(false);
    m_Camera->SetClearFlags(kCameraClearSolidColor);
    Frame();
    ScopedBatchRecorder recorder;
    Frame();
    EXPECT_EQ(recorder.singles, 0) << "the camera loop skips a disabled camera";

    int prepared = 0;
    // The hook below captures nothing and so reaches the local counter through a static pointer.
    // It is assigned in a separate statement because a static's initialiser runs only once, while
    // the counter is a new variable on each run.
    static int* sPrepared = nullptr;
    sPrepared = &prepared;
    // The hooks are global, so a copy is kept and put back right after the render; otherwise later
    // tests would go on calling the counting hook.
    const CanvasRenderHooks saved = GetCanvasRenderHooks();
    GetCanvasRenderHooks().prepareCanvasesForCamera = [](Camera&) { ++*sPrepared; };
    // Forgets the calls of the frames above, so the "Clear" searched for below can only come from
    // the standalone render.
    m_Device->ClearCalls();
    m_Camera->StandaloneRender(0, nullptr, "");
    GetCanvasRenderHooks() = saved;
    EXPECT_EQ(recorder.singles, 1);
    EXPECT_EQ(prepared, 1);
    EXPECT_NE(std::find(m_Device->calls.begin(), m_Device->calls.end(), "Clear"), m_Device->calls.end());
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), nullptr);
    EXPECT_FALSE(m_Device->IsInsideFrame());
}
}

namespace render_loop_tests
{
// What the camera's matrices were whenever the render loop drew it.
class EyeRecorder : public CameraRenderable
{
public:
    // The camera is kept by reference and read at the moment of drawing, since the matrices of an
    // eye are in place only while that eye is rendered.
    explicit EyeRecorder(Camera& camera) : m_Camera(camera) {}
    void RenderRenderable(const CullResults&) override
    {
        // Matrices are stored by columns: element 12 is the x translation of the view, and element
        // 8 is the horizontal shear of the projection, which makes the frustum off-centre.
        viewX.push_back(m_Camera.GetWorldToCameraMatrix().m_Data[12]);
        projectionShear.push_back(m_Camera.GetProjectionMatrix().m_Data[8]);
        intermediateRenderers.push_back(m_Camera.GetRenderLoop().GetIntermediateRenderers().GetCount());
    }
    std::vector<float> viewX;
    std::vector<float> projectionShear;
    std::vector<int> intermediateRenderers;

private:
    Camera& m_Camera;
};

// Each eye is moved sideways by half the separation, and its projection is sheared the other way
// so that both views meet at the convergence distance. Afterwards the camera has to follow its
// transform again.
TEST_F(RenderLoopTest, AStereoRenderDrawsBothEyesAndPutsTheCamerasMatricesBack)
{
    m_Camera->SetOrthographic(false);
    m_Camera->SetFov(60.0f);
    m_Camera->SetAspect(1.5f);
    m_Camera->SetStereoSeparation(0.022f);
    m_Camera->SetStereoConvergence(10.0f);
    // Copies taken before the render, used both as the centre between the eyes and as the values
    // to be restored.
    const Matrix4x4f view = m_Camera->GetWorldToCameraMatrix();
    const Matrix4x4f projection = m_Camera->GetProjectionMatrix();
    EyeRecorder eyes(*m_Camera);
    GetRenderManager().AddCameraRenderable(&eyes, 2000);
    Matrix4x4f at;
    at.SetTranslate(Vector3f(0, 0, 0));
    // An intermediate renderer lasts for one render of its camera. A stereo render draws twice, so
    // it has to survive the first eye and be gone after the second.
    AddMeshIntermediateRenderer(at, m_Mesh, m_Materials.Add({}), 0, false, false, 0, m_Camera);

    m_Camera->StereoRender(kRenderFlagSetRenderTarget);
    // The recorder is a local object known to the manager by pointer, so it is removed before it
    // goes out of scope.
    GetRenderManager().RemoveCameraRenderable(&eyes);

    // shift = -(0.022 / 2) / (10 tan 30° x 1.5): the left eye first.
    const float shift = -0.011f / (10.0f * std::tan(30.0f * 3.14159265f / 180.0f) * 1.5f);
    // Checks the formula by numbers: 10 x 0.57735 x 1.5 = 8.66, and -0.011 / 8.66 = -0.00127.
    EXPECT_NEAR(shift, -0.00127f, 1e-5f);
    ASSERT_EQ(eyes.viewX.size(), 2u);
    EXPECT_NEAR(eyes.viewX[0], view.m_Data[12] - 0.011f, 1e-6f);
    EXPECT_NEAR(eyes.viewX[1], view.m_Data[12] + 0.011f, 1e-6f);
    // The shift is negative, so subtracting it raises the left eye's shear by 0.00127, and adding
    // it lowers the right eye's by the same amount.
    EXPECT_NEAR(eyes.projectionShear[0], projection.m_Data[8] - shift, 1e-7f);
    EXPECT_NEAR(eyes.projectionShear[1], projection.m_Data[8] + shift, 1e-7f);
    EXPECT_EQ(eyes.intermediateRenderers, (std::vector<int>{1, 1})) << "the first eye keeps them for the second";
    EXPECT_EQ(m_Camera->GetRenderLoop().GetIntermediateRenderers().GetCount(), 0);

    // Equal values alone would not prove the reset: matrices set explicitly to the old values
    // would compare equal too, but would no longer follow the transform or the lens settings.
    EXPECT_TRUE(m_Camera->IsImplicitWorldToCameraMatrix());
    EXPECT_TRUE(m_Camera->IsImplicitCullingProjection());
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_FLOAT_EQ(m_Camera->GetWorldToCameraMatrix().m_Data[i], view.m_Data[i]) << i;
        EXPECT_FLOAT_EQ(m_Camera->GetProjectionMatrix().m_Data[i], projection.m_Data[i]) << i;
    }
    // Still its own: the transform moves it again.
    GameObjectTestClasses::TransformOf(*m_Camera->GetGameObject()).SetPosition(Vector3f(1, 0, -10));
    // The view matrix moves the world the opposite way from the camera, so a step of +1 in x
    // lowers the translation by 1.
    EXPECT_FLOAT_EQ(m_Camera->GetWorldToCameraMatrix().m_Data[12], view.m_Data[12] - 1.0f);
}
}

namespace render_loop_tests
{
// A camera culled with a replacement shader queues each slot with the replacement's
// sub-shader that carries the object shader's value of the tag, in that sub-shader's queue
// (a material's own custom queue still wins); without a tag every slot takes sub-shader 0.
TEST_F(RenderLoopTest, AReplacementShaderQueuesTheSlotsWhoseTagItMatches)
{
    shader_object_test_support::ShaderObjects& objects = m_Materials.Objects();
    // Makes a one-pass material with the given tags. A custom queue of -1 stands for none, which
    // leaves the queue to the shader.
    const auto material = [&](const char* name, const char* tags, int customQueue) {
        Shader* shader = objects.Make(std::string("Shader \"Test/") + name + "\" { SubShader { Tags { " + tags +
                                      " } Pass { Color (1,1,1,1) } } Fallback Off }");
        Darev::Material* made = objects.MakeMaterial(shader);
        made->SetCustomRenderQueue(customQueue);
        return made->GetInstanceID();
    };
    MakeQuad("opaque", Vector3f(-3, 0, 0), material("Opaque", "\"RenderType\"=\"Opaque\"", -1));
    MakeQuad("custom queue", Vector3f(-1, 0, 0), material("Custom", "\"RenderType\"=\"Opaque\"", 2400));
    MakeQuad("unmatched", Vector3f(1, 0, 0), material("Unmatched", "\"RenderType\"=\"Water\"", -1));
    MakeQuad("untagged", Vector3f(3, 0, 0), material("Untagged", "", -1));
    Shader* replacement = objects.Make(
        "Shader \"Test/Replacement\" { "
        "SubShader { Tags { \"RenderType\"=\"Cutout\" } Pass { Color (0,0,1,1) } } "
        "SubShader { Tags { \"RenderType\"=\"Opaque\" \"Queue\"=\"Transparent\" } Pass { Color (1,1,0,1) } } "
        "Fallback Off }");
    // These are assertions because the expected sub-shader indices below mean nothing if the
    // replacement did not build with both sub-shaders.
    ASSERT_NE(replacement->GetRuntimeShader(), nullptr);
    ASSERT_EQ(replacement->GetRuntimeShader()->GetSubShaderCount(), 2);

    // What is checked for each entry; the defaulted comparison lets whole vectors be compared at
    // once.
    struct Queued
    {
        std::string name;
        int queue;
        int subShader;
        bool operator==(const Queued&) const = default;
    };
    // Reduces a queue to comparable records and checks on the way that every entry uses the
    // replacement, not the object's own shader. Sorting by name removes the draw order, which is
    // not under test here.
    const auto queued = [&](const RenderQueue& queue) {
        std::vector<Queued> result;
        for (const RenderQueueEntry& entry : queue)
        {
            EXPECT_EQ(entry.shader, replacement);
            result.push_back({static_cast<Renderer*>(entry.visibleRenderer->renderer)->GetGameObject()->GetName(), entry.queue,
                              entry.subShader});
        }
        std::sort(result.begin(), result.end(), [](const Queued& a, const Queued& b) { return a.name < b.name; });
        return result;
    };
    RenderLoop& loop = m_Camera->GetRenderLoop();
    {
        CullResults results;
        m_Camera->CullCustom(replacement, "RenderType", results);
        loop.PrepareForCamera(results, false);
        loop.BuildQueues();
        // Both objects tagged "Opaque" match sub-shader 1, whose queue is Transparent, 3000. The
        // one with custom queue 2400 keeps it and so stays in the opaque queue; the "Water" object
        // and the untagged one are left out of both.
        EXPECT_EQ(queued(loop.GetOpaqueQueue()), (std::vector<Queued>{{"custom queue", 2400, 1}}));
        EXPECT_EQ(queued(loop.GetTransparentQueue()), (std::vector<Queued>{{"opaque", 3000, 1}}));
    }
    {
        CullResults results;
        m_Camera->CullCustom(replacement, "", results);
        loop.PrepareForCamera(results, false);
        loop.BuildQueues();
        // Sub-shader 0 names no queue, so its slots land at 2000, apart from the custom 2400. All
        // four are thus opaque, the unmatched and untagged objects included.
        EXPECT_EQ(queued(loop.GetOpaqueQueue()), (std::vector<Queued>{{"custom queue", 2400, 0},
                                                                      {"opaque", 2000, 0},
                                                                      {"unmatched", 2000, 0},
                                                                      {"untagged", 2000, 0}}));
        EXPECT_TRUE(loop.GetTransparentQueue().empty());
    }
    {
        // A replacement that failed to build queues nothing rather than a sub-shader it lacks.
        Shader* broken = objects.Make("Shader \"Test/Broken\" { SubShader { Pass { Nonsense } } }");
        CullResults results;
        m_Camera->CullCustom(broken, "", results);
        loop.PrepareForCamera(results, false);
        loop.BuildQueues();
        // The same loop held four entries in the block before, so the empty queues also show that
        // a rebuild starts afresh.
        EXPECT_TRUE(loop.GetOpaqueQueue().empty());
        EXPECT_TRUE(loop.GetTransparentQueue().empty());
    }
}
}
