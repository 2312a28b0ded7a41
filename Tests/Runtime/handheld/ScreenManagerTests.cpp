/*
 * Checks how requested, system and rendering sizes and orientations combine in the screen manager.
 * The first tests use the base class alone, with a subclass that records the resolutions it is
 * asked to apply. The rest use the global manager, which shares its screen state with free
 * functions such as UpdateSurfaceSize and GetRenderingResolution. The order of calls matters
 * there, as a request is fitted to the orientation known when it is made and again when the
 * surface turns. The fixture saves and restores that shared state along with the host callbacks.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/gfxdevice/RenderWindowRect.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/textures/LowerResBlitTexture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// Records the host's screen calls and puts back the screen state, the global manager and the
// installed functions.
class ScreenManagerTest : public testing::Test
{
protected:
    ScreenManagerTest() : m_PreviousHost(GetDarevHostCallbacks()), m_PreviousState(GetScreenState())
    {
        // Starts from the callbacks already installed, so only the three replaced here differ.
        DarevHostCallbacks callbacks = m_PreviousHost;
        callbacks.AttemptRotationToDeviceOrientation = [] { ++sRotationChecks; };
        callbacks.IsIdleTimerEnabled = [] { return sIdleTimerEnabled; };
        callbacks.SetIdleTimerEnabled = [](bool enabled) { sIdleTimerEnabled = enabled; };
        SetDarevHostCallbacks(callbacks);
        sRotationChecks = 0;
        sIdleTimerEnabled = true;
        // The state is cleared before the manager is made, so nothing from an earlier test reaches
        // it.
        ResetScreenState();
        CreateScreenManager();
    }
    ~ScreenManagerTest() override
    {
        // The manager goes first, while the test's callbacks and state are still in place.
        ReleaseScreenManager();
        // GetScreenState returns a reference, so assigning to it restores the shared state itself.
        GetScreenState() = m_PreviousState;
        SetDarevHostCallbacks(m_PreviousHost);
    }

    // Static because the callbacks are lambdas without captures; the constructor resets both for
    // each test.
    static inline int sRotationChecks = 0;
    static inline bool sIdleTimerEnabled = true;

private:
    DarevHostCallbacks m_PreviousHost;
    ScreenState m_PreviousState;
};

// The base alone, recording what it is asked to apply.
class RecordingScreenManager : public ScreenManager
{
public:
    bool SetResolutionImmediate(int width, int height, bool fullScreen, int refreshRate) override
    {
        // The flag is stored as 1 or 0 so that a call can be compared as one list of ints.
        calls.push_back({width, height, fullScreen ? 1 : 0, refreshRate});
        return true;
    }
    std::vector<std::vector<int>> calls;
};
}

TEST(ScreenManagerBaseTest, AppliesRequestsOnceAndFullScreenAlone)
{
    RecordingScreenManager manager;
    manager.RequestResolution(800, 600, true, 60);
    EXPECT_TRUE(manager.ApplyRequestedResolution());
    ASSERT_EQ(manager.calls.size(), 1u);
    EXPECT_EQ(manager.calls[0], (std::vector<int>{800, 600, 1, 60}));
    // Applying uses the request up, so a second call has nothing to do and returns false, and the
    // requested refresh rate is back at -1.
    EXPECT_FALSE(manager.ApplyRequestedResolution());
    EXPECT_EQ(manager.GetRequestedRefreshRate(), -1);

    // Sizes round to the nearest int: 1023.6 gives 1024 and 767.4 gives 767.
    manager.SetScreenSize(1023.6f, 767.4f);
    EXPECT_EQ(manager.GetWidth(), 1024);
    EXPECT_EQ(manager.GetHeight(), 767);
    // With only the full-screen flag requested, the current size fills in the width and height and
    // the refresh rate goes through as 0.
    manager.SetRequestedFullScreen(1);
    EXPECT_TRUE(manager.ApplyRequestedResolution());
    ASSERT_EQ(manager.calls.size(), 2u);
    EXPECT_EQ(manager.calls[1], (std::vector<int>{1024, 767, 1, 0}));
    EXPECT_EQ(manager.GetRequestedFullScreen(), -1);
}

TEST(ScreenManagerBaseTest, AScreenSizeNoIntHoldsLeavesTheScreenAsItWas)
{
    RecordingScreenManager manager;
    manager.SetScreenSize(1023.6f, 767.4f);
    const float infinity = std::numeric_limits<float>::infinity();
    // The finite values are beyond the int range of about 2.1e9, where converting a float is
    // undefined behaviour; NaN and the infinities have no int value either.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), infinity, -infinity, 3e9f, -3e9f})
    {
        for (bool widthIsBad : {true, false})
        {
            ConsoleCapture console;
            // One good side does not get through alone: with a width of 640 and a bad height, the
            // width must still be 1024.
            manager.SetScreenSize(widthIsBad ? bad : 640.0f, widthIsBad ? 480.0f : bad);
            EXPECT_EQ(manager.GetWidth(), 1024) << bad;
            EXPECT_EQ(manager.GetHeight(), 767) << bad;
            EXPECT_NE(console.Text().find("The screen size cannot be"), std::string::npos) << bad;
        }
    }
}

TEST(ScreenManagerBaseTest, TheLowerResolutionBlitTextureIsMadeOnceAndGoesWithTheManager)
{
    // Declared outside the block because the id is all that may be used once the manager, and the
    // texture with it, is gone.
    InstanceID id = 0;
    {
        ScreenManager manager;
        LowerResBlitTexture* texture = manager.GetLowerResBlitTexture();
        ASSERT_NE(texture, nullptr);
        // The second call must return the same object, not make another.
        EXPECT_EQ(manager.GetLowerResBlitTexture(), texture);
        EXPECT_EQ(texture->GetClassID(), Texture::kClassID);
        EXPECT_EQ(texture->GetHideFlags(), 13u);
        EXPECT_EQ(texture->GetDimension(), kTexDim2D);
        texture->SetSize(320, 240);
        EXPECT_EQ(texture->GetDataWidth(), 320);
        // The texel size is the reciprocal of the height set above, 1/240.
        EXPECT_FLOAT_EQ(texture->GetTexelSizeY(), 1.0f / 240.0f);
        id = texture->GetInstanceID();
        ASSERT_EQ(FindObjectInMap(id), texture);
    }
    // Looked up by id, as the texture pointer no longer points to a live object.
    EXPECT_EQ(FindObjectInMap(id), nullptr);
}

TEST(ScreenManagerBaseTest, DefaultOrientationCodes)
{
    ScreenManager manager;
    // The index is the code. Codes 2 and 3 give landscape right before landscape left, so the code
    // cannot be used as an orientation value directly.
    const int expected[] = {kPortrait, kPortraitUpsideDown, kLandscapeRight, kLandscapeLeft};
    for (int code = 0; code < 4; ++code)
    {
        manager.ApplyDefaultOrientation(code);
        EXPECT_EQ(manager.GetRequestedOrientation(), expected[code]) << code;
    }
    // Code 4 must leave the request reading kLandscapeLeft, the value code 3 gave just before.
    manager.ApplyDefaultOrientation(4);
    EXPECT_EQ(manager.GetRequestedOrientation(), kLandscapeLeft);
}

TEST_F(ScreenManagerTest, SurfaceSizeCorrectsTheOrientationAndFollowsTheRequest)
{
    // 375 x 667 points at scale 2.
    UpdateSurfaceSize(375 * 2, 667 * 2, kPortrait);
    EXPECT_EQ(GetScreenManager().GetWidth(), 750);
    EXPECT_EQ(GetScreenManager().GetHeight(), 1334);
    EXPECT_EQ(GetScreenManager().GetScreenOrientation(), kPortrait);

    // An orientation that contradicts the surface's shape is replaced. A wide surface turns
    // portrait into landscape left and upside down into landscape right. The way back is not the
    // mirror of this: on a tall surface landscape right gives portrait and landscape left gives
    // upside down.
    UpdateSurfaceSize(1024, 768, kPortrait);
    EXPECT_EQ(GetScreenState().contentOrientation, kLandscapeLeft);
    UpdateSurfaceSize(1024, 768, kPortraitUpsideDown);
    EXPECT_EQ(GetScreenState().contentOrientation, kLandscapeRight);
    UpdateSurfaceSize(768, 1024, kLandscapeRight);
    EXPECT_EQ(GetScreenState().contentOrientation, kPortrait);
    UpdateSurfaceSize(768, 1024, kLandscapeLeft);
    EXPECT_EQ(GetScreenState().contentOrientation, kPortraitUpsideDown);
    // A square surface contradicts no orientation, so the given one stays.
    UpdateSurfaceSize(800, 800, kLandscapeLeft);
    EXPECT_EQ(GetScreenState().contentOrientation, kLandscapeLeft);

    // A request stays the right way round across a rotation; clearing it lets the system size through.
    UpdateSurfaceSize(768, 1024, kPortrait);
    GetScreenManager().RequestResolution(640, 960, true, -1);
    // The surface turns from tall to wide, so the 640 x 960 request becomes 960 x 640, while the
    // system resolution keeps reporting the real surface.
    UpdateSurfaceSize(1024, 768, kLandscapeLeft);
    EXPECT_EQ(GetScreenManager().GetWidth(), 960);
    EXPECT_EQ(GetScreenManager().GetHeight(), 640);
    int width = 0, height = 0;
    GetSystemResolution(width, height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    // A size of -1 x -1 withdraws the request, after which the manager's width is the surface's
    // own 1024.
    GetScreenManager().RequestResolution(-1, -1, true, -1);
    UpdateSurfaceSize(1024, 768, kLandscapeLeft);
    EXPECT_EQ(GetScreenManager().GetWidth(), 1024);
}

TEST_F(ScreenManagerTest, RequestsAreFittedToTheOrientation)
{
    struct Case
    {
        // The stored sizes are compared only in rows that request an orientation; with 0 the size
        // is expected back as it was passed.
        int content, requested, width, height, storedWidth, storedHeight;
    };
    const Case cases[] = {
        {kLandscapeLeft, 0, 640, 960, 960, 640},          // no request: the content decides nothing, kept
        {kLandscapeLeft, kLandscapeLeft, 640, 960, 960, 640},
        {kPortrait, kAutoRotation, 960, 640, 640, 960},   // auto-rotation follows the content
        {kLandscapeRight, kPortrait, 960, 640, 640, 960},
        {kPortrait, kLandscapeRight, 0, 640, 0, 640},     // not positive: stored unchanged
    };
    for (const Case& c : cases)
    {
        ResetScreenState();
        // Gives the surface a shape that agrees with the content orientation, so UpdateSurfaceSize
        // has no reason to correct it. The comparison relies on the landscape values coming after
        // the portrait ones.
        UpdateSurfaceSize(c.content >= kLandscapeLeft ? 1024 : 768, c.content >= kLandscapeLeft ? 768 : 1024, c.content);
        // Written straight into the state, because SetRequestedOrientation has effects of its own
        // on a request, which are checked further down.
        GetScreenState().requestedOrientation = c.requested;
        GetScreenManager().RequestResolution(c.width, c.height, true, -1);
        const bool noOrientation = c.requested == 0;
        EXPECT_EQ(GetScreenState().requestedWidth, noOrientation ? c.width : c.storedWidth) << c.content << c.requested;
        EXPECT_EQ(GetScreenState().requestedHeight, noOrientation ? c.height : c.storedHeight);
    }

    // Asking for an orientation turns a set request round; auto-rotation never does.
    ResetScreenState();
    GetScreenManager().RequestResolution(640, 960, true, -1);
    // The 640 x 960 request is tall, so asking for landscape swaps it to 960 x 640.
    GetScreenManager().SetRequestedOrientation(kLandscapeLeft);
    EXPECT_EQ(GetScreenState().requestedWidth, 960);
    EXPECT_EQ(GetScreenState().requestedOrientation, kLandscapeLeft);
    EXPECT_EQ(GetScreenManager().GetRequestedOrientation(), kLandscapeLeft);
    GetScreenManager().SetRequestedOrientation(kAutoRotation);
    EXPECT_EQ(GetScreenState().requestedWidth, 960);

    int width = 0, height = 0;
    // The rendering resolution follows the request in its turned form.
    GetRenderingResolution(width, height);
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 640);
}

// The host builds the main surface at the requested size, so a request the device cannot render
// is refused and the one before stays; before the device exists its limits are not known.
TEST_F(ScreenManagerTest, ARequestPastTheDevicesLargestSurfaceIsRefused)
{
    UpdateSurfaceSize(750, 1334, kPortrait);
    // With no device yet, even 2^30 a side is taken.
    GetScreenManager().RequestResolution(1 << 30, 1 << 30, true, -1);
    EXPECT_EQ(GetScreenState().requestedWidth, 1 << 30);

    // A copy, since the limits below are written into the shared capabilities; it is put back once
    // the device is gone.
    const DeviceCapabilities savedCaps = GetDeviceCapabilities();
    {
        ScopedRecordingGfxDevice device;
        // The two limits differ on purpose: the smaller, 2048, must decide, so 100 x 4096 is
        // refused although a texture of that size would fit.
        GetDeviceCapabilities().maxTextureSize = 4096;
        GetDeviceCapabilities().maxRenderTextureSize = 2048;
        GetScreenManager().RequestResolution(640, 960, true, -1);
        struct Case
        {
            int width, height;
            bool taken;
        };
        // 2048 is the last side allowed and 2049 the first refused, and one side over the limit is
        // enough. Withdrawing the request with -1 x -1 is never refused.
        for (const Case& c : {Case{2048, 1536, true}, Case{2049, 100, false}, Case{100, 4096, false},
                              Case{1 << 30, 1 << 30, false}, Case{-1, -1, true}})
        {
            // Each row starts from the same accepted request, so a refusal shows as 640 x 960
            // still standing. It is made before the capture, which then holds only the row's own
            // output.
            GetScreenManager().RequestResolution(640, 960, true, -1);
            ConsoleCapture console;
            GetScreenManager().RequestResolution(c.width, c.height, true, -1);
            int width = 0, height = 0;
            GetRenderingResolution(width, height);
            if (c.taken)
            {
                EXPECT_TRUE(console.Text().empty()) << c.width << " x " << c.height;
                // Any height other than 960 shows that the earlier request is no longer in force,
                // whichever way round the new one was stored.
                EXPECT_NE(height, 960) << c.width << " x " << c.height;
            }
            else
            {
                EXPECT_NE(console.Text().find("is larger than the graphics device can render (2048 a side)"),
                          std::string::npos)
                    << console.Text();
                EXPECT_EQ(width, 640) << c.width << " x " << c.height;
                EXPECT_EQ(height, 960);
            }
        }
    }
    GetDeviceCapabilities() = savedCaps;
}

TEST_F(ScreenManagerTest, RenderingSizeAndWindowRect)
{
    // Static so that the lambda below, which captures nothing, can write to them.
    static int sRectWidth = 0, sRectHeight = 0;
    UpdateSurfaceSize(750, 1334, kPortrait);
    SetCurrentRenderingSize(640, 960);
    EXPECT_EQ(GetScreenManager().GetCurrentResolution().width, 640);
    // The refresh rate is reported as 60 although only a size was set.
    EXPECT_EQ(GetScreenManager().GetCurrentResolution().refreshRate, 60);
    int width = 0, height = 0;
    GetRenderingResolution(width, height);
    EXPECT_EQ(width, 640);

    const RenderWindowRectFunction previousWindowRect = GetRenderWindowRectFunction();
    SetRenderWindowRectFunction([](int w, int h) { sRectWidth = w, sRectHeight = h; });
    // Changing the rendering size must also pass the new size to the window rect function.
    SetCurrentRenderingSize(320, 480);
    SetRenderWindowRectFunction(previousWindowRect);
    EXPECT_EQ(sRectWidth, 320);
    EXPECT_EQ(sRectHeight, 480);
    // Reports success even for a 1 x 1 size with refresh rate 0.
    EXPECT_TRUE(GetScreenManager().SetResolutionImmediate(1, 1, false, 0));
}

TEST_F(ScreenManagerTest, AllowedOrientationsAndThePlatformMask)
{
    ScreenManager& manager = GetScreenManager();
    manager.ApplyAutorotationSettings({true, false, false, true});
    // Each of the four settings asks the host for a rotation check, including the two that are
    // off.
    EXPECT_EQ(sRotationChecks, 4);
    EXPECT_EQ(manager.GetAllowedOrientations(), kAllowPortrait | kAllowLandscapeLeft);
    EXPECT_TRUE(IsOrientationAllowed(kAllowLandscapeLeft));
    EXPECT_FALSE(IsOrientationAllowed(kAllowLandscapeRight));
    // The platform mask has one bit per orientation: portrait is 2 and landscape left is 8, so
    // auto-rotation over these two gives 10. A fixed orientation ignores the allowed set, giving 8
    // even when that is 0, and no request at all gives portrait's 2 even when all four are
    // allowed.
    EXPECT_EQ(PlatformOrientationMask(kAutoRotation, manager.GetAllowedOrientations()), 10u);
    EXPECT_EQ(PlatformOrientationMask(kLandscapeLeft, 0), 8u);
    EXPECT_EQ(PlatformOrientationMask(0, 15), 2u);

    manager.SetAllowedOrientation(kAllowLandscapeRight, true);
    // Adding one orientation and taking it away again must leave the other bits alone.
    manager.SetAllowedOrientation(kAllowLandscapeRight, false);
    EXPECT_EQ(manager.GetAllowedOrientations(), kAllowPortrait | kAllowLandscapeLeft);
}

TEST_F(ScreenManagerTest, SleepTimeoutDrivesTheIdleTimer)
{
    ScreenManager& manager = GetScreenManager();
    // A timeout of -1 switches the host's idle timer off, and a positive one switches it back on;
    // the value itself is kept for the getter.
    manager.SetSleepTimeout(-1);
    EXPECT_FALSE(sIdleTimerEnabled);
    EXPECT_EQ(manager.GetSleepTimeout(), -1);
    manager.SetSleepTimeout(15);
    EXPECT_TRUE(sIdleTimerEnabled);
    EXPECT_EQ(manager.GetSleepTimeout(), 15);
}

TEST_F(ScreenManagerTest, ScreenOrientationIsNotSetDirectlyAndDPIComesFromTheDevice)
{
    ConsoleCapture console;
    UpdateSurfaceSize(768, 1024, kPortrait);
    // The call only prints its message. The orientation stays the one given by the last surface
    // update.
    GetScreenManager().SetScreenOrientation(kLandscapeLeft);
    // The capture covers the whole test and the match is exact, so the surface update before this
    // must print nothing.
    EXPECT_EQ(console.Text(), "DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
    EXPECT_EQ(GetScreenManager().GetScreenOrientation(), kPortrait);
    EXPECT_EQ(GetScreenManager().GetDPI(), iphone::GetDeviceDPI());
}
