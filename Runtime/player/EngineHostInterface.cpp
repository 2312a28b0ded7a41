/*
 * Carries the host's calls into the player. Start-up runs from arguments to engine, graphics and
 * first scene, and a failed engine, graphics or scene step ends the process. After that the host
 * drives input and frames, which are both skipped unless the player is running. Settings getters
 * answer with defaults until the player settings exist. Render surfaces pass through the host as
 * untyped pointers: OpenGL ES ones are remembered with their API number in a map shared by the
 * create, destroy and back buffer calls, while Metal ones are recognised by the API the host
 * reports as selected.
 */
#include "Runtime/player/EngineHostInterface.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Host/HostEGL.h"
#include "Runtime/camera/BackBufferBlit.h"
#include "Runtime/textures/LowerResBlitTexture.h"
#include "Runtime/camera/ClearViewport.h"
#include "Runtime/core/logging/Console.h"
#include "Runtime/core/process/CommandLine.h"
#include "Runtime/core/strings/PathNameUtility.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/ClearQuadHook.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/gfxdevice/metal/MetalTextures.h"
#include "Runtime/gfxdevice/metal/RenderSurfaceMetal.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/gfxdevice/opengles20/RenderSurfaceGLES20.h"
#include "Runtime/gfxdevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/gfxdevice/opengles30/RenderSurfaceGLES30.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/KeyNames.h"
#include "Runtime/handheld/MotionInput.h"
#include "Runtime/handheld/Notifications.h"
#include "Runtime/handheld/PlatformEvents.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/handheld/TouchInput.h"
#include "Runtime/player/LevelLoading.h"
#include "Runtime/player/PlayerEntryPoints.h"
#include "Runtime/player/PlayerLifecycle.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/player/Screenshot.h"
#include "Runtime/player/ScriptingStartup.h"
#include "Runtime/settings/PlayerSettings.h"
#include "Runtime/settings/QualitySettings.h"

// Named after the file: these helpers share unity batches with the rest of the engine.
namespace engine_host_interface
{
// The host's objects go first, then exit() runs the engine's clean-up and its static tables'
// destructors, the order of a normal shut-down.
[[noreturn]] void EndProcessWithStatus(int status)
{
    // The callback is optional and the process ends either way. std::exit does not unwind the
    // stack, so local objects of the callers are not destroyed; whatever must be released has to
    // be released before this point or belong to a static.
    if (GetDarevHostCallbacks().DarevReleaseHostBeforeExit != nullptr)
        GetDarevHostCallbacks().DarevReleaseHostBeforeExit();
    std::exit(status);
}

// Used by the start-up steps, which have no return value to report a failure with. Status 1 sets a
// failed start apart from the status 0 of a quit requested in the player.
[[noreturn]] void ExitAfterFailedStart(const char* what)
{
    PrintConsole("   %s\n", what);
    EndProcessWithStatus(1);
}

// The loaded player settings, or the defaults the host sees before they are loaded.
template <class Value>
Value PlayerSetting(Value PlayerSettings::*member, Value fallback)
{
    // The pointer is looked up at each call, so the answer changes from the fallback to the loaded
    // value as soon as the settings exist. Value is deduced from both arguments, so the fallback
    // must have exactly the member's type: an int fallback for a bool member does not compile.
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->*member : fallback;
}

// The host counts rendering APIs as 2, 3 and 4; creation functions are registered under renderer
// ids, so the numbers are translated once here for the constructor and destructor.
const int kRendererGLES20 = RendererIdFromRenderingAPI(2);
const int kRendererGLES30 = RendererIdFromRenderingAPI(3);
const int kRendererMetal = RendererIdFromRenderingAPI(4);

bool MetalSelected()
{
    // A host that does not supply the callback counts as not using Metal, which sends the callers
    // down their OpenGL ES path.
    const auto selected = GetDarevHostCallbacks().DarevSelectedRenderingAPI;
    return selected != nullptr && selected() == 4;
}

MetalSurfaceDescription Describe(int width, int height, int samples, bool hostBuffer)
{
    // The values are matched by position and three of them are plain ints, so a swapped pair would
    // still compile.
    return MetalSurfaceDescription{width, height, samples, hostBuffer ? 1 : 0};
}

void ShutdownPlayer()
{
    // Shared by the host's shutdown call and by a quit that the host does not handle, so both take
    // the player down in the same order: the player first, its statics after it.
    PlayerShutdown(true);
    PlayerStaticCleanup();
}
} // namespace engine_host_interface

