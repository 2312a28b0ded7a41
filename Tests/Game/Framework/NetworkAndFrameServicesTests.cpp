// Frame services, the network service with its reachability checks, and service requests, on
// the test clock with a loopback server as the test address.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/Engine/CoroutineTimeService.h"
#include "Game/Framework/Engine/DarevFrameService.h"
#include "Game/Framework/Engine/FrameService.h"
#include "Game/Framework/Engine/SimpleFrameService.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/Network/DefaultNetworkServiceImpl.h"
#include "Game/Framework/Network/HealthCheckNetworkAccessModel.h"
#include "Game/Framework/Network/ManagedNetworkRequest.h"
#include "Game/Framework/Network/NetworkFaces.h"
#include "Game/Framework/Network/NetworkHealthCheckRequest.h"
#include "Game/Framework/Network/NetworkService.h"
#include "Game/Framework/Service/AbstractServiceRequest.h"
#include "Game/Framework/Service/NoInternetServiceRequestContent.h"
#include "Game/Framework/Service/WWWServiceRequestContent.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "Tests/Game/Framework/ScreensFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests
{
// These tests move frame services, tracked requests and health checks along by frames and then
// compare what happened, in order, with an expected list of strings. The probe classes and the
// callbacks made by Listen and Recorder append to this one vector, and NetworkTest empties it
// before and after each test. Most tests subscribe first, then act, then run frames until a
// condition holds, so a subscription made too late shows up as a missing entry. HTTP answers come
// from the fixture's loopback server, whose routes must be set before a request is made.
std::vector<std::string> g_ScreenEvents;

// Records its response; the network is available once it handled one.
class ProbeHealthCheckRequest : public Corvane::Service::AbstractServiceRequest, public virtual NetworkHealthCheckRequest
{
    SCRIPT_CLASS(ProbeHealthCheckRequest, Corvane::Service::AbstractServiceRequest, kGameAssemblyName,
                 "FrameworkTests", "ProbeHealthCheckRequest")
public:
    using AbstractServiceRequest::AbstractServiceRequest;
    void HandleResponse(Corvane::Service::ServiceRequestContent* content) override
    {
        // Set only here, so a request that ends in an error without reaching its handler keeps
        // handled false; the offline test relies on that.
        handled = true;
        g_ScreenEvents.push_back("handled " + Framework::Utf8(content->get_text()));
    }
    // A check that is still waiting and a check that failed both read as no network: the first
    // because handled is false, the second because of the error.
    bool get_IsNetworkAvailable() override { return handled && !get_IsError(); }

    bool handled = false;
};

// Health checks against the address in `url`.
class ProbeNetworkAccessModel : public HealthCheckNetworkAccessModel
{
    SCRIPT_CLASS(ProbeNetworkAccessModel, HealthCheckNetworkAccessModel, kGameAssemblyName, "FrameworkTests",
                 "ProbeNetworkAccessModel")
public:
    // Each call builds a new request on a new download, since every poll needs its own. The event
    // is recorded before the hook runs, so "health check" comes ahead of anything the hook does.
    // The content gets null where a download that reports to a model is given that model.
    NetworkHealthCheckRequest* CreateHealthCheckRequest() override
    {
        g_ScreenEvents.push_back("health check");
        // The hook is static and so shared by all probe models. It runs on the calling thread,
        // before the request exists, which keeps the caller inside its polling decision for as
        // long as the hook takes.
        if (s_DuringHealthCheck != nullptr)
            s_DuringHealthCheck();
        return ScriptNew<ProbeHealthCheckRequest>(ScriptNew<Corvane::Service::WWWServiceRequestContent>(
            ScriptNew<RevazErevav::WWW>(url), nullptr));
    }

    // Must be set before the first health check is made. A model used only to host coroutines can
    // leave it null.
    ScriptString* url = nullptr;
    // Run inside the first health check's creation, while the model decides to poll.
    static inline void (*s_DuringHealthCheck)() = nullptr;
};
}

