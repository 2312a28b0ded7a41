// The engine's side of the host interface: the host's lifecycle and frame calls start, run, pause
// and stop the player, settings come from the loaded player and quality settings, screen state
// from the screen manager, and the OpenGL ES surfaces become the OpenGL ES device's records. While
// it lives it registers the OpenGL ES 2.0 device; it puts the previous creation functions back
// when it goes.
// It sits with the player, the top engine module, so that it calls every module directly.
#pragma once

#include <memory>
#include <unordered_map>

#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/handheld/HostInterface.h"

class EngineHostInterface : public DarevHostInterface
{
public:
    EngineHostInterface();
    ~EngineHostInterface() override;
    EngineHostInterface(const EngineHostInterface&) = delete;
    EngineHostInterface& operator=(const EngineHostInterface&) = delete;

    bool DarevHostParseArguments(int argc, char** argv) override;
    void DarevHostInitEngine(const char* bundlePath) override;
    void DarevHostInitGraphics() override;
    void DarevHostLoadFirstScene() override;
    void DarevHostRunFrame() override;
    void DarevHostRunFrameForced() override;
    void DarevHostProcessInput() override;
    void DarevHostSetFocus(bool focused) override;
    void DarevHostSetPaused(bool paused) override;
    bool DarevHostIsPaused() override;
    void DarevHostShutdown() override;
    int DarevHostTargetFrameRate() override;
    void DarevHostSetFrameTimeStep(float seconds) override;
    bool DarevHostIsRenderingAPIAllowed(int api) override;
    int DarevHostRequestedOrientation() override;
    bool DarevHostIsOrientationAllowed(int bits) override;
    bool DarevHostUse32bitDisplayBuffer() override;
    bool DarevHostUse24bitDepthBuffer() override;
    bool DarevHostUseOSAutorotation() override;
    int DarevHostTargetResolution() override;
    int DarevHostAntiAliasingLevel() override;
    void DarevHostGetRenderingResolution(int* width, int* height) override;
    void DarevHostGetSystemResolution(int* width, int* height) override;
    void DarevHostUpdateSurfaceSize(int width, int height, int orientation) override;
    void DarevHostSetMainDisplayBackBuffer(void* colorSurface, void* depthSurface) override;
    void DarevHostRequestResolution(int width, int height) override;
    void DarevHostFinishRendering() override;
    void DarevHostUpdateDisplays() override;
    void DarevHostSetJoystickAxis(int joystick, int axis, float value) override;
    void DarevHostSetKeyState(int key, bool down) override;
    int DarevHostKeyCodeFromName(const char* name) override;
    int DarevHostAccelerometerFrequency() override;
    void DarevHostAddAcceleration(float x, float y, float z, double timestamp) override;
    void DarevHostSetGyroRotationRate(float x, float y, float z) override;
    void DarevHostSetGyroRotationRateUnbiased(float x, float y, float z) override;
    void DarevHostSetGravity(float x, float y, float z) override;
    void DarevHostSetUserAcceleration(float x, float y, float z) override;
    void DarevHostSetAttitude(float x, float y, float z, float w) override;
    int DarevHostMainGyroIndex() override;
    void DarevHostReceiveLocalNotification(const nlohmann::json& notification) override;
    void DarevHostReceiveRemoteNotification(const nlohmann::json& payload) override;
    void DarevHostRegisterDeviceToken(const void* data, size_t length) override;
    void DarevHostRegisterDeviceTokenFailed(const char* localizedDescription) override;
    void DarevHostBannerClicked(void* banner, bool flag) override;
    void DarevHostBannerLoaded(void* banner) override;
    void DarevHostInterstitialLoaded(void* interstitial) override;
    void DarevHostSendTouches(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches) override;
    void DarevHostSetTouchViewMode(const HostView* view, int mode) override;
    void DarevHostRemoveTouchView(const HostView* view) override;
    bool DarevHostHasGLExtension(const char* name) override;
    void* DarevHostCreateColorSurfaceGLES(int api, void* surface, unsigned texture, unsigned renderbuffer,
                                                  int width, int height, bool is32bit, int samples,
                                                  bool hostBuffer) override;
    void* DarevHostCreateDepthSurfaceGLES(int api, void* surface, unsigned renderbuffer, int width,
                                                  int height, bool is24bit, int samples, bool hostBuffer) override;
    void DarevHostDestroyColorSurfaceGLES(int api, void* surface) override;
    void DarevHostDestroyDepthSurfaceGLES(int api, void* surface) override;
    void DarevHostSetSurfaceFramebufferGLES(int api, void* colorSurface, void* depthSurface,
                                                    unsigned framebuffer) override;
    void DarevHostSetBackBufferGLES(int api, void* colorSurface, void* depthSurface) override;
    void DarevHostBlitToSystemGLES(unsigned texture, int targetWidth, int targetHeight, int systemWidth,
                                           int systemHeight) override;
    bool DarevHostIsScreenshotRequested() override;
    void DarevHostCaptureScreenshot() override;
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
    void DarevHostBlitToSystemMTL(MTLTexture* texture, int targetWidth, int targetHeight, int systemWidth,
                                  int systemHeight) override;

    // The last step of DarevHostInitEngine: the loaded player settings' allowed orientations and
    // initial orientation into the screen manager (nothing without either).
    void ApplyScreenSettings();

private:
    void DestroySurface(void* surface);
    // The rendering API a surface was made for (2 when unknown).
    int SurfaceAPI(void* surface) const;
    // An OpenGL ES 3.0 surface that a new one replaced, or that the host destroys.
    void ReleaseReplacedSurfaceGLES30(void* surface);

    GfxDeviceCreateFunction m_PreviousCreateGLES20 = nullptr;
    GfxDeviceCreateFunction m_PreviousCreateGLES30 = nullptr;
    GfxDeviceCreateFunction m_PreviousCreateMetal = nullptr;
    // The host's exact frame step, kept for the time manager the first scene's load brings.
    float m_FrameTimeStep = 0.0f;
    std::unordered_map<void*, int> m_SurfaceAPIs;
};

std::unique_ptr<DarevHostInterface> CreateEngineHostInterface();
