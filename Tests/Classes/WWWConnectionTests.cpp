// Web requests end to end: the engine's WWW over the host's connection delegate and libcurl,
// against a loopback server.
#include <gtest/gtest.h>

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Darev/WWWConnection.h"
#include "Platform/UrlConnection/UrlConnection.h"
#include "Runtime/handheld/WWW.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/RecordingHostInterface.h"

namespace www_connection_tests
{
// Bounds each PumpUntil wait, so a request that never ends fails its test after ten seconds
// instead of hanging the run.
constexpr int kTimeoutMilliseconds = 10000;

// Pumps the connections until the condition holds; false after the time-out.
bool PumpUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMilliseconds);
    // The condition is tested before the clock, so one that already holds returns without pumping.
    // The deadline is looked at only between pumps, so a wait can overrun by the length of one
    // pump.
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        PumpUrlConnections(20);
    }
    return true;
}

// Built from pointer and size, so zero bytes in a body survive. A null pointer becomes an empty
// string, so a test that must tell null from empty asks GetData itself.
std::string DataOf(WWW* request)
{
    const uint8_t* data = request->GetData();
    return data != nullptr ? std::string(reinterpret_cast<const char*>(data), request->GetSize()) : std::string();
}

// Null means no error and is folded to an empty string, which compares and prints plainly in a
// failed check.
std::string ErrorOf(WWW* request)
{
    const char* error = request->GetError();
    return error != nullptr ? error : "";
}

// The other fields keep the defaults of LoopbackResponse; tests set headers or switch off the
// length on the returned value before they route it.
LoopbackResponse Text(int status, const std::string& body)
{
    LoopbackResponse response;
    response.status = status;
    response.body = body;
    return response;
}

class WWWConnectionTest : public testing::Test
{
protected:
    WWWConnectionTest() : m_PreviousCallbacks(GetDarevHostCallbacks())
    {
        // Changes a copy, so the callbacks that the install leaves alone stay as they were and the
        // destructor can put the whole previous set back.
        DarevHostCallbacks callbacks = m_PreviousCallbacks;
        InstallWWWConnectionCallbacks(callbacks);
        SetDarevHostCallbacks(callbacks);
    }

    ~WWWConnectionTest() override
    {
        // Requests go first, while the connection callbacks are still the installed ones.
        for (WWW* request : m_Requests)
            WWW::Release(request);
        SetDarevHostCallbacks(m_PreviousCallbacks);
        // The extra CA file is not held by the fixture, so it is reset here; otherwise the
        // certificate set by the HTTPS test would carry over into later tests.
        SetUrlConnectionExtraCAFile("");
    }

    // A fatal failure in SetUp keeps the test body from running, and ASSERT macros cannot be used
    // in a constructor.
    void SetUp() override { ASSERT_TRUE(server.IsRunning()) << server.StartError(); }

    // Starts the request and returns without waiting. An empty body is passed as null with length
    // 0 and goes out as a GET, so this helper cannot make a POST without a body.
    WWW* Request(const std::string& url, const std::string& body = std::string(), const WWWHeaders& headers = {})
    {
        WWW* request = CreateWWW(url.c_str(), body.empty() ? nullptr : body.data(), static_cast<int32_t>(body.size()),
                                 headers, false, false, 0, 0);
        // The fixture releases what is listed here, so tests must not release a request
        // themselves.
        m_Requests.push_back(request);
        return request;
    }

    // Uses EXPECT because ASSERT needs a function returning void; after a time-out the unfinished
    // request is still returned and the caller's checks run on it.
    WWW* RequestUntilDone(const std::string& url, const std::string& body = std::string())
    {
        WWW* request = Request(url, body);
        EXPECT_TRUE(PumpUntil([&] { return WWW::IsDone(request); })) << url;
        return request;
    }

    // Must be declared first: it takes its value in the initialiser list, before the constructor's
    // body replaces the callbacks.
    DarevHostCallbacks m_PreviousCallbacks;
    // The engine side that takes the connection's events into the requests.
    RecordingHostInterface engine;
    LoopbackHttpServer server;
    std::vector<WWW*> m_Requests;
};
} // namespace www_connection_tests

