// Deferred platform events reach the scripts' static methods once per dispatch, in flag order,
// repeats merged. The displays event reaches the engine's own Display, which calls a recording
// handler; the advert classes are recording stand-ins in an image of their own, resolved by a
// scripting manager made for the test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Runtime/handheld/PlatformEvents.h"
#include "Runtime/player/EngineHostInterface.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "ScriptEngine/Screen.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

namespace platform_events_tests
{
inline constexpr const char* kPlatformEventsImageName = "PlatformEventsTests.dll";

// The log shared by the recording handlers, in call order. The fixture clears it before each test.
std::vector<std::string> gFired;
// Makes the next banner-loaded handler raise its own event once more.
bool gRaiseLoadedAgain = false;

// Heard through the engine's own Display, whose event it handles.
class DisplaysRecorder : public ScriptObject
{
    SCRIPT_CLASS(DisplaysRecorder, ScriptObject, kPlatformEventsImageName, "Tests", "DisplaysRecorder")
public:
    static void Heard() { gFired.push_back("FireDisplaysUpdated"); }
};
SCRIPT_MEMBERS(DisplaysRecorder)
{
    SCRIPT_METHOD(Heard);
}

// Finds Heard by name among the class's registered methods and wraps it in a delegate. The target
// is null because the method is static. If the name is not registered the result is null, and the
// displays event would then go unrecorded.
RevazErevav::Display::DisplaysUpdatedDelegate* RecorderDelegate()
{
    ScriptClass* klass = ScriptClassOf<DisplaysRecorder>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
    {
        ScriptMethod* method = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::string(ScriptRuntime::MethodGetName(method)) == "Heard")
            return ScriptDelegateCreate<RevazErevav::Display::DisplaysUpdatedDelegate>(nullptr, method);
    }
    return nullptr;
}

class RecordingBannerView : public ScriptObject
{
    // The script-side names are the advert class's own, while the image is the test's; the manager
    // finds this class through them, so they must not follow the C++ name.
    SCRIPT_CLASS(RecordingBannerView, ScriptObject, kPlatformEventsImageName, "RevazErevav", "ADBannerView")
public:
    static void FireBannerWasClicked() { gFired.push_back("FireBannerWasClicked"); }
    static void FireBannerWasLoaded()
    {
        gFired.push_back("FireBannerWasLoaded");
        // Raised again from the script: heard at the next dispatch.
        if (gRaiseLoadedAgain)
            RaiseBannerLoaded();
        // Cleared after the raise, so the handler's run in the following dispatch does not raise
        // the event a third time.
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

// Sets up scripting with a manager that knows the test's image, and points the displays event at
// the recorder. Pending events and the Display handler outlive a test, so the destructor deals
// with both.
class PlatformEventsTest : public testing::Test
{
protected:
    PlatformEventsTest()
    {
        ConsoleCapture quiet;
        // The names must be in place before the load below, which works from them; the second one
        // brings in the recording advert classes.
        m_Manager->SetAssemblyNames({kEngineAssemblyName, kPlatformEventsImageName});
        m_Manager->AwakeFromLoad(kAwakeDefault);
        gFired.clear();
        RevazErevav::Display::onDisplaysUpdated = RecorderDelegate();
    }
    ~PlatformEventsTest() override
    {
        // Drains events a test left pending, so they cannot fire in the next one. It runs while
        // the recorder is still installed and the test's manager still exists, since members are
        // destroyed after this body.
        DispatchPlatformEvents();
        RevazErevav::Display::onDisplaysUpdated = m_SavedHandlers;
    }

    // Members are initialized in the order declared: scripting is set up before the test's manager
    // is made, and the Display's handlers are saved before the constructor body replaces them.
    ScriptClassManager& m_Shared = BridgeTests::SetUpScripting();
    ScopedManager<ScriptClassManager> m_Manager{kScriptClassManagerSlot};
    RevazErevav::Display::DisplaysUpdatedDelegate* m_SavedHandlers = RevazErevav::Display::onDisplaysUpdated;
};

TEST_F(PlatformEventsTest, RaisedEventsReachTheirScriptMethodsOnceInFlagOrder)
{
    // Raised in roughly the reverse of the order expected below, with the banner load doubled, so
    // neither raise order nor raise count can explain the result.
    RaiseInterstitialLoaded();
    RaiseBannerLoaded();
    RaiseBannerLoaded();
    RaiseBannerClicked();
    RaiseDisplayListChanged();
    gRaiseLoadedAgain = true;
    // Raising only marks the event; no script method runs until the dispatch.
    EXPECT_TRUE(gFired.empty());
    DispatchPlatformEvents();
    EXPECT_EQ(gFired, (std::vector<std::string>{"FireDisplaysUpdated", "FireBannerWasClicked", "FireBannerWasLoaded",
                                                "FireInterstitialWasLoaded"}));

    // The load raised inside the handler was left out of the first dispatch and comes alone in the
    // second. The third finds nothing, so a dispatch clears what it delivers.
    gFired.clear();
    DispatchPlatformEvents();
    EXPECT_EQ(gFired, std::vector<std::string>{"FireBannerWasLoaded"});
    gFired.clear();
    DispatchPlatformEvents();
    EXPECT_TRUE(gFired.empty());
}
TEST_F(PlatformEventsTest, TwoBannerLoadsFromTheHostBeforeAFrameFireOnce)
{
    std::unique_ptr<DarevHostInterface> host = CreateEngineHostInterface();
    // The host's entry point leads to the same deferred event, so two calls before one dispatch
    // are merged into a single FireBannerWasLoaded.
    host->DarevHostBannerLoaded(nullptr);
    host->DarevHostBannerLoaded(nullptr);
    DispatchPlatformEvents();
    EXPECT_EQ(gFired, std::vector<std::string>{"FireBannerWasLoaded"});
}
} // namespace platform_events_tests
