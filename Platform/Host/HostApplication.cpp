#include "Platform/Host/HostApplication.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/HostEGL.h"
#include "Platform/Host/HostEvents.h"

namespace
{
HostApplication* gHostApplication = nullptr;
// Written by the signal handler, read by the loop: lock-free atomics only.
std::atomic<int> gTerminationSignalCount{0};
std::atomic<bool> gTerminating{false};
// Memory warnings raised by SIGUSR1 since the loop last told its delegate.
std::atomic<int> gMemoryWarningSignals{0};
// The monotonic time at which the current turn's work began, 0 between turns.
std::atomic<int64_t> gTurnStartNanoseconds{0};
constexpr int64_t kNanosecondsPerSecond = 1000000000;

int64_t MonotonicNanoseconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

// The first signal asks the loop to terminate. A loop that cannot serve it (a second signal, one
// that comes while terminating, or one while a turn has run for too long) ends the process at
// once with the shell's status for the signal: 130 for SIGINT, 143 for SIGTERM.
void OnTerminationSignal(int signalNumber)
{
    const int64_t turnStart = gTurnStartNanoseconds.load();
    const bool turnStuck = turnStart != 0 &&
                           MonotonicNanoseconds() - turnStart >= HostApplication::kStuckTurnSeconds * kNanosecondsPerSecond;
    if (gTerminationSignalCount.fetch_add(1) > 0 || gTerminating.load() || turnStuck)
    {
        static const char kLine[] = "brambleton: the quit request was not served; ending at once\n";
        const ssize_t written = write(STDERR_FILENO, kLine, sizeof(kLine) - 1);
        (void)written;
        _exit(128 + signalNumber);
    }
}

void OnMemoryWarningSignal(int)
{
    gMemoryWarningSignals.fetch_add(1);
}

void InstallTerminationHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, nullptr);
}

// Marks a turn's work for the signal handler's stuck-turn check.
class ScopedTurnWork
{
public:
    ScopedTurnWork() { gTurnStartNanoseconds = MonotonicNanoseconds(); }
    ~ScopedTurnWork() { gTurnStartNanoseconds = 0; }
    ScopedTurnWork(const ScopedTurnWork&) = delete;
    ScopedTurnWork& operator=(const ScopedTurnWork&) = delete;
};
} // namespace

HostApplication::HostApplication(HostApplicationDelegate& delegate, bool headless)
    : m_Delegate(delegate), m_Headless(headless)
{
    gHostApplication = this;
}

HostApplication::~HostApplication()
{
    if (gHostApplication == this)
        gHostApplication = nullptr;
}

HostApplication* HostApplication::Get()
{
    return gHostApplication;
}

void HostApplication::CatchMemoryWarnings()
{
    InstallTerminationHandler(SIGUSR1, OnMemoryWarningSignal);
}

int HostApplication::Run()
{
    gTerminationSignalCount = 0;
    gTerminating = false;
    InstallTerminationHandler(SIGTERM, OnTerminationSignal);
    InstallTerminationHandler(SIGINT, OnTerminationSignal);
    // Warnings that came before the loop are told at its first turn.
    CatchMemoryWarnings();
    {
        ScopedTurnWork work;
        Launch();
    }
    const auto refreshPeriod = std::chrono::microseconds(1000000 / DisplayLink::kRefreshRate);
    m_NextRefresh = std::chrono::steady_clock::now();
    while (!m_Terminated)
    {
        RunOneTurn();
        if (m_Terminated)
            break;
        if (!m_RefreshPaced)
        {
            if (m_DisplayLink != nullptr)
                m_DisplayLink->Refresh();
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= m_NextRefresh)
        {
            // A late turn drops the refreshes it missed rather than firing them in a burst.
            m_NextRefresh = now + refreshPeriod;
            if (m_DisplayLink != nullptr)
                m_DisplayLink->Refresh();
        }
        else if (m_Blocks.empty())
            std::this_thread::sleep_until(m_NextRefresh);
    }
    InstallTerminationHandler(SIGTERM, SIG_DFL);
    InstallTerminationHandler(SIGINT, SIG_DFL);
    // SIGUSR1 stays a warning: one during the shut-down after the loop is only counted. The
    // termination signals this loop served are spent: a later loop starts without them.
    gTerminationSignalCount = 0;
    gTerminating = false;
    return 0;
}

