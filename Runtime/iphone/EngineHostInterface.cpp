/*
 * Implements the host's interface to the engine by passing each call on to the player's entry
 * points, the managers or the OpenGL ES device. The entry points sit in one shared table that
 * SetPlayerEntryPoints fills and that has to be in place before start-up. A null entry usually
 * means that the step is skipped or a default is returned, but the two engine initialisation
 * entries are required and the process exits without them. Start-up goes from arguments to engine,
 * graphics and first scene, after which the host drives input and frames. The object also
 * remembers the surfaces and framebuffers it was given, for the final blit to the system
 * framebuffer.
 */
#include "Runtime/iphone/EngineHostInterface.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <string>
#include <unordered_map>

#include "Platform/Host/HostEGL.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/process/CommandLine.h"
#include "Runtime/core/strings/PathNameUtility.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/GfxHostQueries.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/gfxdevice/opengles20/RenderSurfaceGLES20.h"
#include "Runtime/iphone/DeviceInfo.h"
#include "Runtime/iphone/HostBlitGLES.h"
#include "Runtime/iphone/InputManager.h"
#include "Runtime/iphone/KeyNames.h"
#include "Runtime/iphone/MotionInput.h"
#include "Runtime/iphone/Notifications.h"
#include "Runtime/iphone/PlatformEvents.h"
#include "Runtime/iphone/PlayerEntryPoints.h"
#include "Runtime/iphone/PlayerPrefs.h"
#include "Runtime/iphone/ScreenManager.h"
#include "Runtime/iphone/ScreenManagerIPhone.h"
#include "Runtime/iphone/TouchInput.h"

// Named after the file: these helpers share unity batches with the rest of the engine.
namespace engine_host_interface
{
// Shared by the helpers and the host object. Entries may be null, so each use checks its pointer
// first.
PlayerEntryPoints gPlayerEntryPoints;

// Does not return, so the start-up steps that call it can go on as if their condition held. Exit
// code 1 tells a failed start from the normal quit, which uses 0.
[[noreturn]] void ExitAfterFailedStart(const char* what)
{
    PrintConsole("   %s\n", what);
    std::exit(1);
}

// Asks the player again on each call, so the answer follows its current settings. The static
// defaults stand in when there is no entry or it returns null, which keeps the returned reference
// valid in both cases.
const PlayerHostSettings& HostSettings()
{
    static const PlayerHostSettings defaults;
    const PlayerHostSettings* settings =
        gPlayerEntryPoints.GetPlayerSettings != nullptr ? gPlayerEntryPoints.GetPlayerSettings() : nullptr;
    return settings != nullptr ? *settings : defaults;
}

// Zero lets frames run, and any other value stops them. Without an entry the player counts as
// running.
int PlayerPauseState()
{
    return gPlayerEntryPoints.GetPlayerPause != nullptr ? gPlayerEntryPoints.GetPlayerPause() : 0;
}

void RunPlayerLoop()
{
    if (gPlayerEntryPoints.PlayerLoop != nullptr)
        gPlayerEntryPoints.PlayerLoop(false, true);
}

// The static clean-up comes second, after the player has shut down. Either entry may be missing
// without stopping the other.
void ShutdownPlayer()
{
    if (gPlayerEntryPoints.PlayerShutdown != nullptr)
        gPlayerEntryPoints.PlayerShutdown(true, true);
    if (gPlayerEntryPoints.PlayerStaticCleanup != nullptr)
        gPlayerEntryPoints.PlayerStaticCleanup();
}

// Construction and destruction change global graphics state: the constructor installs its own host
// queries and device creators, and the destructor puts the earlier ones back. Instances whose
// lifetimes overlap must therefore be destroyed in reverse order of creation.
class EngineHostInterface : public DarevHostInterface
{
public:
    EngineHostInterface()
        : m_PreviousGfxQueries(GetGfxHostQueries())
    {
        // Starts from a fresh set, so a query not assigned here has its default value and not the
        // one installed before.
        GfxHostQueries queries;
        queries.processorCount = [] { return static_cast<int32_t>(iphone::GetProcessorCount()); };
        queries.physicalMemoryMB = [] { return static_cast<int32_t>(iphone::GetPhysicalMemoryMB()); };
        queries.deviceGeneration = [] { return iphone::GetDeviceGeneration(); };
        queries.systemVersionInRange = [](const char* low, const char* high)
        { return iphone::IsSystemVersionInRange(low, high); };
        SetGfxHostQueries(queries);

        // Both creators must be read before anything is registered; otherwise the destructor would
        // restore this object's own choice as the previous one.
        m_PreviousCreateGLES20 = GetGfxDeviceCreateFunction(kRendererGLES20);
        m_PreviousCreateGLES30 = GetGfxDeviceCreateFunction(kRendererGLES30);
        RegisterGfxDeviceGLES20();
        // An OpenGL ES 3 context runs the OpenGL ES 2.0 device as well, until an OpenGL ES 3.0
        // device registers its own.
        if (m_PreviousCreateGLES30 == nullptr)
            RegisterGfxDeviceCreateFunction(kRendererGLES30, CreateGfxDeviceGLES20);
    }

