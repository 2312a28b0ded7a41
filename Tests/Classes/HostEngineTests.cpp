// The host over the engine's own side of the interface and the real OpenGL ES 2.0 device: the
// surfaces and back buffer are the engine side's own; the player's start and frame are replaced
// (no data to start on; the frame is a clear and a present) and so is the blit of a lower
// resolution target (it draws with engine objects), by overriding those entry points.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/DarevAppController.h"
#include "Classes/Darev/DisplayManager.h"
#include "Classes/Darev/GlesHelper.h"
#include "Platform/Host/EAGL.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostEGL.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/player/EngineHostInterface.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/FramebufferBlitGLES.h"

namespace
{
// Stands in for the engine under the controller. What it doesn't override comes from
// EngineHostInterface, so the surfaces the host asks for are made by the engine's own code.
class ClearingEngineHost : public EngineHostInterface
{
public:
    // The engine side's screen step with the defaults' portrait orientation.
    void DarevHostInitEngine(const char*) override { GetScreenManager().ApplyDefaultOrientation(0); }
    void DarevHostInitGraphics() override
    {
        // A failed ASSERT returns from this method alone: the callback below is then not reached,
        // but the host carries on with its start. The test therefore checks for the device itself.
        ASSERT_TRUE(CreateGfxDevice());
        GetDarevHostCallbacks().DarevGfxInitedCallback();
    }
    void DarevHostLoadFirstScene() override {}
    void DarevHostRunFrame() override
    {
        // Read back as bytes this is 0, 255, 0, 255, the colour the test looks for on the screen.
        const float green[4] = {0, 1, 0, 1};
        GetGfxDevice().Clear(kGfxClearColor | kGfxClearDepth, green, 1.0f, 0);
        GetGfxDevice().PresentFrame();
    }
    void DarevHostRunFrameForced() override { DarevHostRunFrame(); }
    // Chooses the size the engine draws at: with 0 the target is as wide as the 750 pixel screen,
    // with 6 it is 640 wide.
    int DarevHostTargetResolution() override { return targetResolution; }
    // No engine objects here (render manager, copy shader): the target reaches the screen by
    // framebuffer blit.
    void DarevHostBlitToSystemGLES(unsigned texture, int targetWidth, int targetHeight, int systemWidth,
                                   int systemHeight) override
    {
        BlitTextureToFramebufferGLES(texture, targetWidth, targetHeight, systemFramebuffer(), systemWidth,
                                     systemHeight);
    }