using namespace www_connection_tests;

TEST_F(WWWConnectionTest, GetDownloadsTheBodyAndSendsTheEngineVersion)
{
    LoopbackResponse hello = Text(200, "hello world");
    hello.headers = {{"X-Answer", "42"}};
    server.Route("GET", "/hello", hello);

    WWW* request = RequestUntilDone(server.Url("/hello"));
    EXPECT_EQ(DataOf(request), "hello world");
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(request->GetProgress(), 1.0f);
    // The headers come as one text with a line each. The newline is part of the search, so a
    // carriage return left behind the value would fail it.
    EXPECT_NE(request->GetResponseHeaders().find("X-Answer: 42\n"), std::string::npos);
    EXPECT_EQ(request->GetUrl(), server.Url("/hello"));
    const std::vector<LoopbackRequest> log = server.Requests();
    // Fatal, because the lines below index the log.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].Header("X-Darev-Version"), "4.6.5f1");
}

TEST_F(WWWConnectionTest, CapitalSchemeGetsNoEngineVersion)
{
    server.Route("GET", "/hello", Text(200, "hello world"));
    std::string url = server.Url("/hello");
    // Scheme names ignore case, so the transfer still works, while the version header is left out:
    // the choice to add it depends on the scheme's exact letters.
    url.replace(0, 4, "HTTP");

    WWW* request = RequestUntilDone(url);
    EXPECT_EQ(DataOf(request), "hello world");
    const std::vector<LoopbackRequest> log = server.Requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FALSE(log[0].HasHeader("X-Darev-Version"));
}

TEST_F(WWWConnectionTest, PostSendsTheBodyWithItsLength)
{
    server.Route("POST", "/form", Text(200, "taken"));

    WWW* request = RequestUntilDone(server.Url("/form"), "a=1&b=2");
    EXPECT_EQ(DataOf(request), "taken");
    EXPECT_EQ(request->GetUploadProgress(), 1.0f);
    const std::vector<LoopbackRequest> log = server.Requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].body, "a=1&b=2");
    // The body a=1&b=2 is seven bytes long.
    EXPECT_EQ(log[0].Header("Content-Length"), "7");

    // A length the caller gave, in any case, gives way to the body's own: two lengths would let
    // the server cut the body short or refuse it.
    WWW* overridden = Request(server.Url("/form"), "a=1&b=2", {{"content-length", "3"}, {"X-Other", "kept"}});
    ASSERT_TRUE(PumpUntil([&] { return WWW::IsDone(overridden); }));
    EXPECT_EQ(DataOf(overridden), "taken");
    const std::vector<LoopbackRequest> sent = server.Requests();
    // The log runs on through the test, so the second request is entry 1.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].body, "a=1&b=2");
    // Field names ignore case, so the count does too; an exact comparison would miss a lower-case
    // content-length sent beside the right one.
    EXPECT_EQ(std::count_if(sent[1].headers.begin(), sent[1].headers.end(),
                            [](const auto& field) { return strcasecmp(field.first.c_str(), "Content-Length") == 0; }),
              1);
    EXPECT_EQ(sent[1].Header("Content-Length"), "7");
    EXPECT_EQ(sent[1].Header("X-Other"), "kept");
}

TEST_F(WWWConnectionTest, RefusedStatusEndsWithItsNumberAndPhraseAndNoData)
{
    // No route is set for this path, and the server answers that with a 404.
    WWW* request = RequestUntilDone(server.Url("/missing"));
    EXPECT_TRUE(request->HasDownloaded());
    EXPECT_EQ(ErrorOf(request), "404: Not Found");
    EXPECT_EQ(request->GetSize(), 0u);
    // Asked directly, since DataOf would show null and an empty body alike.
    EXPECT_EQ(request->GetData(), nullptr);
    EXPECT_EQ(request->GetProgress(), 1.0f);
}