    // A creator that was null before is registered as null again, so the renderer ends up as the
    // constructor found it.
    ~EngineHostInterface() override
    {
        SetGfxHostQueries(m_PreviousGfxQueries);
        RegisterGfxDeviceCreateFunction(kRendererGLES20, m_PreviousCreateGLES20);
        RegisterGfxDeviceCreateFunction(kRendererGLES30, m_PreviousCreateGLES30);
    }

    bool DarevHostParseArguments(int argc, char** argv) override
    {
        // The runtime entry gets only the argument count and runs before the arguments are stored
        // with SetupArgv.
        if (gPlayerEntryPoints.PlayerInitializeRuntime != nullptr)
            gPlayerEntryPoints.PlayerInitializeRuntime(argc);
        SetupArgv(argc, const_cast<const char**>(argv));
        return true;
    }

    // Derives the folders from the bundle path: "App" gives "App/Data" for the data and
    // "App/Data/Managed" for the scripts. Script metadata is loaded before the engine starts. A
    // missing metadata entry is accepted and only a false result is fatal, while the engine entry
    // must both exist and succeed.
    void DarevHostInitEngine(const char* bundlePath) override
    {
        const std::string dataFolder = AppendPathName(bundlePath, "Data");
        const std::string scriptingFolder = AppendPathName(dataFolder, "Managed");
        if (gPlayerEntryPoints.ScriptingInitMetadata != nullptr &&
            !gPlayerEntryPoints.ScriptingInitMetadata(scriptingFolder.c_str()))
            ExitAfterFailedStart("ZI2DEV intialization failed");
        if (gPlayerEntryPoints.PlayerInitEngineNoGraphics == nullptr ||
            !gPlayerEntryPoints.PlayerInitEngineNoGraphics(dataFolder.c_str(), bundlePath))
            ExitAfterFailedStart("engine intialization failed");

        // The screen manager is looked up only after the engine has started. The allowed
        // directions are applied before the orientation, so an auto-rotation request finds them
        // already set.
        if (ScreenManager* screen = GetScreenManagerPtr())
        {
            const PlayerHostSettings& settings = HostSettings();
            ScreenManager::AutorotationSettings autorotation;
            autorotation.portrait = settings.allowedAutorotateToPortrait;
            autorotation.portraitUpsideDown = settings.allowedAutorotateToPortraitUpsideDown;
            autorotation.landscapeRight = settings.allowedAutorotateToLandscapeRight;
            autorotation.landscapeLeft = settings.allowedAutorotateToLandscapeLeft;
            screen->ApplyAutorotationSettings(autorotation);
            // Code 4 is auto-rotation, which the screen manager's own mapping leaves out.
            if (settings.defaultScreenOrientation == 4)
                screen->SetRequestedOrientation(kAutoRotation);
            else
                screen->ApplyDefaultOrientation(settings.defaultScreenOrientation);
        }
    }

