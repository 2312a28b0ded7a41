// The application delegate: prepares the engine in two halves (without graphics at launch, with
// graphics, the first level and the frame driver at the first activation), turns every later
// change of the application's state into engine calls, and owns the display link, the views and
// the display manager. Its frame driver and rendering-API selection are in
// DarevAppControllerRendering.cpp, its view hierarchy in UI/DarevAppControllerViewHandling.cpp.
// One at a time; everything on the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Host/HostApplication.h"
#include "Platform/Touch/TouchDispatcher.h"

class DarevHostInterface;
class DarevView;
class DarevViewControllerBase;
class DisplayConnection;
class HostViewController;
class HostWindow;
struct HostView;
class DisplayLink;
class DisplayManager;
class EAGLContext;
class RenderPluginDelegate;
class ScriptedInput;
struct DarevFrameStats;

// Posted for native plug-ins with the application delegate as the object, the payload as the
// user info: the local notification, the remote payload, the device token (binary), the error
// ({"localizedDescription": text}), and for an opened URL an object of its non-null "url",
// "sourceApplication" and "annotation".
extern const char* const kDarevDidReceiveLocalNotification;
extern const char* const kDarevDidReceiveRemoteNotification;
extern const char* const kDarevDidRegisterForRemoteNotificationsWithDeviceToken;
extern const char* const kDarevDidFailToRegisterForRemoteNotificationsWithError;
extern const char* const kDarevOnOpenURL;

enum DarevRenderingAPI
{
    apiNone = 0,
    apiOpenGLES2 = 2,
    apiOpenGLES3 = 3,
    apiMetal = 4,
};

// Host-wide state (process globals of the main thread), reset with each controller.
struct DarevHostState
{
    bool engineInitialized = false;
    bool didResignActive = false;
    bool startDarevScheduled = false;
    bool skipPresent = false;
    bool graphicsInitialized = false;
    bool autorotationApplied = false;
    int selectedRenderingAPI = apiNone;
    // The application folder holding Data/ (the bundle).
    std::string bundlePath;
    // Whether the OS version is at least 6.0, 7.0, 8.0, 8.1, 8.2.
    bool osVersion60 = false;
    bool osVersion70 = false;
    bool osVersion80 = false;
    bool osVersion81 = false;
    bool osVersion82 = false;
    // The information dictionary's answers, each read once: the status bar's visibility and
    // style, and the launch storyboard's name (null when the key is missing).
    std::optional<bool> statusBarHidden;
    std::optional<int> statusBarStyle;
    std::optional<std::optional<std::string>> launchStoryboardName;
};
DarevHostState& GetDarevHostState();

struct DarevAppControllerOptions
{
    std::string bundlePath;
    // The main view's frame in points and its scale (the screen's).
    double viewWidth = 375;
    double viewHeight = 667;
    double scale = 2;
    // After this many frames the application terminates (0: never).
    int frameLimit = 0;
    // Written from the last presented frame before the engine shuts down (empty: none).
    std::string screenshotPath;
    // Frames written as PNG as soon as they are presented: frame number and file.
    std::vector<std::pair<int, std::string>> screenshotsAt;
    // Each frame advances the engine's time by exactly this many seconds (0: the time that passed).
    float frameTime = 0;
    // Only the frames written as screenshots are drawn; the others run whole but leave no pixel.
    bool drawShotsOnly = false;
    // The input feed whose next frame is pushed after each frame (null: none); not owned.
    ScriptedInput* scriptedInput = nullptr;
};

class DarevAppController : public HostApplicationDelegate
{
public:
    DarevAppController(DarevHostInterface& host, const DarevAppControllerOptions& options);
    ~DarevAppController() override;
    DarevAppController(const DarevAppController&) = delete;
    DarevAppController& operator=(const DarevAppController&) = delete;

    // The application loop's lifecycle calls.
    void DidFinishLaunching(const nlohmann::json& launchOptions) override
    {
        applicationDidFinishLaunching(launchOptions);
    }
    void DidBecomeActive() override { applicationDidBecomeActive(); }
    void WillResignActive() override { applicationWillResignActive(); }
    void DidEnterBackground() override { applicationDidEnterBackground(); }
    void WillEnterForeground() override { applicationWillEnterForeground(); }
    void WillTerminate() override { applicationWillTerminate(); }
    void DidReceiveMemoryWarning() override { applicationDidReceiveMemoryWarning(); }
    void DidReceiveLocalNotification(const nlohmann::json& notification) override
    {
        applicationDidReceiveLocalNotification(notification);
    }
    void DidReceiveRemoteNotification(const nlohmann::json& payload) override
    {
        applicationDidReceiveRemoteNotification(payload);
    }
    void DidRegisterForRemoteNotifications(const std::vector<uint8_t>& deviceToken) override
    {
        applicationDidRegisterForRemoteNotificationsWithDeviceToken(deviceToken);
    }
    void DidFailToRegisterForRemoteNotifications(const std::string& localizedDescription) override
    {
        applicationDidFailToRegisterForRemoteNotificationsWithError(localizedDescription);
    }
    bool OpenURL(const std::string& url, const std::optional<std::string>& sourceApplication,
                 const nlohmann::json& annotation) override
    {
        return applicationOpenURL(url, sourceApplication, annotation);
    }
    // The screen and the main view follow the window; the view's layout asks for a surface rebuild.
    void WindowResized(int width, int height) override;