SCRIPT_MEMBERS(FrameworkTests::ProbeHealthCheckRequest)
{
    // The interface is registered here as well as inherited, because the SCRIPT_CLASS line names
    // only the base class.
    builder.Interface<NetworkHealthCheckRequest>();
}

SCRIPT_MEMBERS(FrameworkTests::ProbeNetworkAccessModel)
{
}

namespace FrameworkTests
{
namespace
{
using Corvane::NetworkRequestStatus;
using Corvane::Engine::FrameService;
using Corvane::Network::DefaultNetworkServiceImpl;
using Corvane::Network::NetworkRequest;
using Corvane::Network::NetworkService;

// Gives each test an empty event list, a server answering "/ok" and a clock that has already run
// two frames. Tests that need the service's events call Listen themselves, so they choose from
// which point on events count.
class NetworkTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // Cleared after the base set-up, so that nothing recorded while the screens are built
        // reaches a test's expected list.
        g_ScreenEvents.clear();
        LoopbackResponse ok;
        ok.body = "up";
        // The body "up" is what the probe request later records as "handled up".
        m_Server.Route("GET", "/ok", ok);
        Frames(2);
    }
    void TearDown() override
    {
        // The base tears down first, so events raised while its objects go away are dropped by the
        // clear that follows.
        ScreensTest::TearDown();
        g_ScreenEvents.clear();
    }

    static DefaultNetworkServiceImpl* Service()
    {
        // The cast is unchecked: it holds only while the installed implementation is a
        // DefaultNetworkServiceImpl. Going through the object gives tests PublishConnection, which
        // sets a starting state directly.
        return static_cast<DefaultNetworkServiceImpl*>(FrameworkObjectOf(NetworkService::get_impl()));
    }
    // Records every request status and connection publication as it comes.
    static void Listen()
    {
        // The lambda captures nothing, so the unary plus can turn it into the plain function
        // pointer that Make takes. The status is read while the event is raised, so each entry
        // shows the value at that moment.
        NetworkService::add_RequestStatusUpdated(CvCallback::Make(+[](const CvCallback&, NetworkRequest* request) {
            g_ScreenEvents.push_back(Framework::Utf8(request->get_requestId()) + " " +
                                     Framework::NetworkRequestStatusName(request->get_status()));
        }));
        // This event carries no value, so the callback asks the service for the connection state.
        // The state therefore has to be stored before the event is raised.
        NetworkService::add_ConnectionStatusUpdated(CvCallback::Make(+[](const CvCallback&) {
            g_ScreenEvents.push_back(std::string("connection ") +
                                     (NetworkService::get_hasInternetConnection() ? "true" : "false"));
        }));
    }
};

void Record(const CvCallback& callback, FrameService* service)
{
    // Writes name, time and delta, such as "frame 0.5 0.5". The captured object must be a script
    // string, as Recorder makes it, because the cast does not check.
    g_ScreenEvents.push_back(Framework::Utf8(static_cast<ScriptString*>(callback.captured)) + " " +
                             ScriptRuntime::FormatFloat(service->get_time(), "") + " " +
                             ScriptRuntime::FormatFloat(service->get_deltaTime(), ""));
}

CvCallback* Recorder(const char* name)
{
    // The name travels as the captured object, so one static function serves every label. Each
    // call makes a new callback; a test that wants to remove one has to keep the pointer.
    return CvCallback::Make(&Record, nullptr, Framework::Text(name));
}