    // The order matters: the device must exist before the host is told about it, and the host's
    // callback runs before the engine sets up its own graphics. Motion sensors and input start
    // last, once nothing can fail the start any more.
    void DarevHostInitGraphics() override
    {
        if (!CreateGfxDevice())
            ExitAfterFailedStart("gfx device intialization failed");
        if (GetDarevHostCallbacks().DarevGfxInitedCallback != nullptr)
            GetDarevHostCallbacks().DarevGfxInitedCallback();
        if (gPlayerEntryPoints.PlayerInitEngineGraphics == nullptr || !gPlayerEntryPoints.PlayerInitEngineGraphics())
            ExitAfterFailedStart("gfx intialization failed");
        if (GetDarevHostCallbacks().StartMotionSensors != nullptr)
            GetDarevHostCallbacks().StartMotionSensors();
        InitInput();
    }

    void DarevHostLoadFirstScene() override
    {
        if (gPlayerEntryPoints.PlayerLoadFirstLevel != nullptr)
            gPlayerEntryPoints.PlayerLoadFirstLevel();
        // Frame statistics begin after the first level has loaded, so the loading is not counted
        // in them.
        if (IsGfxDeviceCreated())
            GetGfxDevice().BeginFrameStats();
    }

    // A quit request is looked at after the player loop, so the frame that raised it still
    // completes. The player is then shut down and the process exits from here, without returning
    // to the host.
    void DarevHostRunFrame() override
    {
        if (PlayerPauseState() != 0)
            return;
        RunPlayerLoop();
        const InputManager* input = GetInputManagerPointer();
        if (input != nullptr && input->m_QuitRequested)
        {
            ShutdownPlayer();
            std::exit(0);
        }
    }

    // Runs one frame whatever the pause state and does not look at a quit request; the next
    // ordinary frame handles that.
    void DarevHostRunFrameForced() override { RunPlayerLoop(); }

    void DarevHostProcessInput() override
    {
        if (PlayerPauseState() != 0)
            return;
        // The sensors are polled first, so that the input frame built next can use their newest
        // values.
        const DarevHostCallbacks& host = GetDarevHostCallbacks();
        if (host.UpdateMotionSensors != nullptr)
            host.UpdateMotionSensors();
        if (gPlayerEntryPoints.UpdateInputFrame != nullptr)
            gPlayerEntryPoints.UpdateInputFrame();
    }

    void DarevHostSetFocus(bool focused) override
    {
        if (gPlayerEntryPoints.SetPlayerFocus != nullptr)
            gPlayerEntryPoints.SetPlayerFocus(focused);
    }

    void DarevHostSetPaused(bool paused) override
    {
        // The host pauses with the value 2, the one DarevHostIsPaused looks for. The preferences
        // are synced on pause and on resume, even when the player has no pause entry.
        if (gPlayerEntryPoints.SetPlayerPause != nullptr)
            gPlayerEntryPoints.SetPlayerPause(paused ? 2 : 0);
        PlayerPrefs::Sync();
    }

    // Narrower than the test in DarevHostRunFrame: with a pause state of 1 frames stop, yet this
    // returns false, because only 2 is the host's own pause.
    bool DarevHostIsPaused() override { return PlayerPauseState() == 2; }
    void DarevHostShutdown() override { ShutdownPlayer(); }

    int DarevHostTargetFrameRate() override
    {
        // Without an entry, -1 goes into the same clamp as a rate from the player, so the host
        // gets a clamped value either way.
        return ClampHostTargetFrameRate(
            gPlayerEntryPoints.GetTargetFrameRate != nullptr ? gPlayerEntryPoints.GetTargetFrameRate() : -1);
    }

    bool DarevHostIsRenderingAPIAllowed(int api) override
    {
        // A target of -1 allows every API; otherwise the target is the highest one allowed. With
        // target 2, API 2 passes and API 3 is refused.
        const int target = HostSettings().targetIOSGraphics;
        return target == -1 || target >= api;
    }

