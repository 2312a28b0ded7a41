/*
 * Drives the shared device base class through a RecordingGfxDevice, which keeps the overridable
 * calls it receives as text, so a test can compare both results and call order. A table covers the
 * simple base bodies, each on a fresh device; the later tests follow behaviour with state, such as
 * projection inversion, lights, texture ids, plugin events, reloads and vertex buffer lists. Some
 * of that state is shared by the whole process, so those tests put back or remove what they
 * registered. Free functions that take no device are tested with a ScopedRecordingGfxDevice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/DeviceResources.h"
#include "Runtime/gfxdevice/RenderPluginEvents.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace gfx_device_base_tests
{
using Calls = std::vector<std::string>;

// One table row: run acts on a new device and returns what it saw as text, answer is the text
// expected, and calls lists the recorded calls in order. The slot number only labels a failure.
struct BaseBodyCase
{
    int slot;
    std::function<std::string(RecordingGfxDevice&)> run;
    std::string answer;
    Calls calls;
};

std::string Text(bool value)
{
    return value ? "true" : "false";
}

const float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Holds four events and the recorder does not check the bound, so a test resets the count first
// and issues no more than four.
int gPluginEvents[4];
int gPluginEventCount = 0;
void RecordPluginEvent(int eventId)
{
    gPluginEvents[gPluginEventCount++] = eventId;
}

std::vector<std::string> gReloadSteps;
// Writes the flags as digits, so unload true, upload true and argument 0 become "textures 110".
void RecordTextureReload(bool unload, bool upload, int argument)
{
    gReloadSteps.push_back("textures " + std::to_string(unload) + std::to_string(upload) + std::to_string(argument));
}
void RecordShaderReload()
{
    gReloadSteps.push_back("shaders");
}
void RecordRenderTextureRelease()
{
    gReloadSteps.push_back("render textures");
}

TEST(GfxDeviceBase, EveryBaseBodyAnswersAndCallsAsShared)
{
    // There is no object at this address. The surface setters may store and compare the pointer,
    // but must not follow it.
    RenderSurfaceBase* const surface = reinterpret_cast<RenderSurfaceBase*>(uintptr_t(0x40));
    int nativeTexture = 0;
    const BaseBodyCase cases[] = {
        {3, [](RecordingGfxDevice& d) { d.BeforePluginEvent(); return std::string(); }, "", {"InvalidateState"}},
        {4, [](RecordingGfxDevice& d) { d.AfterPluginEvent(); return std::string(); }, "", {"InvalidateState"}},
        {5, [](RecordingGfxDevice& d) { d.ReservedOp5(7); return std::to_string(d.GetSpareSetting()); }, "7", {}},
        {22,
         [](RecordingGfxDevice& d) {
             // The matrix has to be set first, and type 6 must arrive as the pair 2 and 1.
             d.SetWorldMatrixAndType(kIdentityMatrix, 6);
             return std::string();
         },
         "",
         {"SetWorldMatrix", "SetNormalizationBackface(2,1)"}},
        {31,
         [](RecordingGfxDevice& d) {
             // Only w carries the inverse scale; x, y and z stay at their starting zero.
             d.SetInverseScale(2.5f);
             const BuiltinVector& s = d.GetBuiltinParamValues().objectScale;
             return std::to_string(s.x) + " " + std::to_string(s.y) + " " + std::to_string(s.z) + " " +
                    std::to_string(s.w);
         },
         "0.000000 0.000000 0.000000 2.500000",
         {}},
        {51,
         [](RecordingGfxDevice& d) {
             const PropertyBlockEntry entries[2] = {{5, 1, 4, 0, 1, 0}, {6, 1, 1, 0, 1, 4}};
             const float values[5] = {1, 2, 3, 4, 5};
             d.SetMaterialProperties({entries, 2, values, 5});
             // Read while both arrays are still in scope, so the check holds whether the device
             // keeps pointers or copies.
             const MaterialPropertyBlockView pending = d.GetPendingMaterialProperties();
             return std::to_string(pending.entryCount) + " " + std::to_string(pending.valueCount) + " " +
                    std::to_string(pending.entries[1].nameId) + " " + std::to_string(pending.values[4]);
         },
         "2 5 6 5.000000",
         {}},
        {56, [](RecordingGfxDevice& d) { d.DestroyGpuProgram(nullptr); return std::string(); }, "", {}},
        {57, [](RecordingGfxDevice& d) { d.SetConstantBufferInfo(1, 64); return std::string(); }, "", {}},
        {87,
         [](RecordingGfxDevice& d) {
             RenderSurfaceHandle colors[2];
             // The base body passes on to the plain call, and the flags do not appear in what is
             // recorded.
             d.SetRenderTargetsWithFlags(2, colors, RenderSurfaceHandle(), 0, 0, 0xFF);
             return std::string();
         },
         "",
         {"SetRenderTargets(2)"}},
        {90, [](RecordingGfxDevice& d) { d.ResetActiveTargetsContentState(); return std::string(); }, "", {}},
        {91, [](RecordingGfxDevice& d) { d.ResetSurfaceContentState({}); return std::string(); }, "", {}},
        {92, [](RecordingGfxDevice& d) { d.ResolveDepthIntoTexture({}, {}); return std::string(); }, "", {}},
        {95,
         [surface](RecordingGfxDevice& d) {
             d.SetBackBufferColorSurface({surface});
             // Setting the colour surface must not make the depth surface valid as well.
             return Text(d.GetBackBufferColorSurface().object == surface && !d.GetBackBufferDepthSurface().IsValid());
         },
         "true",
         {}},
        {96,
         [surface](RecordingGfxDevice& d) {
             d.SetBackBufferDepthSurface({surface});
             return Text(d.GetBackBufferDepthSurface().object == surface);
         },
         "true",
         {}},
        {99,
         [](RecordingGfxDevice& d) {
             // The limit of 128 is inclusive and applies to each dimension by itself, so 129 by 1
             // is refused too.
             return Text(d.IsRenderTargetSizeSupported(128, 128)) + Text(d.IsRenderTargetSizeSupported(129, 1)) +
                    Text(d.IsRenderTargetSizeSupported(1, 129));
         },
         "truefalsefalse",
         {}},
        {100, [](RecordingGfxDevice& d) { d.SetSurfaceFlags({}, 2, ~3u); return std::string(); }, "", {}},
        {101,
         [](RecordingGfxDevice& d) {
             const TextureID first = d.CreateTextureID();
             d.FreeTextureID(first);
             // A freed id is not handed out again at once: the next one is first + 1. Ids also
             // start above 0.
             return std::to_string(d.CreateTextureID() - first) + Text(first > 0);
         },
         "1true",
         {}},
        {103,
         [&nativeTexture](RecordingGfxDevice& d) { return Text(d.CreateNativeTextureRecord(&nativeTexture) == &nativeTexture); },
         "true",
         {}},
        {110,
         [](RecordingGfxDevice& d) {
             const auto answer = d.ReservedOp110(5, 1, 2, 3, 4, 5);
             return std::to_string(answer.first) + "," + std::to_string(answer.second);
         },
         "1,1",
         {}},
        {111, [](RecordingGfxDevice& d) { d.ReservedOp111(1, 2, 3, 4, "x", 1, 5); return std::string(); }, "", {}},
        {116, [](RecordingGfxDevice& d) { d.PresentFrameWithInfo(&d); return std::string(); }, "", {"PresentFrame"}},
        {118, [](RecordingGfxDevice& d) { return Text(d.HandleInvalidState()); }, "true", {}},
        {119, [](RecordingGfxDevice& d) { d.ReservedOp119(); return std::string(); }, "", {}},
        {121,
         [](RecordingGfxDevice& d) {
             d.WaitOnCPUFence(3);
             return std::to_string(d.InsertCPUFence()) + std::to_string(d.GetNextCPUFence());
         },
         "00",
         {}},
        {124,
         [](RecordingGfxDevice& d) {
             d.AcquireThreadOwnership();
             d.ReleaseThreadOwnership();
             return std::string();
         },
         "",
         {}},
        {138,
         [](RecordingGfxDevice& d) {
             d.ReservedOp138();
             d.ReservedOp143(9);
             d.ReservedOp152();
             d.ReservedOp153();
             d.SynchronizeStats();
             return std::string();
         },
         "",
         {}},
        {150,
         [](RecordingGfxDevice& d) {
             return std::to_string(d.GetCurrentTargetWidth()) + std::to_string(d.GetCurrentTargetHeight());
         },
         "00",
         {}},
        {155,
         [](RecordingGfxDevice& d) {
             return std::to_string(d.GetDefaultRTFormat()) + std::to_string(d.GetDefaultHDRRTFormat());
         },
         "02",
         {}},
        {157,
         [](RecordingGfxDevice& d) { return Text(d.GetNativeGfxDevice() == nullptr && d.GetNativeTexture(1) == nullptr); },
         "true",
         {}},
        {160, [](RecordingGfxDevice& d) { d.IssuePluginEvent(3); return std::string(); }, "", {}},
        {161,
         [](RecordingGfxDevice& d) {
             const uint64_t first = d.ReservedOp161();
             d.ReservedOp162(first);
             const uint64_t second = d.ReservedOp161();
             // The answer "11" is two differences side by side. Each ReservedOp161 call returns
             // one more than the last, and passing a value to ReservedOp162 in between does not
             // disturb the count.
             return std::to_string(d.ReservedOp161() - second) + std::to_string(second - first);
         },
         "11",
         {}},
        {163,
         [](RecordingGfxDevice& d) {
             uint8_t bytes[4] = {};
             // The handles start at 5 and 6, so the answer shows if a call that receives the array
             // writes to it.
             GfxResourceHandle handles[2] = {5, 6};
             const uint32_t sizes[2] = {1, 2};
             const int indices[2] = {0, 1};
             const uint64_t values[1] = {1};
             d.ReservedOp163(1, bytes, 4);
             d.ReservedOp164(1, bytes, 4);
             d.ReservedOp165(1, 2, 3);
             d.ReservedOp166(1, 2);
             d.ReservedOp167(1, 2);
             d.ReservedOp168();
             const GfxResourceHandle made = d.ReservedOp169(bytes, 4);
             d.ReservedOp170(handles[0]);
             d.ReservedOp171(2, sizes, handles);
             d.ReservedOp172(2, handles);
             d.ReservedOp173(1, 2, 3, 4);
             d.ReservedOp174(1);
             d.ReservedOp175(2, handles, 1, 4, bytes, sizes, sizes, indices);
             d.ReservedOp176(1, values, indices, 1, sizes, 1, values, indices, 1, values, values, indices);
             d.ReservedOp177(handles[0], 1, 2, 3);
             d.ReservedOp178(1, 2, 3);
             d.ReservedOp179(1, 2, 3);
             d.SetStereoTarget(1);
             // "0560false" reads as handle 0 made, handles 5 and 6 unchanged, 0 from ReservedOp181
             // and false from SetDisplayTarget.
             return std::to_string(made) + std::to_string(handles[0]) + std::to_string(handles[1]) +
                    std::to_string(d.ReservedOp181()) + Text(d.SetDisplayTarget(1));
         },
         "0560false",
         {}},
        {183, [](RecordingGfxDevice& d) { d.OnDeviceCreated(true); return std::string(); }, "", {}},
    };

    for (const BaseBodyCase& c : cases)
    {
        // A new device per row keeps one body's state out of the next, and clearing drops whatever
        // was recorded while the device was being built.
        RecordingGfxDevice device;
        device.ClearCalls();
        const GfxDeviceStats before = device.GetLiveFrameStats();
        EXPECT_EQ(c.run(device), c.answer) << "slot " << c.slot;
        EXPECT_EQ(device.calls, c.calls) << "slot " << c.slot;
        // Checked for each row, because none of these bodies may count as drawing or leave the
        // projection inverted.
        EXPECT_EQ(device.GetLiveFrameStats().drawCalls, before.drawCalls) << "slot " << c.slot;
        EXPECT_FALSE(device.GetInvertProjectionMatrix()) << "slot " << c.slot;
    }
}

TEST(GfxDeviceBase, RecordSlotsOnlyLogTheirError)
{
    RecordingGfxDevice device;
    device.ClearCalls();
    ConsoleCapture console;
    const std::function<void()> recordCalls[] = {
        [&] { device.RecordSetBlendState(nullptr, FloatPropertyRef(), nullptr); },
        [&] {
            device.RecordSetMaterial(VectorPropertyRef(), VectorPropertyRef(), VectorPropertyRef(),
                                     VectorPropertyRef(), FloatPropertyRef(), nullptr);
        },
        [&] { device.RecordSetColor(VectorPropertyRef(), nullptr); },
        [&] { device.RecordEnableFog(1, {}, {}, {}, {}, nullptr); },
    };
    for (const auto& call : recordCalls)
    {
        console.Clear();
        call();
        EXPECT_NE(console.Text().find("GfxDevice does not support recording"), std::string::npos);
        // The first and last positions are equal only when the message appears exactly once.
        EXPECT_EQ(console.Text().find("GfxDevice does not support recording"),
                  console.Text().rfind("GfxDevice does not support recording"));
    }
    // Recording must not fall back to applying the state directly.
    EXPECT_TRUE(device.calls.empty());
}

TEST(GfxDeviceBase, InvertingTheProjectionTwiceFlipsOnceAndRestoresExactly)
{
    RecordingGfxDevice device;
    float* projection = device.GetBuiltinParamValues().GetMatrix(kBuiltinMatrixProjection);
    // Each element is different and none is zero, so a sign change or a mixed-up element is
    // visible.
    for (int i = 0; i < 16; ++i)
        projection[i] = 0.1f * static_cast<float>(i + 1);
    float original[16];
    std::copy(projection, projection + 16, original);

    device.SetInvertProjectionMatrix(true);
    // The second call asks for the state already set. If it negated again, the matrix would be
    // back to normal while the flag still said inverted.
    device.SetInvertProjectionMatrix(true);
    EXPECT_EQ(projection[5], -original[5]);
    EXPECT_EQ(projection[13], -original[13]);
    // Elements 5, 9 and 13 lie in one row, but only 5 and 13 change sign: 0.6 and 1.4 become
    // negative while 9 stays at 1.0.
    EXPECT_EQ(projection[9], original[9]);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVector(kBuiltinProjectionParams).x, -1.0f);
    EXPECT_TRUE(device.GetInvertProjectionMatrix());

    device.SetInvertProjectionMatrix(false);
    // Compared byte for byte, since undoing a sign change loses no precision and a tolerance would
    // hide a recomputed matrix.
    EXPECT_EQ(std::memcmp(projection, original, sizeof(original)), 0);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVector(kBuiltinProjectionParams).x, 1.0f);
}

TEST(GfxDeviceBase, ImmediateShapesDrawThroughTheImmediateSlots)
{
    RecordingGfxDevice device;
    device.ClearCalls();
    device.ImmediateShape(1, 2, 3, 0.5f, kImmediateShapeCube);
    // One begin, one normal, six faces of four vertices and one end make 27. The vertices
    // therefore sit at 2 to 25, and the sixth face starts at 2 + 5 * 4 = 22.
    ASSERT_EQ(device.calls.size(), 27u);
    EXPECT_EQ(device.calls[0], "ImmediateBegin(2)");
    EXPECT_EQ(device.calls[1], "ImmediateNormal(0,0,0)");
    // The size is half the edge: around (1,2,3) with 0.5, x runs from 0.5 to 1.5, and this face
    // lies at z = 3 - 0.5 = 2.5.
    const Calls firstFace = {"ImmediateVertex(1.5,1.5,2.5)", "ImmediateVertex(0.5,1.5,2.5)",
                             "ImmediateVertex(0.5,2.5,2.5)", "ImmediateVertex(1.5,2.5,2.5)"};
    EXPECT_EQ(Calls(device.calls.begin() + 2, device.calls.begin() + 6), firstFace);
    EXPECT_EQ(device.calls[22], "ImmediateVertex(1.5,2.5,2.5)"); // y+ face starts at (+,+,-)
    EXPECT_EQ(device.calls[26], "ImmediateEnd");

    device.ClearCalls();
    device.ImmediateShape(0, 0, 0, 1.0f, kImmediateShapeSphere);
    // Twelve pentagons of three triangles each give 108 vertices, and begin, normal and end bring
    // the total to 111.
    ASSERT_EQ(device.calls.size(), 111u);
    EXPECT_EQ(device.calls[0], "ImmediateBegin(0)");
    EXPECT_EQ(device.calls.back(), "ImmediateEnd");
    // Every vertex lies on the dodecahedron around the sphere of radius 1.
    for (size_t i = 2; i < 110; ++i)
    {
        float x, y, z;
        ASSERT_EQ(std::sscanf(device.calls[i].c_str(), "ImmediateVertex(%f,%f,%f)", &x, &y, &z), 3);
        // In a regular dodecahedron the corners are 1.258408 times as far from the centre as the
        // faces. The faces thus touch the sphere and the corners stand outside it. The tolerance
        // allows for coordinates that have passed through text.
        EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 1.258408f, 2e-3f);
    }

    device.ClearCalls();
    ConsoleCapture console;
    device.ImmediateShape(0, 0, 0, 1.0f, 2);
    // An unknown shape must be refused before ImmediateBegin, or a begin would be left without its
    // end.
    EXPECT_TRUE(device.calls.empty());
    EXPECT_NE(console.Text().find("Unknown ImmediateShape"), std::string::npos);
}

TEST(GfxDeviceBase, VertexLightsFillTheBuiltinVectors)
{
    RecordingGfxDevice device;
    // Elements 12 to 14 hold the translation and the rest is identity, so a result shows at once
    // whether the translation was applied.
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    device.SetViewMatrix(view);
    BuiltinParamValues& values = device.GetBuiltinParamValues();

    GfxVertexLight point;
    point.position[0] = 1;
    point.color[0] = 0.5f;
    point.range = 3;
    point.quadAtten = 0.25f;
    point.spotAngle = 0;
    // Must come after SetViewMatrix, because the light is stored in view space using the view
    // matrix already held in values.
    SetupVertexLightParams(values, 2, point);
    const BuiltinVector& position = values.GetVector(kBuiltinLightPosition0 + 2);
    // A point light moves with the view: 1 + 10 = 11 and 0 + 20 = 20, with w at 1.
    EXPECT_EQ(position.x, 11.0f);
    EXPECT_EQ(position.y, 20.0f);
    EXPECT_EQ(position.w, 1.0f);
    const BuiltinVector& atten = values.GetVector(kBuiltinLightAtten0 + 2);
    // A spot angle of 0 means no cone and gives the fixed pair -1 and 1. The quadratic term is
    // copied into z, and w holds the range squared, 3 * 3 = 9.
    EXPECT_EQ(atten.x, -1.0f);
    EXPECT_EQ(atten.y, 1.0f);
    EXPECT_EQ(atten.z, 0.25f);
    EXPECT_EQ(atten.w, 9.0f);
    const BuiltinVector& spot = values.GetVector(kBuiltinSpotDirection0 + 2);
    // Without a cone the direction is the fixed z axis, not one taken from the light.
    EXPECT_EQ(spot.z, 1.0f);
    EXPECT_EQ(spot.w, 0.0f);
    EXPECT_EQ(values.GetVector(kBuiltinLightColor0 + 2).x, 0.5f);

    GfxVertexLight directional;
    directional.type = kLightDirectional;
    directional.position[2] = 1;
    directional.spotAngle = 60;
    directional.spotDirection[2] = 1;
    SetupVertexLightParams(values, 0, directional);
    const BuiltinVector& direction = values.GetVector(kBuiltinLightPosition0);
    // For a directional light, position holds a direction. It is negated and gets w = 0, so the
    // translation of 30 stays out and z is -1.
    EXPECT_EQ(direction.z, -1.0f);
    EXPECT_EQ(direction.w, 0.0f);
    const BuiltinVector& spotAtten = values.GetVector(kBuiltinLightAtten0);
    // x is the cosine of half the spot angle, cos 30 = 0.866. y is one over the distance to the
    // cosine of a quarter of it, 1 / (0.966 - 0.866), about 10. The cone is computed here although
    // the light is directional, so the angle decides and not the type.
    EXPECT_FLOAT_EQ(spotAtten.x, std::cos(30.0f * 3.14159265f / 180.0f));
    EXPECT_FLOAT_EQ(spotAtten.y, 1.0f / (std::cos(15.0f * 3.14159265f / 180.0f) - spotAtten.x));
    EXPECT_EQ(values.GetVector(kBuiltinSpotDirection0).z, -1.0f);
}

TEST(GfxDeviceBase, DeviceProjectionMapsDepthForNonGLCoordinates)
{
    float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float unchanged[16];
    std::copy(projection, projection + 16, unchanged);
    CalculateDeviceProjectionMatrix(projection, true, true);
    // When the second argument is true the matrix is left alone, even though the third asks for a
    // flip.
    EXPECT_EQ(std::memcmp(projection, unchanged, sizeof(unchanged)), 0);

    CalculateDeviceProjectionMatrix(projection, false, true);
    EXPECT_EQ(projection[5], -1.0f);
    // Clip z of -w maps to 0 and of w to w: z' = 0.5 z + 0.5 w.
    const float near[4] = {0, 0, -1, 1};
    const float far[4] = {0, 0, 1, 1};
    // Elements 2, 6, 10 and 14 form the row that produces clip z, so this is that one row times
    // the point.
    auto depth = [&](const float* p) {
        return projection[2] * p[0] + projection[6] * p[1] + projection[10] * p[2] + projection[14] * p[3];
    };
    // For the near point 0.5 * -1 + 0.5 * 1 = 0, and for the far point 0.5 + 0.5 = 1.
    EXPECT_EQ(depth(near), 0.0f);
    EXPECT_EQ(depth(far), 1.0f);
}

TEST(GfxDeviceBase, NativeTexturesGoThroughTheProcessWideMap)
{
    RecordingGfxDevice device;
    const TextureID id = device.CreateTextureID();
    // An id with no native texture registered reads as 0.
    EXPECT_EQ(device.GetNativeTextureID(id), 0u);
    device.RegisterNativeTexture(id, reinterpret_cast<void*>(uintptr_t(0x100000011)));
    // Taken after the first registration, so the same size later shows that registering again
    // replaces the entry instead of adding one.
    const size_t size = TextureIdMap::Size();
    device.RegisterNativeTexture(id, reinterpret_cast<void*>(uintptr_t(0x22)));
    EXPECT_EQ(TextureIdMap::Size(), size);
    EXPECT_EQ(device.GetNativeTextureID(id), 0x22u);
    device.RegisterNativeTexture(id, reinterpret_cast<void*>(uintptr_t(0x700000033)));
    EXPECT_EQ(device.GetNativeTextureID(id), 0x33u); // the low 32 bits: the GL name
    // The map outlives the device, so the entry has to be removed here or it would remain for
    // later tests.
    TextureIdMap::Unregister(id);
    EXPECT_EQ(device.GetNativeTextureID(id), 0u);
}

TEST(GfxDeviceBase, PluginEventsRunBetweenTheDevicesPluginBrackets)
{
    gPluginEventCount = 0;
    IssueRenderPluginEvent(1); // no device: nothing
    {
        ScopedRecordingGfxDevice device;
        // Null is ignored when registering and when unregistering; the count of one below shows
        // that just the real callback ran.
        RegisterRenderPlugin(nullptr);
        RegisterRenderPlugin(RecordPluginEvent);
        device->ClearCalls();
        device->IssuePluginEvent(42);
        UnregisterRenderPlugin(RecordPluginEvent);
        UnregisterRenderPlugin(nullptr);
        // One call comes from BeforePluginEvent and one from AfterPluginEvent, so the device
        // forgets its cached state on both sides of the plugin's work.
        EXPECT_EQ(device->calls, (Calls{"InvalidateState", "InvalidateState"}));
    }
    ASSERT_EQ(gPluginEventCount, 1);
    EXPECT_EQ(gPluginEvents[0], 42);
}

TEST(GfxDeviceBase, ReloadingDeviceResourcesRunsTexturesShadersRenderTextures)
{
    // The functions are shared by the whole process, so the old set is saved and put back at the
    // end. The checks in between use EXPECT, which lets the test go on to that line after a
    // failure.
    const DeviceResourceReloadFunctions previous = GetDeviceResourceReloadFunctions();
    DeviceResourceReloadFunctions functions;
    functions.reloadAllTextures = RecordTextureReload;
    functions.reloadAllShaders = RecordShaderReload;
    functions.releaseAllRenderTextures = RecordRenderTextureRelease;
    SetDeviceResourceReloadFunctions(functions);
    gReloadSteps.clear();
    ReloadDeviceResources(kReloadAllDeviceResources);
    EXPECT_EQ(gReloadSteps, (std::vector<std::string>{"textures 110", "shaders", "render textures"}));
    gReloadSteps.clear();
    // A single flag runs its own step and none of the others.
    ReloadDeviceResources(kReloadRenderTextures);
    EXPECT_EQ(gReloadSteps, (std::vector<std::string>{"render textures"}));
    SetDeviceResourceReloadFunctions(previous);
}

TEST(GfxDeviceBase, VertexBufferListLinksLiveBuffers)
{
    ScopedRecordingGfxDevice device;
    VBO* first = device->CreateVBO();
    VBO* second = device->CreateVBO();
    device->RecreateAllVBOs();
    device->MarkAllVBOsLost();
    EXPECT_EQ(static_cast<RecordingVBO*>(first)->recreateCount, 1);
    EXPECT_EQ(static_cast<RecordingVBO*>(second)->recreateCount, 1);
    EXPECT_TRUE(first->IsVertexBufferLost());
    // The dynamic buffer is not one of the two created here, yet the same call must recreate it as
    // well.
    EXPECT_EQ(static_cast<RecordingDynamicVBO&>(device->GetDynamicVBO()).recreateCount, 1);

    // Deleting must also unlink the buffer, or the next walk over the list would reach freed
    // memory.
    device->DeleteVBO(first);
    device->RecreateAllVBOs();
    EXPECT_EQ(static_cast<RecordingVBO*>(second)->recreateCount, 2);
    device->AddVBOToList(second); // relinking moves, never duplicates
    device->RecreateAllVBOs();
    // A second link to the same buffer would recreate it twice in this pass and give 4.
    EXPECT_EQ(static_cast<RecordingVBO*>(second)->recreateCount, 3);
    device->DeleteVBO(second);

    // With no main device registered the listed buffers are still recreated.
    GfxDevice* registered = GetGfxDevicePointer();
    SetGfxDevice(nullptr);
    RecordingGfxDevice unregistered;
    VBO* listed = unregistered.CreateVBO();
    unregistered.RecreateAllVBOs();
    EXPECT_EQ(static_cast<RecordingVBO*>(listed)->recreateCount, 1);
    unregistered.DeleteVBO(listed);
    SetGfxDevice(registered);
}

TEST(GfxDeviceBase, ApplyTexEnvBindsTheUnitAndItsTransform)
{
    ScopedRecordingGfxDevice device;
    TexEnvBinding binding;
    binding.textureID = 9;
    binding.mipBias = 0.5f;
    // One flags value packs the dimension, the generation mode 3 in its shifted bits and the
    // identity mark.
    binding.flags = kTexDimCube | (3 << kTexEnvTexGenShift) | kTexEnvIdentityMatrix;
    device->ClearCalls();
    ApplyTexEnvToDevice(1, 2, binding);
    // Unit 8 gets its texture but no transform call, while unit 1 gets both.
    ApplyTexEnvToDevice(8, 8, binding);
    // The 4 in each call is the dimension unpacked from the flags. In the transform call it is
    // followed by mode 3 and by 1 for the identity matrix.
    EXPECT_EQ(device->calls, (Calls{"SetTexture(2,1,2,9,4,0.5)", "SetTextureTransform(1,4,3,1)",
                                    "SetTexture(2,8,8,9,4,0.5)"}));
}
} // namespace gfx_device_base_tests
