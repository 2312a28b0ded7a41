// Connections against a loopback server: what the web requests above them do not show.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "Platform/UrlConnection/UrlConnection.h"
#include "Platform/UrlConnection/UrlParts.h"
#include "Tests/Support/LoopbackHttpServer.h"

namespace url_connection_tests
{
struct RecordingDelegate : UrlConnectionDelegate
{
    void DidReceiveResponse(UrlConnection&, const UrlResponse& received) override
    {
        ++responses;
        response = received;
    }
    void DidReceiveData(UrlConnection& connection, const void* bytes, size_t length) override
    {
        data.append(static_cast<const char*>(bytes), length);
        if (onData)
            onData(connection);
    }
    void DidSendBodyData(UrlConnection&, int64_t totalWritten, int64_t totalExpected) override
    {
        written = totalWritten;
        expected = totalExpected;
    }
    void DidFailWithError(UrlConnection&, const std::string& text) override
    {
        error = text;
        ended = true;
    }
    void DidFinishLoading(UrlConnection&) override { ended = true; }

    int responses = 0;
    UrlResponse response;
    std::string data;
    int64_t written = -1;
    int64_t expected = -1;
    std::string error;
    bool ended = false;
    std::function<void(UrlConnection&)> onData;
};

bool PumpUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        PumpUrlConnections(20);
    }
    return true;
}

UrlRequest RequestFor(const std::string& url, const char* method = "GET")
{
    UrlRequest request;
    request.url = url;
    request.method = method;
    return request;
}

LoopbackResponse Redirect(const std::string& location)
{
    LoopbackResponse response;
    response.status = 302;
    response.headers = {{"Location", location}};
    return response;
}
} // namespace url_connection_tests

using namespace url_connection_tests;

TEST(UrlConnection, ResponseIsTheFinalAnswerAfterRedirects)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    LoopbackResponse target;
    target.body = "arrived";
    target.headers = {{"X-Final", "yes"}};
    server.Route("GET", "/target", target);
    server.Route("GET", "/hop", Redirect("/target"));

    RecordingDelegate delegate;
    UrlConnection connection(RequestFor(server.Url("/hop")), delegate);
    ASSERT_TRUE(PumpUntil([&] { return delegate.ended; }));
    EXPECT_EQ(delegate.responses, 1);
    EXPECT_TRUE(delegate.response.isHttp);
    EXPECT_EQ(delegate.response.statusCode, 200);
    EXPECT_EQ(delegate.response.expectedContentLength, 7);
    ASSERT_FALSE(delegate.response.headers.empty());
    EXPECT_NE(std::find(delegate.response.headers.begin(), delegate.response.headers.end(),
                        std::make_pair(std::string("X-Final"), std::string("yes"))),
              delegate.response.headers.end());
    EXPECT_EQ(delegate.data, "arrived");
}

TEST(UrlConnection, RedirectsNeverLeaveHttp)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    server.Route("GET", "/escape", Redirect("file:///etc/passwd"));

    RecordingDelegate delegate;
    UrlConnection connection(RequestFor(server.Url("/escape")), delegate);
    ASSERT_TRUE(PumpUntil([&] { return delegate.ended; }));
    EXPECT_EQ(delegate.data, "");
    EXPECT_FALSE(delegate.error.empty());
}

TEST(UrlConnection, PostReportsTheBodySent)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    server.Route("POST", "/upload", LoopbackResponse());

    UrlRequest request = RequestFor(server.Url("/upload"), "POST");
    request.body.assign(256 * 1024, 'b');
    RecordingDelegate delegate;
    UrlConnection connection(request, delegate);
    ASSERT_TRUE(PumpUntil([&] { return delegate.ended; }));
    EXPECT_EQ(delegate.error, "");
    EXPECT_EQ(delegate.written, 256 * 1024);
    EXPECT_EQ(delegate.expected, 256 * 1024);
    ASSERT_TRUE(server.WaitForRequests(1, 1000));
    EXPECT_EQ(server.Requests()[0].body.size(), 256u * 1024u);
}

TEST(UrlConnection, DelegateMayEndItsConnectionInsideACall)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    LoopbackResponse large;
    large.body.assign(1 << 20, 'z');
    server.Route("GET", "/large", large);

    RecordingDelegate delegate;
    auto connection = std::make_unique<UrlConnection>(RequestFor(server.Url("/large")), delegate);
    delegate.onData = [&](UrlConnection&) { connection.reset(); };
    ASSERT_TRUE(PumpUntil([&] { return connection == nullptr && GetActiveUrlConnectionCount() == 0; }));
    const size_t received = delegate.data.size();
    PumpUrlConnections(20);
    EXPECT_EQ(delegate.data.size(), received);
    EXPECT_FALSE(delegate.ended);
}

TEST(UrlParts, UserPartComesOffAndEverythingElseStays)
{
    const struct
    {
        const char* url;
        const char* user;
        const char* password;
        const char* without;
    } cases[] = {
        {"http://u:p@127.0.0.1:8080/a/b?x=1#top", "u", "p", "http://127.0.0.1:8080/a/b?x=1#top"},
        {"https://a%40b:p%3Aq@host/", "a@b", "p:q", "https://host/"},
        {"http://host/path?only", "", "", "http://host/path?only"},
    };
    for (const auto& c : cases)
    {
        UrlParts parts;
        ASSERT_TRUE(ParseUrl(c.url, parts)) << c.url;
        EXPECT_EQ(parts.user, c.user) << c.url;
        EXPECT_EQ(parts.password, c.password) << c.url;
        EXPECT_EQ(UrlWithoutUser(parts), c.without);
    }
    UrlParts parts;
    EXPECT_FALSE(ParseUrl("not a url", parts));
    EXPECT_STREQ(HttpReasonPhrase(404), "Not Found");
    EXPECT_STREQ(HttpReasonPhrase(299), "Unknown");
}
