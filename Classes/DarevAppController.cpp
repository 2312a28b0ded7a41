/*
 * Carries one game run from construction to teardown. The constructor resets the shared host state
 * and fills the callbacks table, whose lambdas reach back through gDarevAppController. Launch
 * readies the engine and the views, and the first activation posts startDarev, which brings up
 * graphics, the first scene and the display link. After that the lifecycle calls turn into pause,
 * focus and repaint calls, steered by the flags in gDarevHostState. Termination writes the closing
 * screenshot before the engine shuts down, and a picture that could not be made sets m_Failed.
 */
#include "Classes/DarevAppController.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Darev/CameraCapture.h"
#include "Classes/Darev/DisplayManager.h"
#include "Classes/Darev/FullScreenMovie.h"
#include "Classes/Darev/GlesHelper.h"
#include "Classes/Darev/MetalHelper.h"
#include "Classes/Darev/ScreenshotPNG.h"
#include "Classes/Darev/WWWConnection.h"
#include "Classes/HostAssert.h"
#include "Classes/Input/GameControllers.h"
#include "Classes/Input/LocationService.h"
#include "Classes/Input/MotionSensors.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/UI/DarevView.h"
#include "Classes/UI/Keyboard.h"
#include "Classes/UI/DarevViewController.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/EAGL.h"
#include "Platform/Host/HostFolders.h"
#include "Platform/Host/HostFonts.h"
#include "Platform/Host/HostViews.h"
#include "Platform/Metal/Metal.h"
#include "Platform/Motion/DeviceOrientation.h"
#include "Runtime/core/files/SpecialFolders.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/handheld/PlayerPrefs.h"

const char* const kDarevDidReceiveLocalNotification = "kDarevDidReceiveLocalNotification";
const char* const kDarevDidReceiveRemoteNotification = "kDarevDidReceiveRemoteNotification";
const char* const kDarevDidRegisterForRemoteNotificationsWithDeviceToken =
    "kDarevDidRegisterForRemoteNotificationsWithDeviceToken";
const char* const kDarevDidFailToRegisterForRemoteNotificationsWithError =
    "kDarevDidFailToRegisterForRemoteNotificationsWithError";
const char* const kDarevOnOpenURL = "kDarevOnOpenURL";

namespace
{
// Shared with other code through GetDarevHostState. Both the constructor and the destructor put it
// back to defaults, so no flag of one controller reaches the next.
DarevHostState gDarevHostState;
// Does not own the controller: the constructor sets it and the destructor clears it. The callback
// lambdas mostly use it without a null check, so they may run only while a controller is alive.
DarevAppController* gDarevAppController = nullptr;

void PrintLifecycleLine(const char* line)
{
    // Flushed at once because stdout is buffered in blocks when it goes to a pipe or a file;
    // without it the lines would come late and out of step with those on stderr.
    std::printf("%s\n", line);
    std::fflush(stdout);
}
} // namespace

DarevHostState& GetDarevHostState()
{
    return gDarevHostState;
}

DarevAppController* GetDarevAppController()
{
    return gDarevAppController;
}

DarevViewControllerBase* DarevGetRootViewController()
{
    return gDarevAppController != nullptr ? gDarevAppController->rootViewController() : nullptr;
}

// Null also while a controller exists whose main view has not been built yet, so callers have to
// test the result even during launch.
DarevView* DarevGetDarevView()
{
    return gDarevAppController != nullptr ? gDarevAppController->darevView() : nullptr;
}

DarevAppController::DarevAppController(DarevHostInterface& host, const DarevAppControllerOptions& options)
    : m_Host(host), m_Options(options)
{
    // The reset has to come first: the bundle path and the version flags set further down would be
    // wiped by a later one.
    gDarevHostState = DarevHostState();
    GetGLESCapabilities() = GLESCapabilities();
    // Set before InstallHostCallbacks, since the installed lambdas find the controller through
    // this pointer.
    gDarevAppController = this;
    HostScreen& screen = GetMainHostScreen();
    screen.bounds = {options.viewWidth, options.viewHeight};
    // Both scales take the same option. With the default options the screen is 375 x 667 points at
    // scale 2, which makes 750 x 1334 pixels.
    screen.scale = options.scale;
    screen.nativeScale = options.scale;
    gDarevHostState.bundlePath = options.bundlePath;
    InitHostEnvironment();
    InstallHostCallbacks();
}