EngineHostInterface::EngineHostInterface()
{
    // The current functions must be read before the three registrations below. Read afterwards,
    // they would be this object's own, and the destructor would have nothing older to put back.
    m_PreviousCreateGLES20 = GetGfxDeviceCreateFunction(engine_host_interface::kRendererGLES20);
    m_PreviousCreateGLES30 = GetGfxDeviceCreateFunction(engine_host_interface::kRendererGLES30);
    m_PreviousCreateMetal = GetGfxDeviceCreateFunction(engine_host_interface::kRendererMetal);
    RegisterGfxDeviceGLES20();
    RegisterGfxDeviceGLES30();
    RegisterGfxDeviceMetal();
    // The Metal device draws clears inside an open pass with the viewport clear's quad.
    SetClearWithQuadFunction(ClearViewportWithQuad);
}

EngineHostInterface::~EngineHostInterface()
{
    // The creation functions go back to the saved values, but the clear hook is simply emptied,
    // because its earlier value is not kept.
    RegisterGfxDeviceCreateFunction(engine_host_interface::kRendererGLES20, m_PreviousCreateGLES20);
    RegisterGfxDeviceCreateFunction(engine_host_interface::kRendererGLES30, m_PreviousCreateGLES30);
    RegisterGfxDeviceCreateFunction(engine_host_interface::kRendererMetal, m_PreviousCreateMetal);
    SetClearWithQuadFunction(nullptr);
}

bool EngineHostInterface::DarevHostParseArguments(int argc, char** argv)
{
    // The runtime is initialized before the arguments are stored. The cast is needed because C++
    // does not convert char** to const char** implicitly. The result is true in every case, so the
    // host cannot learn of a problem from it.
    InitializePlayerRuntime();
    SetupArgv(argc, const_cast<const char**>(argv));
    return true;
}

void EngineHostInterface::DarevHostInitEngine(const char* bundlePath)
{
    // For a bundle path B the engine data is looked for in B/Data and the scripting files in
    // B/Data/Managed.
    const std::string dataFolder = AppendPathName(bundlePath, "Data");
    const std::string scriptingFolder = AppendPathName(dataFolder, "Managed");
    // Scripting metadata comes before the engine itself. Each of the two steps ends the process on
    // failure, so the code below either step can count on its success.
    if (!ScriptingInitMetadata(scriptingFolder.c_str()))
        engine_host_interface::ExitAfterFailedStart("ZI2DEV intialization failed");
    if (!PlayerInitEngineNoGraphics(dataFolder.c_str(), bundlePath))
        engine_host_interface::ExitAfterFailedStart("engine intialization failed");
    // Has to follow the engine's initialization, since it reads the player settings and does
    // nothing while they are absent.
    ApplyScreenSettings();
}

void EngineHostInterface::ApplyScreenSettings()
{
    ScreenManager* screen = GetScreenManagerPtr();
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    if (screen != nullptr && settings != nullptr)
    {
        // The allowed orientations are handed over before an orientation is requested, so that a
        // request for auto-rotation finds them already in place.
        ScreenManager::AutorotationSettings autorotation;
        autorotation.portrait = settings->allowedAutorotateToPortrait;
        autorotation.portraitUpsideDown = settings->allowedAutorotateToPortraitUpsideDown;
        autorotation.landscapeRight = settings->allowedAutorotateToLandscapeRight;
        autorotation.landscapeLeft = settings->allowedAutorotateToLandscapeLeft;
        screen->ApplyAutorotationSettings(autorotation);
        // Code 4 is auto-rotation, which the screen manager's own mapping leaves out.
        if (settings->defaultScreenOrientation == 4)
            screen->SetRequestedOrientation(kAutoRotation);
        else
            screen->ApplyDefaultOrientation(settings->defaultScreenOrientation);
    }
}

