// The application stand-in: one main loop over SDL2 events (headless only when the process set up
// SDL's events itself), blocks posted to
// the main queue and the display link's refreshes. It tells its delegate of the lifecycle:
// launch, the first turn (became active), focus lost or minimised (will resign active), focus
// regained (became active), and window close, SIGTERM or SIGINT (will terminate, then the loop
// ends). SIGUSR1 is the system's memory warning, told at the next turn. The platform's
// notifications and opened URLs, which no service delivers here, come through the Receive...
// calls (tests, and whoever stands in for the service), told at the next turn as the platform
// tells them; launch options are given before Run. A signal the loop cannot serve (a second one, one while terminating, or one while a
// turn has been busy for kStuckTurnSeconds) ends the process at once with 128 + the signal. Every event but quit then goes to the registered handlers (HostEvents.h), window events
// included. Everything runs on the thread that calls Run.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class DisplayLink;

// The launch options' keys: the local notification (its properties) or the remote notification
// payload the application was launched for.
constexpr const char* kHostLaunchOptionsLocalNotificationKey = "localNotification";
constexpr const char* kHostLaunchOptionsRemoteNotificationKey = "remoteNotification";

class HostApplicationDelegate
{
public:
    virtual ~HostApplicationDelegate() = default;
    // launchOptions: an object of the keys above (empty for an ordinary launch).
    virtual void DidFinishLaunching(const nlohmann::json& launchOptions) = 0;
    virtual void DidBecomeActive() = 0;
    virtual void WillResignActive() = 0;
    virtual void DidEnterBackground() = 0;
    virtual void WillEnterForeground() = 0;
    virtual void WillTerminate() = 0;
    // The window's new size in points (SDL's window units).
    virtual void WindowResized(int, int) {}
    virtual void DidReceiveMemoryWarning() {}
    // A local notification's properties; a remote notification's payload.
    virtual void DidReceiveLocalNotification(const nlohmann::json&) {}
    virtual void DidReceiveRemoteNotification(const nlohmann::json&) {}
    virtual void DidRegisterForRemoteNotifications(const std::vector<uint8_t>& /*deviceToken*/) {}
    virtual void DidFailToRegisterForRemoteNotifications(const std::string& /*localizedDescription*/) {}
    // An annotation of null means none.
    virtual bool OpenURL(const std::string& /*url*/, const std::optional<std::string>& /*sourceApplication*/,
                         const nlohmann::json& /*annotation*/)
    {
        return false;
    }
};

class HostApplication
{
public:
    // headless: no SDL video, so no window events; signals still end the loop.
    HostApplication(HostApplicationDelegate& delegate, bool headless);
    ~HostApplication();
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;

    static HostApplication* Get();

    // A turn busy this long is taken as stuck: a termination signal then ends the process.
    static constexpr int kStuckTurnSeconds = 5;

    // From now on SIGUSR1 is a memory warning, counted until a loop tells its delegate at its
    // next turn, also before any loop runs and after one has ended (SIGUSR1 would otherwise
    // end the process). Run calls it; the program calls it first thing.
    static void CatchMemoryWarnings();

    // Launches, then turns until termination; returns the exit status (0).
    int Run();
    // Launch and the first turn's activation; Run starts with it, tests call it directly.
    void Launch();
    // One turn: pending events, then the posted blocks queued before the turn began.
    void RunOneTurn();
    // Blocks run on the main loop, in order (the main queue; "perform after delay 0" alike).
    void Post(std::function<void()> block);
    size_t GetPendingBlockCount() const { return m_Blocks.size(); }

    // The display link refreshed in real time by Run; one at a time.
    void AddDisplayLink(DisplayLink* link) { m_DisplayLink = link; }
    // Unpaced, Run refreshes the display link at every turn instead of 60 times a second, so runs
    // with exact frame steps take no longer than their frames' work.
    void SetRefreshPaced(bool paced) { m_RefreshPaced = paced; }
    DisplayLink* GetDisplayLink() const { return m_DisplayLink; }

    // Will terminate at the next turn (window close, signals, the host's own frame limit).
    void RequestTerminate() { m_TerminateRequested = true; }
    bool IsTerminated() const { return m_Terminated; }
    bool IsActive() const { return m_Active; }

    // Focus changes as the window system reports them; tests call them directly.
    void FocusLost(bool minimised);
    void FocusGained(bool restored);

    // What the application is launched for, handed to DidFinishLaunching (an empty object when
    // never set).
    void SetLaunchOptions(const nlohmann::json& launchOptions);
    // The platform's deliveries, each told to the delegate at the next turn, in order.
    void ReceiveMemoryWarning();
    void ReceiveLocalNotification(const nlohmann::json& notification);
    void ReceiveRemoteNotification(const nlohmann::json& payload);
    void ReceiveDeviceToken(std::vector<uint8_t> deviceToken);
    void ReceiveRegistrationFailure(std::string localizedDescription);
    void ReceiveOpenURL(std::string url, std::optional<std::string> sourceApplication,
                        const nlohmann::json& annotation);

private:
    void ProcessWindowEvents();
    void Terminate();

    HostApplicationDelegate& m_Delegate;
    std::unique_ptr<nlohmann::json> m_LaunchOptions;
    std::deque<std::function<void()>> m_Blocks;
    DisplayLink* m_DisplayLink = nullptr;
    std::chrono::steady_clock::time_point m_NextRefresh;
    bool m_Headless;
    bool m_RefreshPaced = true;
    bool m_Active = false;
    bool m_InBackground = false;
    bool m_TerminateRequested = false;
    bool m_Terminated = false;
};