    int targetResolution = 0;
    // A function instead of a number, because the framebuffer belongs to a surface that does not
    // exist yet when the engine side is made. It is asked at the time of the blit.
    std::function<unsigned()> systemFramebuffer;
};

class HostEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        if (!InitHeadlessEGLTarget(750, 1334, error))
            GTEST_SKIP() << error;
        // The capabilities, the two entry point tables and the device pointer are globals of the
        // process. They are copied before the test starts a device of its own, and TearDown writes
        // them back for the tests that follow.
        m_SavedCaps = GetDeviceCapabilities();
        m_SavedTable = GetGLES2ExtensionTable();
        m_SavedExtra = GetGLES2ExtraEntryPoints();
        m_PreviousDevice = GetGfxDevicePointer();
        CreateScreenManager();
        ResetScreenState();
        m_Engine = std::make_unique<ClearingEngineHost>();
        // Captures the fixture, not the controller: m_Controller is still null here and StartHost
        // fills it later.
        m_Engine->systemFramebuffer = [this] { return m_Controller->mainDisplay()->surfaceGLES()->systemFramebuffer; };
    }

    void TearDown() override
    {
        // GTEST_SKIP leaves SetUp before the engine side is made, yet TearDown still runs. A null
        // engine therefore means nothing was saved, and writing back the empty copies would spoil
        // the globals.
        if (m_Engine == nullptr)
            return;
        // Reverse order of construction: the application was built over the controller, and the
        // controller over the engine side. The EGL target goes last, after the device and the
        // surfaces drawn in it.
        m_Application.reset();
        m_Controller.reset();
        // The test clears the pointer after a full pass, and delete does nothing on null. When a
        // failed ASSERT ends the test early, the device it made is still set and is freed here.
        delete GetGfxDevicePointer();
        SetGfxDevice(m_PreviousDevice);
        m_Engine.reset();
        ReleaseScreenManager();
        ResetScreenState();
        SetGLExtensionStringFunction(nullptr);
        GetDeviceCapabilities() = m_SavedCaps;
        GetGLES2ExtensionTable() = m_SavedTable;
        GetGLES2ExtraEntryPoints() = m_SavedExtra;
        ShutdownEGLTarget();
    }

    // Launch queues the second half of the start and RunOneTurn runs it, so the device exists and
    // a frame has been drawn on return. Both captures just keep the start's printed lines out of
    // the test's output.
    void StartHost()
    {
        DarevAppControllerOptions options;
        m_Controller = std::make_unique<DarevAppController>(*m_Engine, options);
        m_Application = std::make_unique<HostApplication>(*m_Controller, true);
        ConsoleCapture console;
        testing::internal::CaptureStdout();
        m_Application->Launch();
        m_Application->RunOneTurn();
        testing::internal::GetCapturedStdout();
    }

    // Reads one pixel of what the screen shows, counted from the lower left corner as OpenGL does.
    // The surface's context has to be current for the framebuffer's name to mean anything.
    std::vector<int> ReadSystemPixel(int x, int y)
    {
        DarevDisplaySurfaceGLES* surface = m_Controller->mainDisplay()->surfaceGLES();
        EAGLContextSetCurrentAutoRestore current(surface->context);
        glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFramebuffer);
        unsigned char pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // Widened to int so that a failed comparison prints numbers, not characters.
        return std::vector<int>(pixel, pixel + 4);
    }

    std::unique_ptr<ClearingEngineHost> m_Engine;
    std::unique_ptr<DarevAppController> m_Controller;
    std::unique_ptr<HostApplication> m_Application;

private:
    DeviceCapabilities m_SavedCaps;
    GLESExtensionTable m_SavedTable;
    GLES2ExtraEntryPoints m_SavedExtra;
    GfxDevice* m_PreviousDevice = nullptr;
};
} // namespace

TEST_F(HostEngineTest, TheDeviceDrawsIntoTheHostSurfacesAtTheScreenAndAtARequestedSize)
{
    for (int targetResolution : {0, 6})
    {
        SCOPED_TRACE(targetResolution);
        m_Engine->targetResolution = targetResolution;
        StartHost();
        ASSERT_TRUE(IsGfxDeviceCreated());
        DarevDisplaySurfaceGLES* surface = m_Controller->mainDisplay()->surfaceGLES();
        EXPECT_EQ(surface->systemWidth, 750u);
        EXPECT_EQ(surface->targetWidth, targetResolution == 6 ? 640u : 750u);
        int width = 0;
        int height = 0;
        // The engine must be told the size it draws at, not the screen's: 640 in the second pass
        // although the screen stays 750 wide.
        GetRenderingResolution(width, height);
        EXPECT_EQ(width, targetResolution == 6 ? 640 : 750);
        // The first and the last pixel of the 750 x 1334 screen. The last one lies outside a 640 x
        // 960 target, so it turns green only if the copy is stretched over the whole screen.
        for (const auto& corner : {std::vector<int>{0, 0}, std::vector<int>{749, 1333}})
            EXPECT_EQ(ReadSystemPixel(corner[0], corner[1]), (std::vector<int>{0, 255, 0, 255}));

        // The next pass starts a new host in the same process, so this one is taken down as in
        // TearDown. Setting the pointer to null keeps TearDown from deleting the same device
        // again.
        m_Application.reset();
        m_Controller.reset();
        delete GetGfxDevicePointer();
        SetGfxDevice(nullptr);
        ResetScreenState();
    }
}