void EngineHostInterface::DarevHostInitGraphics()
{
    // The order is fixed by what each step relies on: the device exists before the host is told of
    // it, and the host's callback has finished before the engine sets up its own graphics.
    if (!CreateGfxDevice())
        engine_host_interface::ExitAfterFailedStart("gfx device intialization failed");
    if (GetDarevHostCallbacks().DarevGfxInitedCallback != nullptr)
        GetDarevHostCallbacks().DarevGfxInitedCallback();
    if (!PlayerInitEngineGraphics())
        engine_host_interface::ExitAfterFailedStart("gfx intialization failed");
    // Sensors are started only once graphics are up, and only if the host supplies the callback;
    // input is initialized in both cases.
    if (GetDarevHostCallbacks().StartMotionSensors != nullptr)
        GetDarevHostCallbacks().StartMotionSensors();
    InitInput();
}

void EngineHostInterface::DarevHostLoadFirstScene()
{
    // The step is passed on after the load because a time manager may not have existed when the
    // host set it. If the host never set one, the time manager receives the initial 0.0.
    LoadFirstScene();
    if (TimeManager* time = GetTimeManagerPointer())
        time->SetFrameTimeStep(m_FrameTimeStep);
    // A false result means the first scene cannot be used, and the process ends with status 1.
    if (!ReportFirstLevelMissingFiles())
        engine_host_interface::ExitAfterFailedStart("first scene failed");
    if (IsGfxDeviceCreated())
        GetGfxDevice().BeginFrameStats();
}

void EngineHostInterface::DarevHostRunFrame()
{
    // Any state other than running skips the whole frame, including the check for a quit request
    // below.
    if (GetPlayerPause() != kPlayerRunning)
        return;
    PlayerLoop();
    // The request is checked after the loop, so a quit asked for during this frame is acted on
    // before the method returns.
    const InputManager* input = GetInputManagerPointer();
    if (input != nullptr && input->m_QuitRequested)
    {
        // With a handler, the decision passes to the host: nothing is shut down here and the
        // method returns normally. Without one, the player is shut down first and the process then
        // ends with status 0.
        if (const auto handToHost = GetDarevHostCallbacks().DarevQuitRequested; handToHost != nullptr)
        {
            handToHost();
            return;
        }
        engine_host_interface::ShutdownPlayer();
        engine_host_interface::EndProcessWithStatus(0);
    }
}

void EngineHostInterface::DarevHostRunFrameForced()
{
    // Unlike DarevHostRunFrame, this runs a frame even while the player is paused, and it leaves a
    // quit request alone.
    PlayerLoop();
}

void EngineHostInterface::DarevHostProcessInput()
{
    // Input stands still together with the frames: both methods test the same state.
    if (GetPlayerPause() != kPlayerRunning)
        return;
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    // The sensors are polled first, so that readings the host delivers during the callback are
    // stored before the input frame is updated.
    if (host.UpdateMotionSensors != nullptr)
        host.UpdateMotionSensors();
    UpdateInputFrame();
}

void EngineHostInterface::DarevHostSetFocus(bool focused)
{
    SetPlayerFocus(focused);
}

void EngineHostInterface::DarevHostSetPaused(bool paused)
{
    // The preferences are synced on resuming as well as on pausing.
    SetPlayerPause(paused ? kPlayerPaused : kPlayerRunning);
    PlayerPrefs::Sync();
}

bool EngineHostInterface::DarevHostIsPaused()
{
    // This tests for paused, while the frame calls test for running. A state that is neither would
    // skip frames and still give false here.
    return GetPlayerPause() == kPlayerPaused;
}

void EngineHostInterface::DarevHostShutdown()
{
    engine_host_interface::ShutdownPlayer();
    // The Metal device goes with the engine, so that the host's Metal objects are the last ones
    // left and the Metal device can tell what was never released.
    if (engine_host_interface::MetalSelected() && IsGfxDeviceCreated() &&
        GetRealGfxDevice().GetRenderer() == kGfxRendererMetal)
    {
        // The pointer is taken before the global device is cleared, because it could not be
        // fetched afterwards. Clearing comes before the delete so that the global never refers to
        // a destroyed device. An OpenGL ES device is left in place by this method.
        GfxDevice* device = &GetRealGfxDevice();
        SetGfxDevice(nullptr);
        delete device;
    }
}

