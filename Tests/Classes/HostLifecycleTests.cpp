/*
 * Drives the application controller through launch, display ticks, loss and return of focus,
 * repaints and termination, and compares what reached the engine with expected lists. The HostTest
 * fixture supplies a recording engine side, whose list of calls is the main evidence: a test notes
 * its length, acts, and looks at what was added. Launch does the first half of the start and the
 * next turn the second, so a test that stops after Launch sees an engine not yet started. The
 * surfaces are real OpenGL ES objects in a headless target, which lets tests read pixels back as
 * well.
 */
#include <gtest/gtest.h>
#include <GLES2/gl2.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Darev/DisplayManager.h"
#include "Classes/Darev/GlesHelper.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/EAGL.h"
#include "Tests/Classes/HostTestFixture.h"

namespace
{
// Returns the calls from index first to the end. A first equal to the size gives an empty list,
// which is how a test shows that nothing was called; a larger one is not allowed.
std::vector<std::string> RecordedCallsSince(const std::vector<std::string>& calls, size_t first)
{
    return std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(first), calls.end());
}
} // namespace

TEST_F(HostTest, LaunchPrintsTheLifecycleAndStartsTheEngineOnTheFollowingTurn)
{
    MakeController();
    testing::internal::CaptureStdout();
    application->Launch();
    // A second activation before the start has run schedules nothing more.
    controller->applicationDidBecomeActive();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("-> applicationDidFinishLaunching()\n"), std::string::npos);
    EXPECT_NE(printed.find("-> applicationDidBecomeActive()\n"), std::string::npos);
    // The on-screen keyboard's tool bar keeps its touches from the start.
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"SetTouchViewMode", "InitEngine"}));
    // One block although the application became active twice: the block is the second half of the
    // start, and running it twice would start the engine's graphics twice.
    EXPECT_EQ(application->GetPendingBlockCount(), 1u);

    application->RunOneTurn();
    EXPECT_EQ(recording.calls,
              (std::vector<std::string>{"SetTouchViewMode", "InitEngine", "InitGraphics", "UpdateDisplays", "LoadFirstScene",
                                        "ProcessInput", "RunFrame", "ProcessInput", "RunFrame", "SetFocus(1)"}));
    EXPECT_TRUE(GetDarevHostState().engineInitialized);
    // showGameUI's first frame is rendered into the new surfaces but not shown; the repaint's is.
    EXPECT_EQ(recording.presents, 2);
    EXPECT_EQ(delegate->framesResolved, 1);
}