DarevAppController::~DarevAppController()
{
    // Surfaces go while their context and the engine's records still exist.
    m_DisplayManager.reset();
    releaseViewHierarchy();
    _rootController.reset();
    // Touches are cancelled and the dispatcher lets go of the main view while _darevView still
    // exists, so it is never left pointing at a destroyed view.
    m_TouchDispatcher.CancelAll(0.0);
    m_TouchDispatcher.SetMainView(nullptr, nullptr);
    _darevView.reset();
    // The context is made non-current before its owner releases it, so the thread does not keep a
    // destroyed context as its current one.
    EAGLContext::SetCurrentContext(nullptr);
    m_Context.reset();
    StopMotionSensors();
    EndGeneratingDeviceOrientationNotifications();
    KeyboardDelegate::ReleaseInstance();
    // An empty table replaces the callbacks before gDarevAppController becomes null below; in the
    // other order a callback could go through a null pointer.
    SetDarevHostCallbacks(DarevHostCallbacks());
    SetPlatformFolderFunctions(nullptr, nullptr);
    SetPlayerPrefsFolderFunction(nullptr);
    GetMainHostScreen() = HostScreen();
    GetMainHostWindow().ResetViews();
    GetHostStatusBar() = HostStatusBar();
    SetHostViewAnimationsEnabled(true);
    gDarevHostState = DarevHostState();
    gDarevAppController = nullptr;
}

void DarevAppController::InitHostEnvironment()
{
    const char* version = GetHostSystemVersion();
    // The flags add up rather than exclude each other: version 8.1 sets the ones for 6.0, 7.0, 8.0
    // and 8.1 and leaves osVersion82 false.
    gDarevHostState.osVersion60 = CompareSystemVersions(version, "6.0") >= 0;
    gDarevHostState.osVersion70 = CompareSystemVersions(version, "7.0") >= 0;
    gDarevHostState.osVersion80 = CompareSystemVersions(version, "8.0") >= 0;
    gDarevHostState.osVersion81 = CompareSystemVersions(version, "8.1") >= 0;
    gDarevHostState.osVersion82 = CompareSystemVersions(version, "8.2") >= 0;
    // "XDG_CONFIG_HOME" is left as the user set it: the graphics driver and SDL read their
    // configuration from there.
}