int EngineHostInterface::DarevHostTargetFrameRate()
{
    return ClampHostTargetFrameRate(
GetTargetFrameRate());
}

void EngineHostInterface::DarevHostSetFrameTimeStep(float seconds)
{
    // Stored in every case and also applied at once if a time manager exists; otherwise
    // DarevHostLoadFirstScene applies the stored value.
    m_FrameTimeStep = seconds;
    if (TimeManager* time = GetTimeManagerPointer())
        time->SetFrameTimeStep(seconds);
}

bool EngineHostInterface::DarevHostIsRenderingAPIAllowed(int api)
{
    // The value -1 allows every API and is also the answer before the settings are loaded.
    // Otherwise it is the highest API allowed: with 3, APIs 2 and 3 are accepted and 4 is refused.
    const int target = engine_host_interface::PlayerSetting(&PlayerSettings::targetIOSGraphics, -1);
    return target == -1 || target >= api;
}

int EngineHostInterface::DarevHostRequestedOrientation()
{
    ScreenManager* screen = GetScreenManagerPtr();
    // Portrait is the answer until there is a screen manager to ask.
    return screen != nullptr ? screen->GetRequestedOrientation() : kPortrait;
}

bool EngineHostInterface::DarevHostIsOrientationAllowed(int bits)
{
    return IsOrientationAllowed(bits);
}

bool EngineHostInterface::DarevHostUse32bitDisplayBuffer()
{
    return engine_host_interface::PlayerSetting(&PlayerSettings::use32BitDisplayBuffer, true);
}

bool EngineHostInterface::DarevHostUse24bitDepthBuffer()
{
    return engine_host_interface::PlayerSetting(&PlayerSettings::use24BitDepthBuffer, true);
}

bool EngineHostInterface::DarevHostUseOSAutorotation()
{
    return engine_host_interface::PlayerSetting(&PlayerSettings::useOSAutorotation, true);
}

int EngineHostInterface::DarevHostTargetResolution()
{
    return engine_host_interface::PlayerSetting(&PlayerSettings::targetResolution, 0);
}

int EngineHostInterface::DarevHostAntiAliasingLevel()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    const int samples = quality != nullptr ? quality->GetCurrent().antiAliasing : 0;
    // Negative levels become 0 and levels from 5 up become 4, so a quality setting of 8 gives 4
    // samples, while 2 stays 2. Without quality settings the result is 0.
    return samples < 0 ? 0 : (samples >= 5 ? 4 : samples);
}

void EngineHostInterface::DarevHostGetRenderingResolution(int* width, int* height)
{
    // Both pointers are dereferenced to form references, so the host must pass valid ones.
    GetRenderingResolution(*width, *height);
}

void EngineHostInterface::DarevHostGetSystemResolution(int* width, int* height)
{
    GetSystemResolution(*width, *height);
}

void EngineHostInterface::DarevHostUpdateSurfaceSize(int width, int height, int orientation)
{
    UpdateSurfaceSize(width, height, orientation);
}

void EngineHostInterface::DarevHostSetMainDisplayBackBuffer(void* colorSurface, void* depthSurface)
{
    // Both surfaces are required here: the Metal branch dereferences them, and the colour
    // surface's size is read at the end whichever API is in use.
    auto* color = static_cast<RenderSurfaceBase*>(colorSurface);
    // Metal has to be tested first, because Metal surfaces are not entered in the API map and
    // would be reported as API 2. For the rest, the colour surface's recorded API chooses the
    // layer.
    if (engine_host_interface::MetalSelected())
        SetBackBufferSurfacesMetal(*static_cast<RenderSurfaceMetal*>(colorSurface),
                                   *static_cast<RenderSurfaceMetal*>(depthSurface));
    else if (SurfaceAPI(colorSurface) >= 3)
        SetDefaultFramebufferGLES30(color, static_cast<RenderSurfaceBase*>(depthSurface));
    else
        SetBackBufferSurfacesGLES20(static_cast<RenderSurfaceGLES20*>(color),
                                    static_cast<RenderSurfaceGLES20*>(depthSurface));
    // The rendering size follows the colour surface, so it changes together with the back buffer.
    SetCurrentRenderingSize(color->width, color->height);
}