TEST_F(WWWConnectionTest, ClosedPortFailsWithTheLibrarysText)
{
    int closedPort;
    {
        // Running a server for the length of this block yields a port that was just in use and has
        // no listener once the block ends.
        LoopbackHttpServer gone;
        ASSERT_TRUE(gone.IsRunning());
        closedPort = gone.Port();
    }
    WWW* request = RequestUntilDone("http://127.0.0.1:" + std::to_string(closedPort) + "/x");
    // The wording is libcurl's own, so this check depends on the text of the library in use.
    EXPECT_EQ(ErrorOf(request), "Couldn't connect to server");
    EXPECT_EQ(request->GetProgress(), 1.0f);
}

TEST_F(WWWConnectionTest, ProgressIsZeroWithoutALengthAndOneWhenDone)
{
    LoopbackResponse unsized = Text(200, std::string(4096, 'x'));
    // Without a Content-Length the total is unknown, so no fraction can be worked out until the
    // transfer ends.
    unsized.sendContentLength = false;
    server.Route("GET", "/unsized", unsized);

    WWW* request = Request(server.Url("/unsized"));
    // Stays -1 when no sample was taken: the whole body may arrive and the request finish within
    // one pump. The check below therefore accepts both -1 and 0.
    float progressBeforeDone = -1.0f;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // The condition runs between pumps, which makes it the place to catch the request with
            // some data but not yet done.
            if (!WWW::IsDone(request) && request->GetSize() > 0)
                progressBeforeDone = request->GetProgress();
            return WWW::IsDone(request);
        }));
    EXPECT_TRUE(progressBeforeDone == -1.0f || progressBeforeDone == 0.0f) << progressBeforeDone;
    EXPECT_EQ(request->GetETA(), 0.0);
    EXPECT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(request->GetSize(), 4096u);
}

TEST_F(WWWConnectionTest, UserPartIsOfferedOnceToTheOriginThatChallenges)
{
    server.Route("GET", "/a/b",
                 [](const LoopbackRequest& request)
                 {
                     // Only the exact Basic value opens the route; any other request gets the 401
                     // challenge that makes the client offer its user part.
                     if (request.Header("Authorization") == "Basic dTpw")
                         return Text(200, "welcome");
                     LoopbackResponse challenge = Text(401, "");
                     challenge.headers = {{"WWW-Authenticate", "Basic realm=\"test\""}};
                     return challenge;
                 });
    const std::string hostAndPort = "127.0.0.1:" + std::to_string(server.Port());

    WWW* request = RequestUntilDone("http://u:p@" + hostAndPort + "/a/b?x=1#top");
    EXPECT_EQ(DataOf(request), "welcome");
    // The user part is gone from the reported address, while the query and the fragment stay. The
    // server sees the query but not the fragment, as the targets below show.
    EXPECT_EQ(request->GetUrl(), "http://" + hostAndPort + "/a/b?x=1#top");
    const std::vector<LoopbackRequest> log = server.Requests();
    // The first request goes out bare and draws the 401; the second repeats it with the
    // credentials.
    ASSERT_EQ(log.size(), 2u);
    for (const LoopbackRequest& sent : log)
        EXPECT_EQ(sent.target, "/a/b?x=1");
    EXPECT_FALSE(log[0].HasHeader("Authorization"));
    EXPECT_EQ(log[1].Header("Authorization"), "Basic dTpw");
}

TEST_F(WWWConnectionTest, CredentialsNeverFollowARedirectToAnotherOrigin)
{
    // The same host on another port, which is enough to make it another origin.
    LoopbackHttpServer other;
    ASSERT_TRUE(other.IsRunning());
    other.Route("GET", "/private",
                [](const LoopbackRequest& request)
                {
                    if (request.HasHeader("Authorization"))
                        return Text(200, "leaked");
                    LoopbackResponse challenge = Text(401, "");
                    challenge.headers = {{"WWW-Authenticate", "Basic realm=\"other\""}};
                    return challenge;
                });
    LoopbackResponse moved = Text(302, "");
    moved.headers = {{"Location", other.Url("/private")}};
    server.Route("GET", "/start", moved);

    WWW* request = RequestUntilDone("http://u:p@127.0.0.1:" + std::to_string(server.Port()) + "/start");
    // The second server's challenge goes unanswered, and its 401 becomes the request's error.
    EXPECT_EQ(ErrorOf(request), "401: Unauthorized");
    EXPECT_EQ(request->GetSize(), 0u);
    for (const LoopbackRequest& sent : other.Requests())
        EXPECT_FALSE(sent.HasHeader("Authorization"));
    // The loop above passes on an empty log; this shows that the redirect was really followed.
    EXPECT_FALSE(other.Requests().empty());
}