    int DarevHostRequestedOrientation() override
    {
        ScreenManager* screen = GetScreenManagerPtr();
        return screen != nullptr ? screen->GetRequestedOrientation() : kPortrait;
    }

    bool DarevHostIsOrientationAllowed(int bits) override { return IsOrientationAllowed(bits); }
    bool DarevHostUse32bitDisplayBuffer() override { return HostSettings().use32BitDisplayBuffer; }
    bool DarevHostUse24bitDepthBuffer() override { return HostSettings().use24BitDepthBuffer; }
    bool DarevHostUseOSAutorotation() override { return HostSettings().useOSAutorotation; }
    int DarevHostTargetResolution() override { return HostSettings().targetResolution; }

    int DarevHostAntiAliasingLevel() override
    {
        int samples = 0;
        // A failed query resets the count, so a value it may have written part-way is not used.
        if (gPlayerEntryPoints.GetQualityAntiAliasing == nullptr || !gPlayerEntryPoints.GetQualityAntiAliasing(&samples))
            samples = 0;
        // Limits the result to 0 through 4: -1 becomes 0, 2 stays 2, and 8 becomes 4.
        return samples < 0 ? 0 : (samples >= 5 ? 4 : samples);
    }

    // Both pointers are dereferenced, so the host must pass valid ones; the same holds for the
    // system resolution.
    void DarevHostGetRenderingResolution(int* width, int* height) override { GetRenderingResolution(*width, *height); }
    void DarevHostGetSystemResolution(int* width, int* height) override { GetSystemResolution(*width, *height); }
    void DarevHostUpdateSurfaceSize(int width, int height, int orientation) override
    {
        UpdateSurfaceSize(width, height, orientation);
    }

    // The colour surface must not be null, because its size becomes the current rendering size. It
    // is also remembered, since the system blit finds its framebuffer through it.
    void DarevHostSetMainDisplayBackBuffer(void* colorSurface, void* depthSurface) override
    {
        auto* color = static_cast<RenderSurfaceGLES20*>(colorSurface);
        SetBackBufferSurfacesGLES20(color, static_cast<RenderSurfaceGLES20*>(depthSurface));
        m_BackBufferColor = color;
        SetCurrentRenderingSize(color->width, color->height);
    }

    void DarevHostRequestResolution(int width, int height) override
    {
        PrintConsole("Requesting Resolution: %ux%u\n", static_cast<unsigned>(width), static_cast<unsigned>(height));
        // Without a screen manager the request is logged and then dropped.
        if (ScreenManager* screen = GetScreenManagerPtr())
            screen->RequestResolution(width, height, true, -1);
    }

    void DarevHostFinishRendering() override
    {
        if (IsGfxDeviceCreated())
            GetGfxDevice().FinishRendering();
    }

    void DarevHostUpdateDisplays() override
    {
        if (gPlayerEntryPoints.UpdateDisplayList != nullptr)
            gPlayerEntryPoints.UpdateDisplayList();
    }

    void DarevHostSetJoystickAxis(int joystick, int axis, float value) override
    {
        // Input that arrives while there is no input manager is dropped, not queued; key states
        // are treated the same way.
        if (InputManager* input = GetInputManagerPointer())
            input->SetJoystickAxis(joystick, axis, value);
    }

    void DarevHostSetKeyState(int key, bool down) override
    {
        if (InputManager* input = GetInputManagerPointer())
            input->SetKeyState(key, down);
    }

    int DarevHostKeyCodeFromName(const char* name) override { return StringToKey(name); }