void DarevAppController::InstallHostCallbacks()
{
    // Filled as a local table and handed over once at the end, after the keyboard, web and camera
    // installers have added their entries.
    DarevHostCallbacks callbacks;
    callbacks.DarevGfxInitedCallback = [] { gDarevAppController->callbackGfxInited(); };
    callbacks.DarevPresentCallback = [](const DarevFrameStats& stats) { gDarevAppController->callbackPresent(stats); };
    callbacks.DarevFramerateChangeCallback = [](int target) { gDarevAppController->callbackFramerateChange(target); };
    callbacks.DarevSelectedRenderingAPI = [] { return DarevSelectedRenderingAPI(); };
    callbacks.DarevGetContextEAGL = []() -> void* { return gDarevAppController->contextEAGL(); };
    callbacks.DarevGetMainScreenContextGLES = []() -> void* { return DarevGetMainScreenContextGLES(); };
    callbacks.DarevMakeCurrentContextEAGL = [](void* context)
    { DarevMakeCurrentContextEAGL(static_cast<EAGLContext*>(context)); };
    callbacks.DarevInitMainScreenRendering = [](int* width, int* height) { DarevInitMainScreenRendering(width, height); };
    callbacks.DarevGetMetalBundle = [] { return GetLoadedMetalBundle(); };
    callbacks.HostMetalDevice = [] { return GetLoadedMetalDevice(); };
    callbacks.DarevGetMetalCommandQueue = [] { return DarevGetMetalCommandQueue(); };
    // Goes through m_DisplayManager unchecked, so it is valid only once
    // applicationDidFinishLaunching has created the display manager.
    callbacks.DarevStartFrameRendering = [] { gDarevAppController->m_DisplayManager->startFrameRendering(); };
    callbacks.DarevCurrentOrientation = []
    {
        DarevView* view = gDarevAppController->darevView();
        return view != nullptr ? view->contentOrientation() : 0;
    };
    callbacks.StartMotionSensors = StartMotionSensors;
    callbacks.UpdateMotionSensors = UpdateMotionSensors;
    callbacks.PollGameControllers = [] { GetGameControllers().Poll(); };
    callbacks.GetJoystickNames = [](std::vector<std::string>& names) { GetGameControllers().GetJoystickNames(names); };
    InstallKeyboardCallbacks(callbacks);
    callbacks.StartLocationService = [](float accuracy, float distance) { GetLocationService().Start(accuracy, distance); };
    callbacks.StopLocationService = [] { GetLocationService().Stop(); };
    callbacks.GetLocationServiceStatus = [] { return GetLocationService().GetStatus(); };
    callbacks.GetLastLocation = [] { return GetLocationService().GetLastLocation(); };
    callbacks.DarevPlayFullScreenMovie = PlayFullScreenMovie;
    // Leaves a line on stdout in place of a vibration, so a script's call still shows in the
    // output.
    callbacks.DarevVibrate = [] { PrintLifecycleLine("Vibrate: this device has no vibration motor"); };
    callbacks.DarevGetSystemFontFolders = [](std::vector<std::string>& folders) { folders = GetHostSystemFontFolders(); };
    // The display manager connects the main display only; before it exists that one still counts.
    callbacks.DarevDisplayCount = []
    {
        const DisplayManager* displays = DisplayManager::Instance();
        return displays != nullptr ? displays->displayCount() : 1;
    };
    // The list is cleared first and stays empty until the display manager exists, although
    // DarevDisplayCount already answers 1 then. A caller should go by the size of the list.
    callbacks.DarevGetDisplayHandles = [](std::vector<void*>& screens)
    {
        screens.clear();
        if (const DisplayManager* displays = DisplayManager::Instance())
            screens.push_back(displays->mainDisplay());
    };
    callbacks.DarevGetDisplayExtent = DarevGetDisplayExtent;
    callbacks.DarevGetDisplayRenderBuffers = DarevGetDisplayRenderBuffers;
    callbacks.DarevSetDisplayRenderingResolution = DarevSetDisplayRenderingResolution;
    // Asking for the orientation starts the notifications when they are off. After
    // StopDeviceOrientationNotifications the next query therefore turns them on again.
    callbacks.DarevDeviceOrientation = []
    {
        if (!IsGeneratingDeviceOrientationNotifications())
            BeginGeneratingDeviceOrientationNotifications();
        return GetDeviceOrientation();
    };
    callbacks.StopDeviceOrientationNotifications = EndGeneratingDeviceOrientationNotifications;
    callbacks.AttemptRotationToDeviceOrientation = DarevAttemptRotationToDeviceOrientation;
    // SDL's screen saver plays the part of the idle timer: an enabled timer means the screen saver
    // may start, a disabled one keeps the screen awake.
    callbacks.IsIdleTimerEnabled = [] { return SDL_IsScreenSaverEnabled() == SDL_TRUE; };
    callbacks.SetIdleTimerEnabled = [](bool enabled) { enabled ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver(); };
    InstallWWWConnectionCallbacks(callbacks);
    InstallCameraCaptureCallbacks(callbacks);
    SetDarevHostCallbacks(callbacks);
    SetPlatformFolderFunctions(GetHostDocumentsFolder, GetHostCachesFolder);
    SetPlayerPrefsFolderFunction(GetHostDataFolder);
}

bool DarevAppController::applicationDidFinishLaunching()
{
    // An empty object holds neither notification key, so this launch queues nothing for the
    // scripts.
    return applicationDidFinishLaunching(nlohmann::json::object());
}

