// An engine side of the host interface for host tests: records the calls the host makes, answers
// settings and screen state from its public fields, and, standing in for the player loop, clears
// the back buffer it was given to a colour and presents through the host. Surfaces are small
// records over the host's GL objects. Installs itself as the host interface while it lives.
#pragma once

#include <string>
#include <vector>

#include "Runtime/handheld/HostInterface.h"

// What the host receives as an opaque surface pointer from the GLES create calls. It holds GL
// object names without owning them: deleting a record frees no GL object, so that remains the
// host's job.
struct RecordedSurfaceGLES
{
    // False for depth surfaces; the depth create call clears it after the shared colour path has
    // set it.
    bool color = true;
    // 0 for a depth surface, which is given only a renderbuffer.
    unsigned texture = 0;
    unsigned renderbuffer = 0;
    // Filled in by DarevHostSetSurfaceFramebufferGLES, which gives a colour surface and its depth
    // surface the same name.
    unsigned framebuffer = 0;
    int width = 0;
    int height = 0;
    int samples = 0;
};

// Tests set the answer fields before driving the host and read the log and counters afterwards.
// The object is installed by address, so it has to stay in place for its whole life.
class RecordingHostInterface : public DarevHostInterface
{
public:
    RecordingHostInterface();
    ~RecordingHostInterface() override;

    // Names of the lifecycle and frame calls in order, with a flag argument as "(0)" or "(1)".
    std::vector<std::string> calls;
    // Answers.
    int targetIOSGraphics = -1;
    // Goes through ClampHostTargetFrameRate on each query, so the host may see a different number
    // from the one stored here.
    int storedTargetFrameRate = -1;
    int requestedOrientation = 1;
    // A bit mask: 15 is 1 + 2 + 4 + 8, so a query for any of those four bits is allowed, and one
    // for 16 alone is not.
    int allowedOrientationMask = 15;
    bool use32bitDisplayBuffer = true;
    bool use24bitDepthBuffer = true;
    bool useOSAutorotation = true;
    int targetResolution = 0;
    int antiAliasingLevel = 0;
    int accelerometerFrequency = 60;
    // DarevHostSetPaused writes 2 or 0. A test may store another non-zero value, which stops
    // ordinary frames while the host is still told that the engine is not paused.
    int pauseState = 0;
    // Screen state as the screen manager keeps it.
    int requestedWidth = 0;
    // A requested dimension of zero or less means no request, and the current one is reported
    // instead.
    int requestedHeight = 0;
    // The current size follows the colour surface last given to DarevHostSetMainDisplayBackBuffer;
    // a resolution request alone does not change it.
    int currentWidth = 0;
    int currentHeight = 0;
    // The system size and the orientation come from DarevHostUpdateSurfaceSize and are separate
    // from the rendering size.
    int systemWidth = 0;
    int systemHeight = 0;
    int surfaceOrientation = 0;
    // The frame: cleared to this colour (0-255) and presented unless renderFrames is false.
    unsigned char clearColor[4] = {255, 0, 0, 255};
    bool renderFrames = true;
    // Counts frames that were really cleared and presented, so it can be lower than the number of
    // RunFrame entries in calls.
    int presents = 0;
    // GLES records created and not yet destroyed, colour and depth together: one pair makes it 2,
    // and destroying both brings it back to 0. Metal surfaces are not counted.
    int liveSurfaces = 0;
    // Not owned. It becomes null again when the record it points to is destroyed, and frames are
    // skipped while it is null.
    RecordedSurfaceGLES* backBufferColor = nullptr;
    // Extensions answered as missing whatever the context has.
    std::vector<std::string> refusedExtensions;
    // A requested screenshot is taken once: the bound framebuffer's lower-left pixel.
    bool screenshotRequested = false;
    // Empty until the first capture, then four values in the order red, green, blue, alpha; a
    // later capture replaces them.
    std::vector<int> screenshotPixel;

