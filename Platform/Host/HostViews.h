// The view stand-ins: one screen (its size in points and its scale), a view record (frame in
// points, content scale, whose pixel size the surfaces follow), view controllers as the platform
// shows, presents and rotates them, the window that shows them (an SDL window, or none headless)
// whose sides swap for a forced orientation of the other aspect, the status bar, the view
// animations switch, the notification centre as an observer registry, and the platform facts
// the host asks: the OS version (fixed at 8.x) and Metal (the stand-in, when the program allows
// it).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct SDL_Window;

struct HostSize
{
    double width = 0;
    double height = 0;
};

struct HostPoint
{
    double x = 0;
    double y = 0;
};

struct HostScreen
{
    HostSize bounds; // points
    double scale = 1;
    double nativeScale = 1;
};

// The one screen; its bounds come from the window or from --size (pixels over the scale).
HostScreen& GetMainHostScreen();

struct HostView
{
    HostSize bounds; // points
    double contentScaleFactor = 1;
    // Top-left corner in the window (points); the main view fills the window from (0, 0).
    HostPoint origin;
};

class HostWindow;

// A view controller as the platform's windows know it: the view it shows (not owned), the
// orientations it supports (platform mask, bit 1 << o) and the calls the platform makes on it as
// it appears, disappears or rotates. A controller presented over another takes the rotations
// while it shows, and dismissing it makes it disappear.
class HostViewController
{
public:
    HostViewController() = default;
    virtual ~HostViewController();
    HostViewController(const HostViewController&) = delete;
    HostViewController& operator=(const HostViewController&) = delete;

    virtual unsigned supportedInterfaceOrientations() const { return 30; }
    virtual bool shouldAutorotate() const { return true; }
    virtual void willRotateToInterfaceOrientation(int /*orientation*/) {}
    virtual void didRotateFromInterfaceOrientation(int /*fromOrientation*/) {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
    // The window's orientation when the controller supports it, else the first it supports in
    // the order 1 to 4 (the one the platform turns to when it shows the controller).
    int interfaceOrientation() const;

    // The presented controller appears over this one (one at a time; a second is refused).
    bool presentViewController(HostViewController* controller);
    // The presented controller disappears.
    void dismissViewController();
    HostViewController* presentedViewController() const { return m_Presented; }
    HostViewController* presentingViewController() const { return m_Presenting; }

    HostView* view = nullptr;

private:
    HostViewController* m_Presented = nullptr;
    HostViewController* m_Presenting = nullptr;
};

// The window of the main screen: SDL's window under a display, none headless. Orientation 3 or
// 4 (landscape) against a portrait window, or 1 or 2 against a landscape one, swaps its sides
// (and the screen's bounds), as the platform rotates the content. It keeps what the platform's
// window keeps: the views on it (last in front), its root view controller (a change makes the
// old one disappear and the new one appear), whether it is the key window and its interface
// orientation.
class HostWindow
{
public:
    void SetSDLWindow(SDL_Window* window) { m_Window = window; }
    SDL_Window* GetSDLWindow() const { return m_Window; }
    void ApplyOrientation(int orientation);
    // The last applied orientation; before any, portrait or landscape left by the screen's sides.
    int InterfaceOrientation() const;
    // The platform's rotation to the device's orientation (1-4): the top controller (the root
    // or what it presents) turns when it auto-rotates and supports it; false when nothing turned.
    bool AttemptRotationToOrientation(int orientation);

    // A view added again moves to the front; it is never on the window twice.
    void AddSubview(const HostView* view);
    void RemoveSubview(const HostView* view);
    void BringSubviewToFront(const HostView* view) { AddSubview(view); }
    bool HasSubview(const HostView* view) const;
    const std::vector<const HostView*>& Subviews() const { return m_Subviews; }
    void SetRootViewController(HostViewController* controller);
    HostViewController* GetRootViewController() const { return m_RootController; }
    void MakeKeyAndVisible() { m_KeyAndVisible = true; }
    bool IsKeyAndVisible() const { return m_KeyAndVisible; }
    // A controller that goes is no longer the root.
    void ForgetController(const HostViewController* controller);
    // Back to a new window's state (no views, no root, no orientation); the SDL window stays.
    void ResetViews();

private:
    SDL_Window* m_Window = nullptr;
    std::vector<const HostView*> m_Subviews;
    HostViewController* m_RootController = nullptr;
    int m_Orientation = 0;
    bool m_KeyAndVisible = false;
};
HostWindow& GetMainHostWindow();

// Observers by notification name, called in registration order with the posted object and,
// for those that take it, the notification's user info (null when it has none).
class HostNotificationCenter
{
public:
    using Callback = std::function<void(const void* object)>;
    using UserInfoCallback = std::function<void(const void* object, const nlohmann::json& userInfo)>;

    void AddObserver(const void* observer, const std::string& name, Callback callback);
    void AddObserver(const void* observer, const std::string& name, UserInfoCallback callback);
    // Removes every registration of the observer, or only those under name when it is not empty.
    void RemoveObserver(const void* observer, const std::string& name = std::string());
    void Post(const std::string& name, const void* object);
    void Post(const std::string& name, const void* object, const nlohmann::json& userInfo);
    size_t GetObserverCount() const { return m_Entries.size(); }

private:
    struct Entry
    {
        const void* observer;
        std::string name;
        UserInfoCallback callback;
    };
    std::vector<Entry> m_Entries;
};
HostNotificationCenter& GetDefaultNotificationCenter();

// The application's lifecycle notifications, posted by the application controller with itself as
// the object.
inline constexpr const char* kHostDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
inline constexpr const char* kHostDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* kHostWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline constexpr const char* kHostDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* kHostWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* kHostWillTerminateNotification = "UIApplicationWillTerminateNotification";

// The application's status bar: shown or hidden, and the interface orientation it is laid out in.
struct HostStatusBar
{
    bool hidden = false;
    int orientation = 1;
};
HostStatusBar& GetHostStatusBar();

// The platform's view animations (rotations animate while enabled); on at start.
void SetHostViewAnimationsEnabled(bool enabled);
bool AreHostViewAnimationsEnabled();

// "8.4": the version the host's code paths are chosen for.
const char* GetHostSystemVersion();
// Numeric version comparison ("8.10" after "8.9"): negative, 0 or positive as in strcmp.
int CompareSystemVersions(const char* a, const char* b);
class MTLBundle;
class MTLDevice;

// The rendering-API selection's Metal: the framework bundle at
// "/System/Library/Frameworks/Metal.framework" and its system default device, both kept. Only
// the Metal stand-in exists here, found when the program allows it (--metal); otherwise false
// and nothing kept.
bool LoadMetalDevice();
MTLBundle* GetLoadedMetalBundle();
MTLDevice* GetLoadedMetalDevice();
// Releases both; the engine's device must be gone.
void UnloadMetalDevice();