TEST_F(HostTest, TheHostEnvironmentLeavesTheUsersConfigurationFolder)
{
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied, because a later setenv or unsetenv may invalidate the text that getenv returned.
    // From here on the old pointer serves just to tell an unset variable from an empty one.
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", "/users/own/config", 1);
    MakeController();
    application->Launch();
    EXPECT_STREQ(std::getenv("XDG_CONFIG_HOME"), "/users/own/config");
    if (old != nullptr)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(HostTest, TargetIOSGraphicsChoosesTheRenderingAPI)
{
    struct Case
    {
        int targetIOSGraphics;
        int expected;
    };
    // What the headless target offers decides the best version, so the expectation follows the
    // machine. Both -1 and 3 ask for that best version, while 2 holds the host to OpenGL ES 2.0
    // even where more is there.
    const int best = GetEGLTarget().glesVersion;
    for (const Case& c : {Case{-1, best}, Case{3, best}, Case{2, apiOpenGLES2}})
    {
        recording.targetIOSGraphics = c.targetIOSGraphics;
        MakeController();
        controller->selectRenderingAPI();
        EXPECT_EQ(controller->renderingAPI(), c.expected) << "targetIOSGraphics " << c.targetIOSGraphics;
        ASSERT_NE(controller->contextEAGL(), nullptr);
        EXPECT_EQ(controller->contextEAGL()->GetAPI(), c.expected);
        // The application refers to the controller and must go first. MakeController replaces the
        // controller before the application, so without these resets the old application would for
        // a moment outlive its controller.
        application.reset();
        controller.reset();
    }
}

TEST_F(HostTest, FrameIntervalFollowsTheTargetFrameRate)
{
    struct Case
    {
        int storedTarget;
        int interval;
    };
    // At creation the stored rate is clamped to 30..60 (-1 and 0 count as 30).
    for (const Case& c : {Case{-1, 2}, Case{0, 2}, Case{45, 1}, Case{20, 3}, Case{7, 8}, Case{120, 1}})
    {
        // The expected interval is 60 divided by the stored rate, rounded down: 45 gives 1, 20
        // gives 3 and 7 gives 8. For 120 the division gives 0, which is raised to 1. A stored -1
        // or 0 gives 2, the interval of 30 frames a second.
        recording.storedTargetFrameRate = c.storedTarget;
        MakeController();
        controller->createDisplayLink();
        ASSERT_NE(controller->displayLink(), nullptr);
        EXPECT_EQ(controller->displayLink()->GetFrameInterval(), c.interval) << "stored " << c.storedTarget;
        application.reset();
        controller.reset();
    }
    // Later changes are not clamped: 60 / target, at least 1, and 1 for 0 or less.
    MakeController();
    controller->callbackFramerateChange(30); // no display link yet: no effect
    controller->createDisplayLink();
    for (const Case& c : {Case{61, 1}, Case{29, 2}, Case{0, 1}, Case{-1, 1}, Case{59, 1}, Case{15, 4}})
    {
        // The same link is changed in place from case to case. 29 gives 60 / 29 = 2 and 15 gives
        // 4, while 61 gives 0 and is raised to 1. Here 0 and -1 give 1, where the same values
        // stored at creation give 2.
        controller->callbackFramerateChange(c.storedTarget);
        EXPECT_EQ(controller->displayLink()->GetFrameInterval(), c.interval) << "target " << c.storedTarget;
    }
}

TEST_F(HostTest, ResignationRunsOnePresentedForcedFrameAndTicksWhileInactiveRunNothing)
{
    StartHost();
    DisplayLink* link = controller->displayLink();
    ASSERT_NE(link, nullptr);

    // A tick while active: the link pauses until its frame has run.
    link->Refresh();
    // The second tick comes before the first one's frame has run. It must not queue another: the
    // turn below records a single frame.
    link->Refresh();
    EXPECT_TRUE(link->IsPaused());
    // The length of the list so far. The checks below look just at what comes after it, so the
    // start's calls don't have to be repeated.
    size_t mark = recording.calls.size();
    application->RunOneTurn();
    EXPECT_EQ(RecordedCallsSince(recording.calls, mark), (std::vector<std::string>{"ProcessInput", "RunFrame"}));
    EXPECT_FALSE(link->IsPaused());

    mark = recording.calls.size();
    const int resolved = delegate->framesResolved;
    application->FocusLost(false);
    // No turn is run in between: the forced frame is drawn inside FocusLost, after the engine was
    // told of the lost focus and the pause.
    EXPECT_EQ(RecordedCallsSince(recording.calls, mark),
              (std::vector<std::string>{"SetFocus(0)", "SetPaused(1)", "ProcessInput", "RunFrameForced"}));
    // The forced frame also went to the screen, so the last picture shown belongs to the paused
    // state.
    EXPECT_EQ(delegate->framesResolved, resolved + 1);

    mark = recording.calls.size();
    link->Refresh();
    link->Refresh();
    application->RunOneTurn();
    EXPECT_TRUE(RecordedCallsSince(recording.calls, mark).empty());
    // The link must not stay paused after ticks that ran no frame, or no tick would come once the
    // application is active again.
    EXPECT_FALSE(link->IsPaused());

    // Back: resumed before focused.
    application->FocusGained(false);
    // The mark is still the one from before the idle ticks, so this list also shows that they left
    // nothing behind to run later.
    EXPECT_EQ(RecordedCallsSince(recording.calls, mark), (std::vector<std::string>{"SetPaused(0)", "SetFocus(1)"}));
}

TEST_F(HostTest, ResignationBeforeTheStartOnlyMarksTheApplicationInactive)
{
    MakeController();
    // Left without RunOneTurn on purpose: the engine's graphics and first scene are still waiting
    // in the queue while focus goes and comes back.
    application->Launch();
    application->FocusLost(false);
    EXPECT_TRUE(GetDarevHostState().didResignActive);
    application->FocusGained(false);
    EXPECT_FALSE(GetDarevHostState().didResignActive);
    // Neither SetFocus nor SetPaused is among the calls, since the engine has not started and has
    // nothing to pause.
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"SetTouchViewMode", "InitEngine"}));
}

