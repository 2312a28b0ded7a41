// Loadable models on the test clock: the load lock and its lapse, expiry, failures over a
// loaded model, reloads and the polling components.
#include <gtest/gtest.h>

#include "Game/Framework/AbstractCoLoadableModel.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LoadableModelFaces.h"
#include "Game/Framework/LoadableModelIgnoreInternetPolling.h"
#include "Game/Framework/LoadableModelPolling.h"
#include "ScriptEngine/YieldInstructions.h"
#include "Tests/Game/Framework/ScreensFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
// Runs a coroutine model whose load lasts until a test lets it end, and records its unloads,
// successes and failures in one shared report. A Load either takes the load lock and starts the
// coroutine or waits on the load that holds it; the count of loads and the load id tell the two
// apart. The clock moves an eighth of a second a frame, so time-outs are reached by counting
// frames. The fixture empties the report around each test.
std::vector<std::string> g_ModelReport;

// Its load runs until `finish` is set, then succeeds; counts its loads.
class HangingModel : public AbstractCoLoadableModel
{
    SCRIPT_CLASS(HangingModel, AbstractCoLoadableModel, kGameAssemblyName, "FrameworkTests", "HangingModel")
public:
    // Defined further down, since the step function it starts needs the whole class.
    ScriptObject* DoLoadCoroutine() override;
    void DoUnload() override { g_ModelReport.push_back("unload"); }
    // Read from the field at each call, so a test can change the time to live of a model already
    // loaded.
    float get_TTL() override { return ttl; }

    bool finish = false;
    int32_t loads = 0;
    float ttl = -1.0f;
};

namespace
{
// Runs one step of the load: the first counts it, and each step yields to the end of the frame
// until finish is set. With finish set beforehand the first step already succeeds, so Load()
// returns with the model loaded.
bool HangingLoadStep(FrameworkRoutine& routine)
{
    auto* model = static_cast<HangingModel*>(routine.self);
    // Only the first step finds state 0; later ones resume at 1, so a load of many frames counts
    // once.
    if (routine.state == 0)
        ++model->loads;
    if (!model->finish)
        return routine.Yield(1, ScriptNew<RevazErevav::WaitForEndOfFrame>());
    model->LoadSuccess();
    return false;
}
}

ScriptObject* HangingModel::DoLoadCoroutine()
{
    return FrameworkRoutine::Make(&HangingLoadStep, this);
}
}

SCRIPT_MEMBERS(FrameworkTests::HangingModel)
{
}

namespace FrameworkTests
{
namespace
{
class LoadableModelTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        g_ModelReport.clear();
        Frames(2);
        m_Model = ScriptNew<RevazErevav::GameObject>(Framework::Text("Scores"))->AddComponent<HangingModel>();
        m_Model->add_LoadSucceeded(CvCallback::Make(
            +[](const CvCallback&, ScriptObject*, System::EventArgs*) { g_ModelReport.push_back("succeeded"); }));
        m_Model->add_LoadFailed(CvCallback::Make(
            +[](const CvCallback&, ScriptObject*, System::EventArgs*) { g_ModelReport.push_back("failed"); }));
    }
    void TearDown() override
    {
        ScreensTest::TearDown();
        g_ModelReport.clear();
    }
    LoadableModel* Model() { return m_Model; }

    HangingModel* m_Model = nullptr;
};

TEST_F(LoadableModelTest, ALapsedLockIsTakenOverWithANewIdAndTheEarlierWaiterNeverTimesOut)
{
    ConsoleCapture console;
    Model()->Load();
    const std::string first = Framework::Utf8(m_Model->LoadId());
    Model()->Load();
    EXPECT_NE(console.Text().find("COLOAD begin wait: LoadId=" + first), std::string::npos) << console.Text();
    Frames(79);  // 9.875 s: the lock taken at 0.02 s still holds
    Model()->Load();
    EXPECT_EQ(m_Model->loads, 1);
    Frames(2);  // 10.125 s: past its 10 s time-out
    Model()->Load();
    EXPECT_EQ(m_Model->loads, 2);
    EXPECT_NE(Framework::Utf8(m_Model->LoadId()), first);
    m_Model->finish = true;
    Frames(2);
    EXPECT_TRUE(Model()->get_IsLoaded());
    EXPECT_FALSE(m_Model->IsLoadInProgress());
    EXPECT_NE(console.Text().find("COLOAD COMPLETE"), std::string::npos);
    // The waiter from the second call must not report a time-out of its own once the load that
    // took over has finished.
    EXPECT_EQ(console.Text().find("COLOAD TIMEOUT"), std::string::npos);
}