    int DarevHostAccelerometerFrequency() override { return HostSettings().accelerometerFrequency; }
    void DarevHostAddAcceleration(float x, float y, float z, double timestamp) override
    {
        // Acceleration is handed over as a timed sample, while the gyroscope setters below each
        // overwrite one field of a shared record and keep no time.
        AddAcceleration(Vector3f(x, y, z), timestamp);
    }
    void DarevHostSetGyroRotationRate(float x, float y, float z) override
    {
        GetGyroscopeValues().rotationRate = Vector3f(x, y, z);
    }
    void DarevHostSetGyroRotationRateUnbiased(float x, float y, float z) override
    {
        GetGyroscopeValues().rotationRateUnbiased = Vector3f(x, y, z);
    }
    void DarevHostSetGravity(float x, float y, float z) override { GetGyroscopeValues().gravity = Vector3f(x, y, z); }
    void DarevHostSetUserAcceleration(float x, float y, float z) override
    {
        GetGyroscopeValues().userAcceleration = Vector3f(x, y, z);
    }
    void DarevHostSetAttitude(float x, float y, float z, float w) override
    {
        GetGyroscopeValues().attitude = Quaternionf(x, y, z, w);
    }
    int DarevHostMainGyroIndex() override { return 0; }

    void DarevHostReceiveLocalNotification(const nlohmann::json& notification) override
    {
        GetNotificationStore().ReceiveLocalNotification(notification);
    }
    void DarevHostReceiveRemoteNotification(const nlohmann::json& payload) override
    {
        GetNotificationStore().ReceiveRemoteNotification(payload);
    }
    void DarevHostRegisterDeviceToken(const void* data, size_t length) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        // The token bytes are copied into a vector, so the host may release its buffer once the
        // call returns. The pointer must cover the given length; a length of 0 gives an empty
        // token.
        GetNotificationStore().RegisterDeviceToken(std::vector<uint8_t>(bytes, bytes + length));
    }
    void DarevHostRegisterDeviceTokenFailed(const char* localizedDescription) override
    {
        GetNotificationStore().RegisterDeviceTokenFailed(localizedDescription);
    }

    // The ad events carry no detail further: the banner pointer and the flag are ignored and only
    // the event itself is raised.
    void DarevHostBannerClicked(void*, bool) override { RaiseBannerClicked(); }
    void DarevHostBannerLoaded(void*) override { RaiseBannerLoaded(); }
    void DarevHostInterstitialLoaded(void*) override { RaiseInterstitialLoaded(); }
    void DarevHostSendTouches(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches) override
    {
        SendTouches(touches, allTouches);
    }

    void DarevHostSetTouchViewMode(const HostView* view, int mode) override { SetTouchViewMode(view, mode); }

    void DarevHostRemoveTouchView(const HostView* view) override { RemoveTouchView(view); }