TEST_F(WWWConnectionTest, HttpsLoadsOnlyFromATrustedCertificate)
{
    LoopbackHttpServer secure(LoopbackHttpServer::Security::kTls);
    ASSERT_TRUE(secure.IsRunning()) << secure.StartError();
    secure.Route("GET", "/secret", Text(200, "over tls"));

    // This request must come before the CA file is set: the same server and route then fail and
    // succeed by trust alone.
    WWW* untrusted = RequestUntilDone(secure.Url("/secret"));
    EXPECT_EQ(DataOf(untrusted), "");
    EXPECT_EQ(ErrorOf(untrusted), "SSL peer certificate or SSH remote key was not OK");

    SetUrlConnectionExtraCAFile(secure.CertificateFile());
    WWW* trusted = RequestUntilDone(secure.Url("/secret"));
    EXPECT_EQ(ErrorOf(trusted), "");
    EXPECT_EQ(DataOf(trusted), "over tls");
}

TEST_F(WWWConnectionTest, CancelBeforeDoneStopsAtTheNextDataAndStaysNotDone)
{
    server.Route("GET", "/hello", Text(200, "hello world"));
    WWW* request = Request(server.Url("/hello"));
    // Cancelled before the first pump, so nothing has arrived yet.
    request->Cancel();
    // Waiting for IsDone would time out, since a cancelled request stays not done. The wait is for
    // some data and for no connection left active.
    ASSERT_TRUE(PumpUntil([&] { return request->GetSize() > 0 && GetActiveUrlConnectionCount() == 0; }));
    EXPECT_FALSE(WWW::IsDone(request));
    EXPECT_EQ(request->GetError(), nullptr);

    WWW* finished = RequestUntilDone(server.Url("/hello"));
    // Once a request is done, cancelling changes neither its state nor its data.
    finished->Cancel();
    EXPECT_TRUE(WWW::IsDone(finished));
    EXPECT_EQ(DataOf(finished), "hello world");
}

TEST_F(WWWConnectionTest, FileUrlsLoadWithoutHeaders)
{
    char path[] = "/tmp/brambleton-www-XXXXXX";
    // mkstemp writes the real name over the X characters, so the path must be a writable array and
    // is valid only after this call.
    const int file = mkstemp(path);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, "on disk", 7), 7);
    close(file);

    WWW* request = RequestUntilDone(std::string("file://") + path);
    // Removed only after the wait, as the request reads the file while the connections are pumped.
    unlink(path);
    EXPECT_EQ(ErrorOf(request), "");
    EXPECT_EQ(DataOf(request), "on disk");
    EXPECT_EQ(request->GetResponseHeaders(), "");
}

TEST(WWWConnectionSettings, ADelegateClassNobodyRegisteredIsAFatalHostAssertion)
{
    // In this style the child process runs the test binary anew up to the death statement, instead
    // of going on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WWWConnectionSettings& settings = GetWWWConnectionSettings();
    // The settings are a shared object held by reference, so the name is copied here and put back
    // at the end.
    const std::string previous = settings.delegateClassName;
    settings.delegateClassName = "NSObject";
    // The death happens in a child process; this one goes on with the unsuitable name still set.
    EXPECT_DEATH(DarevWWWConnectionDelegate::newDelegateWithCStringURL("http://127.0.0.1/", nullptr),
                 "You MUST subclass DarevWWWConnectionDelegate");
    settings.delegateClassName = "DarevWWWConnectionSelfSignedCertDelegate";
    // The caller owns the new delegate and deletes it.
    delete DarevWWWConnectionDelegate::newDelegateWithCStringURL("http://127.0.0.1/", nullptr);
    settings.delegateClassName = previous;
}
