// The host half of a web request: a DarevWWWConnectionDelegate drives one UrlConnection for the
// engine's request (its udata) and reports every event through the host interface's DarevHostWWW...
// entry points. A URL's user and password are kept apart and offered only when the URL's own origin
// challenges. The delegate class and the request provider are found by name through host settings,
// so a plug-in may register its own. InstallWWWConnectionCallbacks puts the host functions
// (DarevStartWWWConnectionGet and the rest) into the host callbacks table; the host pumps the
// connections each tick (PumpUrlConnections).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/UrlConnection/DownloadBuffer.h"
#include "Platform/UrlConnection/UrlConnection.h"
#include "Runtime/handheld/HostInterface.h"

using WWWHeaderMap = std::map<std::string, std::string>;

class DarevWWWConnectionDelegate : public UrlConnectionDelegate
{
public:
    // initWithURL:udata: — a URL with a user part is replaced by extractUserPassFromUrl.
    DarevWWWConnectionDelegate(const std::string& url, void* udata);
    virtual ~DarevWWWConnectionDelegate();
    DarevWWWConnectionDelegate(const DarevWWWConnectionDelegate&) = delete;
    DarevWWWConnectionDelegate& operator=(const DarevWWWConnectionDelegate&) = delete;

    // A new delegate of the class the host setting names (owned by the caller).
    static DarevWWWConnectionDelegate* newDelegateWithURL(const std::string& url, void* udata);
    static DarevWWWConnectionDelegate* newDelegateWithCStringURL(const char* url, void* udata);
    // The request of the provider the host setting names, for "GET" or "POST".
    static UrlRequest newRequestForHTTPMethod(const char* method, const std::string& url, const WWWHeaderMap& headers);

    // Keeps the URL's user and password and answers the URL without them (query and fragment kept).
    std::string extractUserPassFromUrl(const std::string& url);
    // Starts loading the request (the delegate's user and password go with it).
    void startConnection(UrlRequest request);
    // Releases the URL, header text and data, and cancels and releases the connection.
    void cleanup();

    const std::string& url() const { return _url; }
    const std::string& user() const { return _user; }
    const std::string& password() const { return _password; }
    const DownloadBuffer& data() const { return _data; }
    UrlConnection* connection() const { return _connection.get(); }
    void* udata() const { return _udata; }
    bool shouldAbort() const { return _shouldAbort; }
    void setShouldAbort(bool abort) { _shouldAbort = abort; }

    void DidReceiveResponse(UrlConnection& connection, const UrlResponse& response) override;
    void DidReceiveData(UrlConnection& connection, const void* bytes, size_t length) override;
    void DidSendBodyData(UrlConnection& connection, int64_t totalWritten, int64_t totalExpected) override;
    void DidFailWithError(UrlConnection& connection, const std::string& error) override;
    void DidFinishLoading(UrlConnection& connection) override;

private:
    void* _udata;
    std::unique_ptr<UrlConnection> _connection;
    std::string _url;
    std::string _user;
    std::string _password;
    std::string _responseHeader;
    int _status = 0;
    int64_t _estimatedLength = 0;
    DownloadBuffer _data;
    bool _dataStarted = false;
    bool _shouldAbort = false;
};

// The names the host looks the delegate class and the request provider up by.
struct WWWConnectionSettings
{
    std::string delegateClassName = "DarevWWWConnectionDelegate";
    std::string requestProviderName = "DarevWWWRequestDefaultProvider";
};
WWWConnectionSettings& GetWWWConnectionSettings();

using DarevWWWConnectionDelegateFactory = DarevWWWConnectionDelegate* (*)(const std::string& url, void* udata);
void RegisterWWWConnectionDelegateClass(const std::string& name, DarevWWWConnectionDelegateFactory factory);

// The request provider protocol: a request with the URL, the method and every header set.
using DarevWWWRequestProvider = UrlRequest (*)(const char* method, const std::string& url,
                                               const WWWHeaderMap& headers);
void RegisterWWWRequestProvider(const std::string& name, DarevWWWRequestProvider provider);

void InstallWWWConnectionCallbacks(DarevHostCallbacks& callbacks);