TEST_F(LoadableModelTest, AWaiterWhoseLoadNeverEndsFailsTheModelAfterFiveMinutes)
{
    ConsoleCapture console;
    Model()->Load();
    Model()->Load();
    const float begun = RevazErevav::Time::get_time();
    // 2400 frames make 300 seconds; the limit of 2500 leaves 12.5 seconds to spare.
    ASSERT_TRUE(FramesUntil([&] { return !g_ModelReport.empty(); }, 2500));
    EXPECT_GT(RevazErevav::Time::get_time(), begun + 300.0f);
    // The load that holds the lock never reports; the one failure comes from the waiter.
    EXPECT_EQ(g_ModelReport, (std::vector<std::string>{"failed"}));
    EXPECT_EQ(Model()->get_ErrorType(), ErrorType::TIMEOUT);
    EXPECT_EQ(Framework::Utf8(Model()->get_ErrorMessage()), "Coload timeout for model FrameworkTests.HangingModel");
    EXPECT_FALSE(m_Model->IsLoadInProgress());
    EXPECT_NE(console.Text().find("HangingModel::WaitLoadCoroutine COLOAD TIMEOUT"), std::string::npos);
    EXPECT_EQ(console.Text().find("COLOAD COMPLETE"), std::string::npos);
}

TEST_F(LoadableModelTest, ExpiryFailuresOverALoadedModelAndReloads)
{
    m_Model->finish = true;
    Model()->Load();
    EXPECT_TRUE(Model()->get_IsLoaded());
    EXPECT_FALSE(Model()->get_IsExpired());
    m_Model->ttl = 0.0f;
    // No time has passed since the load, so even a time to live of 0 has not run out; one frame
    // later it has.
    EXPECT_FALSE(Model()->get_IsExpired());
    Frame();
    EXPECT_TRUE(Model()->get_IsExpired());

    // A failure keeps the loaded state; the coroutine model's next load clears the error.
    m_Model->LoadFail(ErrorType::RESPONSE_ERROR_MESSAGE, Framework::Text("bad"));
    EXPECT_TRUE(Model()->get_IsLoaded());
    EXPECT_TRUE(Model()->get_IsError());
    EXPECT_EQ(Model()->get_ErrorType(), ErrorType::RESPONSE_ERROR_MESSAGE);
    g_ModelReport.clear();
    Model()->Reload();
    EXPECT_EQ(g_ModelReport, (std::vector<std::string>{"unload", "succeeded"}));
    EXPECT_FALSE(Model()->get_IsError());
    // This model loads only through its coroutine; the direct DoLoad is refused with an exception.
    EXPECT_EQ(RaisedMessage([&] { m_Model->DoLoad(); }), "NotSupportedException: Specified method is not supported.");
}

TEST_F(LoadableModelTest, PollingReloadsEveryTimeToLiveAndOnlyWithANetworkUnlessItIgnoresIt)
{
    m_Model->finish = true;
    m_Model->ttl = 1.0f;
    auto* polling = m_Model->get_gameObject()->AddComponent<LoadableModelPolling>();
    polling->set_Model(m_Model);
    ConsoleCapture console;
    polling->StartPolling(true);
    // A second start loads again at once, giving 2, but leaves a single poll running: one second
    // later the count is 3 and not 4.
    polling->StartPolling(true);
    EXPECT_TRUE(polling->get_IsPolling());
    EXPECT_EQ(m_Model->loads, 2);
    Frames(9);  // just over one second
    EXPECT_EQ(m_Model->loads, 3);
    EXPECT_NE(console.Text().find("] LoadableModelPolling::DoPolling: POLLING : Scores..."), std::string::npos);

    SetReachability(0);
    // Another second without a network adds no load, although the poll has not been stopped.
    Frames(8);
    EXPECT_EQ(m_Model->loads, 3);
    polling->StopPolling();
    EXPECT_FALSE(polling->get_IsPolling());

    auto* ignoring = m_Model->get_gameObject()->AddComponent<LoadableModelIgnoreInternetPolling>();
    ignoring->set_Model(m_Model);
    console.Clear();
    ignoring->StartPolling(true);
    // The network is still off here, so this load shows the difference between the two components.
    EXPECT_EQ(m_Model->loads, 4);
    EXPECT_NE(console.Text().find("] LoadableModelIgnoreInternetPolling::DoPolling: POLLING : Scores..."),
              std::string::npos);
}
}
}
