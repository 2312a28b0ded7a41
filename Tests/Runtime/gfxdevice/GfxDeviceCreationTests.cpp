/*
 * Checks how a graphics device is chosen and made from what the host reports. The fixture puts
 * test functions in place of the host's answers and registers makers of recording devices, so
 * CreateGfxDevice runs its real selection without a graphics API. Other tests call the flag
 * computation and the client and real device functions directly.
 */
#include <gtest/gtest.h>

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/core/process/CommandLine.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/GfxHostQueries.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace gfx_device_creation_tests
{
// The host hooks are plain function pointers and carry no state, so the tests pass their answers
// through these two globals and set them before creating a device.
int gHostRenderingAPI = 0;
int gHostProcessors = 1;

int32_t HostRenderingAPIForTest()
{
    return gHostRenderingAPI;
}
int32_t HostProcessorsForTest()
{
    return gHostProcessors;
}

GfxDevice* CreateRecorderGLES20()
{
    return new RecordingGfxDevice(kGfxRendererOpenGLES20);
}
GfxDevice* CreateRecorderGLES30()
{
    return new RecordingGfxDevice(kGfxRendererOpenGLES30);
}
GfxDevice* CreateRecorderMetal()
{
    return new RecordingGfxDevice(kGfxRendererMetal);
}

// The callbacks, queries, current device and command line are process-wide, so the fixture saves
// or resets them around each test.
class GfxDeviceCreation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousQueries = GetGfxHostQueries();
        m_PreviousCallbacks = GetDarevHostCallbacks();
        // Starts from the installed callbacks and replaces one, so the others keep working.
        DarevHostCallbacks callbacks = m_PreviousCallbacks;
        callbacks.DarevSelectedRenderingAPI = HostRenderingAPIForTest;
        SetDarevHostCallbacks(callbacks);
        m_PreviousDevice = GetGfxDevicePointer();
        GfxHostQueries queries;
        queries.processorCount = HostProcessorsForTest;
        SetGfxHostQueries(queries);
        RegisterGfxDeviceCreateFunction(kGfxRendererOpenGLES20, CreateRecorderGLES20);
        RegisterGfxDeviceCreateFunction(kGfxRendererOpenGLES30, CreateRecorderGLES30);
        RegisterGfxDeviceCreateFunction(kGfxRendererMetal, CreateRecorderMetal);
    }
    void TearDown() override
    {
        for (int renderer : {kGfxRendererOpenGLES20, kGfxRendererOpenGLES30, kGfxRendererMetal})
            RegisterGfxDeviceCreateFunction(renderer, nullptr);
        // The device a test left behind must go before the saved pointer is put back, since this
        // pointer is the way to reach it.
        delete GetGfxDevicePointer();
        SetGfxDevice(m_PreviousDevice);
        SetGfxHostQueries(m_PreviousQueries);
        SetDarevHostCallbacks(m_PreviousCallbacks);
        SetupArgv(0, nullptr);
    }

    GfxHostQueries m_PreviousQueries;
    DarevHostCallbacks m_PreviousCallbacks;
    GfxDevice* m_PreviousDevice = nullptr;
};

TEST_F(GfxDeviceCreation, HostInterfacesPickTheirRenderers)
{
    const char* batch[] = {"player", "-batchmode"};
    const char* interactive[] = {"player"};
    struct Case
    {
        int api;
        int processors;
        bool batchmode;
        int renderer;
    };
    // The expected renderer follows the api alone: 2 gives 8, 3 gives 11, 4 gives 16. No renderer
    // answers to 5, so creation must fail and leave no device.
    const Case cases[] = {{2, 1, false, 8}, {3, 4, false, 11}, {4, 4, true, 16}, {2, 4, true, 8}, {5, 4, false, -1}};
    for (const Case& c : cases)
    {
        gHostRenderingAPI = c.api;
        gHostProcessors = c.processors;
        if (c.batchmode)
            SetupArgv(2, batch);
        else
            SetupArgv(1, interactive);
        // Without this, the device of the previous case would make IsGfxDeviceCreated true even
        // when creation failed.
        delete GetGfxDevicePointer();
        SetGfxDevice(nullptr);
        EXPECT_EQ(CreateGfxDevice(), c.renderer > 0) << c.api;
        if (c.renderer > 0)
        {
            ASSERT_TRUE(IsGfxDeviceCreated());
            EXPECT_EQ(GetGfxDevice().GetRenderer(), c.renderer);
        }
        else
        {
            EXPECT_FALSE(IsGfxDeviceCreated());
        }
        EXPECT_EQ(GetGfxThreadingMode(), 0);
    }
}

// The value 4 is set in each case; 1 is added only with several processors and an interactive
// session, hence 4 + 1 = 5.
TEST_F(GfxDeviceCreation, ThreadedFlagNeedsProcessorsAndAnInteractiveSession)
{
    EXPECT_EQ(ComputeGfxCreateFlags(1, true), 4u);
    EXPECT_EQ(ComputeGfxCreateFlags(4, true), 5u);
    EXPECT_EQ(ComputeGfxCreateFlags(4, false), 4u);
    EXPECT_EQ(RendererIdFromRenderingAPI(1), 4);
    EXPECT_EQ(CreateRealGfxDevice(kGfxRendererUnsupported), nullptr);
    // Flags 5 include the threaded bit, yet the result reports the renderer asked for.
    GfxDevice* direct = CreateClientGfxDevice(kGfxRendererOpenGLES30, 5, 0, nullptr);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->GetRenderer(), kGfxRendererOpenGLES30);
    delete direct;
}

TEST_F(GfxDeviceCreation, RealDeviceFallsBackToTheMainDevice)
{
    RecordingGfxDevice* main = new RecordingGfxDevice();
    SetGfxDevice(main);
    EXPECT_EQ(&GetRealGfxDevice(), main);
    SetRealGfxDevice(new RecordingGfxDevice(kGfxRendererMetal));
    EXPECT_EQ(GetRealGfxDevice().GetRenderer(), kGfxRendererMetal);
    EXPECT_TRUE(IsRenderThreadCurrent());
    // Destroys only the separate device. The second call finds none and must leave the main device
    // alone.
    DestroyRealGfxDevice();
    EXPECT_EQ(&GetRealGfxDevice(), main);
    DestroyRealGfxDevice();
    EXPECT_EQ(&GetRealGfxDevice(), main);
}
} // namespace gfx_device_creation_tests
