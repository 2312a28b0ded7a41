// Display lists of the threaded device: recorded once, replayed with the property values of
// the moment, through the render thread or on the calling thread.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"
#include "Runtime/gfxdevice/threaded/ThreadedDisplayList.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace threaded_display_list_tests
{
// CentrePixel reads pixel (32, 32), the middle of this size, so the two have to change together.
constexpr int kSize = 64;
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Reads back the whole target and returns the four bytes at offset (32 * 64 + 32) * 4 = 8320. The
// vector starts zeroed and the capture is checked with EXPECT, so a failed capture is reported and
// the test goes on.
std::array<uint8_t, 4> CentrePixel(GfxDevice& device)
{
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    EXPECT_TRUE(device.CaptureScreenshot(0, 0, kSize, kSize, pixels.data()));
    const size_t centre = (32 * kSize + 32) * 4;
    return {pixels[centre], pixels[centre + 1], pixels[centre + 2], pixels[centre + 3]};
}

// The triangle of the scene tests, coloured from the global sheet's property.
ThreadedDisplayList* RecordTriangle(GfxDeviceClient& client, VBO& triangle, int colorId)
{
    // Commands issued from here to EndRecording become the list. They also run once on the device,
    // as the counts in the viewport tests below show.
    EXPECT_TRUE(client.BeginRecording());
    VectorPropertyRef color;
    color.nameId = colorId;
    // No sheet is passed, so the colour is known by its name only. That leaves a vector patch in
    // the list, which each replay fills from the global sheet.
    client.ApplyColor(color, nullptr);
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    triangle.DrawVBO(bindings, 0, 3, kPrimitiveTriangles, 0, 3);
    // Starts as null so that the caller's ASSERT_NE has a defined value to test if the recording
    // fails.
    ThreadedDisplayList* list = nullptr;
    EXPECT_TRUE(client.EndRecording(&list));
    return list;
}

VBO* MakeTriangle(GfxDevice& device)
{
    // At y = 0 the sides of the triangle are at x = -0.4 and 0.4, so it covers the centre pixel
    // that the test reads.
    static const float positions[9] = {-0.8f, -0.8f, 0.0f, 0.8f, -0.8f, 0.0f, 0.0f, 0.8f, 0.0f};
    static const uint16_t indices[3] = {0, 1, 2};
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    // Three floats of 4 bytes with no padding; three vertices make the 36 bytes of positions.
    data.streams[0].stride = 12;
    data.buffer = reinterpret_cast<const uint8_t*>(positions);
    data.bufferSize = sizeof(positions);
    data.vertexCount = 3;
    VBO* vbo = device.CreateVBO();
    vbo->UpdateVertexData(data);
    vbo->UpdateIndexData({indices, 3});
    return vbo;
}

TEST(ThreadedDisplayList, ReplaysTakeTheGlobalColourOfTheMoment)
{
    for (unsigned flags : {unsigned(kGfxCreateThreaded), 0u})
    {
        GLES20TestDevice gles;
        std::string error;
        // GTEST_SKIP returns from the whole test, so a device that can't be created in the first
        // pass also ends the second.
        if (!gles.CreateThreaded(kSize, kSize, 0, error, flags))
            GTEST_SKIP() << error;
        ASSERT_NE(gles.Client(), nullptr);
        GfxDeviceClient& client = *gles.Client();
        client.SetProjectionMatrix(kIdentity);
        client.SetViewMatrix(kIdentity);
        const int colorId = InternPropertyName("_Color");
        ShaderLab::PropertySheet& global = ShaderLab::GetGlobalPropertySheet();
        // Red is the value at recording time. Neither replay expects it, so a colour frozen into
        // the list would fail both checks.
        global.SetVector(colorId, 1, 0, 0, 1);
        VBO* triangle = MakeTriangle(client);
        ThreadedDisplayList* list = RecordTriangle(client, *triangle, colorId);
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->GetCommands().patches.vectorPatches.empty());

        const float grey[4] = {0.25f, 0.25f, 0.25f, 1};
        global.SetVector(colorId, 0, 1, 0, 1);
        // Clearing to grey removes the previous draw. If the replay drew nothing, the centre would
        // be grey and match neither expected colour.
        client.Clear(kGfxClearColor, grey, 1, 0);
        list->Call();
        EXPECT_EQ(CentrePixel(client), (std::array<uint8_t, 4>{0, 255, 0, 255})) << "flags " << flags;
        global.SetVector(colorId, 0, 0, 1, 1);
        client.Clear(kGfxClearColor, grey, 1, 0);
        list->Call();
        EXPECT_EQ(CentrePixel(client), (std::array<uint8_t, 4>{0, 0, 255, 255})) << "flags " << flags;

        // The list draws from the triangle's buffer, so it is released before the buffer is
        // deleted. The global sheet is shared with other tests and is emptied last.
        list->Release();
        client.DeleteVBO(triangle);
        global.Clear();
    }
}