    bool DarevHostHasGLExtension(const char* name) override
    {
        // glGetString needs a current OpenGL ES context on the calling thread, so this query
        // belongs after the context has been made current.
        return HasExtensionInList(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
    }

    // The unnamed first argument is ignored here and in the other surface calls, as one OpenGL ES
    // 2.0 surface type serves them all. The host passes surfaces as untyped pointers, and each
    // must point to a RenderSurfaceGLES20.
    void* DarevHostCreateColorSurfaceGLES(int, void* surface, unsigned texture, unsigned renderbuffer, int width,
                                          int height, bool is32bit, int samples, bool hostBuffer) override
    {
        return CreateExternalColorSurfaceGLES20(static_cast<RenderSurfaceGLES20*>(surface), texture, renderbuffer,
                                                width, height, is32bit, samples, hostBuffer);
    }

    void* DarevHostCreateDepthSurfaceGLES(int, void* surface, unsigned renderbuffer, int width, int height,
                                          bool is24bit, int samples, bool hostBuffer) override
    {
        return CreateExternalDepthSurfaceGLES20(static_cast<RenderSurfaceGLES20*>(surface), 0, renderbuffer, width,
                                                height, is24bit, samples, hostBuffer);
    }

    void DarevHostDestroyColorSurfaceGLES(int, void* surface) override { DestroySurface(surface); }
    void DarevHostDestroyDepthSurfaceGLES(int, void* surface) override { DestroySurface(surface); }

    void DarevHostSetSurfaceFramebufferGLES(int, void* colorSurface, void* depthSurface, unsigned framebuffer) override
    {
        RegisterFramebufferGLES20(static_cast<RenderSurfaceGLES20*>(colorSurface),
                                  static_cast<RenderSurfaceGLES20*>(depthSurface), framebuffer);
        // Keyed by the colour surface alone, because the blit knows only that one. Registering the
        // same surface again replaces its framebuffer.
        m_Framebuffers[colorSurface] = framebuffer;
    }

    void DarevHostSetBackBufferGLES(int, void* colorSurface, void* depthSurface) override
    {
        SetBackBufferSurfacesGLES20(static_cast<RenderSurfaceGLES20*>(colorSurface),
                                    static_cast<RenderSurfaceGLES20*>(depthSurface));
        m_BackBufferColor = colorSurface;
    }

    // Until the blit-copy material and textures exist, a framebuffer blit does the copy.
    void DarevHostBlitToSystemGLES(unsigned texture, int targetWidth, int targetHeight, int systemWidth,
                                   int systemHeight) override
    {
        // Nothing is copied when no back buffer is set or its surface has no registered
        // framebuffer. The test is on the search result and not on the name, since 0 is a valid
        // framebuffer name in OpenGL ES.
        const auto found = m_Framebuffers.find(m_BackBufferColor);
        if (found != m_Framebuffers.end())
            BlitTextureToFramebufferGLES(texture, targetWidth, targetHeight, found->second, systemWidth, systemHeight);
    }

    bool DarevHostIsScreenshotRequested() override
    {
        // Without an entry the answer is false, so the host sees no screenshot as pending.
        return gPlayerEntryPoints.IsScreenshotRequested != nullptr && gPlayerEntryPoints.IsScreenshotRequested();
    }

    void DarevHostCaptureScreenshot() override
    {
        if (gPlayerEntryPoints.CaptureScreenshotNow != nullptr)
            gPlayerEntryPoints.CaptureScreenshotNow();
    }

private:
    // Serves colour and depth surfaces alike; erasing a depth surface that was never a key does
    // nothing. All references go before the record is freed: a new surface could get the same
    // address and would otherwise inherit the old framebuffer or pass for the back buffer. The
    // texture id is read from the record, so that step must also precede the release.
    void DestroySurface(void* surface)
    {
        auto* record = static_cast<RenderSurfaceGLES20*>(surface);
        m_Framebuffers.erase(surface);
        if (m_BackBufferColor == surface)
            m_BackBufferColor = nullptr;
        TextureIdMap::Unregister(static_cast<int64_t>(record->textureID));
        FreeExternalSurfaceGLES20(record);
    }

    // The constructor and the destructor use the same two ids, so what one registers the other
    // replaces.
    static inline const int kRendererGLES20 = RendererIdFromRenderingAPI(2);
    static inline const int kRendererGLES30 = RendererIdFromRenderingAPI(3);

    GfxHostQueries m_PreviousGfxQueries;
    GfxDeviceCreateFunction m_PreviousCreateGLES20 = nullptr;
    GfxDeviceCreateFunction m_PreviousCreateGLES30 = nullptr;
    // Does not own its surfaces. An entry lasts from DarevHostSetSurfaceFramebufferGLES until its
    // surface is destroyed.
    std::unordered_map<void*, unsigned> m_Framebuffers;
    // The colour surface set last as back buffer, or null when none is set or that surface was
    // destroyed.
    void* m_BackBufferColor = nullptr;
};
} // namespace engine_host_interface

// Copies the whole table, so the caller's own need not live on. A second call replaces every
// entry, including those left null, and does not merge with the first.
void SetPlayerEntryPoints(const PlayerEntryPoints& entryPoints)
{
    engine_host_interface::gPlayerEntryPoints = entryPoints;
}

// Returns the live table and not a snapshot: a reference kept by the caller shows the entries of a
// later SetPlayerEntryPoints.
const PlayerEntryPoints& GetPlayerEntryPoints()
{
    return engine_host_interface::gPlayerEntryPoints;
}

// The caller owns the result and should keep it for as long as the graphics device may be created,
// because destroying it takes its device creators and host queries away again.
std::unique_ptr<DarevHostInterface> CreateEngineHostInterface()
{
    return std::make_unique<engine_host_interface::EngineHostInterface>();
}