bool DarevAppController::applicationDidFinishLaunching(const nlohmann::json& launchOptions)
{
    PrintLifecycleLine("-> applicationDidFinishLaunching()");
    // Queued for the scripts, which read them once the engine runs.
    if (launchOptions.is_object())
    {
        if (const auto local = launchOptions.find(kHostLaunchOptionsLocalNotificationKey); local != launchOptions.end())
            m_Host.DarevHostReceiveLocalNotification(*local);
        if (const auto remote = launchOptions.find(kHostLaunchOptionsRemoteNotificationKey);
            remote != launchOptions.end())
            m_Host.DarevHostReceiveRemoteNotification(*remote);
    }
    if (!IsGeneratingDeviceOrientationNotifications())
        BeginGeneratingDeviceOrientationNotifications();
    KeyboardDelegate::Initialize();
    // The engine is initialized before the fixed time step is set on it. A frameTime of 0 skips
    // that call and leaves the engine on the time that really passed.
    m_Host.DarevHostInitEngine(m_Options.bundlePath.c_str());
    if (m_Options.frameTime > 0)
        m_Host.DarevHostSetFrameTimeStep(m_Options.frameTime);
    // The choice of API comes before everything that draws: InitializeForAPI on the next line
    // reads selectedRenderingAPI, and the display's view and the view hierarchy are created after
    // it.
    selectRenderingAPI();
    DarevRenderingView::InitializeForAPI(gDarevHostState.selectedRenderingAPI);
    // The controller takes ownership of the manager. _mainDisplay below is a plain pointer
    // obtained from it and must not be used once the manager is reset.
    m_DisplayManager.reset(DisplayManager::Initialize());
    _mainDisplay = m_DisplayManager->mainDisplay()->createView(true, false);
    _window = &GetMainHostWindow();
    createViewHierarchy();
    // The hook runs when the window and views exist but graphics and the first scene do not, so an
    // override can prepare things ahead of startDarev.
    preStartDarev();
    GetDefaultNotificationCenter().Post(kHostDidFinishLaunchingNotification, this);
    return true;
}

void DarevAppController::applicationDidBecomeActive()
{
    PrintLifecycleLine("-> applicationDidBecomeActive()");
    GetDefaultNotificationCenter().Post(kHostDidBecomeActiveNotification, this);
    if (gDarevHostState.engineInitialized)
    {
        // Only a return from an inactive state lifts the pause. A repeated activation without a
        // resign in between leaves a pause made through setPaused alone.
        if (gDarevHostState.didResignActive)
            m_Host.DarevHostSetPaused(false);
        m_Host.DarevHostSetFocus(true);
    }
    else if (!gDarevHostState.startDarevScheduled)
    {
        // Set before posting, so a second activation that arrives while startDarev is still
        // waiting does not queue it twice.
        gDarevHostState.startDarevScheduled = true;
        // Runs after this call has returned, on a later turn of the main loop.
        HostApplication::Get()->Post([this] { startDarev(); });
    }
    // Cleared on every path: a resign that came before the engine was initialized leaves no stale
    // flag that would trigger an unpause later.
    gDarevHostState.didResignActive = false;
}

void DarevAppController::applicationWillResignActive()
{
    PrintLifecycleLine("-> applicationWillResignActive()");
    GetDefaultNotificationCenter().Post(kHostWillResignActiveNotification, this);
    if (gDarevHostState.engineInitialized)
    {
        m_Host.DarevHostSetFocus(false);
        m_Host.DarevHostSetPaused(true);
        StopFullScreenMovie();
        // Has to be forced, because the engine was paused just above and an ordinary repaint would
        // not run a frame.
        RepaintFrame(true);
    }
    // Recorded even when the engine is not initialized; applicationDidBecomeActive reads it to
    // decide whether there is a pause to lift.
    gDarevHostState.didResignActive = true;
}

void DarevAppController::applicationDidEnterBackground()
{
    PrintLifecycleLine("-> applicationDidEnterBackground()");
    GetDefaultNotificationCenter().Post(kHostDidEnterBackgroundNotification, this);
}

void DarevAppController::applicationWillEnterForeground()
{
    PrintLifecycleLine("-> applicationWillEnterForeground()");
    GetDefaultNotificationCenter().Post(kHostWillEnterForegroundNotification, this);
    // Before the engine is initialized there is no surface work to do here, and the view may be
    // missing, so both are tested.
    if (gDarevHostState.engineInitialized && _darevView != nullptr)
        _darevView->recreateGLESSurfaceIfNeeded();
}

void DarevAppController::applicationDidReceiveMemoryWarning()
{
    PrintLifecycleLine("WARNING -> applicationDidReceiveMemoryWarning()");
}

void DarevAppController::applicationDidReceiveLocalNotification(const nlohmann::json& notification)
{
    // Native observers are told before the engine, so a plug-in sees the notification ahead of the
    // scripts. The remote and device token handlers keep the same order.
    GetDefaultNotificationCenter().Post(kDarevDidReceiveLocalNotification, this, notification);
    m_Host.DarevHostReceiveLocalNotification(notification);
}

void DarevAppController::applicationDidReceiveRemoteNotification(const nlohmann::json& payload)
{
    GetDefaultNotificationCenter().Post(kDarevDidReceiveRemoteNotification, this, payload);
    m_Host.DarevHostReceiveRemoteNotification(payload);
}