GfxDevice* CreateRecordingDevice()
{
    return new RecordingGfxDevice(kGfxRendererOpenGLES20);
}

// A client over a recording device; what the creation touches is put back afterwards.
class DisplayListClientTest : public ::testing::TestWithParam<unsigned>
{
protected:
    void SetUp() override
    {
        // The current globals are read before anything below replaces them; TearDown needs these
        // values.
        m_PreviousCreate = GetGfxDeviceCreateFunction(kGfxRendererOpenGLES20);
        m_PreviousDevice = GetGfxDevicePointer();
        m_PreviousMode = GetGfxThreadingMode();
        m_PreviousCommand = lastCommandId.load();
        RegisterGfxDeviceCreateFunction(kGfxRendererOpenGLES20, CreateRecordingDevice);
        ConsoleCapture console;
        m_Client = static_cast<GfxDeviceClient*>(
            CreateClientGfxDevice(kGfxRendererOpenGLES20, GetParam(), 0, nullptr));
        SetGfxDevice(m_Client);
    }

    void TearDown() override
    {
        // The client goes first, so whatever its destruction does to the device pointer, the mode
        // or the command id is overwritten by the restored values.
        delete m_Client;
        RegisterGfxDeviceCreateFunction(kGfxRendererOpenGLES20, m_PreviousCreate);
        SetGfxDevice(m_PreviousDevice);
        SetGfxThreadingMode(m_PreviousMode);
        lastCommandId.store(m_PreviousCommand);
    }

    // The cast holds because SetUp registered CreateRecordingDevice for this renderer. With a
    // render thread, call Sync before reading the records, since that thread runs the commands.
    RecordingGfxDevice& Real() { return *static_cast<RecordingGfxDevice*>(m_Client->GetRealDevice()); }
    // Waits until the device has passed a fence queued after all earlier commands.
    void Sync() { m_Client->WaitOnCPUFence(m_Client->InsertCPUFence()); }
    // Counts exact matches of name and arguments, for example "SetViewport(1,2,3,4,)" with its
    // trailing comma.
    int Count(const std::string& call)
    {
        Sync();
        return static_cast<int>(std::count(Real().arguments.begin(), Real().arguments.end(), call));
    }

    GfxDeviceClient* m_Client = nullptr;

private:
    GfxDeviceCreateFunction m_PreviousCreate = nullptr;
    GfxDevice* m_PreviousDevice = nullptr;
    int m_PreviousMode = 0;
    int32_t m_PreviousCommand = 0;
};