TEST_F(NetworkTest, ASimpleFrameServiceMovesOnlyWhenToldAndResetsBetweenItsTwoEvents)
{
    auto* service = ScriptNew<Corvane::Engine::SimpleFrameService>();
    service->add_UpdateFrame(Recorder("frame"));
    service->add_WillResetTime(Recorder("will"));
    service->add_DidResetTime(Recorder("did"));
    service->NewFrame(0.5f);
    service->NewFrame(0.5f);
    service->ResetTime();
    // Two steps of 0.5 bring the time to 1. The "will" listener still sees 1 and the "did"
    // listener sees 0, while the delta stays 0.5 because a reset is not a frame.
    EXPECT_EQ(g_ScreenEvents, (std::vector<std::string>{"frame 0.5 0.5", "frame 1 0.5", "will 1 0.5", "did 0 0.5"}));

    // Twice added, twice called; removed once, once. A listener removing itself is still called
    // in that raise.
    g_ScreenEvents.clear();
    auto* twice = ScriptNew<Corvane::Engine::SimpleFrameService>();
    CvCallback* frame = Recorder("frame");
    twice->add_UpdateFrame(frame);
    twice->add_UpdateFrame(frame);
    twice->add_UpdateFrame(CvCallback::Make(+[](const CvCallback& self, FrameService* s) {
        g_ScreenEvents.push_back("once");
        // The callback receives itself by const reference while removal takes a plain pointer,
        // hence the cast. Removing during the raise must not disturb the listeners being called.
        s->remove_UpdateFrame(const_cast<CvCallback*>(&self));
    }));
    twice->NewFrame(0.25f);
    twice->remove_UpdateFrame(frame);
    twice->NewFrame(0.25f);
    // The second frame adds a single entry at 0.25 + 0.25 = 0.5: one of the two equal
    // registrations is left, and the self-removing listener is gone.
    EXPECT_EQ(g_ScreenEvents, (std::vector<std::string>{"frame 0.25 0.25", "frame 0.25 0.25", "once", "frame 0.5 0.25"}));
}

TEST_F(NetworkTest, EngineDrivenFrameServicesTickEachFrameAndRefuseAReset)
{
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Runner"));
    auto* runner = object->AddComponent<DarevFrameService>();
    auto* timed = ScriptNew<Corvane::Engine::CoroutineTimeService>(runner)->RunTimeService();
    // Subscribed in the opposite order to the expected events, so "update" before "end" must come
    // from when each service ticks within a frame, not from the order of adding.
    timed->add_UpdateFrame(Recorder("end"));
    runner->add_UpdateFrame(Recorder("update"));
    runner->add_Destroyed(Recorder("destroyed"));
    // Set-up leaves the clock at 0.02, so the first step here is 0.125 - 0.02 = 0.105 and the next
    // one a full 0.125.
    Frames(2);
    // The coroutine's call comes at the end of each frame, after the frame's update.
    EXPECT_EQ(g_ScreenEvents,
              (std::vector<std::string>{"update 0.125 0.105", "end 0.125 0.105", "update 0.25 0.125", "end 0.25 0.125"}));
    EXPECT_EQ(RaisedMessage([&] { timed->ResetTime(); }), "NotSupportedException: Specified method is not supported.");
    EXPECT_EQ(RaisedMessage([&] { runner->ResetTime(); }), "NotSupportedException: Specified method is not supported.");
    // Destruction is immediate and no frame follows, so the listener still sees the last frame's
    // time and delta, 0.25 and 0.125.
    RevazErevav::Object::DestroyImmediate(object);
    EXPECT_EQ(g_ScreenEvents.back(), "destroyed 0.25 0.125");
}

TEST_F(NetworkTest, ARequestTimesOutAtTheFirstFrameAfterItsTimeoutAndLeavesTheTrackedList)
{
    // Subscribed before tracking, as the "x IN_PROGRESS" event is raised during TrackRequest
    // itself.
    Listen();
    ConsoleCapture console;
    NetworkRequest* request = NetworkService::TrackRequest(Framework::Text("x"), 0.2f);
    // Taken from the request's own start time, not from a fixed number. A start at 0.02 gives
    // 0.22: the frame at 0.125 leaves the request open and the one at 0.25 fails it.
    const float deadline = request->get_timeStart() + 0.2f;
    EXPECT_EQ(NetworkService::get_activeRequests()->GetLength(), 1);
    // The five second limit ends the loop if the request never times out, so the test fails
    // instead of hanging.
    while (request->get_status() == NetworkRequestStatus::IN_PROGRESS && RevazErevav::Time::get_time() < 5.0f)
    {
        EXPECT_LE(RevazErevav::Time::get_time(), deadline);
        Frame();
    }
    EXPECT_GT(RevazErevav::Time::get_time(), deadline);
    // One frame of 0.125 is the most a timeout may lag, since it is noticed only when a frame
    // runs.
    EXPECT_LE(RevazErevav::Time::get_time(), deadline + 0.125f);
    EXPECT_EQ(request->get_status(), NetworkRequestStatus::FAILED);
    EXPECT_NE(console.Text().find("ManagedNetworkRequest request TIMEOUT id=x, start="), std::string::npos)
        << console.Text();
    EXPECT_EQ(NetworkService::get_activeRequests()->GetLength(), 0);
    // Without a test address the device's reachability is published as it is.
    EXPECT_EQ(g_ScreenEvents, (std::vector<std::string>{"x IN_PROGRESS", "x FAILED", "connection true"}));
    // The failed request is not counted under failed either: the summary shows zeros once it has
    // left the tracked list.
    EXPECT_EQ(NetworkService::GetRequestStatusSummary().Text(),
              "[NetworkRequestStatusSummary inProgress=0, success=0, failed=0, total=0]");
}