    bool CallsContain(const std::string& call) const;

    bool DarevHostParseArguments(int argc, char** argv) override;
    void DarevHostInitEngine(const char* bundlePath) override;
    void DarevHostInitGraphics() override;
    void DarevHostLoadFirstScene() override;
    void DarevHostRunFrame() override;
    void DarevHostRunFrameForced() override;
    void DarevHostProcessInput() override;
    void DarevHostSetFocus(bool focused) override;
    void DarevHostSetPaused(bool paused) override;
    // Tests for exactly 2, not for any non-zero state.
    bool DarevHostIsPaused() override { return pauseState == 2; }
    void DarevHostShutdown() override;
    int DarevHostTargetFrameRate() override { return ClampHostTargetFrameRate(storedTargetFrameRate); }
    void DarevHostSetFrameTimeStep(float seconds) override
    {
        // std::to_string writes six decimals, so a step of 0.02 is logged as
        // "SetFrameTimeStep(0.020000)"; a CallsContain check has to spell it that way.
        calls.push_back("SetFrameTimeStep(" + std::to_string(seconds) + ")");
    }

    bool DarevHostIsRenderingAPIAllowed(int api) override;
    int DarevHostRequestedOrientation() override { return requestedOrientation; }
    bool DarevHostIsOrientationAllowed(int bits) override { return (allowedOrientationMask & bits) != 0; }
    bool DarevHostUse32bitDisplayBuffer() override { return use32bitDisplayBuffer; }
    bool DarevHostUse24bitDepthBuffer() override { return use24bitDepthBuffer; }
    bool DarevHostUseOSAutorotation() override { return useOSAutorotation; }
    int DarevHostTargetResolution() override { return targetResolution; }
    int DarevHostAntiAliasingLevel() override { return antiAliasingLevel; }
    void DarevHostGetRenderingResolution(int* width, int* height) override;
    void DarevHostGetSystemResolution(int* width, int* height) override;
    void DarevHostUpdateSurfaceSize(int width, int height, int orientation) override;
    void DarevHostSetMainDisplayBackBuffer(void* colorSurface, void* depthSurface) override;
    void DarevHostRequestResolution(int width, int height) override;
    // Leaves no trace in calls, so a test cannot observe it through the log.
    void DarevHostFinishRendering() override {}
    void DarevHostUpdateDisplays() override { calls.push_back("UpdateDisplays"); }
    // The axis and its value are dropped: the log shows that input arrived and how often, not what
    // it was. Key states are treated the same way.
    void DarevHostSetJoystickAxis(int, int, float) override { calls.push_back("SetJoystickAxis"); }
    void DarevHostSetKeyState(int, bool) override { calls.push_back("SetKeyState"); }
    // Every name gives key code 0, so names cannot be told apart by their codes.
    int DarevHostKeyCodeFromName(const char*) override { return 0; }
    void DarevHostSendTouches(const PlatformTouchSet& touches, const PlatformTouchSet&) override
    {
        // Only the size of the first set is logged: two touches give "SendTouches 2" and an empty
        // set still gives "SendTouches 0". The second set is ignored.
        calls.push_back("SendTouches " + std::to_string(touches.size()));
    }
    void DarevHostSetTouchViewMode(const HostView*, int) override { calls.push_back("SetTouchViewMode"); }
    void DarevHostRemoveTouchView(const HostView*) override { calls.push_back("RemoveTouchView"); }

