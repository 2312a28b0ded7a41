// Connections that each load one URL over libcurl's multi interface and report to a delegate: the
// response, the data as it arrives, body bytes sent, then the finish or the failure. Nothing moves
// until the owner pumps (PumpUrlConnections) on the main thread: the host each tick, tests with a
// bounded wait; every delegate call happens inside a pump. Peers and host names are verified
// against the system's CA bundle plus an optional extra CA file; http, https and file URLs load,
// redirects go to http(s) only, and credentials are offered only on a challenge from the URL's own
// origin (never to another host, port or scheme after a redirect), and never logged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using UrlHeaderList = std::vector<std::pair<std::string, std::string>>;

struct UrlRequest
{
    std::string url;
    // "GET" or "POST".
    std::string method = "GET";
    UrlHeaderList headers;
    std::string body;
    // Offered once, when the URL's own origin challenges; both must be non-empty.
    std::string user;
    std::string password;
};

struct UrlResponse
{
    // An http or https answer; other schemes (file) have no status or headers.
    bool isHttp = false;
    int statusCode = 0;
    // -1 when the answer announced no length.
    int64_t expectedContentLength = -1;
    // The final answer's header fields in arrival order (not those of redirects or challenges).
    UrlHeaderList headers;
};

class UrlConnection;

class UrlConnectionDelegate
{
public:
    // Before any data; a delegate that cancels here gets nothing more.
    virtual void DidReceiveResponse(UrlConnection& connection, const UrlResponse& response) = 0;
    virtual void DidReceiveData(UrlConnection& connection, const void* bytes, size_t length) = 0;
    virtual void DidSendBodyData(UrlConnection& connection, int64_t totalWritten, int64_t totalExpected) = 0;
    // The library's text for what went wrong.
    virtual void DidFailWithError(UrlConnection& connection, const std::string& error) = 0;
    virtual void DidFinishLoading(UrlConnection& connection) = 0;

protected:
    ~UrlConnectionDelegate() = default;
};

class UrlConnection
{
public:
    // Starts loading at once; the delegate must outlive the connection or its Cancel.
    UrlConnection(const UrlRequest& request, UrlConnectionDelegate& delegate);
    // Cancels a connection still loading.
    ~UrlConnection();
    UrlConnection(const UrlConnection&) = delete;
    UrlConnection& operator=(const UrlConnection&) = delete;

    // Stops the transfer; the delegate hears nothing more. Allowed inside a delegate call.
    void Cancel();
    bool IsCancelled() const;

    struct Transfer;

private:
    Transfer* m_Transfer;
};

// Runs every connection's transfers and delivers their events. With a wait above 0 it first
// sleeps at most that many milliseconds until a connection has something to do.
void PumpUrlConnections(int waitMilliseconds);
// Connections still loading (neither finished, failed nor cancelled).
size_t GetActiveUrlConnectionCount();

// A PEM file of authorities trusted besides the system's bundle (tests trust their own server's
// certificate this way); empty for none. Applies to connections started afterwards.
void SetUrlConnectionExtraCAFile(const std::string& path);
const std::string& GetUrlConnectionExtraCAFile();
