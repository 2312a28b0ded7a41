// The engine half of web requests, over a host connection the test drives by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/handheld/WWW.h"
#include "Runtime/serialize/WebArchiveDownload.h"
#include "Tests/Runtime/core/objects/ObjectTestClasses.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/RecordingHostInterface.h"
#include "Tools/WebArchiveWriter/WebArchiveBuilder.h"

namespace www_tests
{
// What the engine asked the host for, and the bytes the test says arrived.
struct ScriptedConnection
{
    void* udata = nullptr;
    std::string method;
    std::string url;
    WWWHeaders headers;
    std::string body;
    std::string data;
    bool aborted = false;
};

std::vector<std::unique_ptr<ScriptedConnection>> gScriptedConnections;

void* StartScriptedConnection(void* udata, const WWWHeaders& headers, const char* url, const char* method,
                              const void* body, int length)
{
    auto connection = std::make_unique<ScriptedConnection>();
    connection->udata = udata;
    connection->method = method;
    connection->url = url;
    connection->headers = headers;
    if (body != nullptr)
        connection->body.assign(static_cast<const char*>(body), static_cast<size_t>(length));
    gScriptedConnections.push_back(std::move(connection));
    return gScriptedConnections.back().get();
}

ScriptedConnection& Scripted(void* connection)
{
    return *static_cast<ScriptedConnection*>(connection);
}

DarevHostCallbacks ScriptedHostCallbacks()
{
    DarevHostCallbacks callbacks;
    callbacks.DarevStartWWWConnectionGet = [](void* udata, const WWWHeaders& headers, const char* url)
    { return StartScriptedConnection(udata, headers, url, "GET", nullptr, 0); };
    callbacks.DarevStartWWWConnectionPost = [](void* udata, const WWWHeaders& headers, const char* url,
                                               const void* body, int length)
    { return StartScriptedConnection(udata, headers, url, "POST", body, length); };
    callbacks.DarevDestroyWWWConnection = [](void* connection) { Scripted(connection).udata = nullptr; };
    callbacks.DarevGetWWWData = [](void* connection) -> const void*
    { return Scripted(connection).data.empty() ? nullptr : Scripted(connection).data.data(); };
    callbacks.DarevGetWWWDataLength = [](void* connection) { return static_cast<int>(Scripted(connection).data.size()); };
    callbacks.DarevGetWWWURL = [](void* connection) { return Scripted(connection).url.c_str(); };
    callbacks.DarevAbortWWWConnection = [](void* connection) { Scripted(connection).aborted = true; };
    return callbacks;
}

class WWWTest : public testing::Test
{
protected:
    WWWTest() : m_PreviousCallbacks(GetDarevHostCallbacks()) { SetDarevHostCallbacks(ScriptedHostCallbacks()); }
    ~WWWTest() override
    {
        for (WWW* request : m_Requests)
            WWW::Release(request);
        SetDarevHostCallbacks(m_PreviousCallbacks);
        gScriptedConnections.clear();
    }

    WWW* Request(const char* url, const char* body = nullptr, int32_t length = -1, const WWWHeaders& headers = {},
                 uint32_t crc = 0)
    {
        WWW* request = CreateWWW(url, body, length, headers, false, false, 0, crc);
        m_Requests.push_back(request);
        return request;
    }

    // The bytes arrive and the connection says so.
    void Arrive(WWW* request, const std::string& bytes, int expected)
    {
        ScriptedConnection& connection = *gScriptedConnections.at(IndexOf(request));
        connection.data += bytes;
        engine.DarevHostWWWReceivedData(request, static_cast<int>(connection.data.size()), expected);
    }

    size_t IndexOf(WWW* request) const
    {
        for (size_t i = 0; i < gScriptedConnections.size(); ++i)
            if (gScriptedConnections[i]->udata == request)
                return i;
        ADD_FAILURE() << "no connection for the request";
        return 0;
    }

    DarevHostCallbacks m_PreviousCallbacks;
    RecordingHostInterface engine;
    ManualClock clock;
    std::vector<WWW*> m_Requests;
};
} // namespace www_tests

using namespace www_tests;