void EngineHostInterface::DarevHostRequestResolution(int width, int height)
{
    // The casts match the %u format; with 32-bit ints a width of -1 is printed as 4294967295. The
    // line is printed even when there is no screen manager to take the request.
    PrintConsole("Requesting Resolution: %ux%u\n", static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestResolution(width, height, true, -1);
}

void EngineHostInterface::DarevHostFinishRendering()
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().FinishRendering();
}

void EngineHostInterface::DarevHostUpdateDisplays()
{
    // Without the callback the list stays empty, and the display update still runs with it.
    std::vector<void*> screens;
    if (const auto handles = GetDarevHostCallbacks().DarevGetDisplayHandles)
        handles(screens);
    PlayerEntryPoints::UpdateDisplayList(screens);
}

void EngineHostInterface::DarevHostSetJoystickAxis(int joystick, int axis, float value)
{
    // Axis values, like key states below, are dropped while there is no input manager; they are
    // not kept for later.
    if (InputManager* input = GetInputManagerPointer())
        input->SetJoystickAxis(joystick, axis, value);
}

void EngineHostInterface::DarevHostSetKeyState(int key, bool down)
{
    if (InputManager* input = GetInputManagerPointer())
        input->SetKeyState(key, down);
}

int EngineHostInterface::DarevHostKeyCodeFromName(const char* name)
{
    return StringToKey(name);
}

int EngineHostInterface::DarevHostAccelerometerFrequency()
{
    return engine_host_interface::PlayerSetting(&PlayerSettings::accelerometerFrequency, 60);
}

void EngineHostInterface::DarevHostAddAcceleration(float x, float y, float z, double timestamp)
{
    AddAcceleration(Vector3f(x, y, z), timestamp);
}

void EngineHostInterface::DarevHostSetGyroRotationRate(float x, float y, float z)
{
    // Each of the motion setters from here to the attitude overwrites one field of the same shared
    // record and leaves the others as they were. One complete reading therefore takes several
    // calls, and unlike an acceleration sample it carries no timestamp.
    GetGyroscopeValues().rotationRate = Vector3f(x, y, z);
}

void EngineHostInterface::DarevHostSetGyroRotationRateUnbiased(float x, float y, float z)
{
    GetGyroscopeValues().rotationRateUnbiased = Vector3f(x, y, z);
}

void EngineHostInterface::DarevHostSetGravity(float x, float y, float z)
{
    GetGyroscopeValues().gravity = Vector3f(x, y, z);
}

void EngineHostInterface::DarevHostSetUserAcceleration(float x, float y, float z)
{
    GetGyroscopeValues().userAcceleration = Vector3f(x, y, z);
}

void EngineHostInterface::DarevHostSetAttitude(float x, float y, float z, float w)
{
    GetGyroscopeValues().attitude = Quaternionf(x, y, z, w);
}

int EngineHostInterface::DarevHostMainGyroIndex()
{
    return 0;
}

void EngineHostInterface::DarevHostReceiveLocalNotification(const nlohmann::json& notification)
{
    GetNotificationStore().ReceiveLocalNotification(notification);
}

void EngineHostInterface::DarevHostReceiveRemoteNotification(const nlohmann::json& payload)
{
    GetNotificationStore().ReceiveRemoteNotification(payload);
}

void EngineHostInterface::DarevHostRegisterDeviceToken(const void* data, size_t length)
{
    // The bytes are copied into a vector of their own, so the notification store does not depend
    // on the host's buffer. The length counts bytes.
    const auto* bytes = static_cast<const uint8_t*>(data);
    GetNotificationStore().RegisterDeviceToken(std::vector<uint8_t>(bytes, bytes + length));
}