TEST_F(NetworkTest, WithoutANetworkEveryTrackedRequestFailsAndANewOneComesBackFailed)
{
    NetworkRequest* kept = NetworkService::TrackRequest(Framework::Text("kept"), 0.0f);
    NetworkRequest* older = NetworkService::TrackRequest(Framework::Text("older"));
    // Subscribed after the first two requests are tracked, so their start is not recorded and
    // "offline IN_PROGRESS" can be expected as the first event.
    Listen();
    SetReachability(0);
    // No frame runs from here to the checks, so this one call has to fail the new request and the
    // two older ones before it returns.
    NetworkRequest* request = NetworkService::TrackRequest(Framework::Text("offline"));
    EXPECT_EQ(request->get_status(), NetworkRequestStatus::FAILED);
    EXPECT_EQ(older->get_status(), NetworkRequestStatus::FAILED);
    EXPECT_EQ(kept->get_status(), NetworkRequestStatus::FAILED);
    EXPECT_EQ(NetworkService::get_activeRequests()->GetLength(), 0);
    EXPECT_FALSE(NetworkService::get_hasInternetConnection());
    EXPECT_EQ(g_ScreenEvents.front(), "offline IN_PROGRESS");
    EXPECT_EQ(std::count(g_ScreenEvents.begin(), g_ScreenEvents.end(), "offline FAILED"), 1);
    // A lower bound on purpose: the state is published more than once during this call, and the
    // exact number is not part of what is tested.
    EXPECT_GE(std::count(g_ScreenEvents.begin(), g_ScreenEvents.end(), "connection false"), 2);
}

TEST_F(NetworkTest, ATestAddressThatAnswersPublishesAConnectionAndTestsWithinASecondMakeOneRequest)
{
    DefaultNetworkServiceImpl::SetTestHosts({m_Server.Url("/ok")});
    // Done before Listen, so this publication is not recorded. It also makes the later change to
    // true meaningful, since the wait would otherwise end at once.
    Service()->PublishConnection(false);
    Listen();
    NetworkService::TestInternetConnection();
    NetworkService::TestInternetConnection();
    // No frame has run yet, so this entry was raised within the two calls above and repeats the
    // state set earlier; the server's answer is still to come.
    EXPECT_EQ(g_ScreenEvents, (std::vector<std::string>{"connection false"}));
    EXPECT_TRUE(FramesUntil([] { return NetworkService::get_hasInternetConnection(); }));
    EXPECT_EQ(g_ScreenEvents, (std::vector<std::string>{"connection false", "connection true"}));
    // The server's own count shows that the second call did not send another request.
    EXPECT_EQ(m_Server.Requests().size(), 1u);
}