void DarevAppController::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    const std::vector<uint8_t>& deviceToken)
{
    // Wrapped as a JSON binary value, which keeps the raw bytes; as a plain vector the token would
    // become an array of numbers.
    GetDefaultNotificationCenter().Post(kDarevDidRegisterForRemoteNotificationsWithDeviceToken, this,
                                        nlohmann::json::binary(deviceToken));
    m_Host.DarevHostRegisterDeviceToken(deviceToken.data(), deviceToken.size());
}

void DarevAppController::applicationDidFailToRegisterForRemoteNotificationsWithError(
    const std::string& localizedDescription)
{
    GetDefaultNotificationCenter().Post(kDarevDidFailToRegisterForRemoteNotificationsWithError, this,
                                        nlohmann::json{{"localizedDescription", localizedDescription}});
    m_Host.DarevHostRegisterDeviceTokenFailed(localizedDescription.c_str());
}

bool DarevAppController::applicationOpenURL(const std::string& url, const std::optional<std::string>& sourceApplication,
                                            const nlohmann::json& annotation)
{
    // Optional parts are left out rather than stored as null. An open with no source application
    // and a null annotation posts an object with the single key "url", so observers must check for
    // the others.
    nlohmann::json userInfo = nlohmann::json::object();
    userInfo["url"] = url;
    if (sourceApplication.has_value())
        userInfo["sourceApplication"] = *sourceApplication;
    if (!annotation.is_null())
        userInfo["annotation"] = annotation;
    GetDefaultNotificationCenter().Post(kDarevOnOpenURL, this, userInfo);
    return true;
}

void DarevAppController::applicationWillTerminate()
{
    PrintLifecycleLine("-> applicationWillTerminate()");
    GetDefaultNotificationCenter().Post(kHostWillTerminateNotification, this);
    // The picture is read back while the engine and its surfaces are still up, hence before
    // DarevHostShutdown. Both screenshot steps can set m_Failed, which decides the program's exit
    // status.
    WriteScreenshotIfAsked();
    ReportScreenshotsNotReached();
    m_Host.DarevHostShutdown();
}

void DarevAppController::startDarev()
{
    // Meant to run once per controller; startDarevScheduled keeps applicationDidBecomeActive from
    // posting it again.
    DAREV_HOST_ASSERT(!gDarevHostState.engineInitialized,
                      "[DarevAppController startDarev:] called after Darev has been initialized",
                      "Classes/DarevAppController", 91);
    m_Host.DarevHostInitGraphics();
    m_DisplayManager->updateDisplayListInDarev();
    // The orientation the launch picture shows is the one the engine's content starts in.
    if (const SplashScreenController* splash = SplashScreenController::Instance())
        updateOrientationFromController(splash);
    // The starting orientation is already applied here, so the first scene loads with it instead
    // of turning afterwards.
    m_Host.DarevHostLoadFirstScene();
    showGameUI();
    // The frame driver comes after the scene is loaded and the game's view is shown, so it has
    // something to run from its first tick.
    createDisplayLink();
    m_Host.DarevHostSetFocus(true);
}

void DarevAppController::callbackGfxInited()
{
    // Under Metal the GLES setup is skipped, so the one capability needed is set by hand; the
    // constructor had put the whole record back to defaults.
    if (gDarevHostState.selectedRenderingAPI == apiMetal)
        GetGLESCapabilities().msaaSupported = true;
    else
        InitRenderingGLES();
    gDarevHostState.graphicsInitialized = true;
    // Called just before _renderDelegate is tested, so an override can attach its delegate here
    // and still receive mainDisplayInited.
    shouldAttachRenderDelegate();
    if (_renderDelegate != nullptr && _mainDisplay != nullptr)
        _renderDelegate->mainDisplayInited(_mainDisplay->surface());
    if (_darevView != nullptr)
        _darevView->recreateGLESSurface();
    // Looked up afresh after the view has recreated its surface, so the flag lands on the surface
    // now in use.
    if (_mainDisplay != nullptr && _mainDisplay->surface() != nullptr)
        _mainDisplay->surface()->screenshotAllowed = 1;
}