TEST_F(WWWTest, CreateChoosesTheMethodAndMarksHttpUrlsWithTheEngineVersion)
{
    const struct
    {
        const char* url;
        const char* body;
        int32_t length;
        const char* method;
        bool versioned;
    } cases[] = {
        {"http://host/a", nullptr, -1, "GET", true},
        {"https://host/a", "a=1&b=2", 7, "POST", true},
        {"http://host/a", "ignored", 0, "GET", true},
        {"http://host/a", "ignored", -5, "GET", true},
        {"HTTP://host/a", nullptr, -1, "GET", false},
        {"file:///tmp/a", nullptr, -1, "GET", false},
        {"htt", nullptr, -1, "GET", false},
    };
    for (const auto& c : cases)
    {
        // Each request lets go of its connection before the next case starts from none.
        for (WWW* request : m_Requests)
            WWW::Release(request);
        m_Requests.clear();
        gScriptedConnections.clear();
        Request(c.url, c.body, c.length, {{"X-Darev-Version", "caller's"}, {"A", "b"}});
        ASSERT_EQ(gScriptedConnections.size(), 1u) << c.url;
        const ScriptedConnection& sent = *gScriptedConnections[0];
        EXPECT_EQ(sent.method, c.method) << c.url;
        EXPECT_EQ(sent.headers.at("X-Darev-Version"), c.versioned ? "4.6.5f1" : "caller's") << c.url;
        EXPECT_EQ(sent.headers.at("A"), "b");
        EXPECT_EQ(sent.body, std::string(c.method) == "POST" ? c.body : "") << c.url;
    }
}

TEST_F(WWWTest, ProgressAndEstimatedTimeFollowTheArrivingBytes)
{
    WWW* request = Request("http://host/file");
    EXPECT_EQ(request->GetProgress(), 0.0f);
    EXPECT_EQ(request->GetUploadProgress(), 0.0f);

    engine.DarevHostWWWReceivedResponse(request, 200, 100, "Content-Length: 100\n");
    EXPECT_EQ(request->GetUploadProgress(), 1.0f);
    EXPECT_EQ(request->GetResponseHeaders(), "Content-Length: 100\n");
    // 25 bytes in the first 0.05 s count as 0.1 s: 250 bytes/s, 75 to go.
    clock.Advance(0.05);
    Arrive(request, std::string(25, 'x'), 100);
    EXPECT_FLOAT_EQ(request->GetProgress(), 0.25f);
    EXPECT_DOUBLE_EQ(request->GetETA(), 0.3);
    EXPECT_EQ(request->GetSize(), 25u);

    Arrive(request, std::string(75, 'x'), 100);
    engine.DarevHostWWWFinished(request);
    EXPECT_TRUE(WWW::IsDone(request));
    EXPECT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(request->GetETA(), 0.0);
    EXPECT_EQ(request->GetError(), nullptr);
}

TEST_F(WWWTest, FailuresEndTheRequestWithTheirText)
{
    WWW* refused = Request("http://host/missing");
    engine.DarevHostWWWStatusError(refused, 404, "Not Found");
    engine.DarevHostWWWReceivedResponse(refused, 404, 0, "Server: test\n");
    EXPECT_TRUE(refused->HasDownloaded());
    EXPECT_STREQ(refused->GetError(), "404: Not Found");
    EXPECT_EQ(refused->GetResponseHeaders(), "Server: test\n");

    WWW* failed = Request("http://host/down");
    engine.DarevHostWWWFailed(failed, "Couldn't connect to server");
    EXPECT_TRUE(WWW::IsDone(failed));
    EXPECT_STREQ(failed->GetError(), "Couldn't connect to server");
    EXPECT_EQ(failed->GetProgress(), 1.0f);

    // A host with no connection to start ends the request at once instead of leaving it waiting.
    SetDarevHostCallbacks(DarevHostCallbacks());
    WWW* unstarted = Request("http://host/a");
    EXPECT_TRUE(WWW::IsDone(unstarted));
    EXPECT_NE(unstarted->GetError(), nullptr);
    EXPECT_EQ(unstarted->GetData(), nullptr);
}

TEST_F(WWWTest, CancelAbortsOnlyARequestNotYetDone)
{
    WWW* running = Request("http://host/a");
    running->Cancel();
    EXPECT_TRUE(gScriptedConnections[IndexOf(running)]->aborted);
    EXPECT_FALSE(WWW::IsDone(running));

    WWW* finished = Request("http://host/b");
    engine.DarevHostWWWFinished(finished);
    finished->Cancel();
    EXPECT_FALSE(gScriptedConnections[IndexOf(finished)]->aborted);
    EXPECT_TRUE(WWW::IsDone(finished));
}

TEST_F(WWWTest, ReleaseDestroysTheConnectionAtTheLastReference)
{
    WWW* request = CreateWWW("http://host/a", nullptr, -1, {}, false, false, 0, 0);
    ScriptedConnection& connection = *gScriptedConnections.back();
    WWW::Retain(request);
    EXPECT_EQ(request->GetReferenceCount(), 2);
    WWW::Release(request);
    EXPECT_EQ(connection.udata, request);
    WWW::Release(request);
    EXPECT_EQ(connection.udata, nullptr);
}