void HostApplication::Launch()
{
    if (m_LaunchOptions == nullptr)
        m_LaunchOptions = std::make_unique<nlohmann::json>(nlohmann::json::object());
    m_Delegate.DidFinishLaunching(*m_LaunchOptions);
    m_Active = true;
    m_Delegate.DidBecomeActive();
}

void HostApplication::RunOneTurn()
{
    if (gTerminationSignalCount.load() > 0)
        m_TerminateRequested = true;
    // Headless there is no window, but a process that set up SDL's events (tests pushing input,
    // controllers) still has events for the stand-ins.
    if (!m_Headless || SDL_WasInit(SDL_INIT_EVENTS) != 0)
        ProcessWindowEvents();
    if (m_TerminateRequested && !m_Terminated)
    {
        Terminate();
        return;
    }
    // Blocks posted by these blocks wait for the next turn, as on a run loop.
    ScopedTurnWork work;
    // However many signals came since the last turn, the delegate hears one warning.
    if (gMemoryWarningSignals.exchange(0) > 0 && !m_Terminated)
        m_Delegate.DidReceiveMemoryWarning();
    for (size_t count = m_Blocks.size(); count > 0 && !m_Terminated; --count)
    {
        std::function<void()> block = std::move(m_Blocks.front());
        m_Blocks.pop_front();
        block();
    }
    if (m_TerminateRequested && !m_Terminated)
        Terminate();
}

void HostApplication::Post(std::function<void()> block)
{
    m_Blocks.push_back(std::move(block));
}

void HostApplication::FocusLost(bool minimised)
{
    if (m_Active)
    {
        m_Active = false;
        m_Delegate.WillResignActive();
    }
    if (minimised && !m_InBackground)
    {
        m_InBackground = true;
        m_Delegate.DidEnterBackground();
    }
}

void HostApplication::FocusGained(bool restored)
{
    if (restored && m_InBackground)
    {
        m_InBackground = false;
        m_Delegate.WillEnterForeground();
    }
    if (!m_Active)
    {
        m_Active = true;
        m_Delegate.DidBecomeActive();
    }
}

void HostApplication::ProcessWindowEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT)
        {
            m_TerminateRequested = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT)
        {
            switch (event.window.event)
            {
            case SDL_WINDOWEVENT_FOCUS_LOST: FocusLost(false); break;
            case SDL_WINDOWEVENT_MINIMIZED: FocusLost(true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: FocusGained(false); break;
            case SDL_WINDOWEVENT_RESTORED: FocusGained(true); break;
            case SDL_WINDOWEVENT_CLOSE: m_TerminateRequested = true; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                UpdateWindowEGLTargetSize();
                m_Delegate.WindowResized(event.window.data1, event.window.data2);
                break;
            default: break;
            }
        }
        // Window events go on too: focus loss matters to input stand-ins (touches are cancelled).
        DispatchHostEvent(event);
    }
}

void HostApplication::Terminate()
{
    m_Terminated = true;
    gTerminating = true;
    m_Delegate.WillTerminate();
}

void HostApplication::SetLaunchOptions(const nlohmann::json& launchOptions)
{
    m_LaunchOptions = std::make_unique<nlohmann::json>(launchOptions);
}

void HostApplication::ReceiveMemoryWarning()
{
    Post([this] { m_Delegate.DidReceiveMemoryWarning(); });
}

void HostApplication::ReceiveLocalNotification(const nlohmann::json& notification)
{
    Post([this, notification] { m_Delegate.DidReceiveLocalNotification(notification); });
}

void HostApplication::ReceiveRemoteNotification(const nlohmann::json& payload)
{
    Post([this, payload] { m_Delegate.DidReceiveRemoteNotification(payload); });
}

void HostApplication::ReceiveDeviceToken(std::vector<uint8_t> deviceToken)
{
    Post([this, deviceToken = std::move(deviceToken)] { m_Delegate.DidRegisterForRemoteNotifications(deviceToken); });
}

void HostApplication::ReceiveRegistrationFailure(std::string localizedDescription)
{
    Post([this, localizedDescription = std::move(localizedDescription)]
         { m_Delegate.DidFailToRegisterForRemoteNotifications(localizedDescription); });
}

void HostApplication::ReceiveOpenURL(std::string url, std::optional<std::string> sourceApplication,
                                     const nlohmann::json& annotation)
{
    Post([this, url = std::move(url), sourceApplication = std::move(sourceApplication), annotation]
         { m_Delegate.OpenURL(url, sourceApplication, annotation); });
}