TEST_F(HostTest, RenderingAtARequestedSizeIsCopiedOntoTheWholeScreen)
{
    // Once with the best version the target offers and once with OpenGL ES 2.0, as the two may
    // need different ways to copy the picture.
    for (int targetIOSGraphics : {-1, 2})
    {
        SCOPED_TRACE(targetIOSGraphics);
        recording.targetIOSGraphics = targetIOSGraphics;
        recording.targetResolution = 6; // 640 x 960
        StartHost();
        DisplayConnection* display = controller->mainDisplay();
        ASSERT_NE(display, nullptr);
        ASSERT_NE(display->surface(), nullptr);
        DarevDisplaySurfaceGLES* surface = display->surfaceGLES();
        EXPECT_EQ(surface->systemWidth, 750u);
        EXPECT_EQ(surface->systemHeight, 1334u);
        EXPECT_EQ(surface->targetWidth, 640u);
        EXPECT_EQ(surface->targetHeight, 960u);
        EXPECT_NE(surface->targetColorTexture, 0u);
        ASSERT_NE(surface->systemColorBuffer, nullptr);
        EXPECT_TRUE(recording.CallsContain("BlitToSystem"));

        // The engine's frame cleared the 640 x 960 target; the screen's buffer holds it stretched.
        {
            // The block ends before the controller is reset, so the previous context is restored
            // while this surface's context still exists.
            EAGLContextSetCurrentAutoRestore current(surface->context);
            glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFramebuffer);
            // Three of these corners lie outside 640 x 960. An unstretched copy would reach (0, 0)
            // alone, so red in all four shows that the whole screen was covered.
            const int corners[4][2] = {{0, 0}, {749, 0}, {0, 1333}, {749, 1333}};
            for (const auto& corner : corners)
            {
                unsigned char pixel[4] = {};
                glReadPixels(corner[0], corner[1], 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
                EXPECT_EQ(std::vector<int>(pixel, pixel + 4), (std::vector<int>{255, 0, 0, 255}))
                    << "corner " << corner[0] << "," << corner[1];
            }
        }
        application.reset();
        controller.reset();
        // The host gave back every engine surface record it made.
        EXPECT_EQ(recording.liveSurfaces, 0);
        // The recording outlives the controller. Without this, the BlitToSystem of the first pass
        // would satisfy the check in the second.
        recording.calls.clear();
    }
}

TEST_F(HostTest, RenderingAtTheScreenSizeNeedsNoTarget)
{
    StartHost();
    DarevDisplaySurfaceGLES* surface = controller->mainDisplay()->surfaceGLES();
    EXPECT_EQ(surface->targetWidth, 750u);
    // With equal sizes the engine draws straight into the system framebuffer: no texture, no
    // second framebuffer, no engine record for the system's colour buffer and no copy after the
    // frame.
    EXPECT_EQ(surface->targetColorTexture, 0u);
    EXPECT_EQ(surface->targetFramebuffer, 0u);
    EXPECT_EQ(surface->systemColorBuffer, nullptr);
    EXPECT_FALSE(recording.CallsContain("BlitToSystem"));
}

TEST_F(HostTest, ADepthFormatChangeRebuildsTheDepthBufferAndItsEngineRecord)
{
    StartHost();
    DarevDisplaySurfaceGLES* surface = controller->mainDisplay()->surfaceGLES();
    EXPECT_EQ(surface->depthFormat, 0x88F0u); // packed 24-bit depth and stencil
    // The setting alone changes nothing. The repaint compares it with the surface and rebuilds the
    // depth buffer.
    recording.use24bitDepthBuffer = false;
    controller->repaint();
    EXPECT_EQ(surface->depthFormat, 0x81A5u);
    ASSERT_NE(surface->renderDepthBuffer, nullptr);
    // The engine draws through its record, so the record has to name the new renderbuffer; one
    // that kept the old name would point at a buffer that is gone.
    EXPECT_EQ(static_cast<RecordedSurfaceGLES*>(surface->renderDepthBuffer)->renderbuffer, surface->depthRenderbuffer);
    // Without this, two zeros would pass the comparison above.
    EXPECT_NE(surface->depthRenderbuffer, 0u);
}