    int DarevHostAccelerometerFrequency() override { return accelerometerFrequency; }
    // Motion samples, from here to the attitude, are discarded without a log entry.
    void DarevHostAddAcceleration(float, float, float, double) override {}
    void DarevHostSetGyroRotationRate(float, float, float) override {}
    void DarevHostSetGyroRotationRateUnbiased(float, float, float) override {}
    void DarevHostSetGravity(float, float, float) override {}
    void DarevHostSetUserAcceleration(float, float, float) override {}
    void DarevHostSetAttitude(float, float, float, float) override {}
    int DarevHostMainGyroIndex() override { return 0; }
    // Recorded with their payload: "ReceiveLocalNotification {...}", "RegisterDeviceToken 0a0b",
    // "RegisterDeviceTokenFailed reason".
    void DarevHostReceiveLocalNotification(const nlohmann::json& notification) override;
    void DarevHostReceiveRemoteNotification(const nlohmann::json& payload) override;
    void DarevHostRegisterDeviceToken(const void* data, size_t length) override;
    void DarevHostRegisterDeviceTokenFailed(const char* localizedDescription) override;
    // The pointer and the flag are not recorded, so clicks on different banners look alike in the
    // log.
    void DarevHostBannerClicked(void*, bool) override { calls.push_back("BannerClicked"); }
    void DarevHostBannerLoaded(void*) override { calls.push_back("BannerLoaded"); }
    void DarevHostInterstitialLoaded(void*) override { calls.push_back("InterstitialLoaded"); }

    bool DarevHostHasGLExtension(const char* name) override;
    void* DarevHostCreateColorSurfaceGLES(int api, void* surface, unsigned texture, unsigned renderbuffer, int width,
                                          int height, bool is32bit, int samples, bool hostBuffer) override;
    void* DarevHostCreateDepthSurfaceGLES(int api, void* surface, unsigned renderbuffer, int width, int height,
                                          bool is24bit, int samples, bool hostBuffer) override;
    void DarevHostDestroyColorSurfaceGLES(int api, void* surface) override;
    void DarevHostDestroyDepthSurfaceGLES(int api, void* surface) override;
    void DarevHostSetSurfaceFramebufferGLES(int api, void* colorSurface, void* depthSurface,
                                            unsigned framebuffer) override;
    void DarevHostSetBackBufferGLES(int api, void* colorSurface, void* depthSurface) override;
    void DarevHostBlitToSystemGLES(unsigned texture, int targetWidth, int targetHeight, int systemWidth,
                                   int systemHeight) override;
    // Asking does not use up the request: it stays true until DarevHostCaptureScreenshot clears
    // it.
    bool DarevHostIsScreenshotRequested() override { return screenshotRequested; }
    void DarevHostCaptureScreenshot() override;
    // Metal surfaces: the engine's own records (the host tests run on OpenGL ES; these keep the
    // interface whole for a Metal host under test).
    void* DarevHostCreateColorSurfaceMTL(void* surface, MTLTexture* texture, MTLTexture* resolveTexture, int width,
                                         int height, int samples, bool hostBuffer) override;
    void* DarevHostCreateDepthSurfaceMTL(void* surface, MTLTexture* depthTexture, MTLTexture* stencilTexture,
                                         int width, int height, int samples, bool hostBuffer) override;
    void* DarevHostCreateDummySurfaceMTL(void* surface, bool color, int width, int height, bool hostBuffer) override;
    void DarevHostDestroySurfaceMTL(void* surface) override;
    void DarevHostStartFrameMTL(void* colorSurface, void* depthSurface, int frame) override;
    void DarevHostPresentDrawableMTL(CAMetalDrawable* drawable) override;
    MTLCommandBuffer* DarevHostCurrentCommandBufferMTL() override;
    void DarevHostFrameCompletedMTL(int frame) override;
    void DarevHostSetBackBufferMTL(void* colorSurface, void* depthSurface) override;
    void DarevHostSetRenderTargetMTL(void* colorSurface, void* depthSurface) override;
    // Only logged, with no drawing, unlike its GLES counterpart, which also copies the texture
    // when a back buffer is set.
    void DarevHostBlitToSystemMTL(MTLTexture*, int, int, int, int) override { calls.push_back("BlitToSystemMTL"); }

private:
    void RenderAndPresent();
    // Not owned; it must outlive this object, because the destructor installs it again.
    DarevHostInterface* m_Previous = nullptr;
};