TEST_F(NetworkTest, ATestAddressHeldPastTenSecondsPublishesNoConnection)
{
    std::promise<void> release;
    // A shared future can be copied, so the lambda holds its own copy, which stays valid wherever
    // the server keeps the response.
    std::shared_future<void> released = release.get_future().share();
    LoopbackResponse held;
    held.body = "late";
    held.pauseAfterBytes = 1;
    // The response stops after its first byte until the test releases it. The twenty second limit
    // is real time and lets the server go on even if the release never comes.
    held.pause = [released] { released.wait_for(std::chrono::seconds(20)); };
    m_Server.Route("GET", "/held", held);
    DefaultNetworkServiceImpl::SetTestHosts({m_Server.Url("/held")});
    Listen();
    ConsoleCapture console;
    const float start = RevazErevav::Time::get_time();
    NetworkService::TestInternetConnection();
    // The service starts out connected, so the wait ends at a real change. A hundred frames of
    // 0.125 cover 12.5 seconds on the test clock, enough to pass the ten second limit.
    EXPECT_TRUE(FramesUntil([] { return !NetworkService::get_hasInternetConnection(); }, 100));
    // Released before the checks, so the held response can end without waiting out its twenty
    // seconds.
    release.set_value();
    EXPECT_GE(RevazErevav::Time::get_time(), start + 10.0f);
    // Not done and without an error text: the check gave up on a download still under way, not on
    // one that failed.
    EXPECT_NE(console.Text().find("] test internet failed for host '" + m_Server.Url("/held") + "' isDone=False, error=''"),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(g_ScreenEvents, (std::vector<std::string>{"connection false"}));
}

TEST_F(NetworkTest, AnOfflineRequestFailsWithANetworkErrorAndAnAnsweredOneReachesItsHandler)
{
    // Serves only to run the two coroutines. Neither request here leads to a health check, so its
    // url stays unset.
    auto* host = ScriptNew<RevazErevav::GameObject>(Framework::Text("Host"))->AddComponent<ProbeNetworkAccessModel>();
    // The "U" given here is only a label for the address; it comes back in the error text below.
    auto* offline = ScriptNew<ProbeHealthCheckRequest>(
        ScriptNew<Corvane::Service::NoInternetServiceRequestContent>(Framework::Text("U")));
    auto* answered = ScriptNew<ProbeHealthCheckRequest>(ScriptNew<Corvane::Service::WWWServiceRequestContent>(
        ScriptNew<RevazErevav::WWW>(Framework::Text(m_Server.Url("/ok"))), nullptr));
    host->StartCoroutine(offline->Execute(host));
    host->StartCoroutine(answered->Execute(host));
    EXPECT_TRUE(FramesUntil([&] { return answered->handled; }));
    Frame();
    EXPECT_TRUE(offline->get_IsError());
    EXPECT_EQ(Framework::Utf8(offline->get_Error()), "Error making request to 'U': No connection");
    EXPECT_EQ(offline->get_ErrorType(), ErrorType::NETWORK);
    EXPECT_EQ(Framework::Utf8(offline->get_ResponseText()), "");
    // The error keeps the handler from being called, and the response text is empty.
    EXPECT_FALSE(offline->handled);
    EXPECT_FALSE(answered->get_IsError());
    EXPECT_EQ(answered->get_ErrorType(), ErrorType::NONE);
    EXPECT_EQ(g_ScreenEvents, (std::vector<std::string>{"handled up"}));
}

// A failed download reports the network unreachable: the first report announces nothing (the
// model starts unreachable) but polls; the health check that answers announces true.
TEST_F(NetworkTest, AFailedDownloadStartsHealthChecksUntilOneFindsTheNetwork)
{
    auto* model = ScriptNew<RevazErevav::GameObject>(Framework::Text("Access"))->AddComponent<ProbeNetworkAccessModel>();
    model->url = Framework::Text(m_Server.Url("/ok"));
    model->add_NetworkReachabilityUpdate(
        CvCallback::Make(+[](const CvCallback&, NetworkAccessModel* access, System::EventArgs*) {
            g_ScreenEvents.push_back(std::string("reachable ") + (access->IsNetworkReachable() ? "true" : "false"));
        }));
    // Passing the model to the content is what lets the failed download report to it.
    auto* failing = ScriptNew<ProbeHealthCheckRequest>(ScriptNew<Corvane::Service::WWWServiceRequestContent>(
        ScriptNew<RevazErevav::WWW>(Framework::Text(m_Server.Url("/missing"))), model));
    model->StartCoroutine(failing->Execute(model));
    EXPECT_TRUE(FramesUntil([&] { return failing->get_IsError(); }));
    EXPECT_TRUE(FramesUntil([&] { return !g_ScreenEvents.empty() && g_ScreenEvents.back() == "reachable true"; }));
    // A single "health check" means the first answer ended the polling. The failed download adds
    // no "handled" entry, because its handler is never reached.
    EXPECT_EQ(g_ScreenEvents, (std::vector<std::string>{"health check", "handled up", "reachable true"}));
    // Both flags are back at rest, so a later failure can start polling again.
    EXPECT_FALSE(model->m_polling);
    EXPECT_FALSE(model->m_networkReportedUnreachable);
}

// A request failed twice warns twice and tells its listeners once.
TEST_F(NetworkTest, ARequestFailedTwiceTellsItsListenersOnce)
{
    // Made directly and not through TrackRequest, so only the request's own event is involved and
    // no service listener is needed.
    auto* request = ScriptNew<ManagedNetworkRequest>(Framework::Text("twice"), 0.0f);
    request->add_StatusUpdated(CvCallback::Make(+[](const CvCallback&, Corvane::Network::NetworkRequest*) {
        g_ScreenEvents.push_back("status");
    }));
    ConsoleCapture console;
    request->Failed();
    request->Failed();
    EXPECT_EQ(g_ScreenEvents, (std::vector<std::string>{"status"}));
    const std::string& log = console.Text();
    // The first and last match differ only if the text occurs at least twice; with no match both
    // are npos and the check fails.
    EXPECT_NE(log.find("request FAILED id=twice"), log.rfind("request FAILED id=twice"));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves out the time that follows.
    EXPECT_EQ(Framework::Utf8(request->ToString()).rfind("[NetworkRequest id=twice, status=FAILED, time=", 0), 0u);
}
}
}