void DarevAppController::WriteMetalScreenshot(const std::string& path)
{
    DarevDisplaySurfaceMTL* surface =
        _mainDisplay != nullptr && _mainDisplay->surface() != nullptr ? _mainDisplay->surfaceMTL() : nullptr;
    if (surface != nullptr && surface->commandQueue != nullptr)
    {
        // The queue runs its buffers in order: once an empty one completes, the last present has landed.
        MTLRef<MTLCommandBuffer> fence = MTLRef<MTLCommandBuffer>::Adopt(surface->commandQueue->commandBuffer());
        fence->commit();
        fence->waitUntilCompleted();
    }
    // Null when there is no Metal surface, no layer or no presented frame yet; all three end in
    // the same message and a failed run.
    MTLTexture* texture = surface != nullptr && surface->layer != nullptr ? surface->layer->lastPresentedTexture() : nullptr;
    if (texture == nullptr)
    {
        std::fprintf(stderr, "No frame was presented: no screenshot written to %s\n", path.c_str());
        m_Failed = true;
        return;
    }
    const uint32_t width = texture->width();
    const uint32_t height = texture->height();
    // Four bytes a pixel: 750 x 1334 needs 4,002,000 bytes. The cast to size_t comes first so that
    // the product is not computed in 32 bits.
    std::vector<uint8_t> rows(size_t(width) * height * 4);
    // Rows are read tightly packed, width * 4 bytes each (3000 for a width of 750). The loop below
    // then swaps bytes 0 and 2 of each pixel, turning 10, 20, 30, 255 into 30, 20, 10, 255 as
    // RGBA.
    texture->getBytes(rows.data(), width * 4, MTLRegionMake2D(0, 0, width, height), 0);
    // The drawable is BGRA, top row first.
    for (size_t i = 0; i < rows.size(); i += 4)
        std::swap(rows[i], rows[i + 2]);
    MakeOpaque(rows.data(), rows.size());
    if (!WriteRGBAPNG(path, static_cast<int>(width), static_cast<int>(height), rows))
    {
        std::fprintf(stderr, "Could not write the screenshot %s\n", path.c_str());
        m_Failed = true;
    }
}

bool DarevAppController::paused()
{
    // Asked of the engine each time; the controller keeps no copy that could drift from it.
    return m_Host.DarevHostIsPaused();
}

void DarevAppController::setPaused(bool paused)
{
    m_Host.DarevHostSetPaused(paused);
}

void DarevAppController::WriteScreenshotIfAsked()
{
    if (!m_Options.screenshotPath.empty())
        WriteScreenshot(m_Options.screenshotPath);
}

void DarevAppController::ReportScreenshotsNotReached()
{
    for (const auto& [frame, path] : m_Options.screenshotsAt)
    {
        // Frames up to m_FramesRun had their turn. With pictures asked for at frames 10 and 50 and
        // a run that ends after 30, only 50 is reported and fails the run.
        if (frame <= m_FramesRun)
            continue;
        std::fprintf(stderr, "The run ended after frame %d, before frame %d: no screenshot written to %s\n", m_FramesRun,
                     frame, path.c_str());
        m_Failed = true;
    }
}

void DarevAppController::WriteScreenshot(const std::string& path)
{
    // Metal branches off first, so the tests below concern GLES alone.
    if (gDarevHostState.selectedRenderingAPI == apiMetal)
    {
        WriteMetalScreenshot(path);
        return;
    }
    if (m_LastFrameUndrawn)
    {
        std::fprintf(stderr, "The last frame was not drawn (--draw-shots-only): no screenshot written to %s\n",
                     path.c_str());
        m_Failed = true;
        return;
    }
    DarevDisplaySurfaceGLES* surface =
        _mainDisplay != nullptr && _mainDisplay->surface() != nullptr ? _mainDisplay->surfaceGLES() : nullptr;
    // A framebuffer name of 0 means the surface has none of its own to read, which is treated like
    // a missing surface.
    if (surface == nullptr || surface->systemFramebuffer == 0)
    {
        std::fprintf(stderr, "No frame was presented: no screenshot written to %s\n", path.c_str());
        m_Failed = true;
        return;
    }
    // The screen's renderbuffer holds the last presented frame.
    EAGLContextSetCurrentAutoRestore autoRestore(surface->context);
    // The framebuffer belongs to the surface's context, so it is read while autoRestore, which
    // lives to the end of the function, has that context current.
    if (!WriteFramebufferPNG(surface->systemFramebuffer, static_cast<int>(surface->systemWidth), static_cast<int>(surface->systemHeight),
                             path))
    {
        std::fprintf(stderr, "Could not write the screenshot %s\n", path.c_str());
        m_Failed = true;
    }
}