    // The launch options' local or remote notification reaches the engine before it starts.
    bool applicationDidFinishLaunching(const nlohmann::json& launchOptions);
    bool applicationDidFinishLaunching();
    void applicationDidBecomeActive();
    void applicationWillResignActive();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    void applicationDidReceiveMemoryWarning();
    void applicationWillTerminate();
    // Each posts its notification, then hands the payload to the engine (an opened URL only
    // posts, and answers true).
    void applicationDidReceiveLocalNotification(const nlohmann::json& notification);
    void applicationDidReceiveRemoteNotification(const nlohmann::json& payload);
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& deviceToken);
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const std::string& localizedDescription);
    bool applicationOpenURL(const std::string& url, const std::optional<std::string>& sourceApplication,
                            const nlohmann::json& annotation);
    int applicationSupportedInterfaceOrientationsForWindow() const { return 30; }
    void startDarev();

    // Extension points: empty here.
    virtual void preStartDarev() {}
    virtual void shouldAttachRenderDelegate() {}

    bool paused();
    void setPaused(bool paused);

    // Rendering.
    void selectRenderingAPI();
    int renderingAPI() const;
    void createDisplayLink();
    void repaintDisplayLink();
    void repaint();
    void callbackPresent(const DarevFrameStats& stats);
    void callbackFramerateChange(int targetFrameRate);
    void callbackGfxInited();
    // One complete frame; forced frames run even while the engine is paused.
    void RepaintFrame(bool forced);

    // View handling.
    void createViewHierarchy();
    void createViewHierarchyImpl();
    DarevView* initDarevViewImpl();
    DarevView* initDarevView();
    // Removes the loading indicator and the launch picture.
    void releaseViewHierarchy();
    std::unique_ptr<DarevViewControllerBase> createRootViewController();
    std::unique_ptr<DarevViewControllerBase> createAutorotatingDarevViewController();
    std::unique_ptr<DarevViewControllerBase> createDarevViewControllerForOrientation(int orientation);
    void showGameUI();
    void transitionToViewController(std::unique_ptr<DarevViewControllerBase> controller);
    void checkOrientationRequest();
    void orientDarev(int orientation);
    void onForcedOrientation(int orientation);
    void updateOrientationFromController(const HostViewController* controller);

    DarevHostInterface& host() const { return m_Host; }
    DarevView* darevView() const { return _darevView.get(); }
    // The window's touches, delivered to the main view from SDL's events.
    TouchDispatcher& touchDispatcher() { return m_TouchDispatcher; }
    DarevViewControllerBase* rootViewController() const { return _rootController.get(); }
    HostView* rootView() const { return _rootView; }
    HostWindow* window() const { return _window; }
    DisplayConnection* mainDisplay() const { return _mainDisplay; }
    DisplayLink* displayLink() const { return _displayLink.get(); }
    EAGLContext* contextEAGL() const { return m_Context.get(); }
    RenderPluginDelegate* renderDelegate() const { return _renderDelegate.get(); }
    void setRenderDelegate(std::shared_ptr<RenderPluginDelegate> delegate) { _renderDelegate = std::move(delegate); }
    const DarevAppControllerOptions& options() const { return m_Options; }
    int framesRun() const { return m_FramesRun; }
    // A screenshot the run was asked for could not be written, or its frame never came because
    // the run ended sooner (a quit): the program ends with status 1.
    bool HasFailed() const { return m_Failed; }

private:
    void InitHostEnvironment();
    void InstallHostCallbacks();
    void WriteScreenshotIfAsked();
    // Each frame screenshot still awaited when the run ends is named on standard error.
    void ReportScreenshotsNotReached();
    // The last presented frame as a PNG file; a failure is reported and fails the run.
    void WriteScreenshot(const std::string& path);
    void WriteMetalScreenshot(const std::string& path);
    // Whether the frame of this number is written as a screenshot, or may be the last frame run,
    // which --screenshot writes (from the last of --frames on).
    bool IsScreenshotFrame(int frame) const;
    // drawShotsOnly: the main surface's context discards the coming frame's drawing unless a
    // screenshot writes it.
    void DiscardDrawingUnlessShot(int frame);

    DarevHostInterface& m_Host;
    DarevAppControllerOptions m_Options;
    std::unique_ptr<DisplayManager> m_DisplayManager;
    std::unique_ptr<DarevView> _darevView;
    TouchDispatcher m_TouchDispatcher;
    std::unique_ptr<DisplayLink> _displayLink;
    std::unique_ptr<DarevViewControllerBase> _rootController;
    // The main window (the main display connection's) and the view of the root controller.
    HostWindow* _window = nullptr;
    HostView* _rootView = nullptr;
    DisplayConnection* _mainDisplay = nullptr;
    std::shared_ptr<RenderPluginDelegate> _renderDelegate;
    std::unique_ptr<EAGLContext> m_Context;
    int m_FramesRun = 0;
    // The last frame run was not drawn (drawShotsOnly): it holds no picture to write.
    bool m_LastFrameUndrawn = false;
    bool m_Failed = false;
};

// The controller alive now (null when none), for the host functions the engine calls.
DarevAppController* GetDarevAppController();
// The controller's root view controller and main view (null without a controller).
DarevViewControllerBase* DarevGetRootViewController();
DarevView* DarevGetDarevView();
int DarevSelectedRenderingAPI();
void DarevRepaintFrame(bool forced);
