#include "Tests/Game/Framework/ScreensFixture.h"

#include <cstdlib>
#include <filesystem>

#include "Classes/Darev/WWWConnection.h"
#include "Game/Framework/Network/DefaultNetworkServiceImpl.h"
#include "Game/Framework/Network/NetworkService.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/UrlConnection/UrlConnection.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Tests/Support/RecordingHostInterface.h"

namespace FrameworkTests
{
ScreensTest::ScreensTest() = default;
ScreensTest::~ScreensTest() = default;

void ScreensTest::SetUp()
{
    FrameworkLevelsTest::SetUp();
    ASSERT_TRUE(m_Server.IsRunning()) << m_Server.StartError();
    m_PreviousCallbacks = std::make_unique<DarevHostCallbacks>(GetDarevHostCallbacks());
    DarevHostCallbacks callbacks = *m_PreviousCallbacks;
    InstallWWWConnectionCallbacks(callbacks);
    SetDarevHostCallbacks(callbacks);
    m_Engine = std::make_unique<RecordingHostInterface>();
    m_PreviousReachability = iphone::GetInternetReachabilityOverride();
    iphone::SetInternetReachabilityOverride(2);
    if (const char* home = std::getenv("XDG_CACHE_HOME"))
        m_PreviousCacheHome = home;
    setenv("XDG_CACHE_HOME", (m_Folder / "cache").c_str(), 1);
    Corvane::Network::NetworkService::m_impl = nullptr;
    Corvane::Network::DefaultNetworkServiceImpl::TEST_HOSTS.clear();
}

void ScreensTest::TearDown()
{
    // What the tests left running ends before the connections go; every web request a test
    // opened then finishes, so none is left open holding its request when the program ends.
    DestroyFrameworkObjects();
    PumpUrlConnections(0);
    for (int i = 0; i < 500 && GetActiveUrlConnectionCount() > 0; ++i)
        PumpUrlConnections(10);
    EXPECT_EQ(GetActiveUrlConnectionCount(), 0u) << "a test left a web request loading";
    // The requests and the coroutines that waited on them are dropped now: finalized here, they
    // give their connections back before the next test rather than whenever a collection comes.
    ScriptRuntime::CollectGarbage();
    ScriptRuntime::RunPendingFinalizers();
    Corvane::Network::NetworkService::m_impl = nullptr;
    Corvane::Network::DefaultNetworkServiceImpl::TEST_HOSTS.clear();
    if (m_PreviousCacheHome)
        setenv("XDG_CACHE_HOME", m_PreviousCacheHome->c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
    iphone::SetInternetReachabilityOverride(m_PreviousReachability);
    m_Engine.reset();
    if (m_PreviousCallbacks)
        SetDarevHostCallbacks(*m_PreviousCallbacks);
    FrameworkLevelsTest::TearDown();
}

void ScreensTest::Frame()
{
    PumpUrlConnections(2);
    RunFrame();
}

void ScreensTest::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

bool ScreensTest::FramesUntil(const std::function<bool()>& condition, int limit)
{
    for (int i = 0; i < limit && !condition(); ++i)
        Frame();
    return condition();
}

void ScreensTest::SetReachability(int reachability)
{
    iphone::SetInternetReachabilityOverride(reachability);
}

std::string ScreensTest::CachesFolder() const
{
    return m_Folder / "cache/brambleton";
}
}