TEST_F(WWWTest, CallWhenDoneFiresOnceAfterTheRequestIsDone)
{
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> calls{kDelayedCallManagerSlot};
    ObjectTestClasses::TestObject* object = CreateObjectOfType<ObjectTestClasses::TestObject>();
    auto nextFrame = [&]
    {
        clock.Advance(0.02);
        time->Update();
        calls->Update(kRunDynamicFrameRate);
    };
    time->Update();

    struct Waiter
    {
        int done = 0;
        int cleanedUp = 0;
    } waiter;
    WWW* request = Request("http://host/a");
    WWW::CallWhenDone(
        request, [](Object*, void* userData) { ++static_cast<Waiter*>(userData)->done; }, object, &waiter,
        [](void* userData) { ++static_cast<Waiter*>(userData)->cleanedUp; });
    EXPECT_EQ(request->GetReferenceCount(), 2);
    nextFrame();
    nextFrame();
    EXPECT_EQ(waiter.done, 0);

    engine.DarevHostWWWFinished(request);
    nextFrame();
    EXPECT_EQ(waiter.done, 1);
    EXPECT_EQ(waiter.cleanedUp, 1);
    EXPECT_EQ(request->GetReferenceCount(), 1);
    nextFrame();
    EXPECT_EQ(waiter.done, 1);
    DestroySingleObject(object);
}

namespace www_tests
{
std::vector<WebArchiveTools::ContainedFile> SmallArchiveFiles()
{
    return {{"CAB-one", std::vector<uint8_t>(3000, 0x11)}, {"CAB-two", std::vector<uint8_t>(2000, 0x22)}};
}

// A stored web archive as the server sends it.
std::string StoredArchive()
{
    WebArchiveTools::ArchiveFields fields;
    fields.compressed = false;
    std::vector<uint8_t> archive;
    std::string error;
    EXPECT_TRUE(WebArchiveTools::BuildWebArchive(fields, SmallArchiveFiles(), archive, error)) << error;
    return std::string(archive.begin(), archive.end());
}
} // namespace www_tests

TEST_F(WWWTest, ArchiveBytesAreFedOnceFromAHeaderSplitOverTwoArrivals)
{
    WWW* plain = Request("http://host/plain");
    Arrive(plain, "plain bytes", 0);
    engine.DarevHostWWWFinished(plain);
    EXPECT_EQ(plain->GetArchiveStream(), nullptr);
    EXPECT_TRUE(WWW::IsDone(plain));

    // The request checks the archive's CRC: a byte fed twice or left out fails the download.
    const std::string archiveBytes = StoredArchive();
    const int expected = static_cast<int>(archiveBytes.size());
    WWW* archive = Request("http://host/archive", nullptr, -1, {}, WebArchiveTools::ComputeArchiveCrc(SmallArchiveFiles()));
    Arrive(archive, archiveBytes.substr(0, 5), expected);
    EXPECT_EQ(archive->GetArchiveStream(), nullptr);
    Arrive(archive, archiveBytes.substr(5, 1000), expected);
    ASSERT_NE(archive->GetArchiveStream(), nullptr);
    EXPECT_FALSE(WWW::IsDone(archive));
    EXPECT_FALSE(archive->IsCached());
    Arrive(archive, archiveBytes.substr(1005), expected);
    engine.DarevHostWWWFinished(archive);
    archive->CompleteArchive();
    EXPECT_TRUE(WWW::IsDone(archive));
    EXPECT_EQ(archive->GetError(), nullptr);
    WebArchiveDownload& download = *archive->GetArchiveStream();
    EXPECT_EQ(download.GetCompleteFileSize(), archiveBytes.size());
    ASSERT_NE(download.GetStream(), nullptr);
    EXPECT_EQ(download.GetStream()->GetFileList().size(), 2u);

    // A failed download is the request's error, with its URL.
    WWW* mismatched = Request("http://host/mismatched", nullptr, -1, {}, 0x1234abcd);
    Arrive(mismatched, archiveBytes, expected);
    engine.DarevHostWWWFinished(mismatched);
    mismatched->CompleteArchive();
    EXPECT_TRUE(WWW::IsDone(mismatched));
    ASSERT_NE(mismatched->GetError(), nullptr);
    const std::string error = mismatched->GetError();
    EXPECT_EQ(error.rfind("CRC Mismatch. Provided 1234abcd", 0), 0u) << error;
    EXPECT_NE(error.find(" URL: http://host/mismatched"), std::string::npos) << error;
}
