#include "Platform/Host/HostApplication.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "Platform/Host/DisplayLink.h"
#include "Platform/Host/HostEGL.h"
#include "Platform/Host/HostEvents.h"

namespace
{
HostApplication* gHostApplication = nullptr;
std::atomic<bool> gTerminationSignalled{false};

void OnTerminationSignal(int)
{
    gTerminationSignalled = true;
}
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

int HostApplication::Run()
{
    gTerminationSignalled = false;
    std::signal(SIGTERM, OnTerminationSignal);
    std::signal(SIGINT, OnTerminationSignal);
    Launch();
    const auto refreshPeriod = std::chrono::microseconds(1000000 / DisplayLink::kRefreshRate);
    m_NextRefresh = std::chrono::steady_clock::now();
    while (!m_Terminated)
    {
        RunOneTurn();
        if (m_Terminated)
            break;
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
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    return 0;
}

void HostApplication::Launch()
{
    m_Delegate.DidFinishLaunching();
    m_Active = true;
    m_Delegate.DidBecomeActive();
}

void HostApplication::RunOneTurn()
{
    if (gTerminationSignalled.exchange(false))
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
    m_Delegate.WillTerminate();
}