TEST_F(HostTest, FrameLimitEndsTheLoopWithTheScreenshotWrittenBeforeShutdown)
{
    const std::filesystem::path shot = std::filesystem::temp_directory_path() / "brambleton-host-shot.png";
    // A picture left by an earlier run would otherwise pass for this one's.
    std::filesystem::remove(shot);
    options.frameLimit = 4;
    options.screenshotPath = shot.string();
    recording.clearColor[0] = 0;
    recording.clearColor[2] = 255;
    // The framebuffer's alpha is not what the screen shows (a scrim leaves 192-199 there): the
    // screenshot is opaque, as the player sees it.
    recording.clearColor[3] = 192;
    MakeController();
    testing::internal::CaptureStdout();
    EXPECT_EQ(application->Run(), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("-> applicationWillTerminate()"), std::string::npos);
    // Shutdown is the last call, so the picture was taken while the engine and its surfaces were
    // still there.
    EXPECT_EQ(recording.calls.back(), "Shutdown");
    EXPECT_GE(controller->framesRun(), 4);

    png_image image;
    // libpng's simplified reader wants the structure zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
    // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format: with four
    // bytes a pixel it is 750 * 1334 * 4 = 4002000 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, 750u);
    EXPECT_EQ(image.height, 1334u);
    // Blue as cleared, but with alpha 255 where the framebuffer held 192.
    EXPECT_EQ(std::vector<int>(pixels.begin(), pixels.begin() + 4), (std::vector<int>{0, 0, 255, 255}));
    std::filesystem::remove(shot);
}

// A run that ends before a frame it was to write (a quit from the game) says so and fails,
// instead of leaving the file silently unwritten.
TEST_F(HostTest, AScreenshotWhoseFrameNeverCameIsNamedAndFailsTheRun)
{
    const std::filesystem::path early = std::filesystem::temp_directory_path() / "brambleton-host-early.png";
    const std::filesystem::path late = std::filesystem::temp_directory_path() / "brambleton-host-late.png";
    std::filesystem::remove(early);
    std::filesystem::remove(late);
    options.frameLimit = 3;
    // With a limit of 3, frame 2 is reached and frame 7 is not, so one run shows both outcomes.
    options.screenshotsAt = {{2, early.string()}, {7, late.string()}};
    MakeController();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Run itself still returns 0. The missing picture is reported through HasFailed and the line
    // on standard error.
    EXPECT_EQ(application->Run(), 0);
    testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::exists(early));
    EXPECT_FALSE(std::filesystem::exists(late));
    EXPECT_NE(errors.find("The run ended after frame 3, before frame 7: no screenshot written to " + late.string()),
              std::string::npos)
        << errors;
    // The picture that was written must not be named as missing.
    EXPECT_EQ(errors.find(early.string()), std::string::npos) << errors;
    EXPECT_TRUE(controller->HasFailed());
    std::filesystem::remove(early);
}

// Native plug-ins hear every change of the application's state through its notifications.
TEST_F(HostTest, TheControllerPostsEveryLifecycleNotification)
{
    // Its address also serves as the observer's key, so that one RemoveObserver call takes back
    // all six registrations before the list goes.
    std::vector<std::string> posted;
    HostNotificationCenter& center = GetDefaultNotificationCenter();
    for (const char* name : {kHostDidFinishLaunchingNotification, kHostDidBecomeActiveNotification,
                             kHostWillResignActiveNotification, kHostDidEnterBackgroundNotification,
                             kHostWillEnterForegroundNotification, kHostWillTerminateNotification})
        center.AddObserver(&posted, name, [&posted, name](const void*) { posted.push_back(name); });
    // The observers are added before the start, since the first two notifications are posted
    // during Launch.
    StartHost();
    // With true the application goes to the background as well as losing focus, which adds the
    // background and foreground notifications to the list.
    application->FocusLost(true);
    application->FocusGained(true);
    controller->applicationWillTerminate();
    center.RemoveObserver(&posted);
    EXPECT_EQ(posted, (std::vector<std::string>{kHostDidFinishLaunchingNotification, kHostDidBecomeActiveNotification,
                                                kHostWillResignActiveNotification, kHostDidEnterBackgroundNotification,
                                                kHostWillEnterForegroundNotification, kHostDidBecomeActiveNotification,
                                                kHostWillTerminateNotification}));
}