void EngineHostInterface::DarevHostRegisterDeviceTokenFailed(const char* localizedDescription)
{
    GetNotificationStore().RegisterDeviceTokenFailed(localizedDescription);
}

void EngineHostInterface::DarevHostBannerClicked(void*, bool)
{
    // The banner pointer and the flag are dropped, so listeners learn that a banner was clicked
    // but not which one. The two loaded events below drop their pointer in the same way.
    RaiseBannerClicked();
}

void EngineHostInterface::DarevHostBannerLoaded(void*)
{
    RaiseBannerLoaded();
}

void EngineHostInterface::DarevHostInterstitialLoaded(void*)
{
    RaiseInterstitialLoaded();
}

void EngineHostInterface::DarevHostSendTouches(const PlatformTouchSet& touches, const PlatformTouchSet& allTouches)
{
    SendTouches(touches, allTouches);
}

void EngineHostInterface::DarevHostSetTouchViewMode(const HostView* view, int mode)
{
    SetTouchViewMode(view, mode);
}

void EngineHostInterface::DarevHostRemoveTouchView(const HostView* view)
{
    RemoveTouchView(view);
}

bool EngineHostInterface::DarevHostHasGLExtension(const char* name)
{
    // glGetString reads from the context that is current on the calling thread, so the host must
    // have one current when it asks.
    return HasExtensionInList(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

void* EngineHostInterface::DarevHostCreateColorSurfaceGLES(int api, void* surface, unsigned texture,
                                                            unsigned renderbuffer, int width, int height, bool is32bit,
                                                            int samples, bool hostBuffer)
{
    void* created = nullptr;
    if (api >= 3)
    {
        // The OpenGL ES 3.0 layer makes a new surface every time; the previous one goes.
        auto* previous = static_cast<RenderSurfaceBase*>(surface);
        // The previous surface has to be alive for this call, which receives it. It is given up
        // only after the new one exists, and may be null the first time.
        created = CreateExternalColorSurfaceGLES30(previous, texture, renderbuffer, width, height, is32bit, samples,
                                                   hostBuffer);
        if (previous != nullptr)
        {
            // The texture id passed on to the new surface stays registered.
            previous->textureID = 0;
            ReleaseReplacedSurfaceGLES30(surface);
        }
    }
    else
        created = CreateExternalColorSurfaceGLES20(static_cast<RenderSurfaceGLES20*>(surface), texture, renderbuffer,
                                                   width, height, is32bit, samples, hostBuffer);
    // Recorded under the new pointer for SurfaceAPI to find later. The OpenGL ES 2.0 layer is
    // given the existing record; should it hand the same pointer back, the entry is simply
    // overwritten.
    m_SurfaceAPIs[created] = api;
    return created;
}

void* EngineHostInterface::DarevHostCreateDepthSurfaceGLES(int api, void* surface, unsigned renderbuffer, int width,
                                                            int height, bool is24bit, int samples, bool hostBuffer)
{
    // Follows the same order as the colour surface: create from the previous one, clear its
    // texture id, release it, record the new one. The OpenGL ES 2.0 layer gets 0 for the texture,
    // since only a renderbuffer is passed in for depth.
    void* created = nullptr;
    if (api >= 3)
    {
        auto* previous = static_cast<RenderSurfaceBase*>(surface);
        created = CreateExternalDepthSurfaceGLES30(previous, renderbuffer, width, height, is24bit, samples, hostBuffer);
        if (previous != nullptr)
        {
            // The texture id passed on to the new surface stays registered.
            previous->textureID = 0;
            ReleaseReplacedSurfaceGLES30(surface);
        }
    }
    else
        created = CreateExternalDepthSurfaceGLES20(static_cast<RenderSurfaceGLES20*>(surface), 0, renderbuffer, width,
                                                   height, is24bit, samples, hostBuffer);
    m_SurfaceAPIs[created] = api;
    return created;
}

void EngineHostInterface::DarevHostDestroyColorSurfaceGLES(int, void* surface)
{
    // The API argument is ignored, here and for depth; DestroySurface goes by the API recorded
    // when the surface was created.
    DestroySurface(surface);
}

void EngineHostInterface::DarevHostDestroyDepthSurfaceGLES(int, void* surface)
{
    DestroySurface(surface);
}

void EngineHostInterface::DarevHostSetSurfaceFramebufferGLES(int api, void* colorSurface, void* depthSurface,
                                                             unsigned framebuffer)
{
    // Here the host's argument decides, not the recorded API. It must match the one the surfaces
    // were created with, because the casts from void* are not checked.
    if (api >= 3)
        RegisterFramebufferGLES30(static_cast<RenderSurfaceBase*>(colorSurface),
                                  static_cast<RenderSurfaceBase*>(depthSurface), framebuffer);
    else
        RegisterFramebufferGLES20(static_cast<RenderSurfaceGLES20*>(colorSurface),
                                  static_cast<RenderSurfaceGLES20*>(depthSurface), framebuffer);
}

void EngineHostInterface::DarevHostSetBackBufferGLES(int api, void* colorSurface, void* depthSurface)
{
    // For OpenGL ES 3.0 this uses the present variant, where DarevHostSetMainDisplayBackBuffer
    // sets the default framebuffer. The rendering size is not touched by this call.
    if (api >= 3)
        SetDefaultFramebufferForPresentGLES30(static_cast<RenderSurfaceBase*>(colorSurface),
                                              static_cast<RenderSurfaceBase*>(depthSurface));
    else
        SetBackBufferSurfacesGLES20(static_cast<RenderSurfaceGLES20*>(colorSurface),
                                    static_cast<RenderSurfaceGLES20*>(depthSurface));
}

void EngineHostInterface::DarevHostBlitToSystemGLES(unsigned texture, int targetWidth, int targetHeight,
                                                    int systemWidth, int systemHeight)
{
    BlitTextureToBackBuffer(texture, targetWidth, targetHeight, systemWidth, systemHeight);
}

void EngineHostInterface::DarevHostBlitToSystemMTL(MTLTexture* texture, int targetWidth, int targetHeight,
                                                   int systemWidth, int systemHeight)
{
    // The lambda captures nothing: the host's texture travels as the last argument and comes back
    // as the untyped target. It is registered under the blit's own texture id, which lets the blit
    // use it like an engine texture.
    BlitLowerResTextureToBackBuffer(
        targetWidth, targetHeight, systemWidth, systemHeight,
        [](LowerResBlitTexture& blit, void* target) {
            RegisterMetalTexture(blit.GetTextureID(), static_cast<MTLTexture*>(target), false);
            // The target's rows are read upside down: a negative texel height.
            blit.SetTexelSizeYSign(false);
        },
        texture);
    // Metal allows one open encoder per command buffer and requires it to be ended before the
    // commit, so the blit's encoder is closed before control returns to the host.
    EndRenderEncoderMetal();
}

bool EngineHostInterface::DarevHostIsScreenshotRequested()
{
    return IsScreenshotRequested();
}

void EngineHostInterface::DarevHostCaptureScreenshot()
{
    CaptureScreenshot();
}

void* EngineHostInterface::DarevHostCreateColorSurfaceMTL(void* surface, MTLTexture* texture,
                                                           MTLTexture* resolveTexture, int width, int height,
                                                           int samples, bool hostBuffer)
{
    return CreateHostColorSurfaceMetal(static_cast<RenderSurfaceMetal*>(surface), texture, resolveTexture,
                                       engine_host_interface::Describe(width, height, samples, hostBuffer));
}

void* EngineHostInterface::DarevHostCreateDepthSurfaceMTL(void* surface, MTLTexture* depthTexture,
                                                           MTLTexture* stencilTexture, int width, int height,
                                                           int samples, bool hostBuffer)
{
    return CreateHostDepthSurfaceMetal(static_cast<RenderSurfaceMetal*>(surface), depthTexture, stencilTexture,
                                       engine_host_interface::Describe(width, height, samples, hostBuffer));
}

void* EngineHostInterface::DarevHostCreateDummySurfaceMTL(void* surface, bool color, int width, int height,
                                                           bool hostBuffer)
{
    // A dummy surface takes no sample count from the host and is described with 1.
    return CreateHostDummySurfaceMetal(static_cast<RenderSurfaceMetal*>(surface), color,
                                       engine_host_interface::Describe(width, height, 1, hostBuffer));
}

void EngineHostInterface::DarevHostDestroySurfaceMTL(void* surface)
{
    DestroyHostSurfaceMetal(static_cast<RenderSurfaceMetal*>(surface));
}

void EngineHostInterface::DarevHostStartFrameMTL(void* colorSurface, void* depthSurface, int frame)
{
    // StartFrameMetal takes references, so both surfaces must be present. A call that comes too
    // early, without them or without a device, is ignored and no frame is started.
    if (colorSurface == nullptr || depthSurface == nullptr || !IsGfxDeviceCreated())
        return;
    StartFrameMetal(*static_cast<RenderSurfaceMetal*>(colorSurface), *static_cast<RenderSurfaceMetal*>(depthSurface),
                    frame);
}

void EngineHostInterface::DarevHostPresentDrawableMTL(CAMetalDrawable* drawable)
{
    PresentDrawableMetal(drawable);
}

MTLCommandBuffer* EngineHostInterface::DarevHostCurrentCommandBufferMTL()
{
    return TakeCommandBufferMetal();
}

void EngineHostInterface::DarevHostFrameCompletedMTL(int frame)
{
    FrameCompletedMetal(frame);
}

void EngineHostInterface::DarevHostSetBackBufferMTL(void* colorSurface, void* depthSurface)
{
    // If either surface is missing, the back buffer set earlier stays in use.
    if (colorSurface != nullptr && depthSurface != nullptr)
        SetBackBufferSurfacesMetal(*static_cast<RenderSurfaceMetal*>(colorSurface),
                                   *static_cast<RenderSurfaceMetal*>(depthSurface));
}

void EngineHostInterface::DarevHostSetRenderTargetMTL(void* colorSurface, void* depthSurface)
{
    // Pointers are passed on here, not references, so a null surface reaches
    // SetHostRenderTargetMetal and is not filtered out as in the call above.
    SetHostRenderTargetMetal(static_cast<RenderSurfaceMetal*>(colorSurface),
                             static_cast<RenderSurfaceMetal*>(depthSurface));
}

int EngineHostInterface::SurfaceAPI(void* surface) const
{
    // Uses find because operator[] would add an entry for an unknown surface and cannot be called
    // in a const method.
    const auto found = m_SurfaceAPIs.find(surface);
    return found != m_SurfaceAPIs.end() ? found->second : 2;
}

void EngineHostInterface::ReleaseReplacedSurfaceGLES30(void* surface)
{
    // The entry goes with the surface: memory may be reused, and a later surface at the same
    // address must not inherit the old API.
    m_SurfaceAPIs.erase(surface);
    DestroyExternalSurfaceGLES30(static_cast<RenderSurfaceBase*>(surface));
}

void EngineHostInterface::DestroySurface(void* surface)
{
    // Destroying a null surface does nothing, so the host can call this for a surface it never
    // created.
    if (surface == nullptr)
        return;
    // The API must be looked up before the entry is erased; afterwards every surface would be
    // reported as API 2 and cast to the OpenGL ES 2.0 type.
    if (SurfaceAPI(surface) >= 3)
    {
        ReleaseReplacedSurfaceGLES30(surface);
        return;
    }
    auto* record = static_cast<RenderSurfaceGLES20*>(surface);
    m_SurfaceAPIs.erase(surface);
    // The texture id is read from the record, so it has to be unregistered before the record is
    // freed on the next line.
    TextureIdMap::Unregister(static_cast<int64_t>(record->textureID));
    FreeExternalSurfaceGLES20(record);
}

std::unique_ptr<DarevHostInterface> CreateEngineHostInterface()
{
    // Creating the object already registers the device creation functions, and destroying it puts
    // the earlier ones back. The caller owns it and should keep it for as long as the host makes
    // calls.
    return std::make_unique<EngineHostInterface>();
}
