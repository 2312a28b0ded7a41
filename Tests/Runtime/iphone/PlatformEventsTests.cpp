// Deferred platform events reach the scripts' static methods once per dispatch, in flag order,
// repeats merged. The script classes are recording stand-ins in an image of their own, resolved by
// a scripting manager made for the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Runtime/iphone/PlatformEvents.h"
#include "Runtime/player/EngineHostInterface.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

namespace platform_events_tests
{
// Each recording class declares this image name and the fixture hands the same constant to
// SetAssemblyNames, so the classes resolve only while both uses agree.
inline constexpr const char* kPlatformEventsImageName = "PlatformEventsTests.dll";

// One log for all the recording classes: their methods are static, so there is no instance to hold
// it. The order of entries is the order of calls, which is what the tests compare.
std::vector<std::string> gFired;
bool gRaiseLoadedAgain = false;

class RecordingDisplay : public ScriptObject
{
    // The C++ class name is free to differ, because the last two arguments give the namespace and
    // class name the script side knows, here RevazErevav and Display.
    SCRIPT_CLASS(RecordingDisplay, ScriptObject, kPlatformEventsImageName, "RevazErevav", "Display")
public:
    static void FireDisplaysUpdated() { gFired.push_back("FireDisplaysUpdated"); }
};
SCRIPT_MEMBERS(RecordingDisplay)
{
    SCRIPT_METHOD(FireDisplaysUpdated);
}

class RecordingBannerView : public ScriptObject
{
    SCRIPT_CLASS(RecordingBannerView, ScriptObject, kPlatformEventsImageName, "RevazErevav", "ADBannerView")
public:
    static void FireBannerWasClicked() { gFired.push_back("FireBannerWasClicked"); }
    static void FireBannerWasLoaded()
    {
        gFired.push_back("FireBannerWasLoaded");
        // Raised again from the script: heard at the next dispatch.
        if (gRaiseLoadedAgain)
            RaiseBannerLoaded();
        // Cleared on the first call, so the event is raised again just once. Left set, every
        // dispatch would leave another load pending and the third dispatch of the test below would
        // not be empty.
        gRaiseLoadedAgain = false;
    }
};
SCRIPT_MEMBERS(RecordingBannerView)
{
    SCRIPT_METHOD(FireBannerWasClicked);
    SCRIPT_METHOD(FireBannerWasLoaded);
}

class RecordingInterstitialAd : public ScriptObject
{
    SCRIPT_CLASS(RecordingInterstitialAd, ScriptObject, kPlatformEventsImageName, "RevazErevav", "ADInterstitialAd")
public:
    static void FireInterstitialWasLoaded() { gFired.push_back("FireInterstitialWasLoaded"); }
};
SCRIPT_MEMBERS(RecordingInterstitialAd)
{
    SCRIPT_METHOD(FireInterstitialWasLoaded);
}

class PlatformEventsTest : public testing::Test
{
protected:
    PlatformEventsTest()
    {
        ConsoleCapture quiet;
        // The names have to be in place before AwakeFromLoad, which works from them. The engine's
        // own assembly comes first and the recording image second.
        m_Manager->SetAssemblyNames({kEngineAssemblyName, kPlatformEventsImageName});
        m_Manager->AwakeFromLoad(kAwakeDefault);
        gFired.clear();
    }
    // Drains whatever a test left pending, so that it does not show up in the next test's log. The
    // destructor body runs before the members are destroyed, so the test's manager still exists to
    // resolve the methods.
    ~PlatformEventsTest() override { DispatchPlatformEvents(); }

    // Members are initialised in declaration order: the shared scripting set-up runs first, then
    // the scoped manager takes the slot. The constructor body needs both.
    ScriptClassManager& m_Shared = BridgeTests::SetUpScripting();
    ScopedManager<ScriptClassManager> m_Manager{kScriptClassManagerSlot};
};

TEST_F(PlatformEventsTest, RaisedEventsReachTheirScriptMethodsOnceInFlagOrder)
{
    // The events are raised in exactly the reverse of the expected order, so a dispatch that
    // followed the order of raising would fail the comparison.
    RaiseInterstitialLoaded();
    RaiseBannerLoaded();
    RaiseBannerLoaded();
    RaiseBannerClicked();
    RaiseDisplayListChanged();
    gRaiseLoadedAgain = true;
    EXPECT_TRUE(gFired.empty());
    DispatchPlatformEvents();
    EXPECT_EQ(gFired, (std::vector<std::string>{"FireDisplaysUpdated", "FireBannerWasClicked", "FireBannerWasLoaded",
                                                "FireInterstitialWasLoaded"}));

    // The load raised from inside the handler did not join the dispatch that was running. It
    // arrives alone in the second one, and by then the flag is false, so the third finds nothing.
    gFired.clear();
    DispatchPlatformEvents();
    EXPECT_EQ(gFired, std::vector<std::string>{"FireBannerWasLoaded"});
    gFired.clear();
    DispatchPlatformEvents();
    EXPECT_TRUE(gFired.empty());
}
TEST_F(PlatformEventsTest, TwoBannerLoadsFromTheHostBeforeAFrameFireOnce)
{
    // Takes the route through the host interface instead of RaiseBannerLoaded. Nothing is
    // dispatched between the two calls, so both merge into one pending event.
    std::unique_ptr<DarevHostInterface> host = CreateEngineHostInterface();
    host->DarevHostBannerLoaded(nullptr);
    host->DarevHostBannerLoaded(nullptr);
    DispatchPlatformEvents();
    EXPECT_EQ(gFired, std::vector<std::string>{"FireBannerWasLoaded"});
}
} // namespace platform_events_tests