namespace FrameworkTests
{
namespace
{
// These are globals because the hook is a plain function pointer and its lambda cannot capture the
// test's locals.
ProbeNetworkAccessModel* g_OtherModel = nullptr;
// A future from std::async waits in its destructor for its thread. Kept here, it lets the hook
// return after its timed wait even when the thread is still blocked.
std::future<void> g_OtherDecision;
bool g_OtherDecidedMeanwhile = false;

// While one model decides to poll (its first health check is made under its lock), another
// model's decision on a second thread does not wait for it.
TEST_F(NetworkTest, EachModelDecidesOnPollingUnderItsOwnLock)
{
    auto* model = ScriptNew<RevazErevav::GameObject>(Framework::Text("Access"))->AddComponent<ProbeNetworkAccessModel>();
    model->url = Framework::Text(m_Server.Url("/ok"));
    g_OtherModel = ScriptNew<RevazErevav::GameObject>(Framework::Text("Other"))->AddComponent<ProbeNetworkAccessModel>();
    // Already polling: its decision starts nothing, so the second thread runs no engine code.
    g_OtherModel->m_polling = true;
    g_OtherDecidedMeanwhile = false;
    ProbeNetworkAccessModel::s_DuringHealthCheck = [] {
        g_OtherDecision = std::async(std::launch::async, [] { g_OtherModel->EnsurePolling(); });
        // With one lock shared by all models the second thread could not finish while this hook
        // runs: the wait would end after five seconds with false, and the test would fail without
        // deadlocking.
        g_OtherDecidedMeanwhile = g_OtherDecision.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    };
    // Makes the first health check before it returns, so the hook has run by the next line.
    model->ReportNetworkUnreachable();
    // Cleared at once, so that later polls, which may create further checks, do not start the
    // second thread again.
    ProbeNetworkAccessModel::s_DuringHealthCheck = nullptr;
    // The other model must stay reachable through its global until this thread has ended, so the
    // pointer is reset only at the end.
    g_OtherDecision.wait();
    EXPECT_TRUE(g_OtherDecidedMeanwhile);
    EXPECT_TRUE(model->m_polling);
    // Runs the polling to its end, so no check is still under way when the fixture is torn down.
    EXPECT_TRUE(FramesUntil([&] { return !model->m_polling; }));
    g_OtherModel = nullptr;
}
}
}