TEST_P(DisplayListClientTest, FogEnabledThenDisabledInsideLeavesFogOff)
{
    GfxFogParams fog;
    fog.mode = kFogLinear;
    m_Client->EnableFog(fog);
    ASSERT_TRUE(m_Client->BeginRecording());
    m_Client->EnableFog(fog);
    m_Client->DisableFog();
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(m_Client->EndRecording(&list));
    EXPECT_EQ(m_Client->GetCurrentFogMode(), kFogDisabled);
    // Fog is turned on again so that the disabled mode seen after the call can only come from the
    // list. There is no Sync before the check: the client's own fog state has to be right as soon
    // as Call returns.
    m_Client->EnableFog(fog);
    list->Call();
    EXPECT_EQ(m_Client->GetCurrentFogMode(), kFogDisabled);
    EXPECT_EQ(list->GetFogState(), -2);
    list->Release();

    // A list whose last fog command enables fog leaves the client with those parameters.
    fog.mode = kFogExp;
    fog.density = 0.25f;
    ASSERT_TRUE(m_Client->BeginRecording());
    m_Client->DisableFog();
    m_Client->EnableFog(fog);
    ASSERT_TRUE(m_Client->EndRecording(&list));
    m_Client->DisableFog();
    list->Call();
    EXPECT_EQ(m_Client->GetCurrentFogMode(), kFogExp);
    list->Release();
}

TEST_P(DisplayListClientTest, AListWithAnUploadIsRefusedButPlayedOnce)
{
    const uint8_t pixels[16] = {};
    ASSERT_TRUE(m_Client->BeginRecording());
    m_Client->UploadTexture2D(3, 2, pixels, 16, 2, 2, 4, 1, 0, 0, 0, 0, 0);
    // A non-null start value shows that EndRecording itself writes null on refusal. The pointer is
    // never dereferenced.
    ThreadedDisplayList* list = reinterpret_cast<ThreadedDisplayList*>(1);
    EXPECT_FALSE(m_Client->EndRecording(&list));
    EXPECT_EQ(list, nullptr);
    Sync();
    EXPECT_EQ(Real().textureUploads.size(), 1u);
}

TEST_P(DisplayListClientTest, AQueuedCallOutlivesTheOwnersRelease)
{
    ASSERT_TRUE(m_Client->BeginRecording());
    m_Client->SetViewport(1, 2, 3, 4);
    ThreadedDisplayList* list = nullptr;
    ASSERT_TRUE(m_Client->EndRecording(&list));
    list->Call();
    if (m_Client->IsThreaded())
    {
        EXPECT_GE(list->GetReferenceCount(), 1);
    }
    // The call may still be waiting in the queue here, so the queue needs its own hold on the
    // list. The expected count of 2 is one run from the recording and one from Call.
    list->Release();
    EXPECT_EQ(Count("SetViewport(1,2,3,4,)"), 2);
}

TEST_P(DisplayListClientTest, CallsNestedPastFourLevelsAreSkipped)
{
    ThreadedDisplayList* lists[5] = {};
    ConsoleCapture console;
    // List n sets viewport n and then calls list n - 1, and each recording also runs once. List 0
    // is thus reached at depths 1, 2, 3 and 4 while levels 0 to 3 are recorded, which gives its
    // count of 4; from level 4 it would be at depth 5 and is skipped.
    for (int level = 0; level < 5; ++level)
    {
        ASSERT_TRUE(m_Client->BeginRecording());
        m_Client->SetViewport(level, 0, 1, 1);
        if (level > 0)
            lists[level - 1]->Call();
        ASSERT_TRUE(m_Client->EndRecording(&lists[level]));
    }
    Sync();
    EXPECT_NE(console.Text().find("Display list calls nest deeper than 4 levels; the call is skipped"),
              std::string::npos)
        << console.Text();
    // The outermost list's own call ran; the fifth level, one too deep, did not run from it.
    EXPECT_EQ(Count("SetViewport(4,0,1,1,)"), 1);
    EXPECT_EQ(Count("SetViewport(0,0,1,1,)"), 4);
    for (ThreadedDisplayList* list : lists)
        list->Release();
}

INSTANTIATE_TEST_SUITE_P(RenderThreadOrNot, DisplayListClientTest,
                         ::testing::Values(unsigned(kGfxCreateThreaded), 0u));
} // namespace threaded_display_list_tests
